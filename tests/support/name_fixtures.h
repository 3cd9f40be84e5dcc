#pragma once
// Name files built for the tests of the name and address modules.

#include <string>
#include <vector>

#include "datafiles/name_file.h"
#include "frame/filesystem.h"

namespace zorp::test {

constexpr const char* kNamePath = "B:ACME.KEY";
constexpr const char* kAddressPath = "B:ACME.ADD";

// A name record whose other fields tell it apart: address record `r`, 'RE'
// line "RE <name>", ageing record r + 1, rate version from r.
inline NameRecord nameRecord(const std::string& name, int r) {
  NameRecord record;
  record.billingName = billingKey(name);
  record.addressRecord = r;
  record.summaryRecords = {r, 0, r + 100, 0};
  record.reLine = "RE " + name;
  record.reLine.resize(32, ' ');
  record.ageingRecord = r + 1;
  record.rateVersion = static_cast<char>('0' + r % 10);
  return record;
}

// Writes a name file holding `names` as records 2 and up, in that order (the
// deleted mark for deleted ones), with order flag 'U' and the given OK mark.
inline void writeNameFile(FileSystem& fs, const std::vector<std::string>& names,
                          bool okMark = false, const std::string& path = kNamePath) {
  NameFile file(fs, path);
  file.create();
  int live = 0;
  for (std::size_t i = 0; i < names.size(); ++i) {
    const int r = static_cast<int>(i) + 2;
    file.write(r, nameRecord(names[i], r));
    if (!isDeletedKey(billingKey(names[i]))) ++live;
  }
  NameHeader header;
  header.namesInUse = live + 1;
  header.lastRecord = static_cast<int>(names.size()) + 1;
  header.orderFlag = 'U';
  header.okMark = okMark;
  file.writeHeader(header);
}

// The billing names of records 2 to the last record number, in record order.
inline std::vector<std::string> namesInFile(FileSystem& fs, const std::string& path = kNamePath) {
  NameFile file(fs, path);
  std::vector<std::string> names;
  for (int r = 2; r <= file.header().lastRecord; ++r) names.push_back(file.read(r).billingName);
  return names;
}

}  // namespace zorp::test
