// The bill file and its narrative file: saving entries with their end marker,
// headers, narratives, erasing, and which files a merge may delete.

#include "datafiles/bill_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "frame/errors.h"
#include "tests/support/kill_points.h"
#include "tests/support/test_support.h"

namespace zorp {
namespace {

using test::TempDriveRoot;

// Building the string byte by byte keeps zero bytes, where a plain string literal would end at the
// first one.
std::string bytes(std::initializer_list<int> values) {
  std::string out;
  for (int v : values) out.push_back(static_cast<char>(v));
  return out;
}

// The low byte comes first and negative numbers are in two's complement, so -100 gives the bytes
// 9C FF.
std::string int16(int v) { return bytes({v & 0xff, (v >> 8) & 0xff}); }

// One 42-byte entry record written out by hand.
std::string entryBytes(int number, const std::string& date, const std::string& name,
                       const std::string& quantity, int code, const std::string& dollars,
                       int reference) {
  // The name may have at most 12 characters. With a longer one the unsigned subtraction wraps to a
  // huge count and the string constructor throws. The parts add up to 2 + 8 + 12 + 8 + 2 + 8 + 2 =
  // 42 bytes.
  std::string padded = name + std::string(12 - name.size(), ' ');
  return int16(number) + date + padded + quantity + int16(code) + dollars + int16(reference);
}

// The last byte is the exponent plus 128, and the byte before it starts the mantissa, whose
// leading 1 bit is implied. Here 0x20 with that bit is 0xA0, or 0.625, and exponent 2 multiplies
// it by 4 to give 2.5.
const std::string kReal2_5 = bytes({0, 0, 0, 0, 0, 0, 0x20, 0x82});
const std::string kReal100 = bytes({0, 0, 0, 0, 0, 0, 0x48, 0x87});
const std::string kReal1 = bytes({0, 0, 0, 0, 0, 0, 0, 0x81});
const std::string kReal3 = bytes({0, 0, 0, 0, 0, 0, 0x40, 0x82});
// The implied leading bit leaves its place free for the sign. In 0xB4 it is set, so the value is
// negative: 0xB4 / 256 is 0.703125, times 64 gives 45.
const std::string kRealMinus45 = bytes({0, 0, 0, 0, 0, 0, 0xB4, 0x86});

// The entry number and the narrative reference are not set here, because saveEntry settles both
// when it stores the record.
BillEntry makeEntry(const std::string& date, const std::string& name, double quantity, int code,
                    double dollars) {
  BillEntry entry;
  entry.setDate(date);
  entry.setName(name);
  entry.setQuantity(quantity);
  entry.setCode(code);
  entry.setDollars(dollars);
  return entry;
}

class BillFileTest : public ::testing::Test {
 protected:
  TempDriveRoot drives;
  // This member must stay below drives, since members are built in order of declaration and the
  // file system needs the root directory to exist.
  std::unique_ptr<FileSystem> fs = makePosixFileSystem(drives.root().string(), drives.root().string());
};

TEST_F(BillFileTest, ThreeSavedEntriesAndANormalEnd) {
  {
    BillFile file(*fs, "B:JAN84");
    EXPECT_FALSE(file.exists());
    // Record 1 is the header, so the first entry of a new file is number 2.
    EXPECT_EQ(file.nextEntryNumber(), 2);
    BillEntry first = makeEntry("83-08-15", "ACME", 2.5, 7, 100);
    BillEntry second = makeEntry("99|99|99", "BAKER", 1, 65, 3);
    BillEntry third = makeEntry("83-12-05", "ZULU", 1, 12, -45);
    EXPECT_EQ(file.saveEntry(first, std::string_view("FIRST LINE")), 2);
    // An entry without a narrative stores reference 0 and uses up no narrative record. The third
    // entry therefore points at record 3, not 4.
    EXPECT_EQ(file.saveEntry(second, std::nullopt), 3);
    EXPECT_EQ(file.saveEntry(third, std::string_view("SECOND LINE")), 4);
    file.writeHeader();
    EXPECT_TRUE(file.exists());
    EXPECT_EQ(file.lastEntry(), 4);
  }
  std::string bil = drives.read('B', "JAN84.BIL");
  // The five records are the header, three entries and the end marker.
  ASSERT_EQ(bil.size(), 5u * 42);
  EXPECT_EQ(bil.substr(0, 2), int16(4));
  EXPECT_EQ(bil.substr(42, 42), entryBytes(2, "83-08-15", "ACME", kReal2_5, 7, kReal100, 2));
  EXPECT_EQ(bil.substr(84, 42), entryBytes(3, "99|99|99", "BAKER", kReal1, 65, kReal3, 0));
  EXPECT_EQ(bil.substr(126, 42),
            entryBytes(4, "83-12-05", "ZULU", kReal1, 12, kRealMinus45, 3));
  // The end marker keeps the date, quantity and dollars of the last entry.
  EXPECT_EQ(bil.substr(168, 42), int16(-100) + "83-12-05" + "||||||||.|||" + kReal1 + int16(0) +
                                     kRealMinus45 + bytes({26, 32}));

  std::string dsc = drives.read('B', "JAN84.DSC");
  ASSERT_EQ(dsc.size(), 3u * 64);
  // The narrative header holds the number of the last narrative record, here 3, and is filled up
  // with spaces to 64 bytes.
  EXPECT_EQ(dsc.substr(0, 64), int16(3) + std::string(62, ' '));
  EXPECT_EQ(dsc.substr(64, 64), "FIRST LINE" + std::string(54, ' '));
  EXPECT_EQ(dsc.substr(128, 64), "SECOND LINE" + std::string(53, ' '));
}

TEST_F(BillFileTest, AddingToAnExistingFileContinuesAfterItsHeaders) {
  {
    BillFile file(*fs, "B:FEB");
    BillEntry entry = makeEntry("84-02-01", "ACME", 1, 1, 1);
    file.saveEntry(entry, std::string_view("NOTE"));
    file.saveEntry(entry, std::nullopt);
    file.writeHeader();
  }
  BillFile again(*fs, "B:FEB");
  EXPECT_FALSE(again.billCreatedByOpen());
  EXPECT_EQ(again.lastEntry(), 3);
  EXPECT_EQ(again.nextEntryNumber(), 4);
  EXPECT_EQ(again.nextNarrativeRecord(), 3);
  BillEntry entry = makeEntry("84-02-02", "BAKER", 1, 1, 1);
  // The new entry takes record 4, where the old end marker stood, and the marker moves on to
  // record 5. The continued numbering comes from the two headers, not from the entries.
  EXPECT_EQ(again.saveEntry(entry, std::string_view("LATER")), 4);
  EXPECT_EQ(again.readEntry(4).narrative(), 3);
  EXPECT_EQ(again.readEntry(5).number(), -100);
}

// Entries saved after the header's last write (a run that never wrote it)
// are counted in up to the end marker, an erased one included; the next
// narrative record passes the narratives they point at.
TEST_F(BillFileTest, EntriesAfterTheHeaderAreRecoveredUpToTheEndMarker) {
  {
    BillFile file(*fs, "B:MAR");
    BillEntry entry = makeEntry("84-03-01", "ACME", 1, 1, 1);
    file.saveEntry(entry, std::nullopt);
    // The header now says that entry 2 is the last. The two saves below add entries 3 and 4 and a
    // marker in record 5 without changing it, so the reopened file first offers 3 as the next
    // number.
    file.writeHeader();
    file.saveEntry(entry, std::string_view("ONE"));
    file.saveEntry(entry, std::nullopt);
    BillEntry erased = file.readEntry(4);
    // An erased entry keeps its record with the number negated. Recovery must step over it as an
    // entry, or it would stop early and a later save would overwrite what follows.
    erased.setNumber(-4);
    file.writeEntry(4, erased);
    file.setLastNarrative(1);  // as if the narrative header had not been written
  }
  BillFile again(*fs, "B:MAR");
  EXPECT_EQ(again.nextEntryNumber(), 3);
  EXPECT_EQ(again.recoverEntries(), 2);
  EXPECT_EQ(again.nextEntryNumber(), 5);
  // Entry 3 points at narrative record 2 while the header was put back to 1, so recovery has to
  // raise the next free record to 3.
  EXPECT_EQ(again.nextNarrativeRecord(), 3);
  EXPECT_EQ(again.recoverEntries(), 0) << "nothing more behind the end marker";
  BillFile fresh(*fs, "B:NEW");
  EXPECT_EQ(fresh.recoverEntries(), 0);
  EXPECT_EQ(fresh.nextEntryNumber(), 2);
}

// A stop at any file operation while entries are saved (each entry and its
// end marker together) and the header written: reopened, the file holds
// whole entries up to an end marker, each narrative they point at is written,
// and the next save goes on from there.
TEST_F(BillFileTest, SavingStoppedAtAnyOperationLeavesWholeEntriesUpToTheMarker) {
  // Both files are removed first, so that the set-up gives the same start however far an earlier
  // run got: entry 2 with its narrative and a finished header.
  auto setUp = [&] {
    std::filesystem::remove(drives.root() / "B" / "KILL.BIL");
    std::filesystem::remove(drives.root() / "B" / "KILL.DSC");
    BillFile file(*fs, "B:KILL");
    BillEntry entry = makeEntry("83-08-15", "ACME", 1, 1, 1);
    file.saveEntry(entry, std::string_view("OLD NOTE"));
    file.writeHeader();
  };
  auto body = [&](FileSystem& dying) {
    BillFile file(dying, "B:KILL");
    for (int i = 2; i <= 4; ++i) {
      // The quantity ties each entry to its record: i runs from 2 to 4 and lands in entries 3 to
      // 5, so the quantity is the entry number less 1. The entry from the set-up, number 2 with
      // quantity 1, fits the same rule.
      BillEntry entry = makeEntry("83-08-16", "BAKER", i, 2, i * 10);
      if (i == 3) {
        file.saveEntry(entry, std::nullopt);
      } else {
        file.saveEntry(entry, std::string_view("NOTE " + std::to_string(i)));
      }
    }
    file.writeHeader();
  };
  auto check = [&](int killAt) {
    BillFile file(*fs, "B:KILL");
    // The set-up finished a header that names entry 2, and no stop in the body may take that back.
    EXPECT_GE(file.lastEntry(), 2) << "kill at " << killAt;
    // Recovery has to come before the next number is asked for, because a stop may have left saved
    // entries that the header does not count.
    file.recoverEntries();
    int next = file.nextEntryNumber();
    for (int n = 2; n < next; ++n) {
      BillEntry entry = file.readEntry(n);
      EXPECT_EQ(entry.number(), n) << "kill at " << killAt;
      EXPECT_EQ(entry.quantity(), n - 1) << "kill at " << killAt;
      if (entry.narrative() != 0) {
        // A reference at or past the next free narrative record would mean that the next save
        // overwrites a text still in use.
        EXPECT_LT(entry.narrative(), file.nextNarrativeRecord()) << "kill at " << killAt;
        std::string text = file.readNarrative(entry.narrative());
        // Only the start is compared, since narratives come back filled up with spaces. Entry 3,
        // for example, must begin with NOTE 2.
        EXPECT_EQ(text.substr(0, n == 2 ? 8 : 6), n == 2 ? "OLD NOTE" : "NOTE " + std::to_string(n - 1))
            << "kill at " << killAt;
      }
    }
    EXPECT_EQ(file.readEntry(next).number(), bill::kEndMarkerNumber) << "kill at " << killAt;
    BillEntry later = makeEntry("83-08-17", "JONES", 9, 3, 90);
    // The save must take over the record of the end marker and put a new marker right behind it,
    // with no gap left by the stop.
    EXPECT_EQ(file.saveEntry(later, std::string_view("LATER")), next) << "kill at " << killAt;
    EXPECT_EQ(file.readEntry(next + 1).number(), bill::kEndMarkerNumber) << "kill at " << killAt;
    EXPECT_EQ(file.readNarrative(file.readEntry(next).narrative()).substr(0, 5), "LATER");
  };
  EXPECT_GT(test::forEachKillPoint(setUp, body, check, *fs), 6);
  BillFile done(*fs, "B:KILL");
  // The header counts the set-up entry and the three from the body. An entry that check adds would
  // not show here, because saveEntry leaves the header alone.
  EXPECT_EQ(done.lastEntry(), 5);
}

TEST_F(BillFileTest, AFailedReopenAfterTheHeaderCarriesItsLocation) {
  test::FaultFileSystem faults(*fs);
  BillFile file(faults, "B:DROP");
  BillEntry entry = makeEntry("83-08-15", "ACME", 1, 1, 1);
  file.saveEntry(entry, std::nullopt);
  // The fault is set only after the file is open and holds an entry, so it strikes when
  // writeHeader closes the bill file and opens it again.
  faults.failOpen(".BIL", err::kDiskNotReady);
  try {
    file.writeHeader(321);
    ADD_FAILURE() << "the reopen did not fail";
  } catch (const Failure& failure) {
    EXPECT_EQ(failure.code(), err::kDiskNotReady);
    // The location passed to writeHeader travels in the failure, which lets a caller tell which
    // step the failed reopen belongs to.
    EXPECT_EQ(failure.location(), 321);
  }
  EXPECT_EQ(drives.read('B', "DROP.BIL").substr(0, 2), int16(2));  // written before the close
  try {
    // After the failed reopen the object has no open bill file, so further saves must fail instead
    // of seeming to succeed.
    file.saveEntry(entry, std::nullopt);
    ADD_FAILURE() << "saved into a closed bill file";
  } catch (const Failure& failure) {
    EXPECT_EQ(failure.code(), err::kBadFileNumber);
  }
}

TEST_F(BillFileTest, ANarrativeFileThatCannotBeOpenedLeavesNoNewBillFile) {
  test::FaultFileSystem faults(*fs);
  faults.failOpen(".DSC", err::kWriteProtect);
  drives.write('B', "OLD.BIL", "kept");
  // The two names differ in what was there before: NEW.BIL would exist only through this open and
  // must be gone again, while OLD.BIL held data and must keep it.
  for (const char* designation : {"B:NEW", "B:OLD"}) {
    try {
      BillFile file(faults, designation);
      ADD_FAILURE() << "opened " << designation;
    } catch (const Failure& failure) {
      EXPECT_EQ(failure.code(), err::kWriteProtect);
    }
  }
  EXPECT_FALSE(drives.exists('B', "NEW.BIL"));
  EXPECT_EQ(drives.read('B', "OLD.BIL"), "kept");
}

TEST_F(BillFileTest, HeaderWritesChangeOnlyTheirOwnBytes) {
  BillFile file(*fs, "B:KEEP");
  Record oddHeader(42);
  // Each byte gets its own value, 100 to 141, so a header write that touches more than the first
  // two bytes is noticed.
  for (int i = 0; i < 42; ++i) oddHeader.data()[i] = static_cast<std::uint8_t>(i + 100);
  BillEntry raw(oddHeader);
  file.writeEntry(1, raw);
  file.setLastEntry(6);
  file.setLastNarrative(4);
  std::string bil = drives.read('B', "KEEP.BIL");
  EXPECT_EQ(bil.substr(0, 2), int16(6));
  // The cast is needed because values from 128 up would compare as negative where char is signed.
  for (int i = 2; i < 42; ++i) EXPECT_EQ(static_cast<unsigned char>(bil[i]), i + 100);
  EXPECT_EQ(drives.read('B', "KEEP.DSC"), int16(4) + std::string(62, ' '));
}

TEST_F(BillFileTest, ErasingAndRestoringChangeOnlyTheEntryNumber) {
  BillFile file(*fs, "B:FIX");
  for (int i = 0; i < 2; ++i) {
    BillEntry entry = makeEntry("83-08-15", "ACME", 2.5, 7, 100);
    file.saveEntry(entry, std::nullopt);
  }
  std::string before = drives.read('B', "FIX.BIL");
  BillEntry entry = file.readEntry(3);
  entry.setNumber(-entry.number());
  file.writeEntry(3, entry);
  std::string erased = drives.read('B', "FIX.BIL");
  // Entry 3 begins at byte 84, behind two records of 42 bytes. Its number fills bytes 84 and 85,
  // so everything from 86 on must be unchanged.
  EXPECT_EQ(erased.substr(84, 2), int16(-3));
  EXPECT_EQ(erased.substr(86), before.substr(86));
  EXPECT_TRUE(file.readEntry(3).erased());
  // Negating a second time brings the original number back, and the whole file must then match the
  // copy taken before.
  entry.setNumber(-entry.number());
  file.writeEntry(3, entry);
  EXPECT_EQ(drives.read('B', "FIX.BIL"), before);
}

TEST_F(BillFileTest, RealsReadAndWrittenBackKeepAllTheirBits) {
  // Quantity and dollars with the low mantissa bits an IEEE double cannot hold.
  std::string record = entryBytes(2, "83-08-15", "ACME", bytes({7, 1, 2, 3, 4, 5, 0x20, 0x82}), 7,
                                  bytes({1, 0, 0, 0, 0, 0x50, 0x1A, 0x8B}), 0);
  drives.write('B', "BITS.BIL", std::string(42, '\0') + record);
  BillFile file(*fs, "B:BITS");
  // No setter is called between reading and writing, so the record must go back with its raw
  // bytes. Converting the reals to double and back would lose the lowest bits.
  file.writeEntry(2, file.readEntry(2));
  EXPECT_EQ(drives.read('B', "BITS.BIL").substr(42), record);
}

// With a zero exponent byte the value is zero whatever the other seven bytes hold.
TEST_F(BillFileTest, AQuantityOrDollarsWithAZeroExponentByteReadsAsZero) {
  const std::string zeroExponent = bytes({0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC, 0xDE, 0});
  std::string record = entryBytes(2, "83-08-15", "ACME", zeroExponent, 7, zeroExponent, 0);
  drives.write('B', "ZERO.BIL", std::string(42, '\0') + record);
  BillFile file(*fs, "B:ZERO");
  EXPECT_EQ(file.readEntry(2).quantity(), 0);
  EXPECT_EQ(file.readEntry(2).dollars(), 0);
}

TEST_F(BillFileTest, ExistsWhenRecordTwoHoldsACodeFrom1To65) {
  struct Case { int code; bool exists; };
  // The header names entry 2 in every case, so the code alone decides. The cases sit on both sides
  // of each limit: 0 and 1, 65 and 66.
  for (Case c : {Case{0, false}, Case{1, true}, Case{65, true}, Case{66, false}, Case{-1, false}}) {
    std::string record = entryBytes(2, "83-08-15", "ACME", kReal1, c.code, kReal1, 0);
    drives.write('B', "CODE.BIL", int16(2) + std::string(40, '\0') + record);
    BillFile file(*fs, "B:CODE");
    EXPECT_EQ(file.exists(), c.exists) << "code " << c.code;
  }
}

TEST_F(BillFileTest, OnlyFilesThatTheOpenCreatedAreRemoved) {
  {
    BillFile missing(*fs, "B:NONE");
    EXPECT_TRUE(missing.billCreatedByOpen());
    missing.closeAndRemoveCreated();
  }
  EXPECT_FALSE(drives.exists('B', "NONE.BIL"));
  EXPECT_FALSE(drives.exists('B', "NONE.DSC"));

  // Bytes but no entry in record 2: kept, and its missing narrative file is not left behind.
  drives.write('B', "DAMAGED.BIL", std::string(84, 'x'));
  {
    BillFile damaged(*fs, "B:DAMAGED");
    EXPECT_FALSE(damaged.exists());
    damaged.closeAndRemoveCreated();
  }
  EXPECT_EQ(drives.read('B', "DAMAGED.BIL"), std::string(84, 'x'));
  EXPECT_FALSE(drives.exists('B', "DAMAGED.DSC"));

  // A file that was created and then written is never removed.
  {
    BillFile written(*fs, "B:NEW");
    // A single header write is enough to make a file worth keeping, even with no entry in it.
    written.setLastEntry(1);
    written.setLastNarrative(1);
    written.closeAndRemoveCreated();
  }
  EXPECT_TRUE(drives.exists('B', "NEW.BIL"));
  EXPECT_TRUE(drives.exists('B', "NEW.DSC"));
}

TEST_F(BillFileTest, BlocksReadZeroBytesBeyondTheEnd) {
  BillFile file(*fs, "B:BLOCK");
  std::vector<std::uint8_t> two(84, 7);
  file.writeEntryBlock(2, two);
  EXPECT_EQ(drives.read('B', "BLOCK.BIL").size(), 3u * 42);
  // The buffer starts longer than needed and full of 9s, to show that the read cuts it to size and
  // leaves no old bytes behind.
  std::vector<std::uint8_t> read(1000, 9);
  // Records 3 to 5 are asked for but the file ends with record 3. Its 42 bytes of 7 come first,
  // and the other two records are filled with zeros.
  file.readEntryBlock(3, 3, read);
  ASSERT_EQ(read.size(), 3u * 42);
  EXPECT_EQ(read[0], 7);
  EXPECT_EQ(read[41], 7);
  EXPECT_EQ(read[42], 0);
  EXPECT_EQ(read.back(), 0);
}

TEST_F(BillFileTest, NamesThatAreNotPlainFileNamesAreRefused) {
  // The explicit length 5 keeps the zero byte inside the name. Without it the string would end as
  // B:A, a plain name that passes.
  const std::string designations[] = {"B:../X", "B:A/B", std::string("B:A\0B", 5), "B:A\\B"};
  for (const std::string& designation : designations) {
    try {
      BillFile file(*fs, designation);
      ADD_FAILURE() << "opened " << designation;
    } catch (const Failure& failure) {
      EXPECT_EQ(failure.code(), err::kBadFileName) << designation;
    }
  }
}

// The failure has the code for a drive that is not ready, so it can be told apart from a refused
// name.
TEST_F(BillFileTest, ADriveThatIsNotThereIsNotReady) {
  try {
    BillFile file(*fs, "K:JAN");
    ADD_FAILURE() << "opened a bill file on a missing drive";
  } catch (const Failure& failure) {
    EXPECT_EQ(failure.code(), err::kDiskNotReady);
  }
}

}  // namespace
}  // namespace zorp
