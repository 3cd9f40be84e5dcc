// The screen model hands each completed line to its listener once, in order,
// trimmed, however the line was completed; without a listener it keeps none.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "frame/console.h"
#include "frame/screen.h"
#include "tests/support/test_support.h"

namespace zorp {
namespace {

// Every fifth line is empty, since empty lines must be reported too. The others vary in length, 7
// giving "LINE #######7", but stay below 50 characters, so none wraps at 80 and each write
// completes exactly one line.
std::string lineOf(int n) { return n % 5 == 0 ? "" : "LINE " + std::string(n % 40, '#') + std::to_string(n); }

TEST(LineListener, EveryEndedLineOnceInOrderPastManyScreens) {
  ScreenModel screen;
  test::LineRecorder recorder;
  screen.setLineListener(&recorder);
  std::vector<std::string> expected;
  for (int n = 1; n <= 300; ++n) {
    screen.write(lineOf(n) + "\r\n");
    expected.push_back(lineOf(n));
  }
  EXPECT_EQ(recorder.lines, expected);
}

// Each way a line is completed, and what the listener then has.
TEST(LineListener, EachWayALineIsCompleted) {
  struct Case {
    const char* name;
    // A plain function pointer is enough because the lambdas capture nothing; the screen comes in
    // as the argument.
    void (*output)(ScreenModel&);
    std::vector<std::string> lines;
  };
  // Text still on an open line is not reported: after "AB\nCD" the listener has just "AB", and of
  // 81 characters the last one waits on the next row.
  const std::vector<Case> cases = {
      {"line end", [](ScreenModel& s) { s.write("AB  \r\n"); }, {"AB"}},
      {"line feed alone", [](ScreenModel& s) { s.write("AB\nCD"); }, {"AB"}},
      {"wrap at the width", [](ScreenModel& s) { s.write(std::string(81, 'w')); }, {std::string(80, 'w')}},
      {"wrap at a narrower width",
       [](ScreenModel& s) {
         s.setWidth(10);
         s.write("0123456789ab");
       },
       {"0123456789"}},
      {"clear of an open line",
       [](ScreenModel& s) {
         s.write("open");
         s.clear();
       },
       {"open"}},
      {"locate away from an open line",
       [](ScreenModel& s) {
         s.write("here");
         // Moving the cursor to another row completes "here". The next text starts in column 3,
         // and its two leading blanks are kept, because trimming takes blanks from the end alone.
         s.locate(5, 3);
         s.write("there");
         s.locate(1, 1);
       },
       {"here", "  there"}},
      {"clear of a finished screen: nothing more", [](ScreenModel& s) {
         s.write("done\r\n");
         // The cursor stands on an empty row after the line end, so clearing must not add an empty
         // line.
         s.clear();
       },
       {"done"}},
      {"line end on the last row scrolls",
       [](ScreenModel& s) {
         s.locate(25, 1);
         s.write("bottom\r\nnext\r\n");
       },
       {"bottom", "next"}},
      {"a line on a cleared screen in one step",
       [](ScreenModel& s) {
         s.write("before");
         // The open line "before" is completed first, then the new line, which starts in column 15
         // behind 14 blanks.
         s.clearWithLine(15, "NAME");
       },
       {"before", std::string(14, ' ') + "NAME"}},
      {"code page characters unchanged", [](ScreenModel& s) { s.write("\xb0\xb0 \x82\r\n"); }, {"\xb0\xb0 \x82"}},
  };
  for (const Case& c : cases) {
    ScreenModel screen;
    test::LineRecorder recorder;
    screen.setLineListener(&recorder);
    c.output(screen);
    EXPECT_EQ(recorder.lines, c.lines) << c.name;
  }
}

// A listener set later receives the lines completed from then on.
TEST(LineListener, ReceivesTheLinesFromWhenItIsSet) {
  ScreenModel screen;
  screen.write("unheard\r\n");
  test::LineRecorder recorder;
  screen.setLineListener(&recorder);
  screen.write("heard\r\n");
  // A null listener ends the reporting; the line written next must not reach the recorder.
  screen.setLineListener(nullptr);
  screen.write("unheard again\r\n");
  EXPECT_EQ(recorder.lines, std::vector<std::string>{"heard"});
}

TEST(LineListener, TestsReceiveEveryLineOfALongRun) {
  test::ScriptedKeyboard keys;
  test::LineRecorder recorder;
  Console console(keys);
  console.setLineListener(&recorder);
  for (int i = 1; i <= 1000; ++i) console.print("line " + std::to_string(i));
  // ASSERT stops the test here on a wrong count, because front() and back() on an empty vector are
  // undefined.
  ASSERT_EQ(recorder.lines.size(), 1000u);
  EXPECT_EQ(recorder.lines.front(), "line 1");
  EXPECT_EQ(recorder.lines.back(), "line 1000");
}

}  // namespace
}  // namespace zorp
