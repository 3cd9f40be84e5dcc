/*
 * Replaces a practice's ageing file and name file together, so that the record numbers in the
 * names keep matching the ageing records. namesWithAgeingRecords() prepares the new name bytes in
 * memory without writing, and replaceAgeingAndNames() then writes both files under one journal.
 * finishAgeingAndNames() looks for that same journal to complete a rewrite.
 */
#include "datafiles/ageing_and_names.h"

#include <algorithm>

#include "datafiles/ageing_file.h"
#include "datafiles/name_file.h"
#include "frame/drive.h"
#include "frame/files.h"

namespace zorp {
namespace {

// Writing and finishing both take the journal's name from here; if they differed, an interrupted
// rewrite would not be found.
std::string journalOf(const std::string& ageingPath) { return ageingPath + kJournalMark; }

}  // namespace

std::vector<std::uint8_t> namesWithAgeingRecords(NameFile& names, int last,
                                                 const std::function<int(int r, int old)>& number) {
  const int count = names.file().recordCount();
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(count) * kNameRecordLength);
  if (count > 0) names.file().readRecords(1, count, bytes.data());
  Record raw(kNameRecordLength);
  // Record 1 is passed through as read, and the smaller bound keeps a too large `last` inside the
  // buffer.
  for (int r = 2; r <= std::min(last, count); ++r) {
    std::uint8_t* at = &bytes[static_cast<std::size_t>(r - 1) * kNameRecordLength];
    std::copy_n(at, kNameRecordLength, raw.data());
    NameRecord name = NameRecord::decode(raw);
    const int changed = number(r, name.ageingRecord);
    // An unchanged record is not encoded again, so its bytes stay exactly as read.
    if (changed == name.ageingRecord) continue;
    name.ageingRecord = changed;
    name.encode(raw);
    std::copy_n(raw.data(), kNameRecordLength, at);
  }
  return bytes;
}

void replaceAgeingAndNames(FileSystem& fs, const std::string& ageingPath,
                           const std::vector<std::uint8_t>& ageing, const std::string& namesPath,
                           const std::vector<std::uint8_t>& names) {
  // Both buffers must hold whole records, since the division drops a partial one at the end.
  const int ageingRecords = static_cast<int>(ageing.size() / kAgeingRecordLength);
  const int nameRecords = static_cast<int>(names.size() / kNameRecordLength);
  rewriteRandomFiles(
      fs,
      {{ageingPath, kAgeingRecordLength,
        [&](RandomFile& out) { out.writeRecords(1, ageingRecords, ageing.data()); }},
       {namesPath, kNameRecordLength,
        [&](RandomFile& out) { out.writeRecords(1, nameRecords, names.data()); }}},
      journalOf(ageingPath));
}

std::string ageingAndNamesJournalPath(const std::string& drive, const std::string& name) {
  return journalOf(dataPath(drive, name, ".AGE"));
}

void finishAgeingAndNames(FileSystem& fs, const std::string& drive, const std::string& name) {
  finishJointRewrite(fs, ageingAndNamesJournalPath(drive, name));
}

}  // namespace zorp
