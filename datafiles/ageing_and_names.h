#pragma once
// The ageing file and the name file of a practice replaced together, for the
// changes that give names new balance record numbers (compaction moves the
// balances, posting a bill allocates records to clients that had none). Both
// new files are written whole before either takes its old one's place; the
// journal finishes the renames after a stop between them at the next taking
// of the practice. So after a failure or a stop both files are old or both
// new: no name ever points into the other version of the ageing file, and the
// ageing header never lags behind a number that a name already holds.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "frame/filesystem.h"

namespace zorp {

class NameFile;

// The whole name file as it stands (every record, the header included), with
// the ageing record number of name record r (2 to `last`, those in the file)
// set to `number(r, old)`. A record whose number stays keeps its bytes.
std::vector<std::uint8_t> namesWithAgeingRecords(NameFile& names, int last,
                                                 const std::function<int(int r, int old)>& number);

// Replaces the ageing file at `ageingPath` and the name file at `namesPath` by
// the whole files `ageing` and `names`, together. The journal is `ageingPath`
// + kJournalMark: ageingAndNamesJournalPath when `ageingPath` is the
// practice's data path ("B:ACME.AGE"), as every caller gives it.
void replaceAgeingAndNames(FileSystem& fs, const std::string& ageingPath,
                           const std::vector<std::uint8_t>& ageing, const std::string& namesPath,
                           const std::vector<std::uint8_t>& names);

// The journal of that joint replacement for practice `name` on `drive`.
std::string ageingAndNamesJournalPath(const std::string& drive, const std::string& name);
// Finishes a joint replacement that a stop left between its two renames
// (nothing when no journal is there).
void finishAgeingAndNames(FileSystem& fs, const std::string& drive, const std::string& name);

}  // namespace zorp
