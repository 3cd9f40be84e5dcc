// The screen taken over from the program that started this one.

#include <gtest/gtest.h>

#include "frame/screen.h"
#include "tests/support/test_support.h"

namespace zorp {
namespace {

// A line left open by the program that handed over is still a line of the
// plain output: the next program's clear completes it, as its own would.
TEST(ScreenHandOff, AnOpenLineIsCompletedByTheNextProgramsClear) {
  ScreenModel first;
  first.write("done\r\n              M");
  ScreenModel next;
  test::LineRecorder nextLines;
  next.setLineListener(&nextLines);
  ASSERT_TRUE(next.restoreState(first.saveState()));
  next.clear();
  ASSERT_EQ(nextLines.lines.size(), 1u);
  EXPECT_EQ(nextLines.lines[0], "              M");

  ScreenModel ended;  // a state at the start of a line has nothing open
  ended.write("done\r\n");
  ScreenModel after;
  test::LineRecorder afterLines;
  after.setLineListener(&afterLines);
  ASSERT_TRUE(after.restoreState(ended.saveState()));
  after.clear();
  EXPECT_TRUE(afterLines.lines.empty());
}

// Setting the width (every program's first step) keeps a line that was
// filled to the last column: the next character still starts a new line.
TEST(ScreenHandOff, SettingTheWidthKeepsAFullLineFull) {
  ScreenModel first;
  first.write(std::string(80, 'a'));
  ScreenModel next;
  ASSERT_TRUE(next.restoreState(first.saveState()));
  next.setWidth(kScreenColumns);
  next.write("b");
  EXPECT_EQ(next.trimmedRow(1), std::string(80, 'a'));
  EXPECT_EQ(next.trimmedRow(2), "b");
}

}  // namespace
}  // namespace zorp
