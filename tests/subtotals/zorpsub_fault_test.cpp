// ZORPSUB with failing file operations: every failure shows the error line,
// the program goes on at the menu, and no file is left half written.

#include "tests/subtotals/zorpsub_fixture.h"
#include "tests/support/fault_loop.h"

namespace zorp::test {
namespace {

void writeFixture(TestBench& bench) {
  bench.drives.setDataDrive('B');
  auto fs = makePosixFileSystem(bench.drives.root().string(), bench.drives.root().string());
  CategoryFile file(*fs, "B", "ACME");
  for (int n = 1; n <= kOwnCategoryCount; ++n) {
    file.write(n, Category{"FEES " + std::to_string(n), n == 5 ? 0.5 : 0, "HALF"});
  }
  file.write(kNewBalanceForward, Category{"NEW BALANCE FORWARD", 0.015, "FINANCE CHARGE"});
  bench.drives.write('B', "ACME.LST", "old listing\r\n\x1a");
}

constexpr const char* kErrorLine = "*** ERROR #  57  AT LINE #";

// Without its data drive file the program says so and starts the main menu; a
// list whose listing cannot be opened is not there (any failure of the test means no).
// Every other failure shows the error line and the menu.
std::optional<Reaction> startReaction(const FaultRun& run) {
  if (run.on("DISKDRVE")) return Reaction{"*** CAN'T FIND DATA DRIVE NAME  ***", ProgramEnd{"ZORP", 0}};
  if (run.operation == "open B:ACME.LST") {
    return Reaction{"*** THAT FILE NOT FOUND ***", ProgramEnd{"", 0}};
  }
  // The category file is closed at X: the error line and the menu again, past the script's keys.
  if (run.kind == FileOp::kClose && run.on("B:ACME.TOT")) return Reaction{kErrorLine, std::nullopt};
  return std::nullopt;
}

// ZORPSUB typing `keys` over the fixture, failing each operation in turn.
FaultScenario scenarioOf(const std::string& keys) {
  FaultScenario scenario;
  scenario.prepare = [keys](TestBench& bench) {
    writeFixture(bench);
    bench.keys.type(keys);
  };
  scenario.run = runs<SubtotalProgram>();
  scenario.reaction = {kErrorLine, ProgramEnd{"", 0}};
  scenario.reactionTo = startReaction;
  scenario.end = ProgramEnd{"", 0};
  return scenario;
}

TEST(ZorpsubFaults, TheListingIsEitherTheOldOneOrWhole) {
  FaultScenario scenario = scenarioOf("D" "ACME\r" "1" "\r" "\r" "N" "X");
  scenario.check = [](TestBench& bench, const FaultRun& run) {
    if (run.failed) return;
    const std::string listing = bench.drives.read('B', "ACME.LST");
    EXPECT_EQ(listing.substr(0, 4), " \r\n ");
    EXPECT_EQ(listing.back(), '\x1a');
  };
  EXPECT_GT(failEachOperationInTurn(scenario), 4);  // read the categories, write, replace
}

TEST(ZorpsubFaults, TheLedgerCardFormatIsEitherAbsentOrWhole) {
  FaultScenario scenario = scenarioOf("L" "ACME\r" "Y" "\r" "X");
  scenario.check = [](TestBench& bench, const FaultRun& run) {
    const bool heading = bench.drives.exists('B', "ACME.HDR");
    EXPECT_EQ(bench.drives.exists('B', "ACME.SUM"), heading) << "one file of the pair";
    if (!run.failed) {
      EXPECT_EQ(bench.drives.read('B', "ACME.HDR").size(), 23u * 12u);
      EXPECT_EQ(bench.drives.read('B', "ACME.SUM").substr(0, 28),
                "||||||||.|||" + pad(" 1", 8) + pad(" 10", 8));
    }
  };
  scenario.reactionTo = [](const FaultRun& run) -> std::optional<Reaction> {
    // A name file that cannot be opened is passed over: its names are not marked.
    if (run.on("B:ACME.KEY")) return Reaction{"", ProgramEnd{"", 0}};
    return startReaction(run);
  };
  EXPECT_GT(failEachOperationInTurn(scenario), 2 * 11 + 10);  // headings, end mark, descriptors
}

TEST(ZorpsubFaults, ASetUpKeepsEachCategoryWhollyOldOrNew) {
  FaultScenario scenario;
  scenario.prepare = [](TestBench& bench) {
    bench.drives.setDataDrive('B');
    // After a failure the menu passes over the letters of the category typed.
    bench.keys.type("S" "ACME\r" "FEE\r" "\r" "TAX\r" ".06\r" "\r" "///\r" "\r" "N" "X");
  };
  scenario.run = runs<SubtotalProgram>();
  scenario.reaction = {kErrorLine, std::nullopt};
  scenario.end = ProgramEnd{"", 0};
  scenario.reactionTo = [](const FaultRun& run) -> std::optional<Reaction> {
    // No listing is the set-up's own way on.
    if (run.operation == "open B:ACME.LST") return Reaction{"", std::nullopt};
    return startReaction(run);
  };
  scenario.records = {{"B/ACME.TOT", 64}};
  failEachOperationInTurn(scenario);
}

TEST(ZorpsubFaults, ASetUpBrokenOffKeepsTheRecordsWrittenSoFar) {
  TestBench bench;
  bench.drives.setDataDrive('B');
  bench.keys.type("S" "ACME\r" "FEES\r" "\r" "SECOND\r" ".5\r");
  EXPECT_EQ(bench.run<SubtotalProgram>().next, "<script used up>");
  const std::string tot = bench.drives.read('B', "ACME.TOT");
  ASSERT_EQ(tot.size(), 64u);
  EXPECT_EQ(tot.substr(0, 30), pad("FEES"));
}

}  // namespace
}  // namespace zorp::test
