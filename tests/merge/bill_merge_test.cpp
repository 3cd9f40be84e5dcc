// ZORPMRG run whole: the merged files byte for byte, the refusals and the
// reports, and what a failing disk leaves behind.

#include "merge/bill_merge.h"

#include <gtest/gtest.h>

#include "datafiles/practice_lock.h"
#include "frame/screen_texts.h"
#include "tests/support/bill_fixture.h"
#include "tests/support/read_only_files.h"
#include "tests/support/test_support.h"
#include <algorithm>
#include <string>
#include <vector>

namespace zorp::test {
namespace {

const std::vector<OldEntry> kJan = {
    {2, "ACME", 7, 2, "83-01-05", 2.5, 100},
    {3, "BAKER", 65, 0, "99|99|99", 1, 40},
    {4, "CHARLIE", 1, 3, "83-01-31", -150, -150},
};
const std::vector<std::string> kJanLines = {"JAN FIRST", "JAN SECOND"};
const std::vector<OldEntry> kFeb = {
    {2, "DELTA", 3, 0, "83-02-01", 1, 10},
    {3, "ECHO", 4, 2, "83-02-02", 2, 20},
};
const std::vector<std::string> kFebLines = {"FEB ONLY"};

class BillMergeTest : public ::testing::Test {
 protected:
  TestBench bench;

  void SetUp() override {
    bench.drives.setDataDrive('A');
    putOld('A', "JAN", kJan, kJanLines);
    putOld('A', "FEB", kFeb, kFebLines);
  }
  void putOld(char drive, const std::string& name, const std::vector<OldEntry>& entries,
              const std::vector<std::string>& lines) {
    bench.drives.write(drive, name + ".BIL", billFile(entries));
    bench.drives.write(drive, name + ".DSC", narrativeFile(lines));
  }
  // RETURN at the opening menu, the new file, the old files, RETURN, X.
  ProgramEnd merge(const std::string& newFile, const std::vector<std::string>& oldFiles) {
    bench.keys.type("\r" + newFile + "\r");
    for (const std::string& old : oldFiles) bench.keys.type(old + "\r");
    bench.keys.type("\rX");
    return bench.run<BillMerge>();
  }
  std::string file(char drive, const std::string& name) { return bench.drives.read(drive, name); }
};

TEST_F(BillMergeTest, ThreeThenTwoEntriesGiveRecordsTwoToSix) {
  ProgramEnd end = merge("B:NEW", {"A:JAN", "A:FEB"});
  EXPECT_EQ(end.next, "");
  EXPECT_EQ(end.status, 0);
  EXPECT_EQ(file('B', "NEW.BIL"), newBillHeader(6) + mergedRecord(kJan[0], 2, 2) +
                                      mergedRecord(kJan[1], 3, 0) + mergedRecord(kJan[2], 4, 3) +
                                      mergedRecord(kFeb[0], 5, 0) + mergedRecord(kFeb[1], 6, 4));
  EXPECT_EQ(file('B', "NEW.DSC"), newNarrativeHeader(4) + narrativeLine("JAN FIRST") +
                                      narrativeLine("JAN SECOND") + narrativeLine("FEB ONLY"));
  EXPECT_EQ(file('A', "JAN.BIL"), billFile(kJan));
  EXPECT_EQ(file('A', "FEB.DSC"), narrativeFile(kFebLines));
  EXPECT_TRUE(bench.saw("   OK, DONE.  WANT TO DO ANOTHER?"));
  EXPECT_TRUE(bench.saw("              *** WORKING ***"));
  EXPECT_TRUE(bench.saw("              CHARLIE"));
  EXPECT_TRUE(bench.saw("_"));
}

// Old files that may only be read are merged; one without its narrative file
// too, and none is created for it.
TEST_F(BillMergeTest, ReadOnlyOldFilesAreMerged) {
  std::vector<OldEntry> plain = kFeb;
  for (OldEntry& entry : plain) entry.narrative = 0;
  putOld('A', "FEB", plain, {});
  std::filesystem::remove(bench.drives.file('A', "FEB.DSC"));
  ReadOnlyFiles files(bench.files, {"JAN.BIL", "JAN.DSC", "FEB.BIL", "FEB.DSC"});
  Platform platform{bench.console, files, bench.printer, bench.launcher, {}};
  bench.keys.type("\rB:NEW\rA:JAN\rA:FEB\r\rX");
  try {
    BillMerge(platform).run();
  } catch (const ProgramEnd&) {
  }
  EXPECT_FALSE(bench.saw("              *** THAT DRIVE NOT READY/AVAILABLE ***"))
      << bench.console.screen().dump();
  EXPECT_EQ(file('B', "NEW.BIL"), newBillHeader(6) + mergedRecord(kJan[0], 2, 2) +
                                      mergedRecord(kJan[1], 3, 0) + mergedRecord(kJan[2], 4, 3) +
                                      mergedRecord(plain[0], 5, 0) + mergedRecord(plain[1], 6, 0));
  EXPECT_FALSE(bench.drives.exists('A', "FEB.DSC"));
}

TEST_F(BillMergeTest, TheScreensOfOneMerge) {
  merge("B:NEW", {"A:FEB"});
  const std::vector<std::string> lines = bench.transcript();
  auto has = [&](const std::string& text) { return bench.saw(text); };
  EXPECT_TRUE(has("       This Is The Program Used to ADD Several Of Your Data"));
  EXPECT_TRUE(has("              RETURN  To CONTINUE"));
  EXPECT_TRUE(has("     On What DISK Drive And Under What FILE NAME Do You"));
  EXPECT_TRUE(has("       Want To Save Your  NEW  File?"));
  EXPECT_TRUE(has("  For Example:  'F:JAN-FEB'   or   'B:3RDQRT'  or  'A:SEMI-ANL'"));
  EXPECT_TRUE(has("  RETURN  When You Are Done"));
  EXPECT_TRUE(has("                B:NEW" + std::string("\u2591") + "\u2591\u2591\u2591\u2591"));
  EXPECT_TRUE(has("              What Is The DISK Drive Letter And The FILE NAME"));
  EXPECT_TRUE(has("                Of The  OLD  File You Want To Add To This New File?"));
  EXPECT_TRUE(has("                 RETURN If You Are Done"));
  // The opening menu comes back without its title lines, after a blank line.
  int titles = 0;
  for (const std::string& line : lines)
    if (line == "       This Is The Program Used to ADD Several Of Your Data") ++titles;
  EXPECT_EQ(titles, 1);
}

// Without a terminal each completed screen line goes to standard output: the
// progress of a long merge keeps every entry's lines, in order, though the
// device is not brought in step for each of them.
TEST_F(BillMergeTest, PlainOutputKeepsTheProgressLinesOfEveryEntry) {
  std::vector<OldEntry> many;
  for (int i = 0; i < 150; ++i) many.push_back({2 + i, "N" + std::to_string(1000 + i), 1 + i % 65, 0});
  putOld('A', "MANY", many, {});
  bench.keys.type("\rB:NEW\rA:MANY\r\rX");
  const std::vector<std::string> lines = bench.runOnPlainOutput<BillMerge>();
  std::vector<std::string> progress;
  for (const std::string& line : lines)
    if (line == "_" || line.rfind(std::string(14, ' ') + "N", 0) == 0) progress.push_back(line);
  ASSERT_EQ(progress.size(), 2 * many.size());
  for (std::size_t i = 0; i < many.size(); ++i) {
    EXPECT_EQ(progress[2 * i], "_");
    EXPECT_EQ(progress[2 * i + 1], std::string(14, ' ') + many[i].name);
  }
  EXPECT_EQ(file('B', "NEW.BIL").size(), (1 + many.size()) * 42);
}

TEST_F(BillMergeTest, ErasedEntriesStayErasedAndErasedNarrativesAreNotCopied) {
  const std::vector<OldEntry> erased = {
      {-7, "FOXTROT", 5, -9},
      {3, "GOLF", 6, 9},
  };
  std::vector<std::string> lines(8, "UNUSED");
  lines[7] = "NINTH RECORD";  // narrative record 9
  putOld('A', "MAR", erased, lines);
  merge("B:NEW", {"A:FEB", "A:MAR"});
  std::string bil = file('B', "NEW.BIL");
  ASSERT_EQ(bil.size(), 5u * 42);
  EXPECT_EQ(bil.substr(3 * 42, 42), mergedRecord(erased[0], 4, 0));
  EXPECT_EQ(bil.substr(3 * 42, 2), int16Bytes(-4));
  EXPECT_EQ(bil.substr(4 * 42, 42), mergedRecord(erased[1], 5, 3));
  EXPECT_EQ(file('B', "NEW.DSC"),
            newNarrativeHeader(3) + narrativeLine("FEB ONLY") + narrativeLine("NINTH RECORD"));
}

TEST_F(BillMergeTest, TheSameOldFileTwiceAppearsTwice) {
  merge("B:NEW", {"A:FEB", "a:feb"});
  EXPECT_EQ(file('B', "NEW.BIL"), newBillHeader(5) + mergedRecord(kFeb[0], 2, 0) +
                                      mergedRecord(kFeb[1], 3, 2) + mergedRecord(kFeb[0], 4, 0) +
                                      mergedRecord(kFeb[1], 5, 3));
  EXPECT_EQ(file('B', "NEW.DSC"),
            newNarrativeHeader(3) + narrativeLine("FEB ONLY") + narrativeLine("FEB ONLY"));
}

TEST_F(BillMergeTest, AMissingOldFileIsReportedAndItsEmptyFileDeleted) {
  merge("B:NEW", {"A:NONE", "B:NONE"});
  EXPECT_FALSE(bench.drives.exists('A', "NONE.BIL"));
  EXPECT_FALSE(bench.drives.exists('A', "NONE.DSC"));
  EXPECT_FALSE(bench.drives.exists('B', "NONE.BIL"));
  EXPECT_TRUE(bench.saw("  *** I CAN'T FIND THAT FILE NAME ***"));
  EXPECT_TRUE(bench.saw("Your Files Are:"));
  EXPECT_TRUE(bench.saw("FEB     .BIL JAN     .BIL"));
  // Drive B holds only the new file, which has no bytes yet: it is listed too.
  EXPECT_TRUE(bench.saw("NEW     .BIL"));
  EXPECT_EQ(file('B', "NEW.BIL"), "");
}

TEST_F(BillMergeTest, ADriveWithoutBillFilesSaysSo) {
  bench.drives.drive('C');
  merge("B:NEW", {"C:NONE"});
  EXPECT_TRUE(bench.saw("***  THERE ARE NO .BIL FILES ON THAT DISK ***"));
  EXPECT_FALSE(bench.drives.exists('C', "NONE.BIL"));
}

TEST_F(BillMergeTest, AnExistingFileWithoutACodeInRecordTwoIsReportedAndKept) {
  std::vector<OldEntry> noCode = kFeb;
  noCode[0].code = 0;
  std::string damaged = billFile(noCode);
  bench.drives.write('A', "BAD.BIL", damaged);
  merge("B:NEW", {"A:BAD"});
  EXPECT_TRUE(bench.saw("  *** I CAN'T FIND THAT FILE NAME ***"));
  EXPECT_TRUE(bench.saw("BAD     .BIL FEB     .BIL JAN     .BIL"));
  EXPECT_EQ(file('A', "BAD.BIL"), damaged);
  EXPECT_FALSE(bench.drives.exists('A', "BAD.DSC"));
  EXPECT_EQ(file('B', "NEW.BIL"), "");
}

TEST_F(BillMergeTest, TheNewFileCannotBeAddedToItself) {
  merge("B:NEW", {"B:NEW", "b:new", "A:FEB"});
  int refusals = 0;
  for (const std::string& line : bench.transcript())
    if (line == "              *** CAN'T ADD NEW FILE TO ITSELF ***") ++refusals;
  EXPECT_EQ(refusals, 2);
  EXPECT_EQ(file('B', "NEW.BIL").substr(0, 2), int16Bytes(3));
}

// Drive C a second name of drive B's folder: the new file, still empty, named
// as an old file under C reads as missing and is deleted; the merge then goes
// on into the new file as named, not into a file that is no longer there.
TEST_F(BillMergeTest, TheNewFileNamedOnAnotherDriveOfTheSameFolderIsKept) {
  std::filesystem::create_directory_symlink(bench.drives.drive('B'), bench.drives.root() / "C");
  merge("B:NEW", {"C:NEW", "A:FEB"});
  EXPECT_TRUE(bench.saw("  *** I CAN'T FIND THAT FILE NAME ***"));
  EXPECT_EQ(file('B', "NEW.BIL"),
            newBillHeader(3) + mergedRecord(kFeb[0], 2, 0) + mergedRecord(kFeb[1], 3, 2));
  EXPECT_EQ(file('B', "NEW.DSC"), newNarrativeHeader(2) + narrativeLine("FEB ONLY"));
}

TEST_F(BillMergeTest, ANewFileThatHoldsEntriesIsInUseAndNeverWritten) {
  std::string used = billFile(kFeb);
  bench.drives.write('B', "USED.BIL", used);
  // Entries saved without a header write: the header reads 0 but record 2 is an entry.
  std::string unCounted = billFile(kFeb);
  unCounted[0] = unCounted[1] = 0;
  bench.drives.write('B', "UNCOUNT.BIL", unCounted);
  bench.keys.type("\rB:USED\rB:UNCOUNT\r\rX");
  bench.run<BillMerge>();
  EXPECT_TRUE(bench.saw("*** THIS FILE B:USED ALREADY IN USE"));
  EXPECT_TRUE(bench.saw("*** THIS FILE B:UNCOUNT ALREADY IN USE"));
  EXPECT_EQ(file('B', "USED.BIL"), used);
  EXPECT_EQ(file('B', "UNCOUNT.BIL"), unCounted);
  EXPECT_FALSE(bench.drives.exists('B', "USED.DSC"));
}

// The narrative half of a designation in use makes it in use, whatever its
// bill half holds: missing, empty or a header of 0.
TEST_F(BillMergeTest, ANewFileWhoseNarrativesAreInUseIsRefused) {
  const std::string narratives = narrativeFile(kFebLines);
  using namespace std::string_literals;
  const struct {
    std::string name;
    bool hasBill;
    std::string bill;
    bool billKept;  // an empty one held nothing: it goes as if the open had made it
  } cases[] = {{"NOBILL", false, "", false}, {"EMPTY", true, "", false}, {"ZERO", true, "\0\0"s, true}};
  std::string keys = "\r";
  for (const auto& c : cases) {
    if (c.hasBill) bench.drives.write('B', c.name + ".BIL", c.bill);
    bench.drives.write('B', c.name + ".DSC", narratives);
    keys += "B:" + c.name + "\r";
  }
  bench.keys.type(keys + "\rX");
  bench.run<BillMerge>();
  for (const auto& c : cases) {
    EXPECT_TRUE(bench.saw("*** THIS FILE B:" + c.name + " ALREADY IN USE")) << c.name;
    EXPECT_EQ(file('B', c.name + ".DSC"), narratives) << c.name;
    EXPECT_EQ(bench.drives.exists('B', c.name + ".BIL"), c.billKept) << c.name;
    if (c.billKept) {
      EXPECT_EQ(file('B', c.name + ".BIL"), c.bill) << c.name;
    }
  }
}

// A merge ended before any old file was added leaves neither half of the new
// file behind; one that received entries keeps both.
TEST_F(BillMergeTest, ACancelledMergeRemovesTheFilesItsOpenCreated) {
  bench.keys.type("\rB:NEW\r\rX");
  bench.run<BillMerge>();
  EXPECT_FALSE(bench.drives.exists('B', "NEW.BIL"));
  EXPECT_FALSE(bench.drives.exists('B', "NEW.DSC"));
  merge("B:KEPT", {"A:FEB"});
  EXPECT_TRUE(bench.drives.exists('B', "KEPT.BIL"));
  EXPECT_TRUE(bench.drives.exists('B', "KEPT.DSC"));
}

// A bill file that another program has open is not merged into.
TEST_F(BillMergeTest, ANewFileInUseByAnotherProgramIsRefused) {
  PracticeLock other;
  ASSERT_TRUE(other.takeBillFile(*bench.posix, "B:NEW"));
  bench.keys.type("\rB:NEW\r\rX");
  bench.run<BillMerge>();
  EXPECT_TRUE(bench.saw(std::string(14, ' ') + kBillFileInUseNotice)) << bench.console.screen().dump();
  EXPECT_FALSE(bench.drives.exists('B', "NEW.BIL"));
}

TEST_F(BillMergeTest, DesignationsAreCheckedInTheirOrder) {
  bench.keys.type("\rBNEW\rB:A.B\rB:ABCDEFGHI\rB:\rM:JAN\rB:NEW\r\rX");
  bench.run<BillMerge>();
  EXPECT_TRUE(bench.saw("               *** NEED A DRIVE LETTER & A COLON ***"));
  EXPECT_TRUE(bench.saw("               *** NO PERIODS ***"));
  EXPECT_TRUE(bench.saw("               *** NAME TOO LONG ***"));
  EXPECT_TRUE(bench.saw("              *** BAD FILE NAME ***"));
  EXPECT_TRUE(bench.saw("              *** BAD DRIVE NAME ***"));
  EXPECT_TRUE(bench.saw("                Of The  OLD  File You Want To Add To This New File?"))
      << "B:NEW is taken";
}

TEST_F(BillMergeTest, NamesOutsideTheDriveFolderAndMissingDrivesAreNotReady) {
  bench.keys.type("\rB:../A\rB:X/Y\rK:NEW\rB:NEW\rA:\\JAN\rA:B  C\r\rX");
  bench.run<BillMerge>();
  int notReady = 0;
  for (const std::string& line : bench.transcript())
    if (line == "              *** THAT DRIVE NOT READY/AVAILABLE ***") ++notReady;
  EXPECT_EQ(notReady, 4);  // B:X/Y, K:NEW, A:\JAN, A:B  C (a code-0 character)
  EXPECT_TRUE(bench.saw("               *** NO PERIODS ***"));  // B:../A
  EXPECT_FALSE(std::filesystem::exists(bench.drives.root() / "Y.BIL"));
  EXPECT_FALSE(std::filesystem::exists(bench.drives.root() / "JAN.BIL"));
  EXPECT_EQ(file('A', "JAN.BIL"), billFile(kJan));
}

TEST_F(BillMergeTest, AMissingDriveFileIsReportedAtTheOpeningMenu) {
  std::filesystem::remove(bench.drives.file("DISKDRVE"));
  bench.keys.type("\rX");
  ProgramEnd end = bench.run<BillMerge>();
  EXPECT_EQ(end.status, 0);
  EXPECT_TRUE(bench.saw("*** I CAN'T FIND THE DRIVE NAME FILE.  PRESS 'E' ON MAIN MENU ***"));
  EXPECT_TRUE(bench.saw("    THERE PRESS 'S', SET DRIVE, THEN RETURN HERE."));
}

TEST_F(BillMergeTest, MStartsTheMainMenuOrReportsItMissing) {
  bench.launcher.programs.erase("ZORP");
  bench.keys.type("MM");
  ProgramEnd end = bench.run<BillMerge>();
  EXPECT_TRUE(bench.saw(" *** ERROR #  53  AT LINE #  10"));
  EXPECT_EQ(end.next, "<script used up>");
  bench.launcher.programs.insert("ZORP");
  bench.keys.type("M");
  EXPECT_EQ(bench.run<BillMerge>().next, "ZORP");
}

// ZORPMRG's headers and trap. The bill header changes only its first two
// bytes, the narrative header is written whole. An old file on a drive that
// is not ready asks for the next old file with the new file still open and
// its counters running on; any other failure shows the error line and goes
// back to the opening menu.

const std::string kCol15(14, ' ');
const std::vector<OldEntry> kTwoJan = {{2, "ACME", 7, 2}, {3, "BAKER", 65, 0}};
const std::vector<OldEntry> kTwoFeb = {{2, "DELTA", 3, 0}, {3, "ECHO", 4, 2}};

void prepare(TestBench& bench) {
  bench.drives.setDataDrive('A');
  bench.drives.write('A', "JAN.BIL", billFile(kTwoJan));
  bench.drives.write('A', "JAN.DSC", narrativeFile({"JAN LINE"}));
  bench.drives.write('A', "FEB.BIL", billFile(kTwoFeb));
  bench.drives.write('A', "FEB.DSC", narrativeFile({"FEB LINE"}));
}

// The lines of the transcript from the first that equals `first`, as many as `count`.
std::vector<std::string> linesFrom(const TestBench& bench, const std::string& first,
                                   std::size_t count) {
  const std::vector<std::string> all = bench.transcript();
  auto at = std::find(all.begin(), all.end(), first);
  auto end = at + std::min<std::ptrdiff_t>(all.end() - at, std::ptrdiff_t(count));
  return {at, end};
}

TEST(BillMergeHeadersAndTrap, AnOldFileOnADriveNotReadyAsksForTheNextOldFile) {
  TestBench bench;
  prepare(bench);
  bench.keys.type("\rB:NEW\rA:JAN\rK:JAN\rA:FEB\r\rX");
  EXPECT_EQ(bench.run<BillMerge>().status, 0);
  EXPECT_EQ(linesFrom(bench, kCol15 + "*** THAT DRIVE NOT READY/AVAILABLE ***", 4),
            (std::vector<std::string>{kCol15 + "*** THAT DRIVE NOT READY/AVAILABLE ***", "",
                                      kCol15 + "What Is The DISK Drive Letter And The FILE NAME",
                                      kCol15 + "  Of The  OLD  File You Want To Add To This New File?"}));
  EXPECT_EQ(bench.drives.read('B', "NEW.BIL"),
            newBillHeader(5) + mergedRecord(kTwoJan[0], 2, 2) + mergedRecord(kTwoJan[1], 3, 0) +
                mergedRecord(kTwoFeb[0], 4, 0) + mergedRecord(kTwoFeb[1], 5, 3));
  EXPECT_EQ(bench.drives.read('B', "NEW.DSC"),
            newNarrativeHeader(3) + narrativeLine("JAN LINE") + narrativeLine("FEB LINE"));
}

TEST(BillMergeHeadersAndTrap, AFailingAppendShowsTheErrorLineThenTheOpeningMenu) {
  TestBench bench;
  prepare(bench);
  bench.files.diskFullAfter(0);
  bench.keys.type("\rB:NEW\rA:JAN\rX");
  const ProgramEnd end = bench.run<BillMerge>();
  EXPECT_EQ(end.next, "");
  EXPECT_EQ(end.status, 0) << "X at the opening menu ends the program";
  EXPECT_EQ(linesFrom(bench, " *** ERROR #  61  AT LINE #  60", 3),
            (std::vector<std::string>{" *** ERROR #  61  AT LINE #  60", "",
                                      kCol15 + "M  To Go To The MAIN Menu."}));
  EXPECT_EQ(bench.drives.read('A', "JAN.BIL"), billFile(kTwoJan));
}

// A new file that holds only a header record reading 0 is new; its header keeps
// its other 40 bytes, the narrative header becomes the count and 62 blanks.
TEST(BillMergeHeadersAndTrap, TheBillHeaderChangesOnlyItsFirstTwoBytes) {
  TestBench bench;
  prepare(bench);
  const std::string rest = "LEFT BY AN EARLIER PROGRAM, NOT A COUNT.";
  ASSERT_EQ(rest.size(), 40u);
  bench.drives.write('B', "NEW.BIL", int16Bytes(0) + rest);
  bench.drives.write('B', "NEW.DSC", std::string(64, 'x'));
  bench.keys.type("\rB:NEW\rA:FEB\r\rX");
  EXPECT_EQ(bench.run<BillMerge>().status, 0);
  EXPECT_EQ(bench.drives.read('B', "NEW.BIL"),
            int16Bytes(3) + rest + mergedRecord(kTwoFeb[0], 2, 0) + mergedRecord(kTwoFeb[1], 3, 2));
  EXPECT_EQ(bench.drives.read('B', "NEW.DSC"), newNarrativeHeader(2) + narrativeLine("FEB LINE"));
}

// ZORPMRG screens line by line around its refusals and reports, the code
// number that makes an old file present, and the screen a failing header write
// leaves.


class BillMergeScreens : public ::testing::Test {
 protected:
  TestBench bench;

  void SetUp() override {
    bench.drives.setDataDrive('A');
    bench.drives.write('A', "FEB.BIL", billFile(kTwoFeb));
    bench.drives.write('A', "FEB.DSC", narrativeFile({"FEB LINE"}));
  }
  // `lines` stand one after the other in the transcript, from the first line
  // that equals lines[0] on.
  void expectLines(const std::vector<std::string>& lines) {
    std::vector<std::string> all = bench.transcript();
    auto start = std::find(all.begin(), all.end(), lines[0]);
    ASSERT_NE(start, all.end()) << "no line \"" << lines[0] << "\"";
    std::vector<std::string> seen(start, start + std::min<std::ptrdiff_t>(all.end() - start,
                                                                            std::ptrdiff_t(lines.size())));
    EXPECT_EQ(seen, lines);
  }
};

int header(const std::string& bytes) {
  if (bytes.size() < 2) return 0;
  return std::int16_t(static_cast<unsigned char>(bytes[0]) |
                      (static_cast<unsigned char>(bytes[1]) << 8));
}

const char* const kNewQuestion = "     On What DISK Drive And Under What FILE NAME Do You";
const char* const kOldQuestion = "              What Is The DISK Drive Letter And The FILE NAME";

TEST_F(BillMergeScreens, RefusalsAndReportsStandBetweenTheirBlankLines) {
  bench.drives.write('B', "USED.BIL", billFile(kTwoFeb));
  bench.drives.drive('C');
  bench.keys.type("\rBNEW\rb:used\rB:NEW\rC:NONE\rA:FEB\r\rX");
  bench.run<BillMerge>();
  expectLines({"                BNEW\u2591\u2591\u2591\u2591\u2591\u2591",
               "               *** NEED A DRIVE LETTER & A COLON ***", "", kNewQuestion});
  expectLines({"*** THIS FILE B:USED ALREADY IN USE", "", "", kNewQuestion});
  expectLines({"  *** I CAN'T FIND THAT FILE NAME ***", "Your Files Are:", "",
               "***  THERE ARE NO .BIL FILES ON THAT DISK ***", "", "", kOldQuestion});
  expectLines({"                A:FEB\u2591\u2591\u2591\u2591\u2591", "              *** WORKING ***",
               "_", "              DELTA", "_", "              ECHO", "",
               "   OK, DONE.  WANT TO DO ANOTHER?", "", "", kOldQuestion});
}

// The start-up screen: the authorship line, 23 blank lines, the two title lines
// at column 1, the menu and 10 blank lines, then the key wait's row. A later
// return shows the menu alone, after one blank line.
TEST_F(BillMergeScreens, TheStartUpScreenAndTheLaterOpeningMenu) {
  bench.keys.type("\r\rX");
  bench.run<BillMerge>();
  const std::vector<std::string> all = bench.transcript();
  const std::vector<std::string> menu = {kCol15 + "M  To Go To The MAIN Menu.",
                                         kCol15 + "X  To Go To The Operating System",
                                         kCol15 + "RETURN  To CONTINUE"};
  std::vector<std::string> first = {"authorship"};
  first.insert(first.end(), 23, "");
  first.push_back("       This Is The Program Used to ADD Several Of Your Data");
  first.push_back("        Files Together Into One Big File.");  // seven blanks and a tab
  first.insert(first.end(), menu.begin(), menu.end());
  first.insert(first.end(), 10, "");
  first.push_back("");  // the key wait: a blank at column 15
  first.push_back("");
  first.push_back(kNewQuestion);
  ASSERT_GE(all.size(), first.size());
  EXPECT_NE(all[0].find_first_not_of(' '), std::string::npos) << "no authorship line";
  EXPECT_EQ(std::vector<std::string>(all.begin() + 1, all.begin() + std::ptrdiff_t(first.size())),
            std::vector<std::string>(first.begin() + 1, first.end()));

  // RETURN at the new file question: the menu again, after one blank line.
  auto again = std::find(all.begin() + std::ptrdiff_t(first.size()), all.end(), menu[0]);
  ASSERT_NE(again, all.end());
  ASSERT_GE(again - all.begin(), 2);
  EXPECT_EQ(*(again - 1), "");
  EXPECT_NE((again - 2)->find("\u2591 \u2591\u2591\u2591\u2591\u2591\u2591\u2591\u2591"),
            std::string::npos)
      << "the empty reply's template row, then the blank line";
  EXPECT_EQ(std::vector<std::string>(again, again + 3), menu);
  EXPECT_EQ(std::count(all.begin(), all.end(), first[24]), 1) << "the title once";
}

// Record 2's code number alone tells an old file that is there from one that is not.
TEST_F(BillMergeScreens, RecordTwosCodeNumberFrom1To65MakesAnOldFilePresent) {
  struct Case {
    int code;
    bool present;
  };
  for (Case c : {Case{65, true}, Case{1, true}, Case{66, false}, Case{0, false}, Case{-1, false}}) {
    SCOPED_TRACE(c.code);
    TestBench run;
    run.drives.setDataDrive('A');
    std::vector<OldEntry> old = kTwoFeb;
    old[0].code = c.code;
    run.drives.write('A', "OLD.BIL", billFile(old));
    run.keys.type("\rB:NEW\rA:OLD\r\rX");
    run.run<BillMerge>();
    EXPECT_EQ(run.saw("  *** I CAN'T FIND THAT FILE NAME ***"), !c.present);
    EXPECT_EQ(run.drives.read('B', "NEW.BIL").size(), c.present ? 3u * 42 : 0u);
    EXPECT_EQ(run.drives.read('A', "OLD.BIL"), billFile(old));
  }
}

// The screen is cleared when the old file's records are in, before the headers
// are written: a header that cannot be written is reported on a clear screen.
TEST_F(BillMergeScreens, AFailingHeaderWriteIsReportedOnAClearedScreen) {
  for (int nth : {3, 4}) {  // writes: narratives, entries, narrative header, bill header
    SCOPED_TRACE(nth);
    TestBench run;
    run.drives.setDataDrive('A');
    run.drives.write('A', "FEB.BIL", billFile(kTwoFeb));
    run.drives.write('A', "FEB.DSC", narrativeFile({"FEB LINE"}));
    run.files.failWrite(nth, 57);
    run.keys.type("\rB:NEW\rA:FEB\rX");
    run.run<BillMerge>();
    std::string bil = run.drives.read('B', "NEW.BIL");
    ASSERT_EQ(bil.size(), 3u * 42);  // the records are in
    EXPECT_EQ(header(bil), 0);
    EXPECT_EQ(run.console.screen().trimmedRow(1), " *** ERROR #  57  AT LINE #  60")
        << run.console.screen().dump();
  }
}

}  // namespace
}  // namespace zorp::test
