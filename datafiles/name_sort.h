#pragma once
// The name sort: puts name entries in ascending order of billing name. Large
// segments are split around their middle entry, segments below 31 entries are
// finished by neighbour exchange, and a segment found in order is marked
// (half mark) and never scanned again. The boundary list never grows past its
// capacity: a segment that would need one more boundary is finished by
// neighbour exchange instead, so the sort always completes.

#include <functional>
#include <vector>

#include "datafiles/name_file.h"
#include "frame/console.h"

namespace zorp {

// How the two programs differ.
struct NameSortStyle {
  int boundaryCapacity;  // numbers in the boundary list, the closing 0 included
  bool announce;         // " --- SORTING ---" first and the screen cleared at the end
};
constexpr NameSortStyle kAddressModuleSort{60, true};
constexpr NameSortStyle kSortProgramSort{160, false};

// What one sort did, for tests and benchmarks.
struct NameSortStats {
  int reorders = 0;        // boundary list reorderings (one "*" each)
  int partitions = 0;
  int mostBoundaries = 0;  // the longest the list grew, closing 0 included
  int exchangeFinishes = 0;  // large segments finished by neighbour exchange
};

// Sorts `entries` in place; `reordered` is called once per reordering of the
// boundary list. Never fails.
NameSortStats sortNameEntries(std::vector<NameEntry>& entries, int boundaryCapacity,
                              const std::function<void()>& reordered = {});

// The sort as the programs show it: the style's announcement, a "*" with no
// line end per reordering; sets the index's order flag to "S".
NameSortStats sortNameIndex(NameIndex& index, Console& console, const NameSortStyle& style);

}  // namespace zorp
