// The progress lines of a long run: clearAt15 leaves the screen model exactly
// as clear() and at15() do, and RunProgress brings the device in step often
// enough that no completed line of a bounded transcript goes unseen.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "frame/console.h"
#include "frame/progress.h"
#include "tests/support/test_support.h"

namespace zorp {
namespace {

// Everything of the model that output can change, as one comparable text.
std::string modelState(const ScreenModel& screen) {
  std::string state = screen.saveState();
  state += "|row " + std::to_string(screen.row()) + " column " + std::to_string(screen.column());
  state += screen.lineOpen() ? " open" : " closed";
  state += " version " + std::to_string(screen.version());
  state += " dropped " + std::to_string(screen.transcriptDropped()) + "|";
  for (const std::string& line : screen.transcript()) state += line + "\n";
  for (int row = 1; row <= kScreenRows; ++row) state += screen.trimmedRow(row) + "\n";
  return state;
}

struct StartState {
  const char* name;
  std::function<void(Console&)> prepare;
};

const std::vector<StartState> kStarts = {
    {"fresh", [](Console&) {}},
    {"after a message line", [](Console& c) { c.at15("*** WORKING ***"); }},
    {"line left open", [](Console& c) {
       c.blankLines(4);
       c.print("ABC", Sep::kNone);
     }},
    {"last row open", [](Console& c) {
       c.blankLines(30);
       c.print("END", Sep::kNone);
     }},
    {"a progress line before", [](Console& c) {
       c.print("_");
       c.clear();
       c.at15("BEFORE");
     }},
};

const std::vector<std::string> kTexts = {
    "CLIENT 12   ",            // a name field, blank-padded
    "",
    "            ",            // a blank name
    std::string("AB\0C", 4),   // a code-0 byte is stored like any character
    std::string(66, 'W'),      // fits from column 15 exactly at width 80
    std::string(67, 'W'),      // one too many: wraps
    "AB\r\nCD",
    "A\tB",
    std::string("X\x1dY"),     // code 29 moves left
    std::string(3, static_cast<char>(kTemplateCell)),
};

TEST(ClearAt15, LeavesTheModelAsClearThenAt15) {
  test::ScriptedKeyboard keys;
  for (std::size_t limit : {0u, 3u}) {
    for (int width : {80, 27, 16, 15, 14, 5}) {
      for (const StartState& start : kStarts) {
        for (const std::string& text : kTexts) {
          SCOPED_TRACE("limit " + std::to_string(limit) + ", width " + std::to_string(width) + ", " +
                       start.name + ", text '" + text + "'");
          Console general(keys), oneStep(keys);
          for (Console* c : {&general, &oneStep}) {
            c->limitTranscript(limit);
            c->setWidth(width);
            start.prepare(*c);
          }
          general.clear();
          general.at15(text);
          oneStep.clearAt15(text);
          ASSERT_EQ(modelState(oneStep.screen()), modelState(general.screen()));
          // What comes next sees the same rows in use.
          general.clear();
          oneStep.clear();
          ASSERT_EQ(modelState(oneStep.screen()), modelState(general.screen()));
          for (Console* c : {&general, &oneStep}) {
            c->at15("NEXT");
            c->print("ROW 2", Sep::kNone);
            c->clear();
            c->blankLines(30);
          }
          ASSERT_EQ(modelState(oneStep.screen()), modelState(general.screen()));
        }
      }
    }
  }
}

// A restored screen counts every cell as in use and its line as open.
TEST(ClearAt15, LeavesARestoredScreenAsClearThenAt15) {
  test::ScriptedKeyboard keys;
  Console source(keys);
  source.print(std::string(80, 'R'));
  source.print("OPEN", Sep::kNone);
  for (std::size_t limit : {0u, 3u}) {
    Console general(keys), oneStep(keys);
    for (Console* c : {&general, &oneStep}) {
      c->limitTranscript(limit);
      c->restoreScreen(source.screen().saveState());
    }
    general.clear();
    general.at15("NAME");
    oneStep.clearAt15("NAME");
    EXPECT_EQ(modelState(oneStep.screen()), modelState(general.screen()));
  }
}

// Records at every device update the completed lines it has not seen yet, as
// the plain-text output does, and counts the lines it could no longer see.
class LineMirror : public ScreenMirror {
 public:
  void refresh(const ScreenModel& screen) override {
    ++refreshes;
    const auto& lines = screen.transcript();
    std::size_t first = screen.transcriptDropped();
    if (seen < first) missed += first - seen, seen = first;
    for (; seen < first + lines.size(); ++seen) shown.push_back(lines[seen - first]);
    lastRow1 = screen.trimmedRow(1);
  }
  void beep() override {}
  std::vector<std::string> shown;
  std::size_t seen = 0, missed = 0;
  int refreshes = 0;
  std::string lastRow1;
};

std::string nameOf(int i) { return "CLIENT " + std::to_string(i); }

TEST(RunProgress, ShowsWhatPrintClearAndAt15Show) {
  test::ScriptedKeyboard keys;
  Console general(keys), progress(keys);
  for (Console* c : {&general, &progress}) c->limitTranscript(5);
  {
    RunProgress run(progress);
    for (int i = 1; i <= 40; ++i) {
      general.print("_");
      general.clear();
      general.at15(nameOf(i));
      run.show(nameOf(i));
    }
  }
  EXPECT_EQ(progress.screen().transcript(), general.screen().transcript());
  EXPECT_EQ(progress.screen().transcriptDropped(), general.screen().transcriptDropped());
  EXPECT_EQ(progress.screen().saveState(), general.screen().saveState());
}

// Far fewer device updates than print statements, yet every "_" line and name
// line reaches the device in order, and the device ends in step.
TEST(RunProgress, TheDeviceSeesEveryLineAndEndsInStep) {
  test::ScriptedKeyboard keys;
  LineMirror mirror;
  Console console(keys, &mirror);
  console.limitTranscript(40);
  {
    RunProgress run(console);
    for (int i = 1; i <= 500; ++i) run.show(nameOf(i));
  }
  EXPECT_EQ(mirror.missed, 0u);
  ASSERT_EQ(mirror.shown.size(), 1000u);
  for (int i = 1; i <= 500; ++i) {
    ASSERT_EQ(mirror.shown[2 * i - 2], "_") << i;
    ASSERT_EQ(mirror.shown[2 * i - 1], std::string(14, ' ') + nameOf(i)) << i;
  }
  EXPECT_LE(mirror.refreshes, 500 / 10 + 2);
  EXPECT_EQ(mirror.lastRow1, std::string(14, ' ') + nameOf(500));
}

// A key wait during the progress shows the model as it is.
TEST(RunProgress, AKeyWaitBringsTheDeviceInStep) {
  test::ScriptedKeyboard keys;
  keys.type("K");
  LineMirror mirror;
  Console console(keys, &mirror);
  RunProgress run(console);
  run.show(nameOf(1));
  run.show(nameOf(2));
  EXPECT_EQ(console.readKey(), "K");
  EXPECT_EQ(mirror.lastRow1, std::string(14, ' ') + nameOf(2));
  EXPECT_EQ(mirror.shown.size(), 4u);
}

}  // namespace
}  // namespace zorp
