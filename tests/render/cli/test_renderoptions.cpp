#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "options.h"
#include "scenesettings.h"
#include "settings.h"

namespace {

// Parses a command line given as words after the program's name.
bool Parse(std::vector<std::string> words, SRenderOptions* options, std::string* error)
{
  words.insert(words.begin(), "skyloom_render");
  std::vector<char*> argv;
  for (std::string& word : words) {
    argv.push_back(&word[0]);
  }
  return Parse_Render_Options(static_cast<int>(argv.size()), argv.data(), options, error);
}

// The usage text has a line for every option of the table, with its value and,
// for whole numbers, the range the parser holds it to; the parser knows every
// name the usage text shows.
TEST(RenderOptionTable, UsageAndParserShowTheSameOptions)
{
  size_t count = 0;
  const SRenderOption* table = Render_Option_Table(&count);
  ASSERT_GT(count, 10u);
  const std::string usage = Render_Usage();
  for (size_t i = 0; i < count; i++) {
    const SRenderOption& option = table[i];
    std::string shown = std::string("\n  ") + option.Name;
    if (option.Placeholder[0] != '\0') {
      shown += std::string(" ") + option.Placeholder;
    }
    // A long value form puts the description on the next line.
    size_t at = usage.find(shown + " ");
    at = at != std::string::npos ? at : usage.find(shown + "\n");
    ASSERT_NE(std::string::npos, at) << option.Name;
    const std::string line = usage.substr(at + 1, usage.find('\n', at + 1) - at - 1);
    EXPECT_EQ(std::string::npos, line.find("{range}")) << line;
    if (option.Kind == RENDER_WHOLE) {
      EXPECT_NE(std::string::npos,
                usage.find(std::to_string(option.Lower) + ".." + std::to_string(option.Upper), at))
          << option.Name;
    }
    SRenderOptions options;
    std::string error;
    if (option.Kind == RENDER_FLAG && std::string(option.Name) == "--one-sky") {
      // A flag that only goes with a layout.
      EXPECT_FALSE(Parse({option.Name}, &options, &error));
      EXPECT_EQ(0u, error.find("--one-sky needs --layout")) << error;
      EXPECT_FALSE(Parse({std::string(option.Name) + "=1"}, &options, &error));
      EXPECT_EQ("--one-sky takes no value; try --help", error);
    } else if (option.Kind == RENDER_FLAG) {
      EXPECT_TRUE(Parse({option.Name}, &options, &error)) << error;
      EXPECT_FALSE(Parse({std::string(option.Name) + "=1"}, &options, &error)) << option.Name;
    } else {
      EXPECT_FALSE(Parse({option.Name}, &options, &error)) << option.Name;
      EXPECT_EQ(std::string(option.Name) + " needs a value; try --help", error);
    }
  }
  Restore_Scene_Settings();
}

}  // namespace
