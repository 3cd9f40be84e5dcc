// Line reply editing, one key at a time.

#include <gtest/gtest.h>

#include <vector>

#include "frame/console.h"

namespace zorp {
namespace {

// What the editor holds after the keys, and how often it beeped.
struct Edited {
  std::string text;
  // Zero-based index into text: 0 is the first character, and 3 after typing "abc" is the place
  // behind the last one.
  int cursor;
  int beeps;
  bool done;
};

Edited edit(const std::vector<int>& keys, int startColumn = 1) {
  // A fresh editor for each run, so overtype mode and an empty line are the starting state of
  // every case.
  LineEditor editor(startColumn);
  Edited run{"", 0, 0, false};
  for (int key : keys) {
    LineEditor::Result result = editor.feed(key);
    if (result == LineEditor::Result::kBeep) ++run.beeps;
    // Feeding goes on after kDone, so keys behind a RETURN still reach the editor; done stays set
    // once it was seen.
    if (result == LineEditor::Result::kDone) run.done = true;
  }
  run.text = editor.text();
  run.cursor = editor.cursor();
  return run;
}

// Each char becomes one key code. Where char is signed, codes above 127 would turn negative, so
// the code page test passes its keys as plain ints.
std::vector<int> keysOf(const std::string& text) { return {text.begin(), text.end()}; }

std::vector<int> operator+(std::vector<int> a, std::vector<int> b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST(LineEditor, EditingKeys) {
  using namespace key;
  struct Case {
    std::vector<int> keys;
    const char* text;
    int cursor;
  };
  // Two kLeft after "abc" put the cursor at 1, on the 'b': 'X' replaces it and moves on to 2, or
  // pushes it right once kInsert was pressed. A second kInsert switches back to overtyping, so
  // with the cursor at 2 the 'X' replaces the 'c'.
  const Case cases[] = {
      {keysOf("abc"), "abc", 3},
      {keysOf("abc") + std::vector<int>{kBackspace}, "ab", 2},
      {keysOf("abc") + std::vector<int>{kLeft, kBackspace}, "ac", 1},
      {keysOf("abc") + std::vector<int>{kLeft, kLeft, kDelete}, "ac", 1},
      {keysOf("abc") + std::vector<int>{kDelete}, "abc", 3},                  // nothing under it
      {std::vector<int>{kBackspace, kLeft}, "", 0},                           // nothing before it
      {keysOf("abc") + std::vector<int>{kLeft, kLeft} + keysOf("X"), "aXc", 2},  // overtype
      {keysOf("abc") + std::vector<int>{kLeft, kLeft, kInsert} + keysOf("X"), "aXbc", 2},
      {keysOf("abc") + std::vector<int>{kInsert, kInsert, kLeft} + keysOf("X"), "abX", 3},
      {keysOf("abc") + std::vector<int>{kLeft, kLeft, kRight, kRight, kRight}, "abc", 3},
      {keysOf("abc") + std::vector<int>{kLeft, kLeft, kEnd} + keysOf("d"), "abcd", 4},
      {keysOf("abc") + std::vector<int>{kEsc} + keysOf("z"), "z", 1},
      {keysOf("a,\"b c\"'"), "a,\"b c\"'", 8},  // commas, quotes and blanks stay
  };
  for (const auto& c : cases) {
    Edited run = edit(c.keys);
    EXPECT_EQ(run.text, c.text);
    EXPECT_EQ(run.cursor, c.cursor) << c.text;
    EXPECT_EQ(run.beeps, 0) << c.text;
  }
}

TEST(LineEditor, KeysThatWouldLeaveTheLineBeep) {
  using namespace key;
  for (int k : {kUp, kDown, kHome, kWordLeft, kWordRight, kPageUp, kPageDown, kLineFeed, 12,
                kUnknown, 0, 1, 30, 31}) {
    // The key sits between "ab" and 'c', so the text "abc" proves that it neither entered a
    // character nor moved the cursor.
    Edited run = edit(keysOf("ab") + std::vector<int>{k} + keysOf("c"));
    EXPECT_EQ(run.beeps, 1) << k;
    EXPECT_EQ(run.text, "abc") << k;
    EXPECT_FALSE(run.done);
  }
}

TEST(LineEditor, ReturnEndsTheReply) {
  Edited run = edit(keysOf("ab\rcd"));
  EXPECT_TRUE(run.done);
  EXPECT_EQ(edit(std::vector<int>{key::kReturn}).text, "");  // RETURN alone: empty reply
}

TEST(LineEditor, TabWidensToTheNextMultipleOfEight) {
  // Stops are counted in screen columns, not from the start of the reply. "ab" typed from column 1
  // leaves the cursor in column 3, and six blanks reach column 9.
  EXPECT_EQ(edit(keysOf("ab\tc")).text, "ab      c");      // from column 1: to column 9
  EXPECT_EQ(edit(keysOf("\t"), 13).text, "    ");          // column 13 to column 17
  EXPECT_EQ(edit(keysOf("\t"), 17).text, std::string(8, ' '));  // on a stop: a whole tab
  EXPECT_EQ(edit(keysOf("ab\t"), 15).text, "ab        ");  // column 17 to column 25
}

TEST(LineEditor, The256thCharacterBeeps) {
  Edited full = edit(keysOf(std::string(256, 'x')));
  EXPECT_EQ(full.text.size(), 255u);
  EXPECT_EQ(full.beeps, 1);
  // Overtyping inside a full reply still works; inserting does not.
  Edited over = edit(keysOf(std::string(255, 'x')) + std::vector<int>{key::kLeft} + keysOf("y"));
  EXPECT_EQ(over.text.back(), 'y');
  EXPECT_EQ(over.beeps, 0);
  Edited insert = edit(keysOf(std::string(255, 'x')) +
                    std::vector<int>{key::kLeft, key::kInsert} + keysOf("y"));
  EXPECT_EQ(insert.beeps, 1);
  // The refused insert must not push the last character out of the full line.
  EXPECT_EQ(insert.text, std::string(255, 'x'));
}

TEST(LineEditor, CodePage437CharactersAreTyped) {
  EXPECT_EQ(edit(std::vector<int>{130, 164}).text, "\x82\xa4");
}

}  // namespace
}  // namespace zorp
