// Fields typed key by key (fixed count, end keys, refusals, Backspace, RETURN),
// the echo of keys, normalised keys and replies on template cells.

#include "frame/key_fields.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "frame/keys.h"
#include "tests/support/test_support.h"

namespace zorp {
namespace {

// The console reads from keys, so keys is declared first. The shared rules take three keys, end at
// once on "?", and answer a comma with the refusal text.
class KeyFieldTest : public ::testing::Test {
 protected:
  test::ScriptedKeyboard keys;
  Console console{keys};
  KeyFieldRules rules() const {
    KeyFieldRules r;
    r.count = 3;
    r.endKeys = "?";
    r.refusedKeys = ",";
    r.refusal = "*** NO ***";
    return r;
  }
  std::string row(int n) const { return console.screen().trimmedRow(n); }
};

TEST_F(KeyFieldTest, FixedCountEndsTheFieldUpperCased) {
  keys.type("ltrX");
  // The fourth key stays in the keyboard, since the field ends on its count without waiting for
  // RETURN. The result is in upper case, but the echo shows the keys as typed.
  EXPECT_EQ(readKeyField(console, rules()), "LTR");
  EXPECT_EQ(row(1), "               ltr");
  EXPECT_EQ(console.row(), 2);
  EXPECT_EQ(keys.left(), 1u);
}

TEST_F(KeyFieldTest, EndKeyEndsAtOnceAtAnyPosition) {
  keys.type("a?");
  // The end key replaces what was typed before it: the result is "?" and not "A?".
  EXPECT_EQ(readKeyField(console, rules()), "?");
  EXPECT_EQ(row(1), "               a?");
}

TEST_F(KeyFieldTest, RefusedKeysStartOver) {
  // A listed key, a blank, RETURN and a code above 127 are all refused. Each drops the "a" before
  // it, so the next three keys form the whole field.
  for (std::string bad : {std::string("a,"), std::string("a "), std::string("a\r"),
                          std::string("a\x80")}) {
    // Each case gets its own keyboard and console, so no refusal line from an earlier case can
    // satisfy the check.
    test::ScriptedKeyboard k;
    test::LineRecorder completed;
    Console c{k};
    c.setLineListener(&completed);
    k.type(bad + "PY/");
    EXPECT_EQ(readKeyField(c, rules()), "PY/") << bad;
    EXPECT_NE(completed.lines.end(),
              std::find(completed.lines.begin(), completed.lines.end(), "              *** NO ***"))
        << bad;
  }
}

TEST_F(KeyFieldTest, ReturnEndsTheFieldWhenTheRulesSaySo) {
  KeyFieldRules r = rules();
  r.returnEnds = true;
  keys.type("a\r");
  // RETURN now ends the field and is returned alone, without the "a", though the refusal line is
  // still shown.
  EXPECT_EQ(readKeyField(console, r), "\r");
  EXPECT_EQ(row(3), "              *** NO ***");
}

TEST_F(KeyFieldTest, BackspaceForgetsTheKeyBefore) {
  keys.type("ab");
  keys.press(key::kBackspace);
  keys.type("cd");
  EXPECT_EQ(readKeyField(console, rules()), "ACD");
  // After Backspace the field goes on in a new row, which begins with the keys that are kept.
  EXPECT_EQ(row(2), "               acd");
  test::ScriptedKeyboard k;
  Console c{k};
  k.press(key::kDelete);
  k.type("xyz");
  EXPECT_EQ(readKeyField(c, rules()), "XYZ") << "Delete on an empty field";
}

TEST_F(KeyFieldTest, EchoAndNormalisedKeys) {
  echoKey(console, 'q');
  // Delete and code 1 leave nothing in the row; RETURN only moves to the next one.
  echoKey(console, key::kDelete);
  echoKey(console, 1);
  echoKey(console, key::kReturn);
  EXPECT_EQ(row(1), "q");
  EXPECT_EQ(console.row(), 2);
  keys.type("y\r");
  EXPECT_EQ(readNormalKey(console, Normalise::kCollapseBlanks), "Y");
  EXPECT_EQ(readNormalKey(console, Normalise::kCollapseBlanks), "\r");
}

TEST_F(KeyFieldTest, RepliesOnTemplateCells) {
  const std::string cell(1, static_cast<char>(kTemplateCell));
  console.separator(Sep::kZone);
  keys.type("ab\r");
  EXPECT_EQ(readOnTemplate(console, 4), "ab");
  // The reply covers the first two of four cells and the others stay visible. Its letters are not
  // turned into upper case.
  EXPECT_EQ(row(1), std::string(14, ' ') + "ab" + cell + cell);
  keys.type("cd\r");
  console.separator(Sep::kZone);
  // Here the template has 3 cells from column 15, so one cell is left after "cd".
  EXPECT_EQ(readOnTemplateAbove(console, 3, 15), "cd");
  EXPECT_EQ(row(2), std::string(14, ' ') + "cd" + cell);
}

}  // namespace
}  // namespace zorp
