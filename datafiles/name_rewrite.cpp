/*
 * Builds the whole sorted name file in memory and hands it to rewriteRandomFile, which puts it in
 * place of the old one. The order comes from the index entries but the bytes come from the records
 * read earlier, so a name changed in between would be written in its old form.
 */
#include "datafiles/name_rewrite.h"

#include <algorithm>
#include <cstdint>

#include "frame/files.h"
#include "frame/numbers.h"

namespace zorp {

namespace {

Record sortedHeader(int lastRecord, bool okMark) {
  Record header(kNameRecordLength);
  header.set(name_layout::kNamesInUse, numberText(static_cast<long>(lastRecord)));
  header.set(name_layout::kLastRecord, lastRecord);
  header.set(name_layout::kOrderFlag, "S");
  if (okMark) header.set(name_layout::kOkMark, "OK");
  return header;
}

// Writes the live names of `sorted` that the old file holds, in that order,
// as records 2 and up of `out` after the header, in one write.
NameRewriteResult writeSorted(RandomFile& out, const NameRecords& records,
                              const std::vector<NameEntry>& sorted) {
  NameRewriteResult result;
  std::vector<std::uint8_t> bytes(kNameRecordLength);  // the header, filled last
  for (const NameEntry& entry : sorted) {
    // An entry deleted through the index has record 0; one loaded from a record deleted earlier
    // keeps its number and shows the deleted mark.
    if (entry.record < 2 || isDeletedKey(entry.name)) continue;
    if (!records.inFile(entry.record)) {
      ++result.missingRecords;
      continue;
    }
    const std::uint8_t* record = records.raw(entry.record);
    bytes.insert(bytes.end(), record, record + kNameRecordLength);
  }
  // The header's slot counts too: three names make 4 x 57 = 228 bytes and a last record of 4.
  result.lastRecord = static_cast<int>(bytes.size() / kNameRecordLength);
  const Record header = sortedHeader(result.lastRecord, records.header().okMark);
  std::copy(header.data(), header.data() + kNameRecordLength, bytes.begin());
  out.writeRecords(1, result.lastRecord, bytes.data());
  return result;
}

}  // namespace

NameRewriteResult rewriteNameFile(FileSystem& fs, NameFile& names,
                                  const std::vector<NameEntry>& sorted) {
  return rewriteNameFile(fs, names, names.readAll(), sorted);
}

NameRewriteResult rewriteNameFile(FileSystem& fs, NameFile& names, const NameRecords& records,
                                  const std::vector<NameEntry>& sorted) {
  NameRewriteResult result;
  rewriteRandomFile(fs, names.path(), kNameRecordLength,
                    [&](RandomFile& out) { result = writeSorted(out, records, sorted); });
  // names was opened on the file now replaced; its cached header still has the old counts.
  names.close();
  return result;
}

}  // namespace zorp
