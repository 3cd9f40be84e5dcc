// Which name prompts clear the screen after a name that passes: ZORPIN and
// ZORPCODE do; ZORPADR, ZORPSUB and ZORPAGE leave the prompt on the screen.

#include <gtest/gtest.h>

#include "frame/screens.h"
#include "tests/support/test_support.h"

namespace zorp {
namespace {

TEST(NamePromptClear, PassingNameClearsOnlyWhereTheProgramDoes) {
  struct Case {
    ProgramId program;
    bool clears;
  };
  const Case cases[] = {
      {ProgramId::kEntry, true},      {ProgramId::kCodes, true},
      {ProgramId::kAddress, false},   {ProgramId::kSubtotals, false},
      {ProgramId::kAgeing, false},
  };
  for (const auto& c : cases) {
    test::TestBench run;
    run.keys.type("acme\r");
    EXPECT_EQ(askBillingCodeFileName(run.console, c.program), "ACME");
    bool blank = true;
    for (int row = 1; row <= kScreenRows; ++row) blank = blank && run.console.screen().trimmedRow(row).empty();
    EXPECT_EQ(blank, c.clears) << static_cast<int>(c.program) << "\n" << run.console.screen().dump();
  }
}

TEST(NamePromptClear, RefusedNameIsReportedOnAClearedScreen) {
  for (ProgramId program : {ProgramId::kAddress, ProgramId::kAgeing}) {
    test::TestBench run;
    run.keys.type("abcdefgh\racme\r");
    EXPECT_EQ(askBillingCodeFileName(run.console, program), "ACME");
    EXPECT_NE(run.console.screen().trimmedRow(2).find("*** TOO LONG ***"), std::string::npos)
        << run.console.screen().dump();
  }
}

}  // namespace
}  // namespace zorp
