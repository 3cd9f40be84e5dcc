// ZORPADR's look dialogue: the searches of the look prompt, stepping through
// the names with SPACE and P, the end of the index and an empty file.

#include "tests/address/address_scenario.h"

namespace zorp::test {
namespace {

constexpr const char* kNotFound = "              *** THIS ENTRY NOT FOUND ***";
constexpr const char* kCompleted = "              *** FILE DISPLAY COMPLETED ***";

class LookDialogue : public AddressScenario {
 protected:
  void SetUp() override {
    AddressScenario::SetUp();
    writeClients({{"CHARLIE"}, {"ALPHA"}, {"||||||||.|||"}, {"BRAVO"}}, 'U');
  }
  // The billing names shown, in the order shown.
  std::vector<std::string> shown() const {
    std::vector<std::string> names;
    for (const std::string& line : bench.transcript()) {
      if (line.rfind("  Billing Name  6) ", 0) == 0) names.push_back(line.substr(19));
    }
    return names;
  }
  // L at the main menu, `keys`, RETURN on the display screen and X at the main menu.
  ProgramEnd look(const std::string& keys) { return run(kOpenAcme + "L" + keys + "\r" "X"); }
};

TEST_F(LookDialogue, SlashAloneSortsAnIndexInFileOrderFirst) {
  expectExit(look("/\r"));
  EXPECT_TRUE(bench.saw(at15(" --- SORTING ---")));
  EXPECT_EQ(shown(), std::vector<std::string>{"ALPHA"});
  EXPECT_TRUE(bench.saw("  Name:         1) ALPHA LTD"));
  EXPECT_TRUE(bench.saw("  'RE' Line     7) RE ALPHA"));
  EXPECT_TRUE(bench.saw("  Rate Version  9) 0"));
}

TEST_F(LookDialogue, ALetterWithoutNamesIsNotFound) {
  expectExit(run(kOpenAcme + "L" "/m\r" "\r" "X"));
  EXPECT_EQ(count(kNotFound), 1);
  EXPECT_TRUE(shown().empty());
}

TEST_F(LookDialogue, ALetterStartsAtTheFirstNameWithIt) {
  expectExit(look("/b\r"));
  EXPECT_EQ(shown(), std::vector<std::string>{"BRAVO"});
}

// An exact search does not sort; SPACE then sorts and goes on alphabetically
// from the name shown.
TEST_F(LookDialogue, AnExactSearchThenSpaceInAnIndexOutOfOrder) {
  expectExit(look("alpha\r" " "));
  EXPECT_EQ(shown(), (std::vector<std::string>{"ALPHA", "BRAVO"}));
  EXPECT_LT(find("  Billing Name  6) ALPHA"), find(at15(" --- SORTING ---")));
}

// SPACE past the last live name shows the first again; P on the first name
// goes to the last live name.
TEST_F(LookDialogue, SpaceOnTheLastNameAndPOnTheFirst) {
  expectExit(look("/\r" "  " " " "p" "p"));
  EXPECT_EQ(shown(), (std::vector<std::string>{"ALPHA", "BRAVO", "CHARLIE", "ALPHA", "CHARLIE",
                                               "BRAVO"}));
  EXPECT_EQ(count(kCompleted), 1);
}

// P before the end was ever reached goes to the last live name too, not to
// the deleted entries behind it.
TEST_F(LookDialogue, POnTheFirstNameBeforeTheEndWasReached) {
  expectExit(look("/\r" "p"));
  EXPECT_EQ(shown(), (std::vector<std::string>{"ALPHA", "CHARLIE"}));
  EXPECT_EQ(count(kCompleted), 0);
}

TEST_F(LookDialogue, RefusedReplies) {
  expectExit(run(kOpenAcme + "L" "ABCDEFGHIJKLM\r" "DELTA\r" "||||||||.|||\r" "\r" "X"));
  EXPECT_EQ(count(at15(kTooLongMessage)), 1);
  EXPECT_EQ(count(kNotFound), 2);
}

TEST_F(LookDialogue, LAsksForAnotherName) {
  expectExit(look("charlie\r" "l" "bravo\r"));
  EXPECT_EQ(shown(), (std::vector<std::string>{"CHARLIE", "BRAVO"}));
}

TEST_F(LookDialogue, AFileWithoutNamesIsEmpty) {
  writeClients({});
  expectExit(run(kOpenAcme + "L" "/\r" "X"));
  EXPECT_TRUE(bench.saw(at15("*** FILE NOW EMPTY ***")));
}

}  // namespace
}  // namespace zorp::test
