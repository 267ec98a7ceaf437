// Files written whole or not at all, and files read within a limit: on real
// files, FIFOs and devices of the machine.

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "wholefile.h"

namespace {

namespace fs = std::filesystem;

// Gives each test a folder of its own, so the names found in it are those the test and the writes
// under test put there.
class WholeFile : public ::testing::Test {
protected:
  void SetUp() override
  {
    // The clock count in the name sets the folder apart from those of other tests.
    Dir = fs::temp_directory_path() /
          ("skyloom-wholefile-" +
           std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
    fs::create_directories(Dir);
  }
  void TearDown() override
  {
    // The overload with an error code doesn't throw, so a failed clean-up doesn't fail the test.
    std::error_code ignored;
    fs::remove_all(Dir, ignored);
  }
  std::string Path(const char* name) const { return (Dir / name).string(); }
  static std::string Text_Of(const std::string& path)
  {
    // Binary mode keeps line ends as they are. A file that can't be opened also gives an empty
    // string, so an empty result alone doesn't prove that the file exists.
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
  }
  // The folder's names besides the ones given: what a write may have left.
  std::vector<std::string> Names() const
  {
    // Lists every entry in the iterator's order, which is unspecified; the tests compare it with a
    // single name, so it isn't sorted.
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(Dir)) {
      names.push_back(entry.path().filename().string());
    }
    return names;
  }
  fs::path Dir;
};

TEST_F(WholeFile, ANewFileAndAReplacedOneHoldTheWholeTextAndNoTemporaryStays)
{
  const std::string target = Path("a.txt");
  std::string problem;
  ASSERT_TRUE(Write_Whole_File(target.c_str(), "first", 5, &problem)) << problem;
  EXPECT_EQ("first", Text_Of(target));
  // A length of 0 is a valid write: it leaves an empty file rather than the old text.
  ASSERT_TRUE(Write_Whole_File(target.c_str(), "", 0, &problem)) << problem;
  EXPECT_EQ("", Text_Of(target));
  ASSERT_TRUE(Write_Whole_File(target.c_str(), "second", 6, &problem)) << problem;
  EXPECT_EQ("second", Text_Of(target));
  EXPECT_EQ(std::vector<std::string>{"a.txt"}, Names());
}

TEST_F(WholeFile, AFailedWriteLeavesTheOldFileAndNoTemporary)
{
  const std::string target = Path("b.txt");
  ASSERT_TRUE(Write_Whole_File(target.c_str(), "old", 3));
  std::string problem;
  // The callback really writes part of the text and then reports failure; the && false keeps the
  // fputs call but makes the result false whatever it returned.
  EXPECT_FALSE(Write_Whole_File(
      target.c_str(),
      [](std::FILE* file) { return std::fputs("half of the new", file) >= 0 && false; }, &problem));
  EXPECT_NE("", problem);
  EXPECT_EQ("old", Text_Of(target));
  EXPECT_EQ(std::vector<std::string>{"b.txt"}, Names());
  // A folder of the name, and a folder that is not there, are refused.
  fs::create_directory(Dir / "folder");
  EXPECT_FALSE(Write_Whole_File(Path("folder").c_str(), "x", 1, &problem));
  EXPECT_TRUE(fs::is_directory(Dir / "folder"));
  // The missing parent folder makes the write fail; with a trailing slash, as in the next case,
  // the path has no file name at all.
  EXPECT_FALSE(Write_Whole_File(Path("missing/c.txt").c_str(), "x", 1, &problem));
  EXPECT_FALSE(Write_Whole_File((Dir.string() + "/").c_str(), "x", 1, &problem));
}

TEST_F(WholeFile, WritersAtOnceEachLeaveAWholeFileAndNoTemporary)
{
  const std::string target = Path("shared.bin");
  std::vector<std::thread> writers;
  // Each thread changes only its own element, and the vector is read after the joins, so no lock
  // is needed.
  std::vector<int> failures(8, 0);
  for (int w = 0; w < 8; w++) {
    writers.emplace_back([w, &target, &failures] {
      // The letter tells the length: writer 2 writes 100002 times 'c'. A mix of two writers'
      // texts, or a cut one, can't match.
      const std::string text(100000 + w, static_cast<char>('a' + w));
      for (int i = 0; i < 20; i++) {
        failures[w] += Write_Whole_File(target.c_str(), text.data(), text.size()) ? 0 : 1;
      }
    });
  }
  for (std::thread& writer : writers) {
    writer.join();
  }
  for (int w = 0; w < 8; w++) {
    EXPECT_EQ(0, failures[w]) << "writer " << w;
  }
  const std::string text = Text_Of(target);
  // Has to stop the test when it fails, as text[0] is read next.
  ASSERT_GE(text.size(), 100000u);
  // Which writer comes last isn't fixed, so the first letter says whose text the whole file must
  // be.
  const int w = text[0] - 'a';
  EXPECT_EQ(std::string(100000 + w, text[0]), text);
  EXPECT_EQ(std::vector<std::string>{"shared.bin"}, Names());
}

TEST(TemporaryFileName, OursAreToldFromOtherNames)
{
  // Process is 0 where the name carries no process number. 4294967295 still counts as one, but
  // 4294967296 doesn't, so there the digits stay part of the target. A bare ".tmp" has no target,
  // and a name with a folder in it is refused.
  const struct {
    std::string Name;
    bool Ours;
    const char* Target;
    unsigned long Process;
  } CASES[] = {
      {Temporary_File_Name("skyloom-20260104-120000-42.png", 1234, 7), true,
       "skyloom-20260104-120000-42.png", 1234},
      {"skyloom-20260104-120000-42.png.tmp", true, "skyloom-20260104-120000-42.png", 0},
      {"settings.ini.4294967295-0.tmp", true, "settings.ini", 4294967295ul},
      {"settings.ini.4294967296-0.tmp", true, "settings.ini.4294967296-0", 0},
      {"a.png.12-x.tmp", true, "a.png.12-x", 0},
      {".tmp", false, "", 0},
      {"a.png", false, "", 0},
      {"dir/a.png.1-2.tmp", false, "", 0},
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.Name);
    std::string target;
    // Starts at a value no case expects, so a process number left unset is noticed.
    unsigned long process = 99;
    ASSERT_EQ(c.Ours, Parse_Temporary_File_Name(c.Name, &target, &process));
    if (c.Ours) {
      EXPECT_EQ(c.Target, target);
      EXPECT_EQ(c.Process, process);
    }
  }
}

TEST_F(WholeFile, TheBoundedReaderTakesRegularFilesWithinTheLimitOnly)
{
  const std::string small = Path("small");
  ASSERT_TRUE(Write_Whole_File(small.c_str(), "12345", 5));
  std::string bytes;
  std::string problem;
  EXPECT_EQ(READ_DONE, Read_Bounded_File(small.c_str(), 5, &bytes, &problem));
  EXPECT_EQ("12345", bytes);
  // The limit is inclusive: five bytes pass at 5 and are refused at 4. The string still holds
  // "12345" from the read before, which shows that a refused read empties it.
  EXPECT_EQ(READ_TOO_LARGE, Read_Bounded_File(small.c_str(), 4, &bytes, &problem));
  EXPECT_EQ("", bytes);
  EXPECT_EQ(READ_MISSING, Read_Bounded_File(Path("none").c_str(), 5, &bytes, &problem));
  fs::create_directory(Dir / "folder");
  // Only success is ruled out; which of the refusals a folder gets is left open.
  EXPECT_NE(READ_DONE, Read_Bounded_File(Path("folder").c_str(), 5, &bytes, &problem));
}

#ifndef _WIN32

// A reader of a FIFO that takes everything written into it.
class CFifoReader {
public:
  // The thread starts in the constructor and reads until the writer closes its end, so the text is
  // complete only then.
  explicit CFifoReader(const std::string& path)
      : Reader([this, path] {
          // Opening for reading waits for the writer, as any reader of a FIFO does.
          std::ifstream fifo(path, std::ios::binary);
          std::stringstream text;
          text << fifo.rdbuf();
          Got = text.str();
        })
  {
  }
  std::string Take()
  {
    // Joining first makes Got complete and visible to this thread. It can be called once, since a
    // thread can't be joined twice.
    Reader.join();
    return Got;
  }

private:
  // Declared before Reader because members are constructed in this order: the thread writes to Got
  // as soon as it starts.
  std::string Got;
  std::thread Reader;
};

bool Is_Fifo(const std::string& path)
{
  // lstat doesn't follow links, so a link to a FIFO doesn't count as one.
  struct stat info;
  return lstat(path.c_str(), &info) == 0 && S_ISFIFO(info.st_mode);
}

TEST_F(WholeFile, AFifoIsWrittenInPlaceForItsReaderAndRefusedWithoutOne)
{
  const std::string fifo = Path("fifo");
  ASSERT_EQ(0, mkfifo(fifo.c_str(), 0600));
  const std::string text(300000, 'x');  // more than a pipe holds at once
  CFifoReader reader(fifo);
  // The reader opens when it runs; a write before that finds none and fails.
  std::string problem;
  bool written = false;
  // Up to 500 tries with 10 ms between them give the reader about five seconds to open its end.
  for (int i = 0; i < 500 && !written; i++) {
    written = Write_Whole_File(fifo.c_str(), text.data(), text.size(), &problem);
    if (!written) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }
  ASSERT_TRUE(written) << problem;
  EXPECT_EQ(text, reader.Take());
  EXPECT_TRUE(Is_Fifo(fifo));

  // Nothing reads: refused at once, with the reason, and still a FIFO.
  const auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(Write_Whole_File(fifo.c_str(), "x", 1, &problem));
  // An ordinary blocking open for writing would wait for a reader that never comes; the generous
  // bound only tells a refusal from a hang.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
  EXPECT_NE(problem.find("FIFO"), std::string::npos) << problem;
  EXPECT_TRUE(Is_Fifo(fifo));
  EXPECT_EQ(std::vector<std::string>{"fifo"}, Names());
}

TEST_F(WholeFile, ACharacterDeviceIsWrittenInPlaceAndStaysADevice)
{
  std::string problem;
  // Replacing the path with a new file, as is done for regular files, would turn the device into
  // one; the mode check below would show it.
  EXPECT_TRUE(Write_Whole_File("/dev/null", "x", 1, &problem)) << problem;
  struct stat info;
  ASSERT_EQ(0, stat("/dev/null", &info));
  EXPECT_TRUE(S_ISCHR(info.st_mode));
  // A device that takes nothing fails the write, and says so.
  EXPECT_FALSE(Write_Whole_File("/dev/full", "x", 1, &problem));
  // The caller finds the reason in errno, so the writer's own clean-up must not leave another
  // value there.
  EXPECT_EQ(ENOSPC, errno);
}

TEST_F(WholeFile, APlantedLinkAtATemporaryNameIsNeverFollowed)
{
  const std::string victim = Path("victim");
  ASSERT_TRUE(Write_Whole_File(victim.c_str(), "victim's", 8));
  const std::string target = Path("target");
  // The old fixed name, and names of this process's first counters.
  ASSERT_EQ(0, symlink(victim.c_str(), (target + ".tmp").c_str()));
  // Takes the names for counters 0 to 19 of this process. A write that opened one of them would go
  // through the link and change the victim's text.
  for (unsigned long n = 0; n < 20; n++) {
    ASSERT_EQ(0, symlink(victim.c_str(),
                         Path(Temporary_File_Name("target", getpid(), n).c_str()).c_str()));
  }
  std::string problem;
  ASSERT_TRUE(Write_Whole_File(target.c_str(), "new", 3, &problem)) << problem;
  EXPECT_EQ("new", Text_Of(target));
  EXPECT_EQ("victim's", Text_Of(victim));
}

TEST_F(WholeFile, AReplacedFileKeepsItsPermissions)
{
  const std::string target = Path("private");
  ASSERT_TRUE(Write_Whole_File(target.c_str(), "a", 1));
  // Narrower than a new file usually gets: under a umask of 022 a plain replacement would end up
  // as 0644.
  ASSERT_EQ(0, chmod(target.c_str(), 0600));
  ASSERT_TRUE(Write_Whole_File(target.c_str(), "b", 1));
  struct stat info;
  ASSERT_EQ(0, stat(target.c_str(), &info));
  // The mask drops the file type bits and leaves the permissions.
  EXPECT_EQ(0600u, info.st_mode & 0777u);
}

TEST_F(WholeFile, TheBoundedReaderNeverWaitsForAFifoNorReadsADevice)
{
  const std::string fifo = Path("fifo");
  ASSERT_EQ(0, mkfifo(fifo.c_str(), 0600));
  std::string bytes;
  std::string problem;
  const auto start = std::chrono::steady_clock::now();
  // The FIFO has no writer, so a plain open would block; /dev/zero never ends, so it must be
  // refused by its kind and not by its size.
  EXPECT_EQ(READ_NOT_REGULAR, Read_Bounded_File(fifo.c_str(), 100, &bytes, &problem));
  EXPECT_EQ(READ_NOT_REGULAR, Read_Bounded_File("/dev/zero", 100, &bytes, &problem));
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
  // A link to a device is the device.
  ASSERT_EQ(0, symlink("/dev/zero", Path("zero").c_str()));
  EXPECT_EQ(READ_NOT_REGULAR, Read_Bounded_File(Path("zero").c_str(), 100, &bytes, &problem));
  EXPECT_EQ("", bytes);
}

TEST(TemporaryFileInUse, OnlyALiveWriterKeepsItsTemporary)
{
  // This test's own process is certainly running, so its temporary counts as in use.
  EXPECT_TRUE(Temporary_File_In_Use(Temporary_File_Name("a.png", getpid(), 3)));
  // Above the kernel's largest process id: no process has it.
  EXPECT_FALSE(Temporary_File_In_Use(Temporary_File_Name("a.png", 4294967295ul, 3)));
  // A name without a process number points to no writer that could be alive.
  EXPECT_FALSE(Temporary_File_In_Use("a.png.tmp"));
  // The init process is alive, whoever may signal it.
  EXPECT_TRUE(Temporary_File_In_Use(Temporary_File_Name("a.png", 1, 0)));
}

#endif

}  // namespace
