// The ageing file module: header and dates as number texts, balance records,
// the cyclic slot order, allocation, release, reset, the carry-forward,
// housekeeping and compaction.

#include "datafiles/ageing_file.h"

#include <gtest/gtest.h>

#include "datafiles/name_file.h"
#include "frame/numbers.h"
#include "tests/support/practice.h"
#include <string>
#include "frame/errors.h"

namespace zorp {
namespace {

using test::TestBench;

// The 8-byte field f (1 to 12) of record r of B:ACME.AGE as raw bytes.
std::string rawField(const TestBench& bench, int r, int f) {
  // Reads the drive directly, so a test sees the stored bytes and not what AgeingFile makes of
  // them. Records and fields count from 1: record 2, field 6 starts one record length plus 40
  // bytes into the file.
  std::string bytes = bench.drives.read('B', "ACME.AGE");
  std::size_t at = static_cast<std::size_t>(r - 1) * kAgeingRecordLength + (f - 1) * 8;
  // A field that is not wholly inside the file gives an empty string, so the comparison fails
  // instead of substr throwing.
  return at + 8 <= bytes.size() ? bytes.substr(at, 8) : std::string();
}

// The record must start inside the file or at its end: substr throws beyond that, and a cut-off
// last record comes back short.
std::string recordBytes(const TestBench& bench, int r) {
  std::string bytes = bench.drives.read('B', "ACME.AGE");
  return bytes.substr(static_cast<std::size_t>(r - 1) * kAgeingRecordLength, kAgeingRecordLength);
}

// Credits are passed as negative amounts, so the total of a slot is the plain sum of the three:
// 10, 5 and -2 make 13.
SlotFigures figures(double start, double charges, double credits) {
  return SlotFigures{start, charges, credits};
}

// Each number starts with a blank and is padded on the right to eight bytes. The raw checks pin
// this layout, which a round trip through readHeader alone would not.
TEST(AgeingFile, HeaderFieldsAreBlankPaddedNumberTexts) {
  TestBench bench;
  AgeingFile ageing(bench.files, "B", "ACME");
  ageing.writeHeader(AgeingHeader{12, 10, 3});
  EXPECT_EQ(rawField(bench, 1, 1), " 12     ");
  EXPECT_EQ(rawField(bench, 1, 2), " 10     ");
  EXPECT_EQ(rawField(bench, 1, 3), " 3      ");
  AgeingHeader header = ageing.readHeader();
  EXPECT_EQ(header.lastRecord, 12);
  EXPECT_EQ(header.inUse, 10);
  EXPECT_EQ(header.slot, 3);
}

TEST(AgeingFile, NewFileReadsAsNotSetUpAndOddSlotsAsOne) {
  TestBench bench;
  AgeingFile ageing(bench.files, "B", "ACME");
  EXPECT_TRUE(ageing.createdByOpen());
  // The stored slot is 0 here, yet it must read as 1, because callers use it to pick one of four
  // slots.
  AgeingHeader fresh = ageing.readHeader();  // zero bytes
  EXPECT_EQ(fresh.lastRecord, 0);
  EXPECT_EQ(fresh.slot, 1);
  EXPECT_FALSE(AgeingFile::isSetUp(fresh));
  // Records 1 and 2 hold the header and the dates, so a last record of 2 leaves no balance record;
  // 3 is the lowest that counts as set up.
  EXPECT_FALSE(AgeingFile::isSetUp(AgeingHeader{2, 1, 1}));
  EXPECT_TRUE(AgeingFile::isSetUp(AgeingHeader{3, 1, 1}));
  // Anything outside 1 to 4 becomes slot 1, and 2.4 becomes 2. The range has to be tested before
  // the conversion, as 1e30 does not fit an int and converting it would be undefined.
  const std::pair<double, int> slots[] = {{0, 1}, {5, 1}, {-2, 1}, {4, 4}, {2.4, 2}, {1e30, 1}};
  for (auto [value, slot] : slots) EXPECT_EQ(normalSlot(value), slot) << value;
}

// The header as stored texts: what reads as set up, and as due for compaction.
TEST(AgeingFile, HeaderTextsDecideSetUpAndCompaction) {
  struct Case { const char* last; const char* inUse; bool setUp; bool compact; };
  // Compaction is due when the last record exceeds the count in use by more than 100: 112 - 10 =
  // 102 is due, 111 - 11 = 100 is not. Text that is no number, or a negative one, reads as not set
  // up and is not compacted.
  const Case cases[] = {
      {" 0", " 0", false, false}, {" 2", " 1", false, false},  {" 3", " 1", true, false},
      {" 112", " 10", true, true}, {" 111", " 11", true, false}, {"JUNK", " 5", false, false},
      {"-2E9", " 5", false, false},
      // A damaged count far beyond any record number is still a file with data:
      // compaction rebuilds it from the name file; housekeeping would zero it.
      {"2E9", " 10", true, true},
  };
  for (const Case& c : cases) {
    TestBench bench;
    // The first text is padded to eight bytes so that the second starts exactly at field 2; the
    // rest of the record stays blank.
    std::string header = c.last + std::string(8 - std::string(c.last).size(), ' ') + c.inUse;
    bench.drives.write('B', "ACME.AGE", header + std::string(kAgeingRecordLength - header.size(), ' '));
    AgeingFile ageing(bench.files, "B", "ACME");
    AgeingHeader read = ageing.readHeader();
    EXPECT_EQ(AgeingFile::isSetUp(read), c.setUp) << c.last;
    EXPECT_EQ(AgeingFile::needsCompaction(read), c.compact) << c.last;
  }
}

// A real whose exponent byte is 0 is 0, whatever its other seven bytes hold.
TEST(AgeingFile, AmountsWithAZeroExponentByteReadAsZero) {
  TestBench bench;
  std::string record;
  // The length 8 must be given: without it the string would end before the zero byte, and that
  // last byte is the exponent under test.
  for (int f = 0; f < 12; ++f) record += std::string("\x12\x34\x56\x78\x9a\xbc\xde\x00", 8);
  bench.drives.write('B', "ACME.AGE", std::string(2 * kAgeingRecordLength, '\0') + record);
  AgeingFile ageing(bench.files, "B", "ACME");
  BalanceRecord balance = ageing.readBalance(3);
  for (int s = 1; s <= kSlots; ++s) {
    EXPECT_EQ(balance.slot(s).start, 0) << s;
    EXPECT_EQ(balance.slot(s).charges, 0) << s;
    EXPECT_EQ(balance.slot(s).credits, 0) << s;
  }
  // Slot 1 totals 5 and is carried into slot 2, whose own charges and credits must add nothing, so
  // the leftover bytes do not leak into the sum.
  EXPECT_EQ(ageing.writeSlot(3, 1, 2, figures(5, 0, 0)).slot(2).totalDue(), 5);
}

TEST(AgeingFile, SlotsFromNewestToOldestAreCyclic) {
  // The order counts down from the current slot and wraps from 1 to 4, so slot 3 gives 3, 2, 1, 4.
  EXPECT_EQ(slotsNewestFirst(1), (std::array<int, 4>{1, 4, 3, 2}));
  EXPECT_EQ(slotsNewestFirst(3), (std::array<int, 4>{3, 2, 1, 4}));
  EXPECT_EQ(slotsNewestFirst(4), (std::array<int, 4>{4, 3, 2, 1}));
}

TEST(AgeingFile, PeriodLabelsOfDataEntryAndTheAddressModule) {
  // Labels are eight characters wide, padded on the right. A part below 1, such as -3 or 0.4,
  // shows as 00, while 1 to 9 get no leading zero. A month of 100 keeps a blank in front.
  const std::pair<PeriodDate, const char*> cases[] = {
      {{12, 31, 86}, "12-31-86"}, {{1, 5, 86}, "1-5-86  "}, {{10, 5, 86}, "10-5-86 "},
      {{0, 0, 0}, "00-00-00"},    {{100, 1, 1}, " 100-1-1"}, {{-3, 0.4, 99}, "00-00-99"},
  };
  for (const auto& [date, label] : cases) EXPECT_EQ(periodLabel(date), label) << label;
  EXPECT_EQ(periodLabel({8, 31, 83}, '/'), "8/31/83 ");
}

TEST(AgeingFile, DatesAndBalancesUseFieldsSPlusFourAndEight) {
  TestBench bench;
  AgeingFile ageing(bench.files, "B", "ACME");
  // The first argument is the slot s, not a record. Month, day and year go to fields s, s + 4 and
  // s + 8 of record 2, here 2, 6 and 10.
  ageing.writeDate(2, 12, 31, 86);
  EXPECT_EQ(rawField(bench, 2, 2), " 12     ");
  EXPECT_EQ(rawField(bench, 2, 6), " 31     ");
  EXPECT_EQ(rawField(bench, 2, 10), " 86     ");
  PeriodDates dates = ageing.readDates();
  // The array counts from 0, so slot 2 is dates[1]; slot 1 was not written and reads as 0.
  EXPECT_EQ(dates[1].month, 12);
  EXPECT_EQ(dates[1].year, 86);
  EXPECT_EQ(dates[0].month, 0);

  BalanceRecord balance;
  balance.slot(3) = figures(1234.5, 60, -3);
  ageing.writeBalance(5, balance);
  // The last byte is the exponent plus 128 and the byte before it holds the sign in its top bit,
  // in place of a leading one that is implied. For 60 below, 0x86 gives 6 and 0x70 stands for
  // 0xF0, so 0.9375 * 64 = 60.
  EXPECT_EQ(rawField(bench, 5, 3), std::string("\0\0\0\0\0\x50\x1a\x8b", 8));  // 1234.5
  EXPECT_EQ(rawField(bench, 5, 7), std::string("\0\0\0\0\0\0\x70\x86", 8));     // 60
  EXPECT_EQ(ageing.readBalance(5).slot(3).credits, -3);
  EXPECT_EQ(ageing.readBalance(40).slot(1).start, 0) << "beyond the end reads zeros";
}

TEST(AgeingFile, RecordReadAndWrittenBackKeepsItsBytes) {
  TestBench bench;
  std::string record(kAgeingRecordLength, '\0');
  // The bytes run from 0x41 to 0x72, so no exponent byte is 0 and no two fields are alike; a field
  // that was cleared or moved would show.
  for (std::size_t i = 0; i < record.size(); ++i) record[i] = static_cast<char>(0x41 + i % 50);
  bench.drives.write('B', "ACME.AGE", std::string(2 * kAgeingRecordLength, '\0') + record);
  AgeingFile ageing(bench.files, "B", "ACME");
  // A stored amount has 56 significant bits, three more than a double, so passing the values
  // through plain doubles alone would lose the lowest bits of unchanged amounts.
  ageing.writeBalance(3, ageing.readBalance(3));
  EXPECT_EQ(recordBytes(bench, 3), record);
}

TEST(AgeingFile, WriteSlotCarriesTheBalanceForwardToTheCurrentSlot) {
  TestBench bench;
  AgeingFile ageing(bench.files, "B", "ACME");
  BalanceRecord old;
  old.slot(1) = figures(10, 5, -2);
  // The start of 13 is the total of slot 1, 10 + 5 - 2, so the record is consistent before the
  // change.
  old.slot(2) = figures(13, 7, -1);
  ageing.writeBalance(3, old);
  // Slot 2 current, a change to slot 1's start balance moves slot 2's start.
  BalanceRecord written = ageing.writeSlot(3, 1, 2, figures(100, 5, -2));
  // 100 + 5 - 2 = 103. Only the start balance is carried; the charges and credits of slot 2 remain
  // its own.
  EXPECT_EQ(written.slot(2).start, 103);
  EXPECT_EQ(written.slot(2).charges, 7);
  EXPECT_EQ(ageing.readBalance(3).slot(2).start, 103);
  // Across the end: slot 4 written, slot 2 current: slots 1 and 2 follow.
  BalanceRecord wrapped = ageing.writeSlot(3, 4, 2, figures(50, 0, 0));
  // Slot 4 totals 50, which starts slot 1; slot 1 then totals 50 + 5 - 2 = 53, which starts slot
  // 2. The carry runs oldest to newest, since each start needs the total before it.
  EXPECT_EQ(wrapped.slot(1).start, 50);
  EXPECT_EQ(wrapped.slot(2).start, 53);
  EXPECT_EQ(wrapped.slot(3).start, 0) << "slots after the current one stay";
  // The current slot itself: nothing else changes.
  BalanceRecord current = ageing.writeSlot(3, 2, 2, figures(1, 2, 3));
  // With the written slot already the current one there is nothing to carry, so slot 1 keeps the
  // 50 from the step before.
  EXPECT_EQ(current.slot(1).start, 50);
}

TEST(AgeingFile, AllocationTakesTheNextRecordAndZeroesTheOneAfter) {
  TestBench bench;
  std::string junk(kAgeingRecordLength * 16, '\x55');
  bench.drives.write('B', "ACME.AGE", junk);
  AgeingFile ageing(bench.files, "B", "ACME");
  ageing.writeHeader(AgeingHeader{12, 10, 2});
  // The number comes from the header's last record, 12 + 1, and not from the file's length of 16
  // records or the count in use.
  EXPECT_EQ(ageing.allocate(), 13);
  AgeingHeader header = ageing.readHeader();
  EXPECT_EQ(header.lastRecord, 13);
  EXPECT_EQ(header.inUse, 11);
  EXPECT_EQ(header.slot, 2);
  EXPECT_EQ(recordBytes(bench, 13), std::string(kAgeingRecordLength, '\0'));
  EXPECT_EQ(recordBytes(bench, 14), std::string(kAgeingRecordLength, '\0'));
  // Clearing stops after record 14, so the fill of record 15 must survive.
  EXPECT_EQ(recordBytes(bench, 15), std::string(kAgeingRecordLength, '\x55'));
}

TEST(AgeingFile, AllocationReleaseAndResetLeaveTheSlotFieldAsItStands) {
  TestBench bench;
  // Slot 5 is out of range and readHeader turns it into 1. Writing a whole header back would
  // therefore change the field, which is why the raw bytes are compared.
  std::string header = " 20      18      5      ";
  bench.drives.write('B', "ACME.AGE", header + std::string(kAgeingRecordLength - header.size(), '\0'));
  AgeingFile odd(bench.files, "B", "ACME");
  odd.release();
  EXPECT_EQ(odd.readHeader().inUse, 17);
  odd.allocate();
  EXPECT_EQ(rawField(bench, 1, 3), " 5      ");
  odd.resetForNewNameFile();
  // The reset gives 3 and 1, the smallest header that reads as set up.
  EXPECT_EQ(rawField(bench, 1, 1), " 3      ");
  EXPECT_EQ(rawField(bench, 1, 2), " 1      ");
  EXPECT_EQ(rawField(bench, 1, 3), " 5      ");
}

TEST(AgeingFile, AllocationPastWhatANameRecordHoldsOverflows) {
  TestBench bench;
  AgeingFile ageing(bench.files, "B", "ACME");
  // 32767 is the largest signed 16-bit number, so the next record would be 32768. The overflow
  // must be raised before the header is stored, which the last check confirms.
  ageing.writeHeader(AgeingHeader{32767, 5, 1});
  try {
    ageing.allocate();
    FAIL() << "no overflow";
  } catch (const Failure& failure) {
    EXPECT_EQ(failure.code(), err::kOverflow);
  }
  EXPECT_EQ(ageing.readHeader().lastRecord, 32767);
}

// A balance record allocated for a client whose name record already exists
// (data entry's key P, the address module's display of a name without one),
// and the slot checks of writing one slot.


TEST(AgeingFileAllocation, AllocatingForANameStoresTheNumberInItsNameRecord) {
  TestBench bench;
  NameRecord client;
  client.billingName = billingKey("ADAMS");
  client.addressRecord = 2;
  client.reLine = "RE: ESTATE" + std::string(22, ' ');
  // The same client is stored twice, as name records 2 and 3, so a number written to the wrong
  // name cannot hide behind a difference in the data.
  test::writeNames(bench.files, "B:ACME.KEY", {client, client});
  bench.drives.write('B', "ACME.AGE", std::string(16 * kAgeingRecordLength, '\x55'));
  NameFile names(bench.files, "B:ACME.KEY");
  AgeingFile ageing(bench.files, "B", "ACME");
  ageing.writeHeader(AgeingHeader{12, 10, 2});

  EXPECT_EQ(allocateBalanceRecord(ageing, names, 3), 13);
  EXPECT_EQ(names.read(3).ageingRecord, 13);
  EXPECT_EQ(names.read(3).reLine, client.reLine) << "the other fields stay";
  EXPECT_EQ(names.read(2).ageingRecord, 0) << "only that name";
  AgeingHeader header = ageing.readHeader();
  EXPECT_EQ(header.lastRecord, 13);
  EXPECT_EQ(header.inUse, 11);
  const std::string bytes = bench.drives.read('B', "ACME.AGE");
  // Record 13 starts after twelve full records; the span covers the new record and the one after
  // it.
  EXPECT_EQ(bytes.substr(12 * kAgeingRecordLength, 2 * kAgeingRecordLength),
            std::string(2 * kAgeingRecordLength, '\0'))
      << "records 13 and 14 read as empty";

  EXPECT_EQ(allocateBalanceRecord(ageing, names, 2), 14);
  EXPECT_EQ(ageing.readHeader().inUse, 12) << "two clients raise the count by two";
}

TEST(AgeingFileAllocation, WritingASlotOutsideOneToFourIsRefusedAndWritesNothing) {
  TestBench bench;
  AgeingFile ageing(bench.files, "B", "ACME");
  ageing.writeHeader(AgeingHeader{3, 1, 1});
  const std::string before = bench.drives.read('B', "ACME.AGE");
  // Slot first, current slot second: 5 and 0 are tried in each place while the other number stays
  // valid.
  const int slots[][2] = {{5, 1}, {0, 2}, {2, 5}, {1, 0}};
  for (const auto& s : slots) {
    try {
      ageing.writeSlot(3, s[0], s[1], SlotFigures{1, 2, -3});
      FAIL() << "slot " << s[0] << " current " << s[1];
    } catch (const Failure& failure) {
      EXPECT_EQ(failure.code(), err::kSubscript);
    }
  }
  // Only the header was written before, so even a write of zeros to record 3 would show as a
  // longer file.
  EXPECT_EQ(bench.drives.read('B', "ACME.AGE"), before);
}

}  // namespace
}  // namespace zorp
