// The screen model and the console: print position, zones, scrolling,
// templates, line replies and keys.

#include <gtest/gtest.h>

#include "frame/console.h"
#include "frame/errors.h"
#include "tests/support/test_support.h"
#include <deque>
#include <vector>
#include "frame/screen.h"

namespace zorp {
namespace {

const std::string kCells7(7, static_cast<char>(kTemplateCell));

class ConsoleTest : public ::testing::Test {
 protected:
  ConsoleTest() { console.setLineListener(&recorder); }
  test::ScriptedKeyboard keys;
  test::LineRecorder recorder;
  Console console{keys};
  const ScreenModel& screen() const { return console.screen(); }
  const std::vector<std::string>& completed() const { return recorder.lines; }
};

TEST_F(ConsoleTest, PrintPositionAndZones) {
  console.print("AB", Sep::kZone);
  EXPECT_EQ(console.column(), 15);
  console.print(53, Sep::kNone);
  EXPECT_EQ(console.column(), 19);
  console.print("X", Sep::kZone);
  EXPECT_EQ(console.column(), 29);
  console.print("end");
  EXPECT_EQ(console.row(), 2);
  EXPECT_EQ(console.column(), 1);
  EXPECT_EQ(screen().trimmedRow(1), "AB" + std::string(12, ' ') + " 53 X" + std::string(9, ' ') + "end");
  EXPECT_EQ(completed().back(), screen().trimmedRow(1));
}

TEST_F(ConsoleTest, ErrorLineShowsTwoBlanksBetweenNumberAndWord) {
  console.separator(Sep::kZone);
  console.print("*** ERROR #", Sep::kNone);
  console.print(53, Sep::kNone);
  console.print(" AT LINE # ", Sep::kNone);
  console.print(210, Sep::kNone);
  console.print(" ***");
  EXPECT_EQ(screen().trimmedRow(1), std::string(14, ' ') + "*** ERROR # 53  AT LINE #  210  ***");
}

TEST_F(ConsoleTest, ALineEndOnTheLastRowScrolls) {
  for (int i = 1; i <= 25; ++i) console.print("line " + std::to_string(i));
  EXPECT_EQ(console.row(), 25);
  EXPECT_EQ(screen().trimmedRow(1), "line 2");
  EXPECT_EQ(screen().trimmedRow(24), "line 25");
  EXPECT_EQ(screen().trimmedRow(25), "");
  ASSERT_EQ(completed().size(), 25u);
  EXPECT_EQ(completed().front(), "line 1");
}

TEST_F(ConsoleTest, OutputWrapsAtTheWidthWithoutAnExtraLine) {
  console.print(std::string(80, 'x'));
  EXPECT_EQ(console.row(), 2);  // exactly 80: the line end ends that line only
  console.print(std::string(81, 'y'));
  EXPECT_EQ(screen().trimmedRow(2), std::string(80, 'y'));
  EXPECT_EQ(screen().trimmedRow(3), "y");
  EXPECT_EQ(console.row(), 4);
}

TEST_F(ConsoleTest, ClearAndLocateCloseTheOpenLine) {
  console.print("partial", Sep::kNone);
  console.locate(10, 5);
  EXPECT_EQ(completed().back(), "partial");
  console.print("there", Sep::kNone);
  EXPECT_EQ(screen().cell(10, 5), 't');
  console.clear();
  EXPECT_EQ(completed().back(), std::string(4, ' ') + "there");
  EXPECT_EQ(console.row(), 1);
  EXPECT_EQ(console.column(), 1);
  EXPECT_EQ(screen().trimmedRow(10), "");
  EXPECT_THROW(console.locate(26, 1), Failure);
  EXPECT_THROW(console.locate(1, 0), Failure);
}

TEST_F(ConsoleTest, TemplateWalkBack) {
  console.at15("Billing Code File Name?");
  console.separator(Sep::kZone);
  console.print(" ", Sep::kNone);
  console.templateWalkBack(7);
  EXPECT_EQ(console.row(), 2);
  EXPECT_EQ(console.column(), 16);
  keys.type("ab\r");
  EXPECT_EQ(console.readLine(), "ab");
  // The cells the reply did not cover stay; the reply holds none of them.
  EXPECT_EQ(screen().trimmedRow(2), std::string(15, ' ') + "ab" + std::string(5, '\xb0'));
  EXPECT_EQ(console.row(), 3);
  EXPECT_EQ(console.column(), 1);
}

TEST_F(ConsoleTest, TemplateOnTheLineAbove) {
  console.separator(Sep::kZone);
  console.print("Billing Code File Name?    ", Sep::kNone);
  console.templateLineAbove(7, 42);
  EXPECT_EQ(console.row(), 1);
  EXPECT_EQ(console.column(), 42);
  EXPECT_EQ(screen().trimmedRow(1).substr(41), kCells7);
  keys.type("ACME\r");
  EXPECT_EQ(console.readLine(), "ACME");
  EXPECT_EQ(screen().trimmedRow(1).substr(41), "ACME" + std::string(3, '\xb0'));
  EXPECT_EQ(console.row(), 2);
}

TEST_F(ConsoleTest, TemplateLineAboveOnTheLastRow) {
  console.locate(25, 1);
  console.separator(Sep::kZone);
  console.templateLineAbove(8, 15);
  EXPECT_EQ(console.row(), 24);  // the line end scrolled: the cells are on row 24
  EXPECT_EQ(screen().cell(24, 15), kTemplateCell);
}

TEST_F(ConsoleTest, ReplyEditingRedrawsTheCellsUnderIt) {
  console.print(" ", Sep::kNone);
  console.templateWalkBack(7);
  keys.type("abcd");
  keys.press(key::kBackspace);
  keys.press(key::kBackspace);
  keys.type("\r");
  EXPECT_EQ(console.readLine(), "ab");
  EXPECT_EQ(screen().trimmedRow(1), " ab" + std::string(5, '\xb0'));
  keys.type("xyz");
  keys.press(key::kEsc);
  keys.type("\r");
  EXPECT_EQ(console.readLine("P: "), "");
  EXPECT_EQ(screen().trimmedRow(2), "P:");
}

// Each key redraws only from the first cell it changed: edits inside the
// reply, and a reply made shorter, must leave no stale cell behind.
TEST_F(ConsoleTest, EditsInsideAReplyLeaveNoStaleCells) {
  const std::string cells20(20, static_cast<char>(kTemplateCell));
  console.templateWalkBack(20);
  keys.type("abcdef");
  for (int i = 0; i < 3; ++i) keys.press(key::kLeft);
  keys.press(key::kBackspace);  // abdef
  keys.press(key::kInsert);
  keys.type("XY");  // abXYdef
  keys.press(key::kInsert);
  keys.type("Z");  // abXYZef, typed over
  keys.press(key::kDelete);  // abXYZf
  keys.press(key::kEnd);
  keys.press(key::kBackspace);  // abXYZ
  keys.type("\r");
  EXPECT_EQ(console.readLine(), "abXYZ");
  EXPECT_EQ(screen().trimmedRow(1), "abXYZ" + cells20.substr(5));
}

TEST_F(ConsoleTest, AReplyClearedAfterItScrolledGivesBackWhatWasUnderIt) {
  console.locate(25, 1);
  keys.type(std::string(200, 'r'));
  keys.press(key::kEsc);
  keys.type("ok\r");
  EXPECT_EQ(console.readLine("Reply: "), "ok");
  EXPECT_EQ(console.row(), 24);  // scrolled twice while the reply had three rows
  EXPECT_EQ(screen().trimmedRow(23), "Reply: ok");
  EXPECT_EQ(screen().trimmedRow(24), "");
  EXPECT_EQ(screen().trimmedRow(25), "");
}

TEST_F(ConsoleTest, RefusedKeysBeep) {
  keys.type("a");
  keys.press(key::kUp);
  keys.press(key::kHome);
  keys.type("\n\r");
  EXPECT_EQ(console.readLine(), "a");
  EXPECT_EQ(console.beeps(), 3);
}

TEST_F(ConsoleTest, ALongReplyWrapsAndScrolls) {
  console.locate(25, 1);
  keys.type(std::string(200, 'r') + "\r");
  EXPECT_EQ(console.readLine("Reply: "), std::string(200, 'r'));
  EXPECT_EQ(console.row(), 25);
  EXPECT_EQ(screen().trimmedRow(22), "Reply: " + std::string(73, 'r'));
  EXPECT_EQ(screen().trimmedRow(24), std::string(47, 'r'));
}

TEST_F(ConsoleTest, KeysAreOneCharacterStrings) {
  keys.type("a\r");
  keys.press(key::kDelete);
  keys.press(key::kLeft);
  EXPECT_EQ(console.readKey(), "a");
  EXPECT_EQ(console.readKey(), "\r");
  EXPECT_EQ(console.readKey(), "\x7f");
  EXPECT_EQ(console.readKey(), std::string(1, '\0'));
  EXPECT_EQ(screen().trimmedRow(1), "");  // nothing echoed
  EXPECT_FALSE(console.keyWaiting());
  EXPECT_THROW(console.readKey(), test::ScriptUsedUp);
}

TEST_F(ConsoleTest, BlankLinesAndPlainTextTranscript) {
  console.blankLines(3);
  ASSERT_EQ(completed().size(), 3u);
  EXPECT_EQ(completed()[0], "");
  EXPECT_EQ(console.row(), 4);
}

// A keyboard that keeps the screen as it stands each time a key is asked
// for: during a line reply, the screen after each key's redraw.
class SnapshotKeyboard : public Keyboard {
 public:
  explicit SnapshotKeyboard(std::vector<int> keys) : keys_(keys.begin(), keys.end()) {}
  void watch(const ScreenModel& screen) { screen_ = &screen; }
  int readKey() override {
    std::vector<std::string> rows;
    for (int r = 1; r <= kScreenRows; ++r) rows.push_back(screen_->rowText(r));
    shots.push_back(rows);
    if (keys_.empty()) throw test::ScriptUsedUp{};
    int key = keys_.front();
    keys_.pop_front();
    return key;
  }
  bool keyWaiting() override { return !keys_.empty(); }
  std::vector<std::vector<std::string>> shots;

 private:
  std::deque<int> keys_;
  const ScreenModel* screen_ = nullptr;
};

struct ReplyScript {
  const char* what;
  int row, column;  // where the reply starts
  int templateCells;
  std::vector<int> keys;  // RETURN is added
};

std::vector<int> typed(const std::string& text) { return {text.begin(), text.end()}; }
std::vector<int> operator+(std::vector<int> a, const std::vector<int>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}
std::vector<int> times(int n, int key) { return std::vector<int>(static_cast<std::size_t>(n), key); }

// After every key of a line reply, the whole screen is what drawing the reply
// from scratch gives: the screen as it was before the reply (moved up by the
// rows the reply scrolled), with the reply's characters over it. The cells
// around the reply hold letters, so that no stale or misplaced cell can hide.
TEST(LineReplyRedraw, EveryKeyLeavesTheScreenAsAFullRedrawWould) {
  const ReplyScript scripts[] = {
      {"edited in the middle", 3, 15, 20,
       typed("abcdef") + times(3, key::kLeft) + times(1, key::kBackspace) + times(1, key::kInsert) +
           typed("XY") + times(1, key::kInsert) + typed("Z") + times(1, key::kDelete) +
           times(1, key::kEnd) + times(1, key::kBackspace)},
      {"backspace past the start", 5, 29, 8,
       typed("ab") + times(4, key::kBackspace) + typed("c") + times(2, key::kLeft) +
           times(2, key::kBackspace) + typed("d")},
      {"to the last template cell and wider", 7, 42, 7,
       typed("ABCDEFG") + typed("HI") + times(3, key::kBackspace) + times(4, key::kLeft) + typed("x")},
      {"to the end of the row and over it", 9, 75, 6,
       typed("123456") + typed("7") + times(2, key::kBackspace) + typed("89") + times(5, key::kLeft) +
           times(1, key::kDelete)},
      {"an earlier cell changed", 11, 1, 12,
       typed("hello") + times(4, key::kLeft) + typed("J") + times(1, key::kInsert) + typed("K") +
           times(1, key::kRight) + times(1, key::kDelete)},
      {"a tab widened and taken back", 13, 15, 30,
       typed("a\tb") + times(2, key::kLeft) + times(1, key::kBackspace) + times(1, key::kEnd) +
           typed("\t")},
      {"on the bottom row, scrolling", 25, 70, 8,
       typed(std::string(14, 's')) + times(3, key::kBackspace) + times(1, key::kEsc) + typed("ok") +
           typed(std::string(90, 't')) + times(40, key::kLeft) + typed("M")},
      {"the longest reply, then erased", 22, 1, 0,
       typed(std::string(256, 'w')) + times(100, key::kLeft) + times(1, key::kInsert) + typed("I") +
           times(1, key::kEsc) + typed("e")},
  };
  for (const ReplyScript& script : scripts) {
    SCOPED_TRACE(script.what);
    SnapshotKeyboard keys(script.keys + typed("\r"));
    Console console{keys};
    keys.watch(console.screen());
    for (int r = 1; r <= kScreenRows; ++r) {  // rows of letters, column 80 left blank
      console.locate(r, 1);
      std::string row;
      for (int c = 0; c < kScreenColumns - 1; ++c) row += static_cast<char>('A' + (r + c) % 26);
      console.print(row, Sep::kNone);
    }
    console.locate(script.row, script.column);
    console.print(std::string(static_cast<std::size_t>(script.templateCells),
                              static_cast<char>(kTemplateCell)),
                  Sep::kNone);
    console.locate(script.row, script.column);
    std::vector<std::string> before;
    for (int r = 1; r <= kScreenRows; ++r) before.push_back(console.screen().rowText(r));

    std::string reply = console.readLine();
    LineEditor editor(script.column);
    int scrolled = 0;
    ASSERT_EQ(keys.shots.size(), script.keys.size() + 1);
    for (std::size_t k = 0; k < keys.shots.size(); ++k) {
      if (k > 0) editor.feed(script.keys[k - 1]);
      const std::string& text = editor.text();
      int last = script.row + (script.column - 1 + static_cast<int>(text.size())) / kScreenColumns;
      scrolled = std::max(scrolled, last - kScreenRows);
      std::vector<std::string> expected(kScreenRows, std::string(kScreenColumns, ' '));
      for (int r = 1 + scrolled; r <= kScreenRows; ++r) expected[r - 1 - scrolled] = before[r - 1];
      for (std::size_t i = 0; i < text.size(); ++i) {
        int position = script.column - 1 + static_cast<int>(i);
        int row = script.row - scrolled + position / kScreenColumns;
        if (row >= 1 && row <= kScreenRows) expected[row - 1][position % kScreenColumns] = text[i];
      }
      for (int r = 0; r < kScreenRows; ++r) {
        ASSERT_EQ(keys.shots[k][r], expected[r]) << "after key " << k << ", row " << r + 1;
      }
    }
    EXPECT_EQ(reply, editor.text());
  }
}

TEST(ScreenModel, StateHandedToTheNextProgram) {
  ScreenModel first;
  first.write("HELLO\r\n\xb0\xb0 there");
  ScreenModel next;
  ASSERT_TRUE(next.restoreState(first.saveState()));
  EXPECT_EQ(next.row(), 2);
  EXPECT_EQ(next.column(), 9);
  EXPECT_EQ(next.dump(), first.dump());
  EXPECT_EQ(next.cell(2, 1), kTemplateCell);
  for (std::string bad : {std::string(""), std::string("Z1;30;1;80;"),
                          first.saveState().substr(0, 100), "Z1;2;9;80;" + std::string(4000, 'g')}) {
    ScreenModel untouched;
    EXPECT_FALSE(untouched.restoreState(bad));
    EXPECT_EQ(untouched.row(), 1);
  }
}

TEST(ScreenModel, CursorLeftTabAndDump) {
  ScreenModel screen;
  screen.write("abc\x1d\x1dX");
  EXPECT_EQ(screen.trimmedRow(1), "aXc");
  EXPECT_EQ(screen.column(), 3);
  screen.write("\r\n       \tF");
  EXPECT_EQ(screen.trimmedRow(2), "        F");  // a tab at column 8 goes to column 9
  screen.write("\r\n\x1d");
  EXPECT_EQ(screen.column(), 1);  // never left of column 1
  EXPECT_EQ(screen.dump().substr(0, 10), "aXc\n      ");
  EXPECT_NE(ScreenModel().dump().find("\n"), std::string::npos);
}

// A line reply longer than its row: every screen row it fills is a completed
// line (and so a line of the plain-text output), not only its last.

class ReplyRowsTest : public ::testing::Test {
 protected:
  ReplyRowsTest() { console.setLineListener(&recorder); }
  test::ScriptedKeyboard keys;
  test::LineRecorder recorder;
  Console console{keys};
  std::vector<std::string> lines() const { return recorder.lines; }
};

TEST_F(ReplyRowsTest, AWrappedReplyKeepsEachOfItsRows) {
  std::string reply = std::string(68, 'x') + std::string(80, 'y') + "zz";
  keys.type(reply + "\r");
  EXPECT_EQ(console.readLine("Line reply: "), reply);
  console.print("NEXT");
  EXPECT_EQ(lines(), (std::vector<std::string>{"Line reply: " + std::string(68, 'x'),
                                               std::string(80, 'y'), "zz", "NEXT"}));
}

TEST_F(ReplyRowsTest, AReplyEndingAtTheLastColumnIsNoExtraLine) {
  std::string reply(80 - 12, 'x');
  keys.type(reply + "\r");
  console.readLine("Line reply: ");
  console.print("NEXT");
  EXPECT_EQ(lines(), (std::vector<std::string>{"Line reply: " + reply, "NEXT"}));
}

TEST_F(ReplyRowsTest, AReplyThatScrollsTheScreenKeepsItsRows) {
  console.blankLines(24);
  std::string reply = std::string(100, 'w');
  keys.type(reply + "\r");
  console.readLine("> ");
  std::vector<std::string> all = lines();
  ASSERT_GE(all.size(), 2u);
  EXPECT_EQ(all[all.size() - 2], "> " + std::string(78, 'w'));
  EXPECT_EQ(all.back(), std::string(22, 'w'));
  EXPECT_EQ(console.row(), 25);
}

// The screen taken over from the program that started this one.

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
