// The run of a program's steps, the M and X keys of an opening menu, and the
// prompt loop that asks again after a refusal.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/ask_again.h"
#include "frame/program_shape.h"
#include "tests/support/test_support.h"

namespace zorp {
namespace {

using test::TestBench;

// A program of three steps: the second fails as the test says, the trap
// records what it caught and goes on (or fails itself).
class ThreeSteps {
 public:
  enum class Step { kFirst, kSecond, kLast };
  explicit ThreeSteps(Console& console) : console_(console) {}

  int run() {
    static constexpr StepPlan<ThreeSteps, Step> kSteps[] = {
        {Step::kFirst, 0, &ThreeSteps::first},
        {Step::kSecond, 200, &ThreeSteps::second},
        {Step::kLast, 0, &ThreeSteps::last},
    };
    return runSteps(*this, console_, Step::kFirst, kSteps, &ThreeSteps::trap);
  }

  int secondFailsWith = 0;  // error code; 0: the step passes
  int secondFailsAt = 0;    // the location the failure itself carries
  bool trapFails = false;
  std::vector<std::string> done;
  std::vector<int> trapped;  // the locations the trap saw

 private:
  Step first() {
    done.push_back("first");
    return Step::kSecond;
  }
  Step second() {
    done.push_back("second");
    if (int code = std::exchange(secondFailsWith, 0)) throw Failure(code, secondFailsAt);
    return Step::kLast;
  }
  Step last() {
    done.push_back("last");
    endProgram(7);
  }
  Step trap(const Failure& failure) {
    trapped.push_back(failure.location());
    if (trapFails) throw Failure(61, 900);
    return Step::kFirst;
  }
  Console& console_;
};

TEST(RunSteps, EachStepNamesTheNextAndAFailureGoesToTheTrap) {
  struct Case {
    int code, location;
    std::vector<std::string> done;
    std::vector<int> trapped;
  };
  const Case cases[] = {
      {0, 0, {"first", "second", "last"}, {}},
      // The plan's location for a failure without one; a deeper location stays.
      {53, 0, {"first", "second", "first", "second", "last"}, {200}},
      {53, 210, {"first", "second", "first", "second", "last"}, {210}},
  };
  for (const auto& c : cases) {
    TestBench bench;
    ThreeSteps program(bench.console);
    program.secondFailsWith = c.code;
    program.secondFailsAt = c.location;
    try {
      program.run();
      ADD_FAILURE() << "the last step ends the program";
    } catch (const ProgramEnd& end) {
      EXPECT_EQ(end.status, 7);
    }
    EXPECT_EQ(program.done, c.done);
    EXPECT_EQ(program.trapped, c.trapped);
  }
}

TEST(RunSteps, AFailureInsideTheTrapEndsTheRunWithTheLastResortReport) {
  TestBench bench;
  ThreeSteps program(bench.console);
  program.secondFailsWith = 53;
  program.trapFails = true;
  EXPECT_NE(program.run(), 0);
  EXPECT_TRUE(bench.saw("Disk full in  900"));
  EXPECT_EQ(program.trapped, std::vector<int>{200});
}

TEST(OpeningMenuKeys, MStartsTheMainMenuAndXEndsTheProgram) {
  TestBench bench;
  int closed = 0;
  auto close = [&] { ++closed; };
  try {
    leaveOnMenuKey(bench.launcher, "M", 20, close);
    ADD_FAILURE();
  } catch (const ProgramEnd& end) {
    EXPECT_EQ(end.next, "ZORP");
  }
  try {
    leaveOnMenuKey(bench.launcher, "X", 20, close);
    ADD_FAILURE();
  } catch (const ProgramEnd& end) {
    EXPECT_EQ(end.next, "");
    EXPECT_EQ(end.status, 0);
  }
  EXPECT_EQ(closed, 2);
  for (const char* other : {"\r", "D", "m", "x"}) leaveOnMenuKey(bench.launcher, other, 20, close);
  EXPECT_EQ(closed, 2);  // other keys leave nothing and close nothing
}

TEST(OpeningMenuKeys, AMissingMainMenuFailsAtTheProgramsLocation) {
  TestBench bench;
  bench.launcher.programs.erase("ZORP");
  try {
    leaveOnMenuKey(bench.launcher, "M", 20);
    FAIL();
  } catch (const Failure& failure) {
    EXPECT_EQ(failure.code(), err::kFileNotFound);
    EXPECT_EQ(failure.location(), 20);
  }
}

TEST(OpeningMenuKeys, AskOpeningMenuReturnsTheOtherKeys) {
  TestBench bench;
  const MenuLayout layout{.menu = {lineAt15("M  MAIN"), lineAt15("X  EXIT")}, .letters = "MXD"};
  bench.keys.type("qd");
  EXPECT_EQ(askOpeningMenu(bench.console, bench.launcher, layout, true, 20), "D");
  bench.keys.type("\r");
  EXPECT_EQ(askOpeningMenu(bench.console, bench.launcher, layout, false, 20), "\r");
  EXPECT_TRUE(bench.saw(std::string(14, ' ') + "X  EXIT"));
}

// Asks until a reply is accepted; each refused reply is refused once, in order.
TEST(AskUntilAccepted, RefusesEachReplyUntilOneIsAccepted) {
  std::vector<std::string> replies = {"", "toolong", "bad", "ok", "never asked"};
  std::size_t asked = 0;
  std::vector<std::string> refused;
  std::string taken = askUntilAccepted([&] { return replies[asked++]; },
                                       [](const std::string& r) { return r == "ok"; },
                                       [&](const std::string& r) { refused.push_back(r); });
  EXPECT_EQ(taken, "ok");
  EXPECT_EQ(asked, 4u);
  EXPECT_EQ(refused, (std::vector<std::string>{"", "toolong", "bad"}));
}

}  // namespace
}  // namespace zorp
