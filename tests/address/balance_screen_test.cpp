// ZORPADR's balance screen: its labels with the period ending date, keys 1, 2
// and 3 (credits made negative), and the figures written only when it is left.

#include "tests/address/address_scenario.h"

namespace zorp::test {
namespace {

using namespace std::string_literals;

class BalanceScreen : public AddressScenario {
 protected:
  void SetUp() override {
    AddressScenario::SetUp();
    writeClients({{"SMITH", 0, 100.0}}, 'S');
  }
  // SMITH shown from the command line, line 8, `keys`; back on the display
  // screen RETURN and X at the main menu.
  ProgramEnd onBalanceScreen(const std::string& keys) {
    return run("8" + keys + "\r" "X", {"ACME", "SMITH"});
  }
  void setDate(long month, long day, long year) {
    AgeingFile(*bench.posix, "B", "ACME").writeDate(1, month, day, year);
  }
};

TEST_F(BalanceScreen, KeysChangeTheFiguresAndLeavingWritesThem) {
  expectExit(onBalanceScreen("2" "50\r" "3" "20.5\r" "1" "\r" " "));
  EXPECT_TRUE(bench.saw(at15("Client: SMITH")));
  EXPECT_TRUE(bench.saw(at15(" 2)  - Total Credits On Bill Ending Start Up:     -50.00")));
  EXPECT_TRUE(bench.saw(at15(" 3)  + Total Charges On Bill Ending Start Up:      20.50")));
  EXPECT_TRUE(bench.saw(at15("     = Total Due As Of Bill Ending  Start Up:      70.50")));
  // On a line of its own at column 15, below the key wait's blank.
  EXPECT_TRUE(bench.saw(at15("New Amount For No. 2   $50")));
  const SlotFigures figures = balance(3).slot(1);
  EXPECT_EQ(figures.start, 100.0);
  EXPECT_EQ(figures.credits, -50.0);
  EXPECT_EQ(figures.charges, 20.5);
  EXPECT_TRUE(bench.saw("  Present Bal   8)     $70.50"));
}

TEST_F(BalanceScreen, ACreditTypedWithItsMinusSignIsStoredTheSame) {
  expectExit(onBalanceScreen("2" "-50\r" "\r"));
  EXPECT_EQ(balance(3).slot(1).credits, -50.0);
}

TEST_F(BalanceScreen, NothingIsWrittenBeforeTheScreenIsLeft) {
  const std::string before = file("ACME.AGE");
  EXPECT_EQ(run("8" "1" "5\r", {"ACME", "SMITH"}).next, "<script used up>");
  EXPECT_TRUE(bench.saw(at15(" 1)    Bal. At Start Of Bill Ending Start Up:       5.00")));
  EXPECT_EQ(file("ACME.AGE"), before);
}

struct DateCase {
  long month, day, year;
  const char* label;
};
class DateLabel : public BalanceScreen, public ::testing::WithParamInterface<DateCase> {};

TEST_P(DateLabel, LabelsTheFigures) {
  setDate(GetParam().month, GetParam().day, GetParam().year);
  expectExit(onBalanceScreen("\r"));
  EXPECT_TRUE(bench.saw(at15(" 1)    Bal. At Start Of Bill Ending "s + GetParam().label +
                             ":     100.00")));
}
INSTANTIATE_TEST_SUITE_P(Dates, DateLabel,
                         ::testing::Values(DateCase{12, 31, 86, "12-31-86"},
                                           DateCase{1, 5, 86, "1-5-86  "},
                                           DateCase{0, 0, 0, "Start Up"}));

// A name without a balance record gets a new zeroed one when it is shown.
TEST_F(BalanceScreen, ANameWithoutABalanceRecordGetsOneWhenShown) {
  {
    NameFile names(*bench.posix, "B:ACME.KEY");
    NameRecord smith = names.read(2);
    smith.ageingRecord = 0;
    names.write(2, smith);
  }
  expectExit(run("\r" "X", {"ACME", "SMITH"}));
  EXPECT_TRUE(bench.saw("  Present Bal   8)      $0.00"));
  EXPECT_EQ(nameRecord(2).ageingRecord, 4);
  EXPECT_EQ(ageingHeader().lastRecord, 4);
  EXPECT_EQ(ageingHeader().inUse, 2);
}

}  // namespace
}  // namespace zorp::test
