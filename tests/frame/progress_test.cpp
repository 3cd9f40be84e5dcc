// The progress lines of a long run: clearAt15 leaves the screen model exactly
// as clear() and at15() do, and RunProgress hands every completed line on
// while it brings the device in step only now and then.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "frame/console.h"
#include "frame/progress.h"
#include "tests/support/test_support.h"

namespace zorp {
namespace {

// A console whose completed lines are recorded.
struct RecordedConsole {
  explicit RecordedConsole(Keyboard& keys) : console(keys) { console.setLineListener(&lines); }
  test::LineRecorder lines;
  Console console;
};

// Everything of the model that output can change, with the completed lines,
// as one comparable text.
std::string modelState(const RecordedConsole& recorded) {
  const ScreenModel& screen = recorded.console.screen();
  std::string state = screen.saveState();
  state += "|row " + std::to_string(screen.row()) + " column " + std::to_string(screen.column());
  state += screen.lineOpen() ? " open" : " closed";
  state += " version " + std::to_string(screen.version()) + "|";
  for (const std::string& line : recorded.lines.lines) state += line + "\n";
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

using TextOutput = std::function<void(Console&, const std::string&)>;
using Step = std::function<void(Console&)>;

// For every width, start state and text: `general` on one console and
// `oneStep` on another, prepared alike, leave the same model, and so does each
// of the steps `after` done on both.
void expectSameModels(std::initializer_list<int> widths, const TextOutput& general,
                      const TextOutput& oneStep, const std::vector<Step>& after) {
  test::ScriptedKeyboard keys;
  for (int width : widths) {
    for (const StartState& start : kStarts) {
      for (const std::string& text : kTexts) {
        SCOPED_TRACE("width " + std::to_string(width) + ", " + start.name + ", text '" + text + "'");
        RecordedConsole generalRun(keys), oneStepRun(keys);
        for (Console* c : {&generalRun.console, &oneStepRun.console}) {
          c->setWidth(width);
          start.prepare(*c);
        }
        general(generalRun.console, text);
        oneStep(oneStepRun.console, text);
        ASSERT_EQ(modelState(oneStepRun), modelState(generalRun));
        for (const Step& step : after) {
          step(generalRun.console);
          step(oneStepRun.console);
          ASSERT_EQ(modelState(oneStepRun), modelState(generalRun));
        }
      }
    }
  }
}

TEST(ClearAt15, LeavesTheModelAsClearThenAt15) {
  expectSameModels(
      {80, 27, 16, 15, 14, 5},
      [](Console& c, const std::string& text) {
        c.clear();
        c.at15(text);
      },
      [](Console& c, const std::string& text) { c.clearAt15(text); },
      {[](Console& c) { c.clear(); },  // what comes next sees the same rows in use
       [](Console& c) {
         c.at15("NEXT");
         c.print("ROW 2", Sep::kNone);
         c.clear();
         c.blankLines(30);
       }});
}

TEST(PrintLine, LeavesTheModelAsPrint) {
  expectSameModels(
      {80, 27, 16, 5}, [](Console& c, const std::string& text) { c.print(text); },
      [](Console& c, const std::string& text) { c.printLine(text); },
      {[](Console& c) {
        c.clear();
        c.print("NEXT", Sep::kNone);
        c.blankLines(30);
      }});
}

// A restored screen counts every cell as in use and its line as open.
TEST(ClearAt15, LeavesARestoredScreenAsClearThenAt15) {
  test::ScriptedKeyboard keys;
  Console source(keys);
  source.print(std::string(80, 'R'));
  source.print("OPEN", Sep::kNone);
  RecordedConsole general(keys), oneStep(keys);
  for (Console* c : {&general.console, &oneStep.console})
    c->restoreScreen(source.screen().saveState());
  general.console.clear();
  general.console.at15("NAME");
  oneStep.console.clearAt15("NAME");
  EXPECT_EQ(modelState(oneStep), modelState(general));
}

// A device of completed lines, as the plain-text output is: records each line
// handed on, and at every device update how many lines had come by then.
class LineMirror : public ScreenMirror, public LineListener {
 public:
  LineListener* lineListener() override { return this; }
  void lineCompleted(std::string_view line) override { lines.emplace_back(line); }
  void refresh(const ScreenModel& screen) override {
    ++refreshes;
    shown = lines.size();
    lastRow1 = screen.trimmedRow(1);
  }
  void beep() override {}
  std::vector<std::string> lines;
  std::size_t shown = 0;  // lines the device had at its last update
  int refreshes = 0;
  std::string lastRow1;
};

std::string nameOf(int i) { return "CLIENT " + std::to_string(i); }

TEST(RunProgress, ShowsWhatPrintClearAndAt15Show) {
  test::ScriptedKeyboard keys;
  RecordedConsole general(keys), progress(keys);
  {
    RunProgress run(progress.console);
    for (int i = 1; i <= 40; ++i) {
      general.console.print("_");
      general.console.clear();
      general.console.at15(nameOf(i));
      run.show(nameOf(i));
    }
  }
  EXPECT_EQ(progress.lines.lines, general.lines.lines);
  EXPECT_EQ(progress.console.screen().saveState(), general.console.screen().saveState());
}

// Far fewer device updates than print statements, yet every "_" line and name
// line reaches the device in order, and the device ends in step.
TEST(RunProgress, TheDeviceSeesEveryLineAndEndsInStep) {
  test::ScriptedKeyboard keys;
  LineMirror mirror;
  Console console(keys, &mirror);
  {
    RunProgress run(console);
    for (int i = 1; i <= 500; ++i) run.show(nameOf(i));
  }
  EXPECT_EQ(mirror.shown, 1000u);
  ASSERT_EQ(mirror.lines.size(), 1000u);
  for (int i = 1; i <= 500; ++i) {
    ASSERT_EQ(mirror.lines[2 * i - 2], "_") << i;
    ASSERT_EQ(mirror.lines[2 * i - 1], std::string(14, ' ') + nameOf(i)) << i;
  }
  EXPECT_LE(mirror.refreshes, 500 / 10 + 2);
  EXPECT_EQ(mirror.lastRow1, std::string(14, ' ') + nameOf(500));
}

// On a terminal a long run still shows its progress: once 20 ms have passed
// since the device was last brought in step, the next item brings it in step
// (the wait here also covers a coarse clock's tick, up to 10 ms).
TEST(RunProgress, TheDeviceFollowsOnceTwentyMillisecondsHavePassed) {
  test::ScriptedKeyboard keys;
  LineMirror mirror;
  Console console(keys, &mirror);
  RunProgress run(console);
  for (int i = 1; i <= 3; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(35));
    run.show(nameOf(i));
    EXPECT_EQ(mirror.refreshes, i);
    EXPECT_EQ(mirror.shown, 2u * i);
    EXPECT_EQ(mirror.lastRow1, std::string(14, ' ') + nameOf(i));
  }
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
  EXPECT_EQ(mirror.shown, 4u);
}

}  // namespace
}  // namespace zorp
