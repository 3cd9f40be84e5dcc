#include "datafiles/bill_append.h"

#include <algorithm>
#include <cstring>

#include "frame/numbers.h"

namespace zorp {

namespace {

constexpr std::size_t kEntryBytes = bill::kRecordLength;
constexpr std::size_t kLineBytes = narrative::kRecordLength;

// The old file's entries: records 2 up to its header, never beyond its end.
int oldEntryCount(BillFile& old) {
  int last = std::min(old.lastEntry(), old.recordCount());
  return std::max(last - 1, 0);
}

}  // namespace

void BillAppender::append(BillFile& target, MergeCounters& counters, BillFile& old,
                          const Progress& progress, const std::function<void()>& beforeHeaders) {
  readOld(old);
  newEntries_.resize(oldEntries_.size());  // one new entry for each old one
  newNarratives_.clear();
  MergeCounters next = counters;
  for (std::size_t i = 0; i < oldEntries_.size() / kEntryBytes; ++i) copyEntry(i, next, progress);
  writeRecords(target, counters);
  if (beforeHeaders) beforeHeaders();
  writeHeaders(target, next);
  counters = next;
}

void BillAppender::readOld(BillFile& old) {
  old.readEntryBlock(bill::kFirstEntry, oldEntryCount(old), oldEntries_);
  old.readNarrativeBlock(1, old.narrativeRecordCount(), oldNarratives_);
}

// The new record is copied from the old one and its number and narrative
// reference are stored in place; renumbering the entry that progress saw and
// copying it whole would read back bytes just stored, which stalls.
void BillAppender::copyEntry(std::size_t i, MergeCounters& next, const Progress& progress) {
  const std::uint8_t* oldRecord = &oldEntries_[i * kEntryBytes];
  std::uint8_t* newRecord = &newEntries_[i * kEntryBytes];
  std::memcpy(entry_.record().data(), oldRecord, kEntryBytes);
  int reference = entry_.narrative();
  bool withNarrative = reference >= bill::kFirstEntry;
  if (withNarrative) {
    copyNarrative(reference);
    ++next.lastNarrative;
  }
  progress(entry_);
  ++next.lastEntry;
  std::memcpy(newRecord, oldRecord, kEntryBytes);
  encodeInt16(entry_.erased() ? -next.nextEntry : next.nextEntry,
              newRecord + bill::kEntryNumber.offset);
  ++next.nextEntry;
  encodeInt16(withNarrative ? next.lastNarrative : 0, newRecord + bill::kNarrative.offset);
}

// All 64 bytes of old narrative record `reference`; one beyond the file reads as zero bytes.
void BillAppender::copyNarrative(int reference) {
  std::size_t at = std::size_t(reference - 1) * kLineBytes;
  if (at + kLineBytes > oldNarratives_.size()) {
    newNarratives_.insert(newNarratives_.end(), kLineBytes, 0);
    return;
  }
  newNarratives_.insert(newNarratives_.end(), oldNarratives_.begin() + std::ptrdiff_t(at),
                        oldNarratives_.begin() + std::ptrdiff_t(at + kLineBytes));
}

void BillAppender::writeRecords(BillFile& target, const MergeCounters& from) {
  target.writeNarrativeBlock(from.lastNarrative + 1, newNarratives_);
  target.writeEntryBlock(from.lastEntry + 1, newEntries_);
}

// The narrative header first: a failure between the two leaves no counted
// entry whose narrative record the narrative header does not count.
void BillAppender::writeHeaders(BillFile& target, const MergeCounters& to) {
  target.setLastNarrative(to.lastNarrative);
  target.setLastEntry(to.lastEntry);
}

}  // namespace zorp
