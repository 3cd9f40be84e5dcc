// ZORPIN billing names: the binary search over the sorted part and the names
// added since, the not-found dialogues, adding a client with its own address
// or a copied one, the name entry screen, the 'RE' line and a full name file.
#include "tests/entry/entry_scenario.h"

#include <cstdio>

#include "datafiles/new_client.h"

namespace zorp::test {
namespace {

using BillingNames = EntryScenario;

// Counts the reads of the name file.
class NameReadCounter : public FaultFileSystem {
 public:
  using FaultFileSystem::FaultFileSystem;
  // Remembers the handle of each path ending in ".KEY", such as B:ACME.KEY, because read is given
  // only a handle and could not tell the files apart. The length test keeps the substr position
  // from wrapping on short paths.
  FileHandle open(const std::string& path, OpenMode mode) override {
    FileHandle handle = FaultFileSystem::open(path, mode);
    if (path.size() > 4 && path.substr(path.size() - 4) == ".KEY") nameHandles_.push_back(handle);
    return handle;
  }
  std::size_t read(FileHandle h, std::uint64_t off, std::uint8_t* buf, std::size_t n) override {
    // Counts calls and not bytes, and counts before passing the call on, so a read that fails is
    // included.
    if (std::find(nameHandles_.begin(), nameHandles_.end(), h) != nameHandles_.end()) ++reads;
    return FaultFileSystem::read(h, off, buf, n);
  }
  int reads = 0;

 private:
  std::vector<FileHandle> nameHandles_;
};

// Three digits with leading zeros make the order of the text that of the numbers, C002 before
// C010, so clients written in a counting loop are already sorted.
std::string clientName(int i) {
  char name[8];
  std::snprintf(name, sizeof name, "C%03d", i);
  return name;
}

TEST_F(BillingNames, TwoHundredClientsAreEachFoundInAtMostNineReads) {
  std::vector<std::string> names;
  for (int i = 1; i <= 200; ++i) names.push_back(clientName(i));
  writeClients(names);
  // Runs a whole program with a counter of its own over the same practice files and returns the
  // reads of the name file. The run ends by throwing ProgramEnd, which is expected and swallowed.
  auto readsFor = [&](const std::string& keys) {
    NameReadCounter counting(*bench.posix);
    Platform platform{bench.console, counting, bench.printer, bench.launcher, {}};
    bench.keys.type(keys);
    try {
      EntryProgram(platform).run();
    } catch (const ProgramEnd&) {
    }
    return counting.reads;
  };
  // A run that looks up no name gives the reads of starting and ending alone. They are subtracted
  // below, so that only the lookup itself is measured.
  int startUp = readsFor(newBills() + "///\rX");
  // Takes both ends, their neighbours and the middle pair, where a search by halves is most likely
  // to be off by one.
  for (int i : {1, 2, 57, 100, 101, 150, 199, 200}) {
    int reads = readsFor(newBills() + clientName(i) + "\r\r///\rX") - startUp;
    // Halving 200 names takes at most 8 probes, since 2 to the 8th is 256, which leaves one read
    // to spare. A scan from the front would need far more for C200.
    EXPECT_LE(reads, 9) << clientName(i);
    // Guards the measurement: with no read counted, the upper limit would be met without proving
    // anything.
    EXPECT_GE(reads, 1) << clientName(i);
  }
  EXPECT_EQ(count("              *** C100         NOT FOUND ***"), 0);
}

TEST_F(BillingNames, AClientAddedInThisRunIsFoundAgainAndNeverAddedTwice) {
  // BROWN sorts between BAKER and JONES but sits after the sorted part.
  run(newBills() + "BROWN\rA" "BROWN & CO\rX" "\r" "BROWN\r\r///\rX");
  // The first BROWN is not found and gets added; the second must be found behind the sorted part.
  // A search of the sorted part alone would raise this to 2.
  EXPECT_EQ(count("              *** BROWN        NOT FOUND ***"), 1);
  std::vector<std::string> names = namesInFile(bench.files);
  EXPECT_EQ(std::count(names.begin(), names.end(), key12("BROWN")), 1);
  NameFile file(bench.files, "B:ACME.KEY");
  EXPECT_EQ(file.header().orderFlag, 'U');
  // Four names give 5, as the figure runs one above the number of clients.
  EXPECT_EQ(file.header().namesInUse, 5);
}

TEST_F(BillingNames, NameEntryScreenStoresEveryLine) {
  // Line 1 at once, then RETURN through lines 2 to 8: two address lines, two
  // empty, the 'RE' line, a balance of 120 and version 7.
  run(newBills() + "BROWN\rA" "BROWN & CO\r" "\r1 MAIN ST\r" "\rTOWN\r" "\r\r" "\r\r" "\rRE BROWN\r" "\r120\r"
      "\r7" "X" "\r///\rX");
  NameFile names(bench.files, "B:ACME.KEY");
  // The three clients of the practice take records 2 to 4, so the new one is record 5. Its address
  // is also 5, while its balance is one further on, at 6.
  NameRecord added = names.read(5);
  EXPECT_EQ(added.billingName, key12("BROWN"));
  // The 'RE' line is stored 32 wide: 8 characters and 24 blanks.
  EXPECT_EQ(added.reLine, "RE BROWN" + std::string(24, ' '));
  EXPECT_EQ(added.rateVersion, '7');
  EXPECT_EQ(added.addressRecord, 5);
  EXPECT_EQ(added.ageingRecord, 6);
  EXPECT_EQ(added.summaryRecords, (std::array<int, 4>{0, 0, 0, 0}));
  AddressRecord address = AddressFile(bench.files, "B:ACME.ADD").read(5);
  // The name line is 28 wide (10 + 18), but the address lines after it are only 25 (9 + 16 and 4 +
  // 21).
  EXPECT_EQ(address.lines[0], "BROWN & CO" + std::string(18, ' '));
  EXPECT_EQ(address.lines[1], "1 MAIN ST" + std::string(16, ' '));
  EXPECT_EQ(address.lines[2], "TOWN" + std::string(21, ' '));
  AgeingFile ageing(bench.files, "B", "ACME");
  EXPECT_EQ(ageing.readBalance(6).slot(1).start, 120);
  EXPECT_EQ(ageing.readHeader().lastRecord, 6);
  // Records are 96 bytes and count from 1, so record 7 starts at offset 6 * 96 = 576.
  EXPECT_EQ(std::string(file("ACME.AGE").substr(6 * 96, 96)), std::string(96, '\0'))
      << "the record after the new one is zeroed";
}

TEST_F(BillingNames, NameEntryScreenLinesStandAtColumnFifteen) {
  run(newBills() + "BROWN\rA" "BROWN & CO\r" "6RE BROWN\r" "7120\r" "87" "X" "\r///\rX");
  // Fourteen blanks put the text that follows into column 15.
  const std::string at15(14, ' ');
  for (const char* line :
       {"For Billing Code:  BROWN", "Name:              1) BROWN & CO", "Address:           2)",
        "Address:           5)", "'RE' Line:         6) RE BROWN", "Previous Bal:      7)    $120.00",
        "Rate Variation:    8) 7"}) {
    EXPECT_TRUE(saw(at15 + line)) << line << "\n" << transcriptText();
  }
  EXPECT_TRUE(saw("      RETURN  For Each Entry Line In Order"));
  EXPECT_TRUE(saw("        X     To Exit When Done With This Name"));
  EXPECT_EQ(count(at15 + "7"), 0) << "the rate digit stands beside its label";
  std::vector<std::string> asked;
  for (const std::string& line : bench.transcript()) {
    const std::size_t at = line.find("   What's The Entry For No.");
    if (at == std::string::npos) continue;
    EXPECT_EQ(at, 0u) << line;
    // The prompt text is 27 characters long, so the two after it are the line number, padded with
    // a blank: " 6".
    asked.push_back(line.substr(at + 27, 2));
  }
  EXPECT_EQ(asked, (std::vector<std::string>{" 1", " 6", " 7", " 8"}));
}

TEST_F(BillingNames, RateVersionFromTheKeyOfLineEight) {
  // Q is not a digit, so the rate version is stored as '0'.
  run(newBills() + "BROWN\rA\r8Q" "X" "\r///\rX");
  EXPECT_EQ(NameFile(bench.files, "B:ACME.KEY").read(5).rateVersion, '0');
}

TEST_F(BillingNames, OverLongLinesAreAskedAgain) {
  const std::string re31(31, 'R');
  run(newBills() + "BROWN\rA" + std::string(29, 'N') + "\rBROWN\r" "6" + re31 + "\r" "\r" "X"
      "R" + re31 + "\r\r///\rX");
  EXPECT_EQ(count("              *** TOO LONG ***"), 2);
  NameRecord added = NameFile(bench.files, "B:ACME.KEY").read(5);
  EXPECT_EQ(added.reLine, re31 + " ") << "31 characters are taken with the key R";
  EXPECT_EQ(AddressFile(bench.files, "B:ACME.ADD").read(5).lines[0], "BROWN" + std::string(23, ' '));
}

TEST_F(BillingNames, ReLineShownAndChangedWithC) {
  // The first R finds no line and takes the text at once. The second shows the present line, and C
  // then asks for the one to replace it.
  run(newBills() + "SMITH\rRREGARDING A\r" "R" "C" "REGARDING B\r" "R\r" "\r///\rX");
  EXPECT_TRUE(saw("   Present 'Re: Line' Is: REGARDING A"));
  EXPECT_EQ(NameFile(bench.files, "B:ACME.KEY").read(4).reLine, "REGARDING B" + std::string(21, ' '));
}

TEST_F(BillingNames, PrefixFoundOffersTheCopyOfItsAddress) {
  // SMITH.J is not in the file, but the part before the point is, so C can take over the address
  // of SMITH.
  run(newBills() + "SMITH.J\rC\r///\rX");
  EXPECT_TRUE(saw("              SMITH.J Not Found, But"));
  EXPECT_TRUE(saw("              Billing Code SMITH        Found"));
  EXPECT_TRUE(saw("              SMITH & CO"));
  EXPECT_TRUE(saw("              -- Address Copied --"));
  NameFile names(bench.files, "B:ACME.KEY");
  NameRecord copy = names.read(5);
  NameRecord smith = names.read(4);
  EXPECT_EQ(copy.billingName, key12("SMITH.J"));
  // Only the address record is shared. The 'RE' line stays blank, the rate version is '0' and the
  // balance record is new, so charges to one client do not land on the other.
  EXPECT_EQ(copy.addressRecord, smith.addressRecord);
  EXPECT_EQ(copy.reLine, std::string(32, ' '));
  EXPECT_EQ(copy.rateVersion, '0');
  EXPECT_EQ(copy.ageingRecord, 6) << "a balance record of its own";
  EXPECT_EQ(smith.ageingRecord, 5);
  // Still 4, because a copied address allocates no record.
  EXPECT_EQ(AddressFile(bench.files, "B:ACME.ADD").readHeader().lastRecord, 4);
}

TEST_F(BillingNames, PointFirstOrNoPointGivesThePlainDialogue) {
  // In .J nothing stands before the point, and SMITHJ has no point at all, so neither leads to
  // SMITH although that client exists.
  run(newBills() + ".J\r\rSMITHJ\r\r///\rX");
  EXPECT_TRUE(saw("              *** .J           NOT FOUND ***"));
  EXPECT_TRUE(saw("              *** SMITHJ       NOT FOUND ***"));
  EXPECT_FALSE(saw("              -- Address Copied --"));
  EXPECT_EQ(namesInFile(bench.files).size(), 3u);
}

TEST_F(BillingNames, UnknownPrefixIsAddedAndBecomesTheClient) {
  writeClients({"BAKER", "JONES"});
  // With SMITH missing as well, the name offered for adding is the part before the point. The
  // entry is then billed to SMITH, not to SMITH.J.
  run(newBills() + "SMITH.J\rA" "SMITH & SONS\rX" "1LTR\r\r///\rX");
  EXPECT_TRUE(saw("              *** SMITH        NOT FOUND ***"));
  // Two clients fill records 2 and 3, so SMITH becomes record 4.
  EXPECT_EQ(NameFile(bench.files, "B:ACME.KEY").read(4).billingName, key12("SMITH"));
  BillFile bill(bench.files, "B:JAN84");
  EXPECT_EQ(bill.readEntry(2).name(), key12("SMITH"));
}

TEST_F(BillingNames, TheDeletedMarkIsNoBillingName) {
  // Twelve characters with a point among the bars: neither the whole text nor the part before the
  // point may be offered for adding.
  run(newBills() + "||||||||.|||\r///\rX");
  EXPECT_FALSE(saw("               A  To Add Name"));
  EXPECT_EQ(namesInFile(bench.files).size(), 3u);
}

TEST_F(BillingNames, AFullNameFileRefusesANewClientAndChangesNoFile) {
  std::vector<std::string> names;
  for (int i = 1; i <= kMaxNames; ++i) names.push_back(clientName(i));
  writeClients(names);
  AgeingFile(bench.files, "B", "ACME").writeDate(1, 8, 31, 83);
  // Taken before the run, so that an address or balance record allocated ahead of the refusal
  // would show as a difference.
  std::string before[] = {file("ACME.KEY"), file("ACME.ADD"), file("ACME.AGE")};
  // After the refusal the run goes on and C001 is typed as the next name, so a full file does not
  // end the program.
  run(newBills() + "ZZZ\rA" "C001\r\r///\rX");
  EXPECT_TRUE(saw("              *** NAME FILE FULL -- DELETE SOME, EXIT, COME BACK ***"));
  EXPECT_EQ(file("ACME.KEY"), before[0]);
  EXPECT_EQ(file("ACME.ADD"), before[1]);
  EXPECT_EQ(file("ACME.AGE"), before[2]);
}

}  // namespace
}  // namespace zorp::test
