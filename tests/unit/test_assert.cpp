/*
 * Each death test runs a failing check in a child process and looks at that process from outside:
 * exit code 1, and what it wrote to stderr. The last test shows that a true condition is evaluated
 * once.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "qlassert.h"

namespace {

struct CExitWitness {
  ~CExitWitness() { std::fputs("global destructor ran\n", stderr); }
};

// The line of the failing check below.
const int FAILING_LINE = __LINE__ + 7;

void Fail_With_Global_Alive()
{
  static CExitWitness witness;
  std::atexit([] { std::fputs("exit handler ran\n", stderr); });
  const int length = 0;
  QL_ASSERT(length > 0);
}

using AssertDeathTest = ::testing::Test;

TEST_F(AssertDeathTest, ReportNamesFileLineAndCondition)
{
  // The pattern is a regular expression, hence the escaped dot and brackets. FAILING_LINE counts
  // seven lines down to the QL_ASSERT, so adding or removing a line between them breaks this
  // match.
  const std::string report =
      "test_assert\\.cpp \\(" + std::to_string(FAILING_LINE) + "\\) Assert: length > 0";
  EXPECT_EXIT(Fail_With_Global_Alive(), ::testing::ExitedWithCode(1), report);
}

TEST_F(AssertDeathTest, ExitHandlersAndGlobalDestructorsRun)
{
  EXPECT_EXIT(Fail_With_Global_Alive(), ::testing::ExitedWithCode(1), "exit handler ran");
  EXPECT_EXIT(Fail_With_Global_Alive(), ::testing::ExitedWithCode(1), "global destructor ran");
}

TEST_F(AssertDeathTest, MissingTextsStillEndTheProcess)
{
  EXPECT_EXIT(Assert_Report(nullptr, "file", 1), ::testing::ExitedWithCode(1), "");
}

TEST(Assert, TrueConditionDoesNothing)
{
  int calls = 0;
  QL_ASSERT(++calls == 1);
  EXPECT_EQ(1, calls);
}

}  // namespace
