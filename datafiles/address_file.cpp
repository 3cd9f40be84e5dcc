/*
 * Keeps mailing addresses in fixed-length records behind a header that holds the last record
 * number and the count in use. add() compares the two to decide between reusing a free record and
 * appending, so whatever changes a record's use must also update the header. Records pass through
 * decode() and encode(), which move the five lines between strings and the raw bytes.
 */
#include "datafiles/address_file.h"

#include <algorithm>

#include "datafiles/name_file.h"
#include "frame/drive.h"
#include "frame/errors.h"
#include "frame/numbers.h"

namespace zorp {

int decimalFieldValue(const Record& raw, TextField field) {
  const std::string text = raw.get(field);
  double value = 0.0;
  try {
    value = textToNumber(text);
  } catch (const Failure& failure) {
    // A number too large for any real is beyond the limit as well.
    if (failure.code() != err::kOverflow) throw;
    const std::size_t first = text.find_first_not_of(' ');
    // The number is lost after an overflow, so the first character that is not a space gives the
    // sign and with it the limit. A text such as "40000" does not overflow and is cut to 32767 by
    // the clamp below.
    value = first != std::string::npos && text[first] == '-' ? -32768.0 : 32767.0;
  }
  return roundToInt(std::clamp(value, -32768.0, 32767.0));
}

AddressRecord AddressRecord::decode(const Record& raw) {
  AddressRecord record;
  for (int line = 0; line < kAddressLines; ++line) {
    record.lines[line] = raw.get(address_layout::kLine[line]);
  }
  return record;
}

void AddressRecord::encode(Record& raw) const {
  for (int line = 0; line < kAddressLines; ++line) {
    raw.set(address_layout::kLine[line], lines[line]);
  }
}

bool AddressRecord::isFree() const { return isDeletedKey(lines[0].substr(0, kKeyWidth)); }

AddressRecord AddressRecord::blank() {
  AddressRecord record;
  for (int line = 0; line < kAddressLines; ++line) {
    record.lines[line] = std::string(address_layout::kLine[line].width, ' ');
  }
  return record;
}

AddressFile::AddressFile(FileSystem& fs, const std::string& path)
    : file_(fs, path, kAddressRecordLength) {}

std::string AddressFile::pathFor(const std::string& drive, const std::string& name) {
  return dataPath(drive, name, ".ADD");
}

void AddressFile::create() {
  Record raw(kAddressRecordLength);
  raw.set(address_layout::kLastRecord, numberText(1L));
  raw.set(address_layout::kInUse, numberText(0L));
  for (TextField unused : address_layout::kUnused) raw.set(unused, numberText(0L));
  file_.write(1, raw);
}

AddressHeader AddressFile::readHeader() {
  Record raw = file_.read(1);
  return AddressHeader{decimalFieldValue(raw, address_layout::kLastRecord),
                       decimalFieldValue(raw, address_layout::kInUse)};
}

void AddressFile::writeHeader(const AddressHeader& header) {
  Record raw = file_.read(1);
  raw.set(address_layout::kLastRecord, numberText(static_cast<long>(header.lastRecord)));
  raw.set(address_layout::kInUse, numberText(static_cast<long>(header.inUse)));
  file_.write(1, raw);
}

bool AddressFile::reconcile(int nameLastRecord) {
  if (nameLastRecord <= readHeader().lastRecord) return false;
  // Counts records 2 up to the new last one as in use. For 9 that is 8, so add() sees no gap and
  // appends.
  writeHeader(AddressHeader{nameLastRecord, nameLastRecord - 1});
  return true;
}

// With last record 5 and 3 in use, 3 + 1 < 5 shows a gap among records 2 to 5 and the search runs.
// With 4 in use there is none, and the address goes to record 6.
int AddressFile::add(int nameLastRecord, const AddressRecord& address) {
  AddressHeader header = readHeader();
  int r = 0;
  if (nameLastRecord > header.lastRecord) {
    header = AddressHeader{nameLastRecord, nameLastRecord - 1};
  } else if (header.inUse + 1 < header.lastRecord) {
    r = firstFree(header.lastRecord);
  }
  // Also reached when the count promised a gap but the search found no free record.
  if (r == 0) r = ++header.lastRecord;
  header.inUse += 1;
  // The record before the header that counts it: a failure between the two
  // leaves the header as it was (the record written past the last one, where
  // the next new address goes, or over a free one), never a header counting a
  // record that was not written.
  write(r, address);
  writeHeader(header);
  return r;
}

int AddressFile::firstFree(int lastRecord) {
  for (int r = 2; r <= lastRecord; ++r) {
    if (read(r).isFree()) return r;
  }
  return 0;
}

void AddressFile::release(int r) {
  AddressRecord record = read(r);
  // Marked before the count is lowered, so a failure in between leaves the count too high rather
  // than promising a gap that is not there.
  record.lines[0] = std::string(kDeletedMark);
  write(r, record);
  AddressHeader header = readHeader();
  header.inUse -= 1;
  writeHeader(header);
}

AddressRecord AddressFile::read(int r) { return AddressRecord::decode(file_.read(r)); }

void AddressFile::write(int r, const AddressRecord& record) {
  Record raw = file_.read(r);
  record.encode(raw);
  file_.write(r, raw);
}

}  // namespace zorp
