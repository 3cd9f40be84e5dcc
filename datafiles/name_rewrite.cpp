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

// Writes the live names of `sorted`, in that order, as records 2 and up of
// `out` after the header, in one write; returns the last record number.
int writeSorted(RandomFile& out, const NameRecords& records, const std::vector<NameEntry>& sorted) {
  std::vector<std::uint8_t> bytes(kNameRecordLength);  // the header, filled last
  for (const NameEntry& entry : sorted) {
    if (entry.record < 2 || isDeletedKey(entry.name)) continue;
    const std::uint8_t* record = records.raw(entry.record);
    bytes.insert(bytes.end(), record, record + kNameRecordLength);
  }
  const int last = static_cast<int>(bytes.size() / kNameRecordLength);
  const Record header = sortedHeader(last, records.header().okMark);
  std::copy(header.data(), header.data() + kNameRecordLength, bytes.begin());
  out.writeRecords(1, last, bytes.data());
  out.sync();
  return last;
}

// Puts the new file in place of the old one through the intermediate name.
void replaceThrough(FileSystem& fs, const std::string& temp, const std::string& path,
                    const std::string& intermediate) {
  fs.rename(path, intermediate);
  try {
    fs.rename(temp, path);
  } catch (const Failure&) {
    try {
      fs.rename(intermediate, path);
    } catch (const Failure&) {
      // the old file stays under the intermediate name
    }
    throw;
  }
  fs.remove(intermediate);
}

}  // namespace

int rewriteNameFile(FileSystem& fs, NameFile& names, const std::vector<NameEntry>& sorted,
                    const NameRewrite& how) {
  return rewriteNameFile(fs, names, names.readAll(), sorted, how);
}

int rewriteNameFile(FileSystem& fs, NameFile& names, const NameRecords& records,
                    const std::vector<NameEntry>& sorted, const NameRewrite& how) {
  const std::string temp = how.drive + ":" + kNameTempFile;
  removeIfExists(fs, temp);
  int last = 0;
  try {
    RandomFile out(fs, temp, kNameRecordLength);
    last = writeSorted(out, records, sorted);
    out.close();
  } catch (const Failure&) {
    try {
      removeIfExists(fs, temp);
    } catch (const Failure&) {
      // a temporary file that cannot be removed harms nothing
    }
    throw;
  }
  const std::string path = names.path();
  names.close();
  replaceThrough(fs, temp, path, how.drive + ":" + how.intermediate);
  return last;
}

}  // namespace zorp
