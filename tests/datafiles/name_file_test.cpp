// The name file: record layout, the new header byte for byte, the header
// rules of every change, the name index and what is refused.

#include <gtest/gtest.h>

#include <string>

#include "datafiles/name_file.h"
#include "frame/errors.h"
#include "tests/support/name_fixtures.h"
#include "tests/support/test_support.h"
#include <vector>

namespace zorp {
namespace {

using test::kNamePath;
using test::TestBench;

// Checks the name file from raw bytes up to the operations that keep file, header and index in
// step. Record 1 is a 57-byte header and the names follow from record 2, so index position i
// stands for record i + 1 after a load. Appending, renaming, deleting and erasing change the name
// record, the header and the index together, and the tests look at each of them. Later tests feed
// in odd headers and full files, and append names with no index at all. This helper builds
// expected bytes from numbers, zero bytes included.
std::string bytes(std::initializer_list<int> values) {
  std::string out;
  for (int v : values) out.push_back(static_cast<char>(v));
  return out;
}

TEST(NameFile, NewFileHoldsOnlyTheHeaderByteForByte) {
  TestBench bench;
  // The temporary file object is gone at the end of this statement, before the drive is read. The
  // header is 12 + 2 + 2 + 6 + 1 + 31 + 3 = 57 bytes: the count as text, the last record as a
  // two-byte integer with the low byte first, the order flag, and fields still unset.
  NameFile(bench.files, kNamePath).create();
  const std::string expected = std::string("1") + std::string(11, ' ') + bytes({1, 0}) + "S " +
                               bytes({0, 0, 0, 0, 0, 0}) + bytes({0}) + std::string(31, ' ') +
                               bytes({0, 0, 0});
  ASSERT_EQ(expected.size(), 57u);
  EXPECT_EQ(bench.drives.read('B', "ACME.KEY"), expected);

  NameFile reopened(bench.files, kNamePath);
  EXPECT_EQ(reopened.header().namesInUse, 1);
  EXPECT_EQ(reopened.header().lastRecord, 1);
  EXPECT_EQ(reopened.header().orderFlag, 'S');
  // The mark is the text OK at bytes 20 and 21; in a new file both are zero, which reads as no
  // mark.
  EXPECT_FALSE(reopened.header().okMark);
  EXPECT_FALSE(reopened.header().missing());
}

TEST(NameFile, NameRecordFieldsStandAtTheirOffsets) {
  TestBench bench;
  NameFile file(bench.files, kNamePath);
  NameRecord record;
  record.billingName = billingKey(std::string("A\0B", 3));
  // 258 is 0x0102, so its two bytes differ and show that the low byte is stored first. Likewise -1
  // becomes ff ff and 32000 becomes 00 7d.
  record.addressRecord = 258;
  record.summaryRecords = {2, 3, -1, 32000};
  record.reLine = "RE: THE MATTER";
  record.ageingRecord = 7;
  record.rateVersion = '5';
  file.write(2, record);

  const std::string raw = bench.drives.read('B', "ACME.KEY").substr(57);
  // The fields are 12 + 2 + 4 * 2 + 32 + 2 + 1 = 57 bytes. The length given with "A\0B" is needed,
  // since the string would otherwise stop at the zero byte.
  const std::string expected = std::string("A\0B", 3) + std::string(9, ' ') + bytes({2, 1}) +
                               bytes({2, 0, 3, 0, 0xff, 0xff, 0x00, 0x7d}) + "RE: THE MATTER" +
                               std::string(18, ' ') + bytes({7, 0}) + "5";
  EXPECT_EQ(raw, expected);
  const NameRecord back = file.read(2);
  EXPECT_EQ(back.billingName, record.billingName);
  EXPECT_EQ(back.summaryRecords, record.summaryRecords);
  EXPECT_EQ(back.reLine, std::string("RE: THE MATTER") + std::string(18, ' '));
  EXPECT_EQ(back.rateVersion, '5');
}

TEST(NameFile, RecordWithAnyBytesReadsAndWritesBackUnchanged) {
  TestBench bench;
  std::string raw(57, '\0');
  // The step of 37 is odd, so the 57 bytes all differ and a swapped or shifted field would show.
  // Reading must not tidy any value, or a record written back after a small change would lose its
  // other bytes.
  for (int i = 0; i < 57; ++i) raw[i] = static_cast<char>((i * 37 + 11) & 0xff);
  bench.drives.write('B', "ACME.KEY", std::string(57, ' ') + raw);
  NameFile file(bench.files, kNamePath);
  file.write(2, file.read(2));
  EXPECT_EQ(bench.drives.read('B', "ACME.KEY").substr(57), raw);
}

TEST(NameFile, HeaderRulesOfAppendDeleteAndRenameKeepTheOkMark) {
  TestBench bench;
  test::writeNameFile(bench.files, {"BAKER", "ADAMS"}, true);
  NameFile file(bench.files, kNamePath);
  NameIndex index;
  index.load(file);
  file.setOrderFlag('S');
  // The flag is kept twice, in the file header and in the index. Both are set to S so that the
  // append can be seen to turn each of them to U.
  index.orderFlag = 'S';

  EXPECT_EQ(appendName(file, index, test::nameRecord("CLARK", 0)), 4);
  EXPECT_EQ(index.size(), 3);
  EXPECT_EQ(index.entry(3).name, billingKey("CLARK"));
  // The record number is one more than the position because record 1 is the header.
  EXPECT_EQ(index.entry(3).record, 4);
  EXPECT_EQ(index.orderFlag, 'U');
  const std::string header = bench.drives.read('B', "ACME.KEY").substr(0, 57);
  EXPECT_EQ(header.substr(0, 14), " 4" + std::string(10, ' ') + bytes({4, 0}));
  EXPECT_EQ(header.substr(14, 2), "U ");
  EXPECT_EQ(header.substr(20, 2), "OK");

  // Back to S in both places, so that the U found after the rename comes from the rename and not
  // from the append before it.
  file.setOrderFlag('S');
  index.orderFlag = 'S';
  EXPECT_TRUE(renameName(file, index, 1, "BAKERS"));
  EXPECT_EQ(file.read(2).billingName, billingKey("BAKERS"));
  EXPECT_EQ(file.read(2).addressRecord, 2) << "links stay";
  EXPECT_EQ(file.readHeader().orderFlag, 'U');
  // ADAMS is taken by position 2, and BAKERS is by now the name of position 1 itself. Both are
  // found as existing keys, so an unchanged name also answers false.
  EXPECT_FALSE(renameName(file, index, 1, "ADAMS")) << "an existing key is refused";
  EXPECT_FALSE(renameName(file, index, 1, "BAKERS")) << "so is the name itself";
  EXPECT_EQ(file.readHeader().okMark, true);
}

TEST(NameFile, ChangingOtherFieldsLeavesTheOrderFlag) {
  TestBench bench;
  test::writeNameFile(bench.files, {"ADAMS"});
  NameFile file(bench.files, kNamePath);
  file.setOrderFlag('S');
  NameRecord record = file.read(2);
  record.reLine = billingKey("NEW LINE");
  record.rateVersion = '7';
  record.ageingRecord = 12;
  // A plain record write does not look at what changed and leaves the header alone. The operations
  // that add, rename or delete a name are the ones that set the flag to U.
  file.write(2, record);
  EXPECT_EQ(file.readHeader().orderFlag, 'S');
}

TEST(NameFile, DeleteNameKeepsTheAddressForOthers) {
  TestBench bench;
  test::writeNameFile(bench.files, {"ADAMS", "BAKER"});
  NameFile file(bench.files, kNamePath);
  NameIndex index;
  index.load(file);
  std::vector<NameRecord> released;
  // Position 2 is BAKER in record 3. The callback receives the record as it was before the links
  // were cleared, since the caller can no longer find the ageing and summary records from the file
  // afterwards.
  deleteName(file, index, 2, [&](const NameRecord& before) { released.push_back(before); });

  const NameRecord gone = file.read(3);
  EXPECT_EQ(gone.billingName, std::string(kDeletedMark));
  EXPECT_EQ(gone.addressRecord, 0);
  EXPECT_EQ(gone.ageingRecord, 0);
  EXPECT_EQ(gone.reLine, test::nameRecord("BAKER", 3).reLine) << "other fields stay";
  EXPECT_EQ(index.entry(2).name, std::string(kDeletedMark));
  EXPECT_EQ(index.entry(2).record, 0);
  ASSERT_EQ(released.size(), 1u);
  EXPECT_EQ(released[0].ageingRecord, 4) << "the caller gets the links as they were";
  EXPECT_EQ(released[0].summaryRecords[0], 3);
  // The count includes the header: 3 for two names, 2 after the delete. The last record does not
  // go down, because the deleted record still takes up its place in the file.
  EXPECT_EQ(file.readHeader().namesInUse, 2);
  EXPECT_EQ(file.header().lastRecord, 3) << "the record keeps its place";
  EXPECT_EQ(file.header().orderFlag, 'U');

  deleteName(file, index, 2, [&](const NameRecord& before) { released.push_back(before); });
  EXPECT_EQ(released.size(), 1u) << "a deleted entry is not deleted twice";
  EXPECT_EQ(file.readHeader().namesInUse, 2);
}

TEST(NameFile, EraseDeletesEveryNameSharingTheAddressAndFreesIt) {
  TestBench bench;
  test::writeNameFile(bench.files, {"SMITH", "JONES", "SMITH.J", "SMITH.K"});
  {
    NameFile file(bench.files, kNamePath);
    for (int r : {4, 5}) {  // SMITH.J and SMITH.K share SMITH's address record 2
      NameRecord record = file.read(r);
      record.addressRecord = 2;
      file.write(r, record);
    }
  }
  AddressFile addresses(bench.files, test::kAddressPath);
  addresses.create();
  for (int r = 2; r <= 5; ++r) addresses.write(r, AddressRecord::blank());
  // Five is the last address record and four are in use. Unlike the name header's count, this one
  // leaves the header record out, so it falls to 3 when one address is freed.
  addresses.writeHeader(AddressHeader{5, 4});

  NameFile file(bench.files, kNamePath);
  NameIndex index;
  index.load(file);
  int calls = 0;
  // The argument is an index position: 3 is SMITH.J in record 4, whose address is record 2. Every
  // name with that address goes, whichever of them was chosen, which makes three.
  EXPECT_EQ(eraseAddress(file, index, addresses, 3, [&](const NameRecord&) { ++calls; }), 3);
  EXPECT_EQ(calls, 3);
  for (int r : {2, 4, 5}) {
    EXPECT_EQ(file.read(r).billingName, std::string(kDeletedMark)) << r;
    EXPECT_EQ(file.read(r).ageingRecord, 0) << r;
    // This differs from deleteName, which sets the address link to 0. A name erased here keeps a
    // number that may later belong to somebody else, so the link of a deleted record must not be
    // followed.
    EXPECT_EQ(file.read(r).addressRecord, 2) << "the address record number is left " << r;
  }
  EXPECT_EQ(file.read(3).billingName, billingKey("JONES"));
  EXPECT_EQ(index.entry(2).record, 3);
  EXPECT_EQ(file.readHeader().namesInUse, 2);
  EXPECT_EQ(file.header().orderFlag, 'U');
  EXPECT_TRUE(addresses.read(2).isFree());
  EXPECT_EQ(addresses.readHeader().inUse, 3);
  EXPECT_EQ(addresses.add(file.header().lastRecord, AddressRecord::blank()), 2) << "the freed record is reused";
}

TEST(NameIndex, LoadsInFileOrderAndFinds) {
  TestBench bench;
  test::writeNameFile(bench.files, {"CLARK", std::string(kDeletedMark), "ADAMS", "A B"});
  NameFile file(bench.files, kNamePath);
  NameIndex index;
  index.load(file);
  ASSERT_EQ(index.size(), 4);
  // Deleted records are loaded too, with their record number, so the positions keep matching the
  // file.
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(index.entry(i).record, i + 1);
  EXPECT_EQ(index.orderFlag, 'U');
  EXPECT_EQ(index.find("ADAMS"), 3);
  EXPECT_EQ(index.find("ADAM"), 0) << "whole keys only";
  EXPECT_EQ(index.find("A B"), 4);
  EXPECT_EQ(index.find(std::string("A\0B", 3)), 0) << "byte by byte";
  // ADAMS at 3 and "A B" at 4 both start with A; the first in file order is returned, not the
  // first in the alphabet.
  EXPECT_EQ(index.findStartingWith('A'), 3);
  EXPECT_EQ(index.findStartingWith('M'), 0);
}

TEST(NameIndex, FileWithoutNamesLoadsNothing) {
  TestBench bench;
  NameFile file(bench.files, kNamePath);
  file.create();
  NameIndex index;
  index.load(file);
  EXPECT_EQ(index.size(), 0);
  EXPECT_EQ(index.find("ADAMS"), 0);
}

TEST(NameFile, RefusesMoreThan500NameRecords) {
  TestBench bench;
  std::vector<std::string> names;
  // With the header these 500 names fill records 1 to 501, the most the file may hold.
  for (int i = 0; i < kMaxNames; ++i) names.push_back("N" + std::to_string(i));
  test::writeNameFile(bench.files, names);
  NameFile file(bench.files, kNamePath);
  NameIndex index;
  index.load(file);
  EXPECT_EQ(index.size(), 500);
  try {
    appendName(file, index, test::nameRecord("ONE MORE", 0));
    FAIL() << "the 501st name was added";
  } catch (const Failure& failure) {
    EXPECT_EQ(failure.code(), err::kSubscript);
  }
  EXPECT_EQ(file.readHeader().lastRecord, 501);
  EXPECT_EQ(bench.drives.read('B', "ACME.KEY").size(), 501u * 57);

  NameHeader header = file.header();
  // Last record 502 would mean 501 names, one more than the index takes. The load must refuse the
  // header before it fills entries from it.
  header.lastRecord = 502;
  file.writeHeader(header);
  EXPECT_THROW(index.load(file), Failure) << "a header beyond the table is refused";
}

// The names a report reads in one go: records 2 to the header's last record,
// fewer when the file ends first; none for a header of 1 or less.
TEST(NameFile, RecordsInFileStopAtTheHeaderOrAtTheEndOfTheFile) {
  // The file holds four records. With 3 the header stops the reading early, with 9 the end of the
  // file does, and neither case adds an empty name to the list.
  const struct {
    int lastRecord;
    std::vector<std::string> expected;
  } cases[] = {{4, {"ADAMS", "BAKER", "CLARK"}},
               {3, {"ADAMS", "BAKER"}},
               {9, {"ADAMS", "BAKER", "CLARK"}},
               {1, {}},
               {0, {}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lastRecord);
    TestBench bench;
    test::writeNameFile(bench.files, {"ADAMS", "BAKER", "CLARK"});
    NameFile file(bench.files, kNamePath);
    NameHeader header = file.header();
    header.lastRecord = c.lastRecord;
    file.writeHeader(header);
    std::vector<std::string> names;
    for (const NameRecord& record : file.readRecordsInFile()) names.push_back(record.billingName);
    // Expected names are brought to the 12-character key form, as the records hold their names
    // filled with blanks.
    std::vector<std::string> expected;
    for (const std::string& name : c.expected) expected.push_back(billingKey(name));
    EXPECT_EQ(names, expected);
  }
}

TEST(NameFile, HeadersThatReadAsMissingOrOddNeverCrash) {
  // The last record at bytes 12 and 13 decides whether a header counts as missing: 0 and -1 do, 3
  // does not. The count is text and is read apart from it, so nonsense there gives 0 and a huge
  // exponent, written with E or D, stops at 32767 or -32768.
  struct Case {
    std::string header;
    bool missing;
    int namesInUse = 0;
  };
  const std::vector<Case> cases = {
      {std::string(57, '\0'), true},                                  // last record 0
      {std::string(12, ' ') + bytes({0xff, 0xff}) + "S ", true},      // last record -1
      {std::string("xyz") + std::string(9, ' ') + bytes({3, 0}), false},  // count not a number
      {std::string("9E99") + std::string(8, ' ') + bytes({3, 0}), false, 32767},  // out of range
      {std::string("1E999") + std::string(7, ' ') + bytes({3, 0}), false, 32767},  // beyond any real
      {std::string(" -9D999") + std::string(5, ' ') + bytes({3, 0}), false, -32768},
      {"", true},                                                     // empty file
  };
  for (const Case& c : cases) {
    TestBench bench;
    bench.drives.write('B', "ACME.KEY", c.header);
    NameFile file(bench.files, kNamePath);
    EXPECT_EQ(file.header().missing(), c.missing);
    // A missing header has no names to load, so the remaining checks apply only to the cases with
    // last record 3.
    if (c.missing) continue;
    EXPECT_EQ(file.header().namesInUse, c.namesInUse)
        << "a count that is no number reads as 0, one too large at the limit";
    NameIndex index;
    // Last record 3 promises records 2 and 3, which gives two entries although the file ends
    // inside the header. readRecordsInFile differs here: it stops at the end of the file.
    index.load(file);  // records past the end read as zero bytes
    EXPECT_EQ(index.size(), 2);
  }
}

TEST(NameFile, ClearingTheOkMarkLeavesTheRestAndCreatesNothing) {
  TestBench bench;
  test::writeNameFile(bench.files, {"ADAMS"}, true);
  const std::string before = bench.drives.read('B', "ACME.KEY");
  clearNameFileOkMark(bench.files, kNamePath);
  std::string expected = before;
  // Two blanks take the place of OK at bytes 20 and 21; the count, the order flag and the names
  // must come through byte for byte.
  expected.replace(20, 2, "  ");
  EXPECT_EQ(bench.drives.read('B', "ACME.KEY"), expected);

  clearNameFileOkMark(bench.files, "B:OTHER.KEY");
  EXPECT_FALSE(bench.drives.exists('B', "OTHER.KEY"));
}

TEST(BillingKey, PadsCutsAndComparesUnsigned) {
  EXPECT_EQ(billingKey("AB"), "AB" + std::string(10, ' '));
  EXPECT_EQ(billingKey("ABCDEFGHIJKLMN"), "ABCDEFGHIJKL");
  // The deleted mark starts with '|' (0x7c), above the letters and below '~' (0x7e), so deleted
  // names sort behind ordinary ones but not behind every possible key.
  EXPECT_TRUE(keyLess(billingKey("ZZZ"), std::string(kDeletedMark)));
  EXPECT_TRUE(keyLess(std::string(kDeletedMark), billingKey("~TILDE")));
  EXPECT_TRUE(keyLess(billingKey("A"), billingKey("\xe9")));
  EXPECT_TRUE(keyLess(billingKey(std::string("A\0B", 3)), billingKey("A B")));
  // Equal keys must give false both ways round, as a sort that uses this comparison requires.
  EXPECT_FALSE(keyLess(billingKey("SAME"), billingKey("SAME")));
}

// Name records deleted in an earlier run stay in the file (with their address
// record number, after an erase) until the file is rewritten; loaded into the
// index they hold the deleted mark beside their record number. They are not
// names any more: erasing the address they once used, now given to another
// name, must not count them out a second time.


TEST(NameFileDeletedRecords, EraseLeavesNamesDeletedInAnEarlierRunAlone) {
  TestBench bench;
  const std::string deleted(kDeletedMark);
  test::writeNameFile(bench.files, {deleted, "NEWCO"});
  {
    NameFile file(bench.files, kNamePath);
    // The two writes set up two records that both point to address record 2, one deleted and one
    // live.
    NameRecord old = file.read(2);  // erased before: address record 2 kept, ageing 0
    old.addressRecord = 2;
    old.ageingRecord = 0;
    file.write(2, old);
    NameRecord reused = file.read(3);  // the freed address record 2 given to NEWCO
    reused.addressRecord = 2;
    file.write(3, reused);
  }
  AddressFile addresses(bench.files, test::kAddressPath);
  addresses.create();
  addresses.write(2, AddressRecord::blank());
  addresses.writeHeader(AddressHeader{3, 1});

  NameFile file(bench.files, kNamePath);
  NameIndex index;
  index.load(file);
  // The count stands for the header and NEWCO; the deleted record is not in it. Counting that
  // record out again would bring it down to 0 instead of 1.
  ASSERT_EQ(file.header().namesInUse, 2);
  int released = 0;
  // Position 2 is NEWCO. Matching on the address alone would find both records and return 2, so
  // the name has to be compared with the deleted mark as well.
  EXPECT_EQ(eraseAddress(file, index, addresses, 2, [&](const NameRecord&) { ++released; }), 1);
  EXPECT_EQ(released, 1) << "the ageing and summary records of the old name were released already";
  EXPECT_EQ(file.readHeader().namesInUse, 1) << "only NEWCO is counted out";
  EXPECT_EQ(file.read(3).billingName, deleted);

  // This entry was loaded from the file and still holds record number 2, while an entry deleted
  // through deleteName has 0. The mark in the name must therefore be tested, not just the number.
  deleteName(file, index, 1, [&](const NameRecord&) { ++released; });
  EXPECT_EQ(released, 1) << "an entry holding the deleted mark is no name to delete";
  EXPECT_EQ(file.readHeader().namesInUse, 1);
  EXPECT_FALSE(renameName(file, index, 1, "REVIVED")) << "nor to rename";
  EXPECT_EQ(file.read(2).billingName, deleted);
}

// Appending a name in the file alone, as data entry does when it adds a client
// (it keeps no name index): the same record and header as appendName. And the
// deleted mark is never taken as a new billing name.


TEST(NameFileAppend, AppendingWithoutAnIndexWritesTheRecordAndTheHeader) {
  TestBench bench;
  test::writeNameFile(bench.files, {"ADAMS", "BAKER"}, true);
  NameFile file(bench.files, kNamePath);
  // The flag starts at S so that the U among the header bytes below can only come from the append.
  file.setOrderFlag('S');
  const NameRecord added = test::nameRecord("SMITH.J", 9);

  EXPECT_EQ(appendNameRecord(file, added), 4);
  const std::string bytes = bench.drives.read('B', "ACME.KEY");
  ASSERT_EQ(bytes.size(), 4u * kNameRecordLength);
  Record raw(kNameRecordLength);
  added.encode(raw);
  EXPECT_EQ(bytes.substr(3 * kNameRecordLength), raw.bytes(0, kNameRecordLength));
  // The header and two names fill records 1 to 3, so the new one is 4. Both the text count and the
  // two-byte last record show it.
  EXPECT_EQ(bytes.substr(0, 16), " 4" + std::string(10, ' ') + std::string("\x04\x00", 2) + "U ");
  EXPECT_EQ(bytes.substr(20, 2), "OK") << "the OK mark stays";

  // A second append on the same object gives 5, so the header held in memory follows the one on
  // the drive.
  EXPECT_EQ(appendNameRecord(file, test::nameRecord("JONES", 3)), 5);
  EXPECT_EQ(file.readHeader().namesInUse, 5);
  EXPECT_EQ(file.header().lastRecord, 5);
}

TEST(NameFileAppend, AppendingWithoutAnIndexRefusesThe501stRecord) {
  TestBench bench;
  std::vector<std::string> names;
  for (int i = 0; i < kMaxNames; ++i) names.push_back("N" + std::to_string(i));
  test::writeNameFile(bench.files, names);
  NameFile file(bench.files, kNamePath);
  const std::string before = bench.drives.read('B', "ACME.KEY");
  try {
    appendNameRecord(file, test::nameRecord("ONE MORE", 0));
    FAIL() << "the 501st name was added";
  } catch (const Failure& failure) {
    EXPECT_EQ(failure.code(), err::kSubscript);
  }
  // The whole file is compared, not just its size, so a header raised before the refusal would be
  // noticed too.
  EXPECT_EQ(bench.drives.read('B', "ACME.KEY"), before) << "nothing written";
}

TEST(NameFileAppend, TheFirstNameOfANewFileIsRecordTwo) {
  TestBench bench;
  NameFile file(bench.files, kNamePath);
  file.create();
  EXPECT_EQ(appendNameRecord(file, test::nameRecord("ADAMS", 2)), 2);
  EXPECT_EQ(file.readHeader().namesInUse, 2);
  // A new file starts with S; a single name is enough to turn the flag to U, since the append does
  // not compare it with the names before it.
  EXPECT_EQ(file.header().orderFlag, 'U');
}

TEST(NameFileAppend, RenamingToTheDeletedMarkIsRefused) {
  TestBench bench;
  test::writeNameFile(bench.files, {"ADAMS", "BAKER"});
  NameFile file(bench.files, kNamePath);
  file.setOrderFlag('S');
  NameIndex index;
  index.load(file);
  const std::string before = bench.drives.read('B', "ACME.KEY");
  // The refusal must come before either side is changed: the file keeps its bytes and the index
  // still has ADAMS at position 1.
  EXPECT_FALSE(renameName(file, index, 1, kDeletedMark)) << "no deleted entry in the index";
  EXPECT_EQ(bench.drives.read('B', "ACME.KEY"), before);
  EXPECT_EQ(index.entry(1).name, billingKey("ADAMS"));
}

}  // namespace
}  // namespace zorp
