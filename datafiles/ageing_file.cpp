#include "datafiles/ageing_file.h"

#include <algorithm>
#include <cmath>

#include "datafiles/ageing_and_names.h"
#include "datafiles/name_file.h"
#include "frame/drive.h"
#include "frame/errors.h"
#include "frame/numbers.h"
#include "frame/screens.h"

namespace zorp {
namespace {

constexpr int kFieldWidth = 8;
constexpr int kHeaderRecord = 1;
constexpr int kDatesRecord = 2;
constexpr long kLargestRecordNumber = 32767;  // what a name record's 2-byte field holds
constexpr double kLargestCount = 1e9;         // values beyond this are nonsense
// The new file of a compaction, on the data drive; it replaces the old file in one step.
constexpr const char* kNewFileName = "NEWAGEXX.AGE";

// Field f (1 to 12) as text and as an 8-byte real.
TextField textField(int f) { return TextField{(f - 1) * kFieldWidth, kFieldWidth}; }
Real8Field realField(int f) { return Real8Field{(f - 1) * kFieldWidth}; }

double numberIn(const Record& record, int f) { return textToNumber(record.get(textField(f))); }
void setNumber(Record& record, int f, long value) { record.set(textField(f), numberText(value)); }

// Stores an amount; a field that already holds the value keeps its bytes (all
// 56 bits of an amount read and written back unchanged).
void setAmount(Record& record, int f, double value) {
  if (record.get(realField(f)) != value) record.set(realField(f), value);
}

// A value as a whole number; what is not finite or far out of range reads as 0.
long wholeNumber(double value) {
  if (!std::isfinite(value) || std::fabs(value) > kLargestCount) return 0;
  return std::lround(value);
}

// A header count as a whole number; one far out of range is held at the largest
// count with its sign, so that a damaged last record number still reads as set
// up (and due for compaction) instead of as a file to be housekept.
long headerCount(double value) {
  if (std::isnan(value)) return 0;
  return std::lround(std::clamp(value, -kLargestCount, kLargestCount));
}

// The name file's last record number; more than the name file can hold is
// refused before anything is written (Failure 9, as loading the name index).
int namesLastRecord(NameFile& names) {
  int last = names.readHeader().lastRecord;
  if (last > kMaxNameLastRecord) throw Failure(err::kSubscript, 0, names.path());
  return last;
}

}  // namespace

std::string datePartText(double value) {
  long whole = wholeNumber(value);
  if (whole < 1) return "00";
  std::string text = numberText(whole);
  return whole <= 99 ? text.substr(1) : text;
}

std::string periodLabel(const PeriodDate& date, char separator) {
  std::string label = datePartText(date.month) + separator + datePartText(date.day) + separator +
                      datePartText(date.year);
  if (label.size() == 6 || label.size() == 7) label.resize(8, ' ');
  return label;
}

int normalSlot(double value) {
  long slot = wholeNumber(value);
  return slot >= 1 && slot <= kSlots ? static_cast<int>(slot) : 1;
}

std::array<int, kSlots> slotsNewestFirst(int current) {
  std::array<int, kSlots> order{};
  for (int j = 0; j < kSlots; ++j) order[j] = (current - 1 - j + kSlots) % kSlots + 1;
  return order;
}

void setSlotFigures(BalanceRecord& balance, int slot, int currentSlot, const SlotFigures& figures) {
  if (slot < 1 || slot > kSlots || currentSlot < 1 || currentSlot > kSlots) {
    throw Failure(err::kSubscript);
  }
  balance.slot(slot) = figures;
  for (int s = slot; s != currentSlot;) {
    int next = s % kSlots + 1;
    balance.slot(next).start = balance.slot(s).totalDue();
    s = next;
  }
}

AgeingFile::AgeingFile(FileSystem& fs, const std::string& drive, const std::string& name,
                       OpenMode mode)
    : fs_(fs),
      drive_(drive),
      path_(dataPath(drive, name, ".AGE")),
      file_(std::make_unique<RandomFile>(fs, path_, kAgeingRecordLength, mode)) {}

AgeingHeader decodeAgeingHeader(const Record& record) {
  return AgeingHeader{headerCount(numberIn(record, 1)), headerCount(numberIn(record, 2)),
                      normalSlot(numberIn(record, 3))};
}

void encodeAgeingHeader(Record& record, const AgeingHeader& header) {
  setNumber(record, 1, header.lastRecord);
  setNumber(record, 2, header.inUse);
  setNumber(record, 3, header.slot);
}

PeriodDates decodePeriodDates(const Record& record) {
  PeriodDates dates{};
  for (int s = 1; s <= kSlots; ++s) {
    dates[s - 1] = PeriodDate{numberIn(record, s), numberIn(record, s + kSlots),
                              numberIn(record, s + 2 * kSlots)};
  }
  return dates;
}

void encodePeriodDate(Record& record, int slot, long month, long day, long year) {
  setNumber(record, slot, month);
  setNumber(record, slot + kSlots, day);
  setNumber(record, slot + 2 * kSlots, year);
}

BalanceRecord decodeBalance(const Record& record) {
  BalanceRecord balance;
  for (int s = 1; s <= kSlots; ++s) {
    balance.slot(s) = SlotFigures{record.get(realField(s)), record.get(realField(s + kSlots)),
                                  record.get(realField(s + 2 * kSlots))};
  }
  return balance;
}

void encodeBalance(Record& record, const BalanceRecord& balance) {
  for (int s = 1; s <= kSlots; ++s) {
    setAmount(record, s, balance.slot(s).start);
    setAmount(record, s + kSlots, balance.slot(s).charges);
    setAmount(record, s + 2 * kSlots, balance.slot(s).credits);
  }
}

AgeingHeader AgeingFile::readHeader() { return decodeAgeingHeader(file_->read(kHeaderRecord)); }

void AgeingFile::writeHeader(const AgeingHeader& header) {
  Record record = file_->read(kHeaderRecord);
  encodeAgeingHeader(record, header);
  file_->write(kHeaderRecord, record);
}

PeriodDates AgeingFile::readDates() { return decodePeriodDates(file_->read(kDatesRecord)); }

void AgeingFile::writeDate(int slot, long month, long day, long year) {
  Record record = file_->read(kDatesRecord);
  encodePeriodDate(record, slot, month, day, year);
  file_->write(kDatesRecord, record);
}

BalanceRecord AgeingFile::readBalance(int recordNumber) {
  return decodeBalance(file_->read(recordNumber));
}

std::vector<BalanceRecord> AgeingFile::readBalances() {
  int count = file_->recordCount();
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(count) * kAgeingRecordLength);
  if (count > 0) file_->readRecords(1, count, bytes.data());
  std::vector<BalanceRecord> balances(static_cast<std::size_t>(count));
  Record record(kAgeingRecordLength);
  for (std::size_t r = 0; r < balances.size(); ++r) {
    std::copy_n(&bytes[r * kAgeingRecordLength], kAgeingRecordLength, record.data());
    balances[r] = decodeBalance(record);
  }
  return balances;
}

void AgeingFile::writeBalance(int recordNumber, const BalanceRecord& balance) {
  Record record = file_->read(recordNumber);
  encodeBalance(record, balance);
  file_->write(recordNumber, record);
}

BalanceRecord AgeingFile::writeSlot(int recordNumber, int slot, int currentSlot,
                                    const SlotFigures& figures) {
  if (slot < 1 || slot > kSlots || currentSlot < 1 || currentSlot > kSlots) {
    throw Failure(err::kSubscript, 0, path_);
  }
  BalanceRecord balance = readBalance(recordNumber);
  setSlotFigures(balance, slot, currentSlot, figures);
  writeBalance(recordNumber, balance);
  return balance;
}

void AgeingFile::zeroRecord(int recordNumber) {
  Record zeros(kAgeingRecordLength);
  file_->write(recordNumber, zeros);
}

void AgeingFile::writeCounts(long lastRecord, long inUse) {
  Record record = file_->read(kHeaderRecord);
  setNumber(record, 1, lastRecord);
  setNumber(record, 2, inUse);
  file_->write(kHeaderRecord, record);
}

int AgeingFile::allocate() {
  AgeingHeader header = readHeader();
  long number = header.lastRecord + 1;
  if (number > kLargestRecordNumber) throw Failure(err::kOverflow, 0, path_);
  writeCounts(number, header.inUse + 1);
  zeroRecord(static_cast<int>(number));
  zeroRecord(static_cast<int>(number + 1));
  return static_cast<int>(number);
}

int allocateBalanceRecord(AgeingFile& ageing, NameFile& names, int nameRecord) {
  int number = ageing.allocate();
  NameRecord name = names.read(nameRecord);
  name.ageingRecord = number;
  names.write(nameRecord, name);
  return number;
}

void AgeingFile::release() {
  AgeingHeader header = readHeader();
  writeCounts(header.lastRecord, header.inUse - 1);
}

void AgeingFile::resetForNewNameFile() { writeCounts(kFirstBalanceRecord, 1); }

void AgeingFile::housekeep(NameFile& names, ItemOutput& screen) {
  int last = namesLastRecord(names);
  screen.at15(kHousekeepingNotice);
  for (int r = kHeaderRecord; r <= last + 1; ++r) {
    zeroRecord(r);
    screen.print(" - ", Sep::kNone);
  }
  for (int r = 2; r <= last; ++r) {
    NameRecord name = names.read(r);
    name.ageingRecord = r + 1;
    names.write(r, name);
    screen.print(" - ", Sep::kNone);
  }
  screen.blank();
  if (last + 1 < kFirstBalanceRecord) {
    writeHeader(AgeingHeader{kFirstBalanceRecord, 1, 1});
  } else {
    writeHeader(AgeingHeader{last + 1, last - 1, 1});
  }
}

// The new file is built under NEWAGEXX.AGE, the name the operators know, and
// read back whole through its own handle; then the ageing file and the name
// file with its renumbered records are replaced jointly: both new files are
// written whole before either takes its old one's place, and the journal
// finishes the renames after a stop between them (at the next open of the
// practice), so the names never point into the wrong file.
void AgeingFile::compact(NameFile& names, ItemOutput& screen) {
  int last = namesLastRecord(names);
  const std::string staged = dataPath(drive_, kNewFileName, "");
  try {
    removeIfExists(fs_, staged);
    std::vector<std::uint8_t> compacted;
    int records = 0;
    {
      RandomFile fresh(fs_, staged, kAgeingRecordLength);
      buildCompacted(fresh, names, last, screen);
      fresh.sync();
      records = fresh.recordCount();
      compacted.resize(static_cast<std::size_t>(records) * kAgeingRecordLength);
      fresh.readRecords(1, records, compacted.data());
      fresh.close();
    }
    // Every name with a balance record (3 or more) points at record r + 1.
    std::vector<std::uint8_t> renumbered = namesWithAgeingRecords(
        names, last, [](int r, int old) { return old < kFirstBalanceRecord ? old : r + 1; });
    replaceAgeingAndNames(fs_, path_, compacted, names.path(), renumbered);
    fs_.remove(staged);
  } catch (...) {
    try {
      removeIfExists(fs_, staged);
    } catch (...) {
      // The failure being reported matters more than the leftover new file.
    }
    throw;
  }
  file_->reopen();
  names.file().reopen();
  names.readHeader();
}

void AgeingFile::buildCompacted(RandomFile& fresh, NameFile& names, int last,
                                ItemOutput& screen) {
  fresh.write(kHeaderRecord, file_->read(kHeaderRecord));
  fresh.write(kDatesRecord, file_->read(kDatesRecord));
  for (int r = 2; r <= last; ++r) {
    screen.print(" -", Sep::kNone);
    int old = names.read(r).ageingRecord;
    if (old >= kFirstBalanceRecord) fresh.write(r + 1, file_->read(old));
  }
  Record header = fresh.read(kHeaderRecord);
  setNumber(header, 1, last + 1);
  setNumber(header, 2, last - 1);
  fresh.write(kHeaderRecord, header);
}

}  // namespace zorp
