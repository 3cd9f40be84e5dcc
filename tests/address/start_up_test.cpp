// ZORPADR's start-up: the data drive, the command line's practice and billing
// name, the opening and main menus, and the program-wide trap.

#include "tests/address/address_scenario.h"

namespace zorp::test {
namespace {

class StartUp : public AddressScenario {
 protected:
  void SetUp() override {
    AddressScenario::SetUp();
    writeClients({{"SMITH"}, {"JONES"}}, 'U');
  }
};

constexpr const char* kLookQuestion = "Type The Name You Want To See Or Print";

TEST_F(StartUp, OneWordOpensThePracticeAtTheLookPrompt) {
  expectExit(run("\r" "X", {"ACME"}));
  EXPECT_TRUE(bench.saw(at15(kLookQuestion)));
  EXPECT_EQ(count(at15("   CUSTOMER ADDRESS MODULE")), 0);
}

struct CommandCase {
  std::vector<std::string> args;
  const char* shown;  // a line of the screen that follows
};
class CommandLine : public StartUp, public ::testing::WithParamInterface<CommandCase> {};

// The rest of the command line joined without blanks is a billing name (or
// "/" and a letter); then RETURN at the screen shown and X at the main menu.
TEST_P(CommandLine, TheBillingNameIsShownOrRefused) {
  const ProgramEnd end = run("\r" "\r" "X", GetParam().args);
  EXPECT_TRUE(bench.saw(GetParam().shown)) << GetParam().shown;
  EXPECT_EQ(end.next, "");
}
INSTANTIATE_TEST_SUITE_P(
    Words, CommandLine,
    ::testing::Values(CommandCase{{"ACME", "JONES"}, "  Billing Name  6) JONES"},
                      CommandCase{{"ACME", "JO", "NES"}, "  Billing Name  6) JONES"},
                      CommandCase{{"ACME", "/s"}, "  Billing Name  6) SMITH"},
                      CommandCase{{"ACME", "BROWN"}, "              *** THIS ENTRY NOT FOUND ***"},
                      CommandCase{{"ACME", "||||||||.|||"}, "              *** THIS ENTRY NOT FOUND ***"},
                      CommandCase{{"ACME", "ABCDEFGHIJKLM"}, "              *** TOO LONG ***"},
                      // Only 22 characters of the command line count: the X is cut off.
                      CommandCase{{"ACME" + std::string(13, ' ') + "JONESX"}, "  Billing Name  6) JONES"}));

TEST_F(StartUp, AMissingDriveFileSendsTheOperatorToTheMainMenu) {
  bench.files.remove("DISKDRVE");
  EXPECT_EQ(run("").next, "ZORP");
  EXPECT_TRUE(bench.saw("  *** I CAN'T FIND YOUR DESIGNATION OF YOUR DATA DRIVE ***"));
  EXPECT_TRUE(bench.saw("      I AM RETURNING YOU TO THE MAIN MENU."));
}

TEST_F(StartUp, TheOpeningMenuStartsTheMainMenuOrEnds) {
  EXPECT_EQ(run("M").next, "ZORP");
  TestBench other;
  other.drives.setDataDrive('B');
  other.keys.type("x");
  EXPECT_EQ(other.run<AddressProgram>().next, "");
}

TEST_F(StartUp, AMainMenuProgramThatIsMissingIsReportedAtTheOpeningMenu) {
  bench.launcher.programs.erase("ZORP");
  expectExit(run(kOpenAcme + "M" "X"));
  EXPECT_TRUE(bench.saw(at15("*** THAT PROGRAM NOT ON THIS DISK ***")));
  EXPECT_EQ(count(at15("   CUSTOMER ADDRESS MODULE")), 1);  // the opening menu again, untitled
}

// RETURN and unknown keys show the main menu again.
TEST_F(StartUp, TheMainMenuRedraws) {
  expectExit(run(kOpenAcme + "\r" "q" "X"));
  EXPECT_EQ(count(at15("A  To ADD New Names & Addresses")), 3);
}

// A failure shows the error line and the opening menu without its title;
// RETURN there opens every file anew.
TEST_F(StartUp, AFailureShowsTheErrorLineAndOpensTheFilesAnew) {
  bench.files.failWrite(1, 70);
  expectExit(run(kOpenAcme + "\r" "ACME\r" "X"));
  EXPECT_TRUE(bench.saw(at15("*** ERROR NO.  70  AT LINE NO.  600  ***")));
  EXPECT_EQ(count(at15("   CUSTOMER ADDRESS MODULE")), 1);
  EXPECT_EQ(count(at15("A  To ADD New Names & Addresses")), 1);
}

// A practice another program has open is refused, and the name asked again.
TEST_F(StartUp, APracticeInUseIsRefused) {
  PracticeLock other;
  ASSERT_TRUE(other.takePractice(*bench.posix, "B", "ACME"));
  const std::string before = file("ACME.KEY");
  EXPECT_EQ(run(kOpenAcme + "\r" "X").next, "");
  EXPECT_TRUE(bench.saw(at15(kPracticeInUseNotice)));
  EXPECT_EQ(count(at15("A  To ADD New Names & Addresses")), 0);
  EXPECT_EQ(file("ACME.KEY"), before);
}

}  // namespace
}  // namespace zorp::test
