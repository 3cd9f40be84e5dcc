// ZORPADR opening a practice's files: new files offered for missing ones,
// the headers reconciled, damaged or half-renamed files reported and kept.

#include <algorithm>

#include "tests/address/address_scenario.h"

namespace zorp::test {
namespace {

using namespace std::string_literals;

class FileOpening : public AddressScenario {};

// Opening menu, file name, "O" for each missing file, one name with its name
// line, X on the entry screen, RETURN at the name prompt, X at the main menu.
TEST_F(FileOpening, ANewPairOfFilesTakesTheFirstNameInRecordsTwo) {
  expectExit(run(kOpenAcme + "O" "O" "smith\r" "John Smith\r" "X" "\r" "X"));
  EXPECT_TRUE(bench.saw(at15("*** ADDRESS FILE B:ACME NOT FOUND. ***")));
  EXPECT_TRUE(bench.saw("     *** YOUR FILE B:ACME.KEY NOT FOUND ***"));
  EXPECT_TRUE(bench.saw("***  THERE ARE NO ADDRESS FILES ON THAT DISK ***"));

  const std::string nameHeader = " 2" + std::string(10, ' ') + int16(2) + "S " + std::string(41, '\0');
  const std::string nameRecord = "SMITH" + std::string(7, ' ') + int16(2) + std::string(8, '\0') +
                                 std::string(32, ' ') + int16(4) + "0";
  EXPECT_EQ(file("ACME.KEY"), nameHeader + nameRecord);

  const std::string zeroField = padded(" 0", 25);
  const std::string addressHeader = padded(" 2", 28) + padded(" 1", 25) + zeroField + zeroField + zeroField;
  const std::string address = padded("John Smith", 28) + std::string(100, ' ');
  EXPECT_EQ(file("ACME.ADD"), addressHeader + address);

  const AgeingHeader ageing = ageingHeader();
  EXPECT_EQ(ageing.lastRecord, 4);
  EXPECT_EQ(ageing.inUse, 2);
  EXPECT_EQ(ageing.slot, 1);
  EXPECT_FALSE(exists("ACME.SUM")) << "no ledger card file is made";
}

// A new name file writes " 1" into the count field of a summary file that is there.
TEST_F(FileOpening, ANewNameFileSetsTheCountOfTheSummaryFile) {
  writeClients({{"ALPHA"}});
  bench.files.remove("B:ACME.KEY");
  bench.drives.write('B', "ACME.SUM", std::string(114 * 2, 'x'));
  expectExit(run(kOpenAcme + "O" "\r" "X"));
  EXPECT_EQ(file("ACME.SUM"), std::string(12, 'x') + padded(" 1", 8) + std::string(114 * 2 - 20, 'x'));
}

TEST_F(FileOpening, ReturnAtTheMissingAddressFileAsksForAnotherName) {
  bench.drives.write('B', "OTHER.ADD", "x");
  EXPECT_EQ(run(kOpenAcme + "q" "\r" "\r" "X").next, "");
  EXPECT_TRUE(bench.saw("     OTHER   .ADD"));
  EXPECT_TRUE(bench.saw(at15("Q")));
  EXPECT_FALSE(exists("ACME.ADD"));
  EXPECT_FALSE(exists("ACME.KEY"));
}

// "O" for a missing name file makes the address records of the old names
// free again: the next name takes address record 2.
TEST_F(FileOpening, ANewNameFileReusesTheOldAddressRecords) {
  writeClients({{"ALPHA"}, {"BETA"}, {"GAMMA"}});
  bench.files.remove("B:ACME.KEY");
  expectExit(run(kOpenAcme + "O" "NEW\r" "New Client\r" "X" "\r" "X"));
  EXPECT_EQ(nameRecord(2).billingName, billingKey("NEW"));
  EXPECT_EQ(nameRecord(2).addressRecord, 2);
  EXPECT_EQ(addressRecord(2).lines[0], padded("New Client", 28));
  EXPECT_EQ(addressHeader().lastRecord, 2);
  EXPECT_EQ(addressHeader().inUse, 1);
}

// A last record number of 0 in a name file that holds names is reported with
// the error line, and the file is left as it is.
TEST_F(FileOpening, ANameHeaderOfZeroOnAFileWithNamesIsReportedAndKept) {
  writeClients({{"ALPHA"}, {"BETA"}});
  {
    NameFile names(*bench.posix, "B:ACME.KEY");
    names.writeHeader(NameHeader{3, 0, 'U', false});
  }
  const std::string before = file("ACME.KEY");
  EXPECT_EQ(run(kOpenAcme + "X").next, "");
  EXPECT_EQ(find(at15("*** ERROR NO.  63  AT LINE NO.  510  ***")) >= 0, true);
  EXPECT_EQ(count("     *** YOUR FILE B:ACME.KEY NOT FOUND ***"), 0);
  EXPECT_EQ(file("ACME.KEY"), before);
}

TEST_F(FileOpening, AnEmptyNameFileCountsAsMissing) {
  writeClients({{"ALPHA"}});
  bench.drives.write('B', "ACME.KEY", "");
  EXPECT_EQ(run(kOpenAcme + "\r" "\r" "X").next, "");
  EXPECT_TRUE(bench.saw("     *** YOUR FILE B:ACME.KEY NOT FOUND ***"));
  EXPECT_EQ(file("ACME.KEY"), "");
}

// A rewrite broken off between its renames leaves the names under the
// intermediate name: reported, never replaced by an empty name file.
TEST_F(FileOpening, ANameFileLeftUnderItsIntermediateNameIsReported) {
  for (const char* intermediate : {"ABABAB", "ABCABCAB"}) {
    TestBench fresh;
    fresh.drives.setDataDrive('B');
    fresh.drives.write('B', "ACME.ADD", file("ACME.ADD"));
    fresh.drives.write('B', intermediate, "names");
    fresh.keys.type(kOpenAcme + "X");
    EXPECT_EQ(fresh.run<AddressProgram>().next, "");
    EXPECT_TRUE(fresh.saw(at15("*** ERROR NO.  58  AT LINE NO.  500  ***"))) << intermediate;
    EXPECT_FALSE(fresh.drives.exists('B', "ACME.KEY")) << intermediate;
    EXPECT_EQ(fresh.drives.read('B', intermediate), "names");
  }
}

// Older address header than name file: the address header jumps to the name
// file's last record number, so a new address cannot overwrite one in use.
TEST_F(FileOpening, TheAddressHeaderIsReconciledWithTheNameFile) {
  writeClients({{"ALPHA"}, {"BETA"}, {"GAMMA"}});
  {
    AddressFile addresses(*bench.posix, "B:ACME.ADD");
    addresses.writeHeader(AddressHeader{2, 1});
  }
  expectExit(run(kOpenAcme + "A" "DELTA\r" "Delta\r" "X" "\r" "X"));
  EXPECT_EQ(addressRecord(3).lines[0], padded("BETA LTD", 28));
  EXPECT_EQ(addressRecord(5).lines[0], padded("Delta", 28));
  EXPECT_EQ(addressHeader().lastRecord, 5);
}

// An address file whose test fails although it holds addresses shows the
// not-found screen, but "O" does not make a new file over it.
TEST_F(FileOpening, OpenNewNeverOverwritesAnAddressFileThatIsThere) {
  writeClients({{"ALPHA"}, {"BRAVO"}});
  const std::string before = file("ACME.ADD");
  int test = 0;
  {
    // Which open is the address file's test: the first one of ACME.ADD.
    TestBench counting;
    counting.drives.setDataDrive('B');
    counting.drives.write('B', "ACME.ADD", before);
    counting.files.failNth(0, 0, FileOp::kOpen);
    counting.keys.type(kOpenAcme);
    counting.run<AddressProgram>();
    const std::vector<std::string>& log = counting.files.log();
    test = static_cast<int>(std::find(log.begin(), log.end(), "open B:ACME.ADD") - log.begin()) + 1;
    ASSERT_LE(test, static_cast<int>(log.size()));
  }
  bench.files.failNth(test, err::kDeviceIo, FileOp::kOpen);
  EXPECT_EQ(run(kOpenAcme + "O" "X").next, "");
  EXPECT_TRUE(bench.saw(at15("*** ADDRESS FILE B:ACME NOT FOUND. ***")));
  EXPECT_TRUE(bench.saw(at15("*** ERROR NO.  58  AT LINE NO.  420  ***")));
  EXPECT_EQ(file("ACME.ADD"), before);
}

// A name the file layer refuses, from the command line, is not found.
TEST_F(FileOpening, ABadFileNameFromTheCommandLineIsNotFound) {
  EXPECT_EQ(run("\r" "\r" "X", {"../ACME"}).next, "");
  EXPECT_TRUE(bench.saw(at15("*** ADDRESS FILE B:../ACME NOT FOUND. ***")));
}

}  // namespace
}  // namespace zorp::test
