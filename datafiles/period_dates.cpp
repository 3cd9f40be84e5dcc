#include "datafiles/period_dates.h"

#include <algorithm>
#include <limits>

#include "frame/errors.h"
#include "frame/files.h"
#include "frame/numbers.h"

namespace zorp {

namespace {

// The count of record 1; one too large for any real is as far beyond the file as can be.
double storedCount(RandomFile& file) {
  try {
    return textToNumber(file.read(1).get(period::kLastRecord));
  } catch (const Failure& failure) {
    if (failure.code() != err::kOverflow) throw;
    return std::numeric_limits<double>::max();
  }
}

// The last record used; a file that is missing or reads below 2 holds 2 (its
// first dates go to record 3). A count beyond the file's records is cut to them.
int lastDateRecord(RandomFile& file) {
  double value = storedCount(file);
  double records = std::max(file.recordCount(), period::kFirstDates);
  return static_cast<int>(std::clamp(value, double(period::kFirstDates), records));
}

std::string padded(const std::string& designation) {
  Record record(period::kRecordLength);
  record.set(period::kDesignation, designation);
  return record.get(period::kDesignation);
}

// The record of `designation`: its own first; with `prefixToo` else the first
// whose leading characters equal it. 0 when none.
int findRecord(RandomFile& file, const std::string& designation, bool prefixToo) {
  int last = lastDateRecord(file);
  int prefixMatch = 0;
  for (int r = period::kFirstDates; r <= last; ++r) {
    std::string held = file.read(r).get(period::kDesignation);
    if (held == padded(designation)) return r;
    if (prefixToo && prefixMatch == 0 && held.compare(0, designation.size(), designation) == 0)
      prefixMatch = r;
  }
  return prefixMatch;
}

void writeDates(RandomFile& file, int r, const std::string& designation, const BillPeriodDates& dates) {
  Record record = file.read(r);
  record.set(period::kDesignation, designation);
  record.set(period::kStart, dates.start);
  record.set(period::kEnd, dates.end);
  file.write(r, record);
}

// The new record is written before record 1 counts it.
void appendRecord(RandomFile& file, const std::string& designation, const BillPeriodDates& dates) {
  int r = lastDateRecord(file) + 1;
  writeDates(file, r, designation, dates);
  Record header = file.read(1);
  header.set(period::kLastRecord, numberText(long(r)));
  file.write(1, header);
}

std::string trimRight(std::string text) {
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

}  // namespace

std::string periodDatePath(const std::string& dataDrive) {
  return dataDrive + ":" + period::kFileName;
}

std::optional<BillPeriodDates> findPeriodDates(FileSystem& fs, const std::string& dataDrive,
                                           const std::string& designation) {
  if (designation.empty() || !fs.exists(periodDatePath(dataDrive))) return std::nullopt;
  RandomFile file(fs, periodDatePath(dataDrive), period::kRecordLength);
  int r = findRecord(file, designation, true);
  if (r == 0) return std::nullopt;
  Record record = file.read(r);
  return BillPeriodDates{trimRight(record.get(period::kStart)), trimRight(record.get(period::kEnd))};
}

void storePeriodDates(FileSystem& fs, const std::string& dataDrive, const std::string& designation,
                      const BillPeriodDates& dates) {
  RandomFile file(fs, periodDatePath(dataDrive), period::kRecordLength);
  int r = findRecord(file, designation, false);
  if (r != 0) {
    writeDates(file, r, designation, dates);
  } else {
    appendRecord(file, designation, dates);
  }
}

void appendPeriodDates(FileSystem& fs, const std::string& dataDrive,
                       const std::string& designation, const BillPeriodDates& dates) {
  RandomFile file(fs, periodDatePath(dataDrive), period::kRecordLength);
  appendRecord(file, designation, dates);
}

}  // namespace zorp
