// A line reply longer than its row: every screen row it fills is a completed
// line (and so a line of the plain-text output), not only its last.

#include <gtest/gtest.h>

#include <vector>

#include "frame/console.h"
#include "tests/support/test_support.h"

namespace zorp {
namespace {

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

}  // namespace
}  // namespace zorp
