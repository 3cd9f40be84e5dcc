// ZORPSUB with failing file operations: every failure shows the error line,
// the program goes on at the menu, and no file is left half written.

#include <filesystem>

#include "datafiles/practice_lock.h"
#include "tests/subtotals/zorpsub_fixture.h"
#include "tests/support/fault_loop.h"
#include "tests/support/kill_points.h"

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

// The ledger card files a new format finds: none, old card data (replaced
// after D at the warning), an older heading file alone (kept past the new
// columns: four categories, one derived, and the finance charge give six), or
// old card data deleted at the limit (eleven category columns).
enum class OldCards { kNone, kCardData, kHeadingsOnly, kCardDataAtTheLimit };

const std::string kOldCards(114 * 3, 'c');
const std::string kOldHeadings(12 * 23, 'h');

void writeCardFixture(TestBench& bench, OldCards old) {
  writeFixture(bench);
  CategoryFile file(bench.files, "B", "ACME");
  if (old == OldCards::kHeadingsOnly) {
    for (int n : {4, 6, 7, 8, 9}) file.write(n, availableCategory());
  }
  if (old == OldCards::kCardDataAtTheLimit) file.write(1, Category{"FEES 1", 2, "TWICE"});
  file.close();
  if (old != OldCards::kNone) bench.drives.write('B', "ACME.HDR", kOldHeadings);
  if (old == OldCards::kCardData || old == OldCards::kCardDataAtTheLimit) {
    bench.drives.write('B', "ACME.SUM", kOldCards);
  }
}

// The keys of a whole creation: D at the warning when there are card data.
std::string creationKeys(const TestBench& bench) {
  return std::string("L" "ACME\r" "Y") + (bench.drives.exists('B', "ACME.SUM") ? "D" : "") +
         "\r" "X";
}

// Both card files as they stand ("-" for a missing one).
std::string cardPair(const TestBench& bench) {
  auto bytes = [&](const char* name) {
    return bench.drives.exists('B', name) ? bench.drives.read('B', name) : std::string("-");
  };
  return bytes("ACME.HDR") + "|" + bytes("ACME.SUM");
}

// The pair that `creations` runs without a failure leave over `old`.
std::string newCardPair(OldCards old, int creations = 1) {
  TestBench bench;
  writeCardFixture(bench, old);
  for (int n = 0; n < creations; ++n) {
    bench.keys.type(creationKeys(bench));
    EXPECT_EQ(bench.run<SubtotalProgram>().next, "");
  }
  return cardPair(bench);
}

// Runs the creation again over what a failure or a stop left: it works and
// makes the format of one creation, or of a second one when the first was made.
void expectTheNextRunWorks(TestBench& bench, OldCards old, const std::string& why) {
  const bool madeAlready = bench.drives.read('B', "ACME.SUM") != kOldCards &&
                           bench.drives.exists('B', "ACME.SUM");
  bench.keys.clear();
  bench.keys.type(creationKeys(bench));
  EXPECT_EQ(bench.run<SubtotalProgram>().next, "") << why;
  EXPECT_EQ(cardPair(bench), newCardPair(old, madeAlready ? 2 : 1)) << why;
  EXPECT_FALSE(bench.drives.exists('B', "ACME.SUM~SAVE")) << why;
}

class LedgerFormatFaults : public ::testing::TestWithParam<OldCards> {};

// Each failing operation of a creation, reads and removals included, shows the
// error line (a failure at the name file's OK mark is passed over) and leaves
// the heading and summary files both old or both new (both gone at the
// limit); the next run works.
TEST_P(LedgerFormatFaults, EveryFailureLeavesBothCardFilesOldOrBothNew) {
  const OldCards old = GetParam();
  std::string oldPair;
  const std::string newPair = newCardPair(old);
  FaultScenario scenario;
  scenario.prepare = [&](TestBench& bench) {
    writeCardFixture(bench, old);
    oldPair = cardPair(bench);
    bench.keys.type(creationKeys(bench));
  };
  scenario.run = runs<SubtotalProgram>();
  scenario.reaction = {kErrorLine, ProgramEnd{"", 0}};
  scenario.keysAfterFailure = "\r" "X";  // RETURN for a message that waits
  scenario.reactionTo = [](const FaultRun& run) -> std::optional<Reaction> {
    if (run.on("B:ACME.KEY")) return Reaction::passedOver(ProgramEnd{"", 0});
    return startReaction(run);
  };
  scenario.end = ProgramEnd{"", 0};
  scenario.check = [&](TestBench& bench, const FaultRun& run) {
    const std::string pair = cardPair(bench);
    if (!run.failed) {
      EXPECT_EQ(pair, newPair);
      if (old == OldCards::kCardDataAtTheLimit) {
        EXPECT_EQ(pair, "-|-");
      } else {
        const std::string columns = old == OldCards::kHeadingsOnly ? " 5" : " 10";
        EXPECT_EQ(bench.drives.read('B', "ACME.SUM").substr(0, 28),
                  "||||||||.|||" + pad(" 1", 8) + pad(columns, 8));
      }
      return;
    }
    EXPECT_TRUE(pair == oldPair || pair == newPair) << "the card files are torn";
    EXPECT_FALSE(bench.drives.exists('B', "ACME.SUM~SAVE"));
    expectTheNextRunWorks(bench, old, "after " + run.operation);
  };
  EXPECT_GT(failEachOperationInTurn(scenario), 12);
}

// The creation stopped dead at each of its operations: taking the practice
// (the next run of any program) finishes a stop between the two renames, so
// the files are both old or both new, and the next creation works.
TEST_P(LedgerFormatFaults, AStopAtAnyOperationIsWholeOnceThePracticeIsTaken) {
  const OldCards old = GetParam();
  const std::string newPair = newCardPair(old);
  TestBench bench;
  std::string oldPair;
  int torn = 0;
  const int operations = forEachKillPoint(
      [&] {
        std::filesystem::remove_all(bench.drives.drive('B'));
        bench.drives.drive('B');
        writeCardFixture(bench, old);
        oldPair = cardPair(bench);
      },
      [&](FileSystem& dying) {
        Platform platform{bench.console, dying, bench.printer, bench.launcher, {}};
        bench.keys.clear();
        bench.keys.type(creationKeys(bench));
        try {
          SubtotalProgram(platform).run();
        } catch (const ProgramEnd& end) {
          EXPECT_EQ(end.next, "");  // X at the menu
        }
      },
      [&](int killAt) {
        const std::string when = "after a stop at operation " + std::to_string(killAt);
        if (cardPair(bench) != oldPair && cardPair(bench) != newPair) ++torn;
        {
          PracticeLock practice;
          ASSERT_TRUE(practice.takePractice(bench.files, "B", "ACME")) << when;
        }
        const std::string pair = cardPair(bench);
        EXPECT_TRUE(pair == oldPair || pair == newPair) << when;
        expectTheNextRunWorks(bench, old, when);
      },
      *bench.posix);
  EXPECT_GT(operations, 12);
  EXPECT_GT(torn, 0) << "some stops fall between the two renames or deletions";
}

INSTANTIATE_TEST_SUITE_P(OldCardFiles, LedgerFormatFaults,
                         ::testing::Values(OldCards::kNone, OldCards::kCardData,
                                           OldCards::kHeadingsOnly, OldCards::kCardDataAtTheLimit),
                         [](const ::testing::TestParamInfo<OldCards>& info) {
                           switch (info.param) {
                             case OldCards::kNone: return "None";
                             case OldCards::kCardData: return "CardData";
                             case OldCards::kHeadingsOnly: return "HeadingsOnly";
                             case OldCards::kCardDataAtTheLimit: return "CardDataAtTheLimit";
                           }
                           return "";
                         });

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
