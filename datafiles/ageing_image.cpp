/*
 * Holds the ageing records as a vector of raw records, decoded and encoded on each access by the
 * functions that AgeingFile uses. Getters go through record(), which leaves the vector as it is,
 * and setters through grownTo(), which extends it when needed. Changes stay in memory until
 * replace() writes them, or until a caller takes bytes() and writes them itself.
 */
#include "datafiles/ageing_image.h"

#include <algorithm>

#include "frame/errors.h"
#include "frame/files.h"

namespace zorp {
namespace {
constexpr int kHeaderRecord = 1;
constexpr int kDatesRecord = 2;
}  // namespace

AgeingImage AgeingImage::read(FileSystem& fs, const std::string& path) {
  // Tested before the open, because opening a missing random file would create it empty.
  if (!fs.exists(path)) throw Failure(err::kFileNotFound, 0, path);
  RandomFile file(fs, path, kAgeingRecordLength);
  int count = file.recordCount();
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(count) * kAgeingRecordLength);
  if (count > 0) file.readRecords(1, count, bytes.data());
  file.close();
  AgeingImage image;
  image.records_.assign(static_cast<std::size_t>(count), Record(kAgeingRecordLength));
  for (std::size_t r = 0; r < image.records_.size(); ++r) {
    std::copy_n(&bytes[r * kAgeingRecordLength], kAgeingRecordLength, image.records_[r].data());
  }
  return image;
}

Record AgeingImage::record(int r) const {
  if (r >= 1 && r <= recordCount()) return records_[static_cast<std::size_t>(r - 1)];
  return Record(kAgeingRecordLength);
}

// Records skipped over are added as zeros: with 4 records, grownTo(7) appends 5, 6 and 7. The
// reference points into the vector, so a later call that grows it can invalidate it; the setters
// here use it at once.
Record& AgeingImage::grownTo(int r) {
  if (r < 1) throw Failure(err::kBadRecordNumber);
  if (r > recordCount()) records_.resize(static_cast<std::size_t>(r), Record(kAgeingRecordLength));
  return records_[static_cast<std::size_t>(r - 1)];
}

AgeingHeader AgeingImage::header() const { return decodeAgeingHeader(record(kHeaderRecord)); }

void AgeingImage::setHeader(const AgeingHeader& header) {
  encodeAgeingHeader(grownTo(kHeaderRecord), header);
}

PeriodDates AgeingImage::dates() const { return decodePeriodDates(record(kDatesRecord)); }

void AgeingImage::setDate(int slot, long month, long day, long year) {
  encodePeriodDate(grownTo(kDatesRecord), slot, month, day, year);
}

BalanceRecord AgeingImage::balance(int r) const { return decodeBalance(record(r)); }

void AgeingImage::setBalance(int r, const BalanceRecord& balance) {
  encodeBalance(grownTo(r), balance);
}

void AgeingImage::zero(int r) { grownTo(r).clear(); }

std::vector<std::uint8_t> AgeingImage::bytes() const {
  std::vector<std::uint8_t> bytes;
  bytes.reserve(records_.size() * kAgeingRecordLength);
  for (const Record& r : records_) bytes.insert(bytes.end(), r.data(), r.data() + r.length());
  return bytes;
}

void AgeingImage::replace(FileSystem& fs, const std::string& path) const {
  const std::vector<std::uint8_t> bytes = this->bytes();
  rewriteRandomFile(fs, path, kAgeingRecordLength, [&](RandomFile& file) {
    // An image without records writes nothing, which leaves the new file empty.
    if (!records_.empty()) file.writeRecords(1, recordCount(), bytes.data());
  });
}

}  // namespace zorp
