#include "datafiles/bill_posting.h"

#include <algorithm>

#include "datafiles/ageing_image.h"
#include "datafiles/name_file.h"
#include "frame/drive.h"
#include "frame/errors.h"
#include "frame/files.h"
#include "frame/numbers.h"

namespace zorp {
namespace {

std::string ageingPath(const std::string& drive, const std::string& name) {
  return dataPath(drive, name, ".AGE");
}

// Name records 2 to the last record number, at [r - 2].
std::vector<NameRecord> readNameRecords(NameFile& names) {
  std::vector<NameRecord> records;
  for (int r = 2; r <= names.header().lastRecord; ++r) records.push_back(names.read(r));
  return records;
}

// The name file with new ageing record numbers, written whole.
void rewriteAgeingNumbers(FileSystem& fs, NameFile& names, const std::vector<NameRecord>& records) {
  int count = names.file().recordCount();
  std::vector<Record> raws;
  for (int r = 1; r <= count; ++r) raws.push_back(names.readRaw(r));
  for (std::size_t i = 0; i < records.size() && i + 1 < raws.size(); ++i) {
    NameRecord changed = NameRecord::decode(raws[i + 1]);
    changed.ageingRecord = records[i].ageingRecord;
    changed.encode(raws[i + 1]);
  }
  std::string path = names.path();
  names.close();
  rewriteRandomFile(fs, path, kNameRecordLength, [&](RandomFile& file) {
    for (int r = 1; r <= count; ++r) file.write(r, raws[static_cast<std::size_t>(r - 1)]);
  });
}

}  // namespace

PostingResult postBill(FileSystem& fs, const std::string& drive, const std::string& name,
                       std::string_view endingDate, const std::vector<ClientPosting>& clients) {
  AgeingImage image = AgeingImage::read(fs, ageingPath(drive, name));
  AgeingHeader header = image.header();
  PostingResult result;
  result.slot = billSlot(image.dates(), header.slot, endingDate);
  if (result.slot.tooOld() || result.slot.later) return result;

  NameFile names(fs, NameFile::pathFor(drive, name));
  std::vector<NameRecord> records = readNameRecords(names);
  long highest = header.lastRecord;
  long uncounted = 0;
  for (const NameRecord& record : records) {
    if (record.isDeleted() || record.ageingRecord <= header.lastRecord) continue;
    highest = std::max<long>(highest, record.ageingRecord);
    ++uncounted;
  }
  for (const ClientPosting& client : clients) {
    NameRecord& record = records.at(static_cast<std::size_t>(client.nameRecord - 2));
    bool fresh = record.ageingRecord < kFirstBalanceRecord || record.ageingRecord > header.lastRecord;
    if (record.ageingRecord < kFirstBalanceRecord) {
      if (highest >= 32767) throw Failure(err::kOverflow, 0, names.path());
      record.ageingRecord = static_cast<int>(++highest);
      ++result.allocated;
    }
    BalanceRecord balance = fresh ? BalanceRecord{} : image.balance(record.ageingRecord);
    SlotFigures figures = balance.slot(result.slot.slot);
    figures.charges = client.charges;
    figures.credits = client.credits;
    setSlotFigures(balance, result.slot.slot, result.slot.currentSlot, figures);
    image.setBalance(record.ageingRecord, balance);
    ++result.posted;
  }
  if (highest > header.lastRecord) image.zero(static_cast<int>(highest) + 1);
  if (result.slot.firstPeriod) {
    DateNumbers ending = dateNumbers(endingDate);
    image.setDate(result.slot.slot, ending.month, ending.day, ending.year);
  }
  header.inUse += result.allocated + uncounted;
  header.lastRecord = highest;
  image.setHeader(header);
  if (result.allocated > 0) rewriteAgeingNumbers(fs, names, records);
  names.close();
  image.replace(fs, ageingPath(drive, name));
  return result;
}

int startNewPeriod(FileSystem& fs, const std::string& drive, const std::string& name,
                   const DateNumbers& ending) {
  AgeingImage image = AgeingImage::read(fs, ageingPath(drive, name));
  AgeingHeader header = image.header();
  int old = header.slot;
  int next = old % kSlots + 1;
  for (long r = kFirstBalanceRecord; r <= header.lastRecord; ++r) {
    BalanceRecord balance = image.balance(static_cast<int>(r));
    balance.slot(next) = SlotFigures{roundTo(balance.slot(old).totalDue(), 2), 0, 0};
    image.setBalance(static_cast<int>(r), balance);
  }
  image.setDate(next, ending.month, ending.day, ending.year);
  header.slot = next;
  image.setHeader(header);
  image.replace(fs, ageingPath(drive, name));
  return next;
}

}  // namespace zorp
