#pragma once
// The practice ACME of the data entry tests on data drive B: a small code
// table, clients with addresses of their own and a set-up ageing file.

#include <string>
#include <vector>

#include "datafiles/address_file.h"
#include "datafiles/ageing_file.h"
#include "datafiles/code_table.h"
#include "datafiles/name_file.h"
#include "tests/support/practice.h"

namespace zorp::test {

// Codes 1 LTR (rate 40, factor 1), 2 PY/ (rate 1, factor 1), 3 MIN (rate 40,
// factor 60), 4 FEE (rate 12.345, factor 0); the rest available.
inline CodeTable entryTable() {
  CodeTable table;
  table[0] = CodeEntry{"LTR", "40", "LETTERS", " 1", "6P", " 1"};
  table[1] = CodeEntry{"PY/", "1", "PAYMENTS", " 1", "1B", " 2"};
  table[2] = CodeEntry{"MIN", "40", "MINUTES", "60", "7P", " 3"};
  table[3] = CodeEntry{"FEE", "12.345", "FEES", "0", "8P", " 4"};
  makeAvailableFrom(table, 5);
  return table;
}

// The name file of `names` (name record r has address record r and balance
// record r + 1, the address's first line the name and " & CO"), the address
// file, and the ageing file's header K + 1, K - 1, slot 1.
inline void writeEntryClients(FileSystem& fs, const std::vector<std::string>& names,
                              char orderFlag = 'S') {
  std::vector<NameRecord> records;
  AddressFile addresses(fs, "B:ACME.ADD");
  addresses.create();
  for (std::size_t i = 0; i < names.size(); ++i) {
    NameRecord record;
    record.billingName = billingKey(names[i]);
    AddressRecord address = AddressRecord::blank();
    address.lines[0] = names[i] + " & CO";
    address.lines[0].resize(28, ' ');
    record.addressRecord = addresses.add(1, address);
    record.ageingRecord = static_cast<int>(i) + 3;
    records.push_back(record);
  }
  writeNames(fs, "B:ACME.KEY", records, orderFlag);
  AgeingFile ageing(fs, "B", "ACME");
  long last = static_cast<long>(names.size()) + 1;
  ageing.writeHeader(AgeingHeader{last + 1, last - 1, 1});
}

// The code table of version 0 and the clients.
inline void writeEntryPractice(FileSystem& fs, const std::vector<std::string>& names,
                               char orderFlag = 'S') {
  saveCodeTable(fs, "B", "ACME", '0', entryTable());
  writeEntryClients(fs, names, orderFlag);
}

}  // namespace zorp::test
