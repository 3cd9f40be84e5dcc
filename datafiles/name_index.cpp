// The name index and the operations that change names in the file and the
// index together.
#include <algorithm>

#include "datafiles/name_file.h"
#include "frame/errors.h"

namespace zorp {

namespace {

// Writes the deleted mark into record r (ageing record 0, the address record
// number kept or 0) and into index entry i; returns the record as it was.
NameRecord markDeleted(NameFile& names, NameIndex& index, int i, int r, bool keepAddress) {
  const NameRecord before = names.read(r);
  NameRecord deleted = before;
  deleted.billingName = std::string(kDeletedMark);
  deleted.ageingRecord = 0;
  if (!keepAddress) deleted.addressRecord = 0;
  names.write(r, deleted);
  index.entry(i) = NameEntry{std::string(kDeletedMark), 0};
  return before;
}

// The name record of entry i; 0 when the entry is deleted (record 0, or the
// deleted mark of a record deleted in an earlier run and not yet rewritten).
int liveRecord(const NameIndex& index, int i) {
  const NameEntry& entry = index.entry(i);
  return isDeletedKey(entry.name) ? 0 : entry.record;
}

void writeChangedHeader(NameFile& names, NameIndex& index, int namesRemoved) {
  NameHeader header = names.readHeader();
  header.namesInUse -= namesRemoved;
  header.orderFlag = 'U';
  names.writeHeader(header);
  index.orderFlag = 'U';
}

}  // namespace

void NameIndex::load(NameFile& names) { load(names.readAll()); }

void NameIndex::load(const NameRecords& records) {
  entries_.clear();
  entries_.reserve(static_cast<std::size_t>(records.count()));
  for (int r = 2; r <= records.count() + 1; ++r) {
    entries_.push_back(NameEntry{records.billingName(r), r});
  }
  orderFlag = records.header().orderFlag;
}

int NameIndex::find(std::string_view key) const {
  const std::string wanted = billingKey(key);
  auto found = std::find_if(entries_.begin(), entries_.end(),
                            [&](const NameEntry& e) { return e.name == wanted; });
  return found == entries_.end() ? 0 : static_cast<int>(found - entries_.begin()) + 1;
}

int NameIndex::findStartingWith(char first) const {
  auto found = std::find_if(entries_.begin(), entries_.end(),
                            [&](const NameEntry& e) { return !e.name.empty() && e.name[0] == first; });
  return found == entries_.end() ? 0 : static_cast<int>(found - entries_.begin()) + 1;
}

int appendNameRecord(NameFile& names, const NameRecord& record) {
  NameHeader header = names.readHeader();
  if (header.lastRecord >= kMaxNameLastRecord) {
    throw Failure(err::kSubscript, 0, "name file full");
  }
  const int r = std::max(header.lastRecord, 1) + 1;
  names.write(r, record);
  header.lastRecord = r;
  header.namesInUse += 1;
  header.orderFlag = 'U';
  names.writeHeader(header);
  return r;
}

int appendName(NameFile& names, NameIndex& index, const NameRecord& record) {
  const int r = appendNameRecord(names, record);
  auto& entries = index.entries();
  entries.resize(r - 1);
  entries[r - 2] = NameEntry{billingKey(record.billingName), r};
  index.orderFlag = 'U';
  return r;
}

void deleteName(NameFile& names, NameIndex& index, int i, const NameReleased& released) {
  const int r = liveRecord(index, i);
  if (r < 2) return;  // deleted already
  const NameRecord before = markDeleted(names, index, i, r, false);
  if (released) released(before);
  writeChangedHeader(names, index, 1);
}

int eraseAddress(NameFile& names, NameIndex& index, AddressFile& addresses, int i,
                 const NameReleased& released) {
  const int chosen = liveRecord(index, i);
  if (chosen < 2) return 0;
  const int address = names.read(chosen).addressRecord;
  // The names go first and the address record is freed last: a failure
  // part-way leaves no live name on a free record that a new address would take.
  int removed = 0;
  for (int k = 1; k <= index.size(); ++k) {
    const int r = liveRecord(index, k);
    if (r < 2 || (k != i && (address < 2 || names.read(r).addressRecord != address))) continue;
    const NameRecord before = markDeleted(names, index, k, r, true);
    if (released) released(before);
    ++removed;
  }
  writeChangedHeader(names, index, removed);
  if (address >= 2) addresses.release(address);
  return removed;
}

bool renameName(NameFile& names, NameIndex& index, int i, std::string_view newKey) {
  const std::string key = billingKey(newKey);
  // The deleted mark is no billing name: a name renamed to it would be dropped
  // by the next rewrite with its address and balance record still counted.
  if (isDeletedKey(key) || index.find(key) != 0) return false;
  const int r = liveRecord(index, i);
  if (r < 2) return false;
  NameRecord record = names.read(r);
  record.billingName = key;
  names.write(r, record);
  index.entry(i).name = key;
  names.setOrderFlag('U');
  index.orderFlag = 'U';
  return true;
}

}  // namespace zorp
