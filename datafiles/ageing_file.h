#pragma once
// The ageing file ".AGE": per client the money owed over the last four billing
// periods. Record 1 is the header (last record number, in-use count, current
// period slot, as number texts), record 2 the period ending dates (month, day,
// year per slot, as number texts), records 3 and up the balance records
// (start balance, total charges, total credits per slot, as 8-byte reals).
// Slot s uses fields s, s + 4 and s + 8 of the twelve 8-byte fields.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "frame/filesystem.h"
#include "frame/files.h"
#include "frame/print.h"

namespace zorp {

class NameFile;

constexpr int kAgeingRecordLength = 96;
constexpr int kSlots = 4;
constexpr int kFirstBalanceRecord = 3;
// Compaction is due when the last record number exceeds the in-use count by more.
constexpr long kCompactionGap = 100;

struct AgeingHeader {
  long lastRecord = 0;  // highest balance record number in use
  long inUse = 0;       // balance records of live names
  int slot = 1;         // current period slot, 1 to 4
};

// A slot's three figures; credits are negative.
struct SlotFigures {
  double start = 0;
  double charges = 0;
  double credits = 0;
  double totalDue() const { return start + charges + credits; }
};

// One client's balance record: the figures of slots 1 to 4 at index 0 to 3.
struct BalanceRecord {
  std::array<SlotFigures, kSlots> slots{};
  SlotFigures& slot(int s) { return slots[s - 1]; }
  const SlotFigures& slot(int s) const { return slots[s - 1]; }
};

// Puts `figures` into `slot` of `balance` and carries the balance forward:
// each slot after it up to and including `currentSlot` (4 is followed by 1)
// starts with the total due of the slot before it. Failure(9) for a slot
// outside 1 to 4.
void setSlotFigures(BalanceRecord& balance, int slot, int currentSlot, const SlotFigures& figures);

// A slot's period ending date as the numeric values of its fields; 0 = none yet.
struct PeriodDate {
  double month = 0;
  double day = 0;
  double year = 0;
};
using PeriodDates = std::array<PeriodDate, kSlots>;  // slots 1 to 4 at index 0 to 3

// One part of a period ending date as data entry and the address module show
// it: a value below 1 gives "00", 1 to 99 its digits, larger ones keep the
// sign column (" 100"). The value is rounded to a whole number first.
std::string datePartText(double value);
// Month, `separator`, day, `separator`, year, followed by one blank when that
// is 7 characters long or two when it is 6 ("12-31-86", "1-5-86  ").
std::string periodLabel(const PeriodDate& date, char separator = '-');

// The slot a header field value names: rounded, and outside 1 to 4 taken as 1.
int normalSlot(double value);
// The slots from newest to oldest seen from `current`: c, c - 1, c - 2, c - 3 cyclically.
std::array<int, kSlots> slotsNewestFirst(int current);

// The records of the file as the file module reads and writes them, for a
// rewrite of the whole file in memory (posting, a new period). Encoding keeps
// the bytes of every field whose value does not change.
AgeingHeader decodeAgeingHeader(const Record& record);
void encodeAgeingHeader(Record& record, const AgeingHeader& header);
PeriodDates decodePeriodDates(const Record& record);
void encodePeriodDate(Record& record, int slot, long month, long day, long year);
BalanceRecord decodeBalance(const Record& record);
void encodeBalance(Record& record, const BalanceRecord& balance);

class AgeingFile {
 public:
  // Opens drive:name.AGE as a random file (created empty when missing); with
  // OpenMode::kInput for reading only (Failure(53) when missing).
  AgeingFile(FileSystem& fs, const std::string& drive, const std::string& name,
             OpenMode mode = OpenMode::kRandom);

  const std::string& path() const { return path_; }
  // True when this open created the file or found it without bytes: only such
  // a file may be deleted for reading as not set up.
  bool createdByOpen() const { return file_->createdByOpen(); }
  void close() { file_->close(); }

  // The header as stored (slot rounded and taken into 1 to 4).
  AgeingHeader readHeader();
  // Writes the three header fields; the rest of record 1 keeps its bytes.
  void writeHeader(const AgeingHeader& header);
  // False for a new, empty or unreadable file (last record number below 3).
  static bool isSetUp(const AgeingHeader& header) { return header.lastRecord >= kFirstBalanceRecord; }
  static bool needsCompaction(const AgeingHeader& header) {
    return header.lastRecord - header.inUse > kCompactionGap;
  }

  PeriodDates readDates();
  // Stores a period ending date into record 2 for `slot`, as number texts.
  void writeDate(int slot, long month, long day, long year);

  // A balance record; one beyond the end of the file reads as all zeros.
  BalanceRecord readBalance(int recordNumber);
  // Every record of the file in one read, record r at [r - 1] (for a report
  // that reads balances in name order; beyond the end a record reads as zeros).
  std::vector<BalanceRecord> readBalances();
  void writeBalance(int recordNumber, const BalanceRecord& balance);
  // Writes one slot's figures and carries the balance forward: each slot after
  // `slot` up to and including `currentSlot` starts with the total due of the
  // slot before it. Returns the record as written. Failure(9) for a slot
  // outside 1 to 4 (a bill too old for the file has no slot to write).
  BalanceRecord writeSlot(int recordNumber, int slot, int currentSlot, const SlotFigures& figures);

  // A new balance record L + 1 (zeroed, and so is L + 2); the header gets L + 1
  // and in-use count + 1. Failure(6) when the number no longer fits a name record.
  int allocate();
  // Lowers the in-use count by one; the record itself stays. Like allocate, it
  // leaves the slot field as it stands.
  void release();
  // For a new name file: last record number 3, in-use count 1, slot unchanged.
  void resetForNewNameFile();

  // Sets up an empty file from the name file: records 1 to K + 1 zeroed, name
  // record r given ageing record r + 1, header K + 1, K - 1, slot 1 (at least
  // 3 and 1), with K the name file's last record number. Shows its progress.
  void housekeep(NameFile& names, ItemOutput& screen);

  // Rebuilds the file without dead records: the balance record of name record
  // r goes to record r + 1 of a new file NEWAGEXX.AGE on the data drive (header
  // K + 1, K - 1, the slot and the dates kept), and every name with a balance
  // record is given r + 1. The new ageing file and the renumbered name file
  // replace the old ones together (replaceAgeingAndNames), so after a failure
  // or a stop both files are old or both new. Both files are opened again. Shows " -" per name record; the notices around it are the caller's.
  void compact(NameFile& names, ItemOutput& screen);

 private:
  // Sets the last record number and in-use count; the slot field keeps its bytes.
  void writeCounts(long lastRecord, long inUse);
  void zeroRecord(int recordNumber);
  // Writes the compacted records into `fresh` for name records 2 to `last`.
  void buildCompacted(RandomFile& fresh, NameFile& names, int last, ItemOutput& screen);

  FileSystem& fs_;
  std::string drive_;
  std::string path_;
  std::unique_ptr<RandomFile> file_;
};

// A new balance record for the client of name record `nameRecord`: allocated
// as AgeingFile::allocate does, and its number stored as the name record's
// ageing record number. Returns the number.
int allocateBalanceRecord(AgeingFile& ageing, NameFile& names, int nameRecord);

}  // namespace zorp
