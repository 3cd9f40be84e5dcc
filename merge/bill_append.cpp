/*
 * Appends the entries of one bill file to another, giving them new numbers and their narratives
 * new places. The old records are read into memory and the new blocks built there before the
 * target is written.
 */
#include "merge/bill_append.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace zorp {

namespace {

// The old narrative file read whole; references beyond it read as zero bytes.
class NarrativeSource {
 public:
  explicit NarrativeSource(BillFile& old)
      : count_(old.narrativeRecordCount()), bytes_(old.readNarrativeBlock(1, count_)) {}
  void appendRecord(int k, std::vector<std::uint8_t>& out) const {
    if (k > count_) {
      out.insert(out.end(), narrative::kRecordLength, 0);
      return;
    }
    // Records count from 1, so record 3 starts two record lengths in.
    auto begin = bytes_.begin() + std::ptrdiff_t(k - 1) * narrative::kRecordLength;
    out.insert(out.end(), begin, begin + narrative::kRecordLength);
  }

 private:
  int count_;
  std::vector<std::uint8_t> bytes_;
};

// The old file's entries: records 2 up to its header, never beyond its end.
int oldEntryCount(BillFile& old) {
  // A header of 5 over 4 records gives 3 entries; a header of 0 gives none.
  int last = std::min(old.lastEntry(), old.recordCount());
  return std::max(last - 1, 0);
}

}  // namespace

void appendBillFile(BillFile& target, MergeCounters& counters, BillFile& old,
                    const std::function<void(const BillEntry&)>& progress) {
  int count = oldEntryCount(old);
  std::vector<std::uint8_t> oldEntries = old.readEntryBlock(bill::kFirstEntry, count);
  NarrativeSource oldNarratives(old);
  // The counting is done on a copy, so a failure leaves the caller's counters as they were.
  MergeCounters next = counters;
  std::vector<std::uint8_t> newEntries, newNarratives;
  newEntries.reserve(oldEntries.size());
  BillEntry entry;
  for (int i = 0; i < count; ++i) {
    std::memcpy(entry.record().data(), &oldEntries[std::size_t(i) * bill::kRecordLength],
                bill::kRecordLength);
    int reference = entry.narrative();
    if (reference >= bill::kFirstEntry) oldNarratives.appendRecord(reference, newNarratives);
    // Each reference gets its own copy: with lastNarrative at 7, two entries that both refer to
    // record 4 end up with 8 and 9.
    if (reference >= bill::kFirstEntry) ++next.lastNarrative;
    progress(entry);
    ++next.lastEntry;
    // An erased entry keeps its place in the sequence, with its number negated.
    entry.setNumber(entry.erased() ? -next.nextEntry : next.nextEntry);
    ++next.nextEntry;
    entry.setNarrative(reference >= bill::kFirstEntry ? next.lastNarrative : 0);
    newEntries.insert(newEntries.end(), entry.record().data(),
                      entry.record().data() + bill::kRecordLength);
  }
  target.writeNarrativeBlock(counters.lastNarrative + 1, newNarratives);
  target.writeEntryBlock(counters.lastEntry + 1, newEntries);
  // The headers follow both blocks, so a failed block write leaves them unchanged.
  target.setLastNarrative(next.lastNarrative);
  target.setLastEntry(next.lastEntry);
  counters = next;
}

}  // namespace zorp
