/*
 * Changes the ageing file by loading it whole into memory, altering balance records there and
 * replacing the file at the end, so a failure before that leaves the old one as it was. Posting
 * also reads the name records, whose ageing numbers link clients to balances, and replaces both
 * files as a pair when it has handed out new numbers.
 */
#include "datafiles/bill_posting.h"

#include "datafiles/ageing_and_names.h"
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
  for (const ClientPosting& client : clients) {
    // Name record 2 sits at index 0. A number below 2 wraps to a huge index, so at() throws for it
    // just as for one beyond the last name record.
    NameRecord& record = records.at(static_cast<std::size_t>(client.nameRecord - 2));
    bool fresh = record.ageingRecord < kFirstBalanceRecord;
    if (fresh) {
      // Record numbers must fit a signed 16-bit integer, so 32767 is the last one given out.
      if (highest >= 32767) throw Failure(err::kOverflow, 0, names.path());
      // The number is set through a reference into records, so a client listed twice is allocated
      // once, and the name file written below picks it up.
      record.ageingRecord = static_cast<int>(++highest);
      ++result.allocated;
    }
    BalanceRecord balance = fresh ? BalanceRecord{} : image.balance(record.ageingRecord);
    // The slot's start balance is kept; only charges and credits are replaced.
    SlotFigures figures = balance.slot(result.slot.slot);
    figures.charges = client.charges;
    figures.credits = client.credits;
    setSlotFigures(balance, result.slot.slot, result.slot.currentSlot, figures);
    image.setBalance(record.ageingRecord, balance);
    ++result.posted;
  }
  // With 120 as the old last record and two new clients, 121 and 122 were given out and 123 is
  // zeroed.
  if (result.allocated > 0) image.zero(static_cast<int>(highest) + 1);
  if (result.slot.firstPeriod) {
    DateNumbers ending = dateNumbers(endingDate);
    image.setDate(result.slot.slot, ending.month, ending.day, ending.year);
  }
  header.inUse += result.allocated;
  header.lastRecord = highest;
  image.setHeader(header);
  if (result.allocated == 0) {
    names.close();
    image.replace(fs, ageingPath(drive, name));
    return result;
  }
  // The new numbers and the header that counts them reach the disk together.
  const std::vector<std::uint8_t> numbered = namesWithAgeingRecords(
      names, names.header().lastRecord,
      [&](int r, int) { return records[static_cast<std::size_t>(r - 2)].ageingRecord; });
  const std::string namesPath = names.path();
  names.close();
  replaceAgeingAndNames(fs, ageingPath(drive, name), image.bytes(), namesPath, numbered);
  return result;
}

int startNewPeriod(FileSystem& fs, const std::string& drive, const std::string& name,
                   const DateNumbers& ending) {
  AgeingImage image = AgeingImage::read(fs, ageingPath(drive, name));
  AgeingHeader header = image.header();
  int old = header.slot;
  // With four slots, 2 gives 3 and 4 gives 1; the slot taken over loses its former figures.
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
