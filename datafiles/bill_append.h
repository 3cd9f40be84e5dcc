#pragma once
// Appending whole bill files behind each other into a new bill file, with the
// entries renumbered for their new records and their narratives copied.

#include <cstdint>
#include <functional>
#include <vector>

#include "datafiles/bill_file.h"

namespace zorp {

// The counters of one merge pass; they run on across all old files.
struct MergeCounters {
  int lastEntry = 1;      // last new record that holds an entry (1: none)
  int lastNarrative = 1;  // last new narrative record used (1: none)
  int nextEntry = bill::kFirstEntry;
};

// Copies old bill files into a new one; its buffers serve one old file after another.
class BillAppender {
 public:
  using Progress = std::function<void(const BillEntry&)>;

  // Appends the entries 2 up to the bill header of `old` to `target`, in their
  // order: a live entry in new record n holds n, an erased one -n; a narrative
  // is copied whole into the next new narrative record, an erased one not at
  // all. `progress` sees each entry before it is copied. The new records are
  // written, then `beforeHeaders` runs, then the narrative header and the bill
  // header are written, so the headers only ever count what was completely
  // written; after a failure `counters` are as they were.
  void append(BillFile& target, MergeCounters& counters, BillFile& old, const Progress& progress,
              const std::function<void()>& beforeHeaders = {});

 private:
  void readOld(BillFile& old);
  void copyEntry(std::size_t i, MergeCounters& next, const Progress& progress);
  void copyNarrative(int reference);
  void writeRecords(BillFile& target, const MergeCounters& from);
  static void writeHeaders(BillFile& target, const MergeCounters& to);

  std::vector<std::uint8_t> oldEntries_, oldNarratives_, newEntries_, newNarratives_;
  BillEntry entry_;
};

}  // namespace zorp
