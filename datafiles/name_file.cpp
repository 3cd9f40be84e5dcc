/*
 * Converts name records and the header between their 57-byte form on disk and structs, and reads
 * and writes them by record number. Opening reads the header, and header_ then holds what was last
 * read or written. Changes to an existing header start by reading record 1 from disk again, so
 * that bytes not being changed survive. The bulk reads fetch records 2 and up in one call and
 * allow for a header that counts more records than the file holds.
 */
#include "datafiles/name_file.h"

#include <algorithm>
#include <cstring>

#include "frame/drive.h"
#include "frame/errors.h"
#include "frame/numbers.h"

namespace zorp {

namespace nl = name_layout;

std::string billingKey(std::string_view name) {
  std::string key(name.substr(0, kKeyWidth));
  key.resize(kKeyWidth, ' ');
  return key;
}

bool keyLess(std::string_view a, std::string_view b) {
  const std::size_t n = std::min(a.size(), b.size());
  // memcmp compares unsigned codes; it is skipped when n is 0 because an empty view may hold a
  // null pointer.
  const int order = n == 0 ? 0 : std::memcmp(a.data(), b.data(), n);
  // When the shared part is equal the shorter key sorts first, so "AB" comes before "ABC".
  return order < 0 || (order == 0 && a.size() < b.size());
}

bool isDeletedKey(std::string_view key) { return key.substr(0, kKeyWidth) == kDeletedMark; }

NameRecord NameRecord::decode(const Record& raw) {
  NameRecord record;
  record.billingName = raw.get(nl::kBillingName);
  record.addressRecord = raw.get(nl::kAddressRecord);
  for (int slot = 0; slot < kSummarySlots; ++slot) {
    record.summaryRecords[slot] = raw.get(nl::kSummaryRecord[slot]);
  }
  record.reLine = raw.get(nl::kReLine);
  record.ageingRecord = raw.get(nl::kAgeingRecord);
  record.rateVersion = static_cast<char>(raw.data()[nl::kRateVersion.offset]);
  return record;
}

void NameRecord::encode(Record& raw) const {
  raw.set(nl::kBillingName, billingName);
  raw.set(nl::kAddressRecord, addressRecord);
  for (int slot = 0; slot < kSummarySlots; ++slot) {
    raw.set(nl::kSummaryRecord[slot], summaryRecords[slot]);
  }
  raw.set(nl::kReLine, reLine);
  raw.set(nl::kAgeingRecord, ageingRecord);
  raw.data()[nl::kRateVersion.offset] = static_cast<std::uint8_t>(rateVersion);
}

NameFile::NameFile(FileSystem& fs, const std::string& path)
    : file_(fs, path, kNameRecordLength) {
  readHeader();
}

NameFile::NameFile(FileSystem& fs, const std::string& path, OpenMode mode)
    : file_(fs, path, kNameRecordLength, mode) {
  readHeader();
}

std::string NameFile::pathFor(const std::string& drive, const std::string& name) {
  return dataPath(drive, name, ".KEY");
}

void NameFile::create() {
  Record raw(kNameRecordLength);
  raw.set(nl::kNamesInUse, "1");
  raw.set(nl::kLastRecord, 1);
  raw.set(nl::kOrderFlag, "S");
  raw.setBytes(nl::kReLine.offset, std::string(1, '\0') + std::string(31, ' '));
  file_.write(1, raw);
  readHeader();
}

const NameHeader& NameFile::readHeader() {
  const Record raw = file_.read(1);
  header_.namesInUse = decimalFieldValue(raw, nl::kNamesInUse);
  header_.lastRecord = raw.get(nl::kLastRecord);
  header_.orderFlag = static_cast<char>(raw.data()[nl::kOrderFlag.offset]);
  header_.okMark = raw.get(nl::kOkMark) == "OK";
  return header_;
}

void NameFile::writeHeader(const NameHeader& header) {
  Record raw = file_.read(1);
  raw.set(nl::kNamesInUse, numberText(static_cast<long>(header.namesInUse)));
  raw.set(nl::kLastRecord, header.lastRecord);
  raw.set(nl::kOrderFlag, std::string(1, header.orderFlag));
  // With okMark false, only a field holding "OK" is blanked; any other bytes there stay as they
  // were.
  if (header.okMark) {
    raw.set(nl::kOkMark, "OK");
  } else if (raw.get(nl::kOkMark) == "OK") {
    raw.set(nl::kOkMark, "  ");
  }
  file_.write(1, raw);
  // Reached only once the write has returned, so a write that throws leaves header_ as it was.
  header_ = header;
}

void NameFile::setOrderFlag(char flag) {
  NameHeader header = readHeader();
  header.orderFlag = flag;
  writeHeader(header);
}

void NameFile::clearOkMark() {
  Record raw = file_.read(1);
  raw.set(nl::kOkMark, "  ");
  file_.write(1, raw);
  header_.okMark = false;
}

NameRecord NameFile::read(int r) { return NameRecord::decode(file_.read(r)); }

void NameFile::write(int r, const NameRecord& record) {
  // No read is needed first, because the fields encode sets span all 57 bytes: 12 + 2 + 4 x 2 + 32
  // + 2 + 1.
  Record raw(kNameRecordLength);
  record.encode(raw);
  file_.write(r, raw);
}

Record NameFile::readRaw(int r) { return file_.read(r); }

NameRecords NameFile::readAll() {
  const NameHeader& header = readHeader();
  // A last record of 501 passes, being 500 names and the header; the test comes before the buffer
  // is sized from that number.
  if (header.lastRecord > kMaxNameLastRecord) {
    throw Failure(err::kSubscript, 0, "more than 500 name records");
  }
  const int count = std::max(header.nameRecords(), 0);
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(count) * kNameRecordLength);
  if (count > 0) file_.readRecords(2, count, bytes.data());
  // recordCount includes the header: with a last record of 10 in a file of 8, count is 9 and
  // inFile 7, so records 9 and 10 are held as zero bytes.
  const int inFile = std::clamp(file_.recordCount() - 1, 0, count);
  return NameRecords(header, std::move(bytes), inFile);
}

std::vector<NameRecord> NameFile::readRecordsInFile() {
  // Uses the header last read or written, not a fresh one. The smaller number wins: a last record
  // of 10 in a file of 8 gives 7 names, records 2 to 8.
  const int count = std::min(header().lastRecord, file_.recordCount()) - 1;
  if (count < 1) return {};
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(count) * kNameRecordLength);
  file_.readRecords(2, count, bytes.data());
  std::vector<NameRecord> records;
  records.reserve(static_cast<std::size_t>(count));
  Record raw(kNameRecordLength);
  for (std::size_t i = 0; i < static_cast<std::size_t>(count); ++i) {
    std::copy_n(&bytes[i * kNameRecordLength], kNameRecordLength, raw.data());
    records.push_back(NameRecord::decode(raw));
  }
  return records;
}

const std::uint8_t* NameRecords::raw(int r) const {
  if (r < 2 || r > count() + 1) throw Failure(err::kBadRecordNumber, 0, "name record");
  // Record 2 is at the start of the buffer, so record 5 begins at byte 171.
  return bytes_.data() + static_cast<std::size_t>(r - 2) * kNameRecordLength;
}

std::string NameRecords::billingName(int r) const {
  const std::uint8_t* record = raw(r) + nl::kBillingName.offset;
  // The length is given, so zero bytes in the name do not end it early.
  return std::string(reinterpret_cast<const char*>(record), kKeyWidth);
}

void clearNameFileOkMark(FileSystem& fs, const std::string& path) {
  if (!fs.exists(path)) return;
  NameFile names(fs, path);
  names.clearOkMark();
}

}  // namespace zorp
