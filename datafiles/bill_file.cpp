/*
 * Keeps one bill's entries and narrative lines in two random-access files joined by record
 * numbers. Opening reads both headers into counters in memory; saves take their record numbers
 * from these and move them on. The narrative header follows each appended line, but the bill
 * header waits for an explicit header write, so entries behind it may have to be counted in again.
 * Flags note which files this open created, and writes clear them, so cleanup deletes only new
 * files that were not written.
 */
#include "datafiles/bill_file.h"

#include <algorithm>

#include "frame/errors.h"
#include "frame/numbers.h"

namespace zorp {

namespace {
// The two bytes 26 and 32 of an end marker's narrative reference (8218).
constexpr int kEndMarkerReference = 26 + 32 * 256;
}  // namespace

BillEntry::BillEntry() : record_(bill::kRecordLength) {}

BillEntry::BillEntry(Record record) : record_(std::move(record)) {}

bool BillEntry::hasCode() const {
  int c = code();
  return c >= bill::kLowestCode && c <= bill::kHighestCode;
}

// The copy keeps the saved entry's date, quantity and dollars bytes. Code 0 makes hasCode false,
// so a bill whose record 2 is the marker counts as not existing.
BillEntry endMarkerAfter(const BillEntry& saved) {
  BillEntry marker(saved.record());
  marker.setNumber(bill::kEndMarkerNumber);
  marker.setName(bill::kEndMarkerName);
  marker.setCode(0);
  marker.setNarrative(kEndMarkerReference);
  return marker;
}

std::string billPath(const std::string& designation) { return designation + bill::kBillSuffix; }

std::string narrativePath(const std::string& designation) {
  return designation + bill::kNarrativeSuffix;
}

BillFile::BillFile(FileSystem& fs, const std::string& designation, OpenMode mode)
    : fs_(fs),
      designation_(designation),
      bills_(std::in_place, fs, billPath(designation), bill::kRecordLength, mode) {
  // Must be set before the narratives are opened: a failure there uses the flag to decide whether
  // to remove the bill file.
  billCreated_ = bills_->createdByOpen();
  openNarratives(mode);
  narrativesCreated_ = narratives_ && narratives_->createdByOpen();
  countFromHeaders();
}

// A narrative file that cannot be opened leaves no bill file behind that this open created.
void BillFile::openNarratives(OpenMode mode) {
  try {
    narratives_.emplace(fs_, narrativePath(designation_), narrative::kRecordLength, mode);
  } catch (const Failure& failure) {
    // narratives_ stays empty: lastNarrative and narrativeRecordCount then report 0, while reading
    // or writing a narrative record throws.
    if (mode == OpenMode::kInput && failure.code() == err::kFileNotFound) return;
    bills_->close();
    try {
      if (billCreated_) removeIfExists(fs_, billPath(designation_));
    } catch (const Failure&) {
      // The failure of the open is the one to report.
    }
    throw;
  }
}

void BillFile::countFromHeaders() {
  // A header of 0 would give record 1, the header itself, so the next entry is at least 2; a
  // header of 57 gives 58.
  nextEntry_ = std::max(lastEntry() + 1, bill::kFirstEntry);
  nextNarrative_ = std::max(lastNarrative() + 1, bill::kFirstEntry);
}

RandomFile& BillFile::narratives() {
  if (!narratives_) throw Failure(err::kBadFileNumber, 0, narrativePath(designation_));
  return *narratives_;
}

RandomFile& BillFile::bills() {
  if (!bills_ || !bills_->isOpen()) throw Failure(err::kBadFileNumber, 0, billPath(designation_));
  return *bills_;
}

bool BillFile::exists() { return readEntry(bill::kFirstEntry).hasCode(); }

int BillFile::lastEntry() { return bills().read(1).get(bill::kEntryNumber); }

bool BillFile::holdsNarratives() {
  return narrativeRecordCount() >= bill::kFirstEntry;
}

int BillFile::lastNarrative() {
  return narratives_ ? narratives_->read(1).get(narrative::kLastRecord) : 0;
}

BillEntry BillFile::readEntry(int n) { return BillEntry(bills().read(n)); }

void BillFile::writeEntry(int n, const BillEntry& entry) {
  // Cleared before the write, so that a write failing part way still keeps closeAndRemoveCreated
  // from deleting the file.
  billCreated_ = false;
  bills().write(n, entry.record());
}

std::string BillFile::readNarrative(int k) { return narratives().read(k).get(narrative::kText); }

// Narrative records are built in place (blank-padded text, or the header's
// number and blanks): no record buffer per save.
void BillFile::writeNarrative(int k, std::string_view text) {
  std::uint8_t line[narrative::kRecordLength];
  std::size_t n = std::min(text.size(), sizeof line);
  std::copy_n(text.data(), n, line);
  std::fill(line + n, line + sizeof line, std::uint8_t{' '});
  narrativesCreated_ = false;
  narratives().writeRecords(k, 1, line);
}

int BillFile::appendNarrative(std::string_view text) {
  int k = nextNarrative_;
  writeNarrative(k, text);
  // Text first, header second: if the text fails, the header still names the earlier record. The
  // counter moves only after both succeed, so a retry uses k again.
  setLastNarrative(k);
  nextNarrative_ = k + 1;
  return k;
}

// Moves only the counters in memory; the bill header is not written here. With the header at 10,
// entries in 11 and 12 and the marker in 13, it returns 2 and the next entry becomes 13, where a
// save overwrites the marker.
int BillFile::recoverEntries() {
  int found = 0;
  int records = recordCount();
  for (int n = nextEntry_; n <= records; ++n) {
    BillEntry entry = readEntry(n);
    if (entry.number() == bill::kEndMarkerNumber || !entry.hasCode()) break;
    if (entry.number() != n && entry.number() != -n) break;
    // A reference can be negative, so its size is compared: -7 moves the next narrative record to
    // 8 if it was 7 or lower.
    int reference = entry.narrative() < 0 ? -entry.narrative() : entry.narrative();
    if (reference >= nextNarrative_) nextNarrative_ = reference + 1;
    nextEntry_ = n + 1;
    ++found;
  }
  return found;
}

// The entry record and the end marker behind it are neighbours: one write
// puts both in the file, in the order they lie on the disk.
int BillFile::saveEntry(BillEntry& entry, std::optional<std::string_view> narrativeText) {
  int n = nextEntry_;
  entry.setNumber(n);
  // The narrative goes first, so the entry is not written before the line it points at; 0 stands
  // for no narrative.
  entry.setNarrative(narrativeText ? appendNarrative(*narrativeText) : 0);
  std::uint8_t pair[2 * bill::kRecordLength];
  std::copy_n(entry.record().data(), bill::kRecordLength, pair);
  BillEntry marker = endMarkerAfter(entry);
  std::copy_n(marker.record().data(), bill::kRecordLength, pair + bill::kRecordLength);
  billCreated_ = false;
  bills().writeRecords(n, 2, pair);
  nextEntry_ = n + 1;
  return n;
}

void BillFile::writeHeader(int reopenLocation) {
  setLastEntry(nextEntry_ - 1);
  narratives().sync();
  bills().sync();
  bills_->close();
  bills_.reset();
  // If the reopen throws, bills_ stays empty and later calls through bills() fail with
  // kBadFileNumber.
  at(reopenLocation, [&] { bills_.emplace(fs_, billPath(designation_), bill::kRecordLength); });
}

void BillFile::setLastEntry(int last) {
  Record header = bills().read(1);
  header.set(bill::kEntryNumber, last);
  billCreated_ = false;
  bills().write(1, header);
}

void BillFile::setLastNarrative(int last) {
  std::uint8_t header[narrative::kRecordLength];
  std::fill(header, header + sizeof header, std::uint8_t{' '});
  encodeInt16(last, header + narrative::kLastRecord.offset);
  narrativesCreated_ = false;
  narratives().writeRecords(1, 1, header);
}

void BillFile::readEntryBlock(int first, int count, std::vector<std::uint8_t>& bytes) {
  bytes.resize(static_cast<std::size_t>(std::max(count, 0)) * bill::kRecordLength);
  if (count > 0) bills().readRecords(first, count, bytes.data());
}

void BillFile::readNarrativeBlock(int first, int count, std::vector<std::uint8_t>& bytes) {
  bytes.resize(static_cast<std::size_t>(std::max(count, 0)) * narrative::kRecordLength);
  if (count > 0) narratives().readRecords(first, count, bytes.data());
}

void BillFile::writeEntryBlock(int first, const std::vector<std::uint8_t>& bytes) {
  // Whole records only: 100 bytes give 2 records of 42, and the last 16 bytes are not written.
  int count = static_cast<int>(bytes.size() / bill::kRecordLength);
  if (count == 0) return;
  billCreated_ = false;
  bills().writeRecords(first, count, bytes.data());
}

void BillFile::writeNarrativeBlock(int first, const std::vector<std::uint8_t>& bytes) {
  int count = static_cast<int>(bytes.size() / narrative::kRecordLength);
  if (count == 0) return;
  narrativesCreated_ = false;
  narratives().writeRecords(first, count, bytes.data());
}

void BillFile::close() {
  if (bills_) bills_->close();
  if (narratives_) narratives_->close();
}

void BillFile::closeAndRemoveCreated() {
  // Closed before removal, as some systems refuse to delete an open file.
  close();
  if (billCreated_) removeIfExists(fs_, billPath(designation_));
  if (narrativesCreated_) removeIfExists(fs_, narrativePath(designation_));
}

}  // namespace zorp
