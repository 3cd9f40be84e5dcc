// The code table files: layout byte for byte, load, save, short files and
// safe rewrites.
#include "datafiles/code_table.h"

#include <gtest/gtest.h>

#include "frame/errors.h"
#include "tests/support/code_fixtures.h"
#include "tests/support/fault_loop.h"
#include "tests/support/test_support.h"

namespace zorp::test {
namespace {

// Saves code tables to a temporary drive and checks the files byte for byte, then loads them again
// or makes the save fail part way. A table is split over a rate file for each version, such as
// ACME0.CDE, and one ACME.TBL shared by the versions, so most tests look at both. Saves and loads
// go through the fault file system, while the expected bytes are read straight from the drive. The
// last test works on the checks for single fields and needs no files.
class CodeTableFiles : public ::testing::Test {
 protected:
  TempDriveRoot drives;
  std::unique_ptr<FileSystem> posix =
      makePosixFileSystem(drives.root().string(), drives.root().string());
  // Each member is built from the one above it, so the order of the three declarations matters:
  // the fault layer refers to the posix file system, which works under the temporary root.
  FaultFileSystem files{*posix};

};

TEST_F(CodeTableFiles, SavedTableHasTheLayoutByteForByte) {
  saveCodeTable(files, "B", "ACME", '0', sampleTable());
  EXPECT_EQ(drives.read('B', "ACME0.CDE"), sampleRateFile());
  EXPECT_EQ(drives.read('B', "ACME.TBL"), sampleTableFile());
}

TEST_F(CodeTableFiles, AllAvailableTable) {
  CodeTable table;
  makeAvailableFrom(table, 1);
  saveCodeTable(files, "B", "ACME", '0', table);
  EXPECT_EQ(drives.read('B', "ACME0.CDE"), availableRateLines(1) + "\x1a");
  EXPECT_EQ(drives.read('B', "ACME.TBL"), availableTableLines(1) + "\x1a");
  // Line numbers keep a blank in front whatever their width, so 65 is stored as three characters.
  EXPECT_EQ(table[6].lineNumber, " 7");
  EXPECT_EQ(table[64].lineNumber, " 65");
}

TEST_F(CodeTableFiles, LoadGivesTheTextsAsStoredWithoutLeadingBlanks) {
  saveCodeTable(files, "B", "ACME", '0', sampleTable());
  CodeTable table = loadCodeTable(files, "B", "ACME", '0');
  EXPECT_EQ(table[0].code, "LTR");
  EXPECT_EQ(table[0].rate, "45.00");
  EXPECT_EQ(table[0].rateValue(), 45);
  EXPECT_EQ(table[0].factor, "1");  // " 1" as stored
  EXPECT_EQ(table[0].factorValue(), 1);
  EXPECT_EQ(table[1].factorValue(), 0.01);
  EXPECT_EQ(table[1].subtotal, "1B");
  EXPECT_TRUE(table[2].available());
  EXPECT_EQ(table[64].description, "| CODE AVAILABLE |");
  // findCode answers with the entry number counted from 1, one more than the array position, which
  // leaves 0 free for a code not in the table.
  EXPECT_EQ(findCode(table, "PY/"), 2);
  EXPECT_EQ(findCode(table, "XYZ"), 0);
}

TEST_F(CodeTableFiles, SavingATableReadBackKeepsLineNumbersWithTheirBlank) {
  saveCodeTable(files, "B", "ACME", '0', sampleTable());
  // Loading drops the blank of a factor stored as " 1". This second save must still write the line
  // numbers as " 1" and " 65", or the file would change each time it is loaded and saved.
  saveCodeTable(files, "B", "ACME", '0', loadCodeTable(files, "B", "ACME", '0'));
  std::string tbl = drives.read('B', "ACME.TBL");
  EXPECT_NE(tbl.find("\r\n*\r\n 65\r\n\x1a"), std::string::npos);
  EXPECT_NE(tbl.find("6P\r\n 1\r\n"), std::string::npos);
}

TEST_F(CodeTableFiles, VersionThreeWritesOnlyItsRateFile) {
  saveCodeTable(files, "B", "ACME", '0', sampleTable());
  CodeTable changed = sampleTable();
  // The description belongs to the shared table file, so this change is dropped when version 3 is
  // saved; only the new rate reaches the disk.
  changed[0].description = "CHANGED";
  changed[0].rate = "60";
  saveCodeTable(files, "B", "ACME", '3', changed);
  EXPECT_EQ(drives.read('B', "ACME.TBL"), sampleTableFile());
  EXPECT_EQ(drives.read('B', "ACME0.CDE"), sampleRateFile());
  EXPECT_EQ(loadCodeTable(files, "B", "ACME", '3')[0].rate, "60");
}

TEST_F(CodeTableFiles, ShortOrMissingFilesFailTheLoad) {
  drives.write('B', "ACME0.CDE", "LTR\r\n45\r\n\x1a");
  drives.write('B', "ACME.TBL", sampleTableFile());
  EXPECT_EQ(failureCode([&] { loadCodeTable(files, "B", "ACME", '0'); }), err::kInputPastEnd);
  // The rate file is made whole again first, so the next failure can only come from the table file
  // cut in half.
  drives.write('B', "ACME0.CDE", sampleRateFile());
  std::string tbl = sampleTableFile();
  drives.write('B', "ACME.TBL", tbl.substr(0, tbl.size() / 2));
  EXPECT_EQ(failureCode([&] { loadCodeTable(files, "B", "ACME", '0'); }), err::kInputPastEnd);
  EXPECT_EQ(failureCode([&] { loadCodeTable(files, "B", "ACME", '4'); }), err::kFileNotFound);
  EXPECT_FALSE(codeTableExists(files, "B", "OTHER"));
  // The table file is still cut in half here, so existing does not mean that the table can be
  // loaded.
  EXPECT_TRUE(codeTableExists(files, "B", "ACME"));
}

TEST_F(CodeTableFiles, RateOfOneEntryIsTheLastOfTheFirstTwoNItems) {
  CodeTable table = sampleTable();
  table[64] = CodeEntry{"ZZZ", "12.5", "LAST", "1", "9P", " 65"};
  saveCodeTable(files, "B", "ACME", '2', table);
  EXPECT_EQ(readRateOfEntry(files, "B", "ACME", '2', 1), "45.00");
  // Codes and rates alternate in the rate file, so entry 2 is item 2 * 2 = 4 and entry 65 is item
  // 130. The text comes back as stored, "1" and not "1.00".
  EXPECT_EQ(readRateOfEntry(files, "B", "ACME", '2', 2), "1");
  EXPECT_EQ(readRateOfEntry(files, "B", "ACME", '2', 65), "12.5");
  drives.write('B', "ACME2.CDE", "LTR\r\n45\r\n\x1a");
  EXPECT_EQ(failureCode([&] { readRateOfEntry(files, "B", "ACME", '2', 2); }),
            err::kInputPastEnd);
}

TEST_F(CodeTableFiles, FailedSaveLeavesTheOldFilesWhole) {
  saveCodeTable(files, "B", "ACME", '0', sampleTable());
  CodeTable changed = sampleTable();
  changed[0].rate = "99";
  for (int nth = 1; nth <= 3; ++nth) {
    files.failWrite(nth);
    EXPECT_EQ(failureCode([&] { saveCodeTable(files, "B", "ACME", '0', changed); }),
              err::kDiskFull);
    // Fault injection is switched off before the files are compared, and the next round sets it
    // again for a later write.
    files.failWrite(0);
    EXPECT_EQ(drives.read('B', "ACME0.CDE"), sampleRateFile()) << nth;
    EXPECT_EQ(drives.read('B', "ACME.TBL"), sampleTableFile()) << nth;
  }
  // Here the new contents can be written, and the failure comes when a file is to take its final
  // name. Which code the caller gets is left open; it only must not be 0.
  files.failRename();
  EXPECT_NE(failureCode([&] { saveCodeTable(files, "B", "ACME", '0', changed); }), 0);
  EXPECT_EQ(drives.read('B', "ACME0.CDE"), sampleRateFile());
  EXPECT_EQ(posix->list('B', ".CDE").size(), 1u);  // no temporary file left behind
}

// Each file operation of a save failing in turn: the rate file and the code
// table file both old or both new, with no temporary file left (the loop's
// old-or-new rule).
TEST(CodeTableFaults, EveryFailingOperationOfASaveLeavesBothOldOrBothNew) {
  FaultScenario scenario;
  // The old table is saved through the plain file system, so that no fault can strike the
  // preparation.
  scenario.prepare = [](TestBench& bench) {
    saveCodeTable(*bench.posix, "B", "ACME", '0', sampleTable());
  };
  scenario.run = runs([](TestBench& bench) {
    CodeTable changed = sampleTable();
    // The new entry differs in its code and rate and also in its description, so both files
    // change. The check relies on this: if one file came out the same in both versions, a good
    // save would look half done.
    changed[0] = CodeEntry{"PHN", "30", "PHONE CALLS", "1", "7P", " 1"};
    saveCodeTable(bench.files, "B", "ACME", '0', changed);
  });
  scenario.reaction = Reaction::toCaller();
  scenario.check = [](TestBench& bench, const FaultRun& run) {
    EXPECT_EQ(bench.drives.read('B', "ACME0.CDE") == sampleRateFile(),
              bench.drives.read('B', "ACME.TBL") == sampleTableFile());
    if (!run.failed) {
      EXPECT_EQ(loadCodeTable(bench.files, "B", "ACME", '0')[0].description, "PHONE CALLS");
    }
  };
  // At two items an entry the rate file holds 2 * 65 = 130, so the count must pass 130 to show
  // that the loop got beyond that file.
  EXPECT_GT(failEachOperationInTurn(scenario), 2 * kCodeEntries)
      << "the code table file's writes were failed too";
}

TEST(CodeTableChecks, FieldsAndCategories) {
  EXPECT_TRUE(storableField("LETTERS SENT"));
  for (const char* bad : {"A,B", "SAY \"HI\"", ",", "\""}) EXPECT_FALSE(storableField(bad)) << bad;
  for (const char* good : {"1P", "9B", "5P"}) EXPECT_TRUE(validSubtotal(good)) << good;
  // The digit comes first and may not be 0, and the letter is P or B. The "*" carried by available
  // entries is refused too, so it cannot pass as a real subtotal.
  for (const char* bad : {"0P", "XB", "1X", "P1", "", "*"}) EXPECT_FALSE(validSubtotal(bad)) << bad;
  EXPECT_TRUE(rateInRange(99999.99));
  EXPECT_TRUE(rateInRange(-99999.99));
  EXPECT_FALSE(rateInRange(100000));
  EXPECT_FALSE(rateInRange(-100000));
}

}  // namespace
}  // namespace zorp::test
