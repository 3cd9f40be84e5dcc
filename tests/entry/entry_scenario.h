#pragma once
// A ZORPIN run over a temporary drive root: data drive B, the practice ACME
// with a small code table, clients and addresses, and the keys that lead to
// the billing name prompt.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "datafiles/address_file.h"
#include "datafiles/ageing_file.h"
#include "datafiles/code_table.h"
#include "datafiles/name_file.h"
#include "entry/entry_program.h"
#include "tests/support/name_fixtures.h"
#include "tests/support/practice.h"
#include "tests/support/test_support.h"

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

// A typed billing name padded to its 12-character key.
inline std::string key12(const std::string& name) { return billingKey(name); }

class EntryScenario : public ::testing::Test {
 protected:
  TestBench bench;

  void SetUp() override {
    bench.drives.setDataDrive('B');
    saveCodeTable(*bench.posix, "B", "ACME", '0', entryTable());
    writeClients({"BAKER", "JONES", "SMITH"});
  }

  // Name file in order (flag "S"), address record r for name record r, the
  // ageing file set up with header K + 1, K - 1 and slot 1.
  void writeClients(const std::vector<std::string>& names, char orderFlag = 'S') {
    std::vector<NameRecord> records;
    AddressFile addresses(bench.files, "B:ACME.ADD");
    addresses.create();
    for (std::size_t i = 0; i < names.size(); ++i) {
      int r = static_cast<int>(i) + 2;
      NameRecord record;
      record.billingName = billingKey(names[i]);
      record.addressRecord = addresses.allocate(1);
      record.ageingRecord = r + 1;
      records.push_back(record);
      AddressRecord address = AddressRecord::blank();
      address.lines[0] = names[i] + " & CO";
      address.lines[0].resize(28, ' ');
      addresses.write(record.addressRecord, address);
    }
    writeNames(bench.files, "B:ACME.KEY", records, orderFlag);
    AgeingFile ageing(bench.files, "B", "ACME");
    long last = static_cast<long>(names.size()) + 1;
    ageing.writeHeader(AgeingHeader{last + 1, last - 1, 1});
  }

  // The keys from the opening menu to the billing name prompt of a new bill
  // file B:JAN84 for 8-1-83 to 8-31-83, without a printed copy.
  static std::string newBills(const std::string& name = "JAN84", const std::string& start = "8-1-83",
                              const std::string& end = "8-31-83") {
    return "\rACME\rNNB" + name + "\r" + start + "\r" + end + "\r";
  }
  static std::string oldBills(const std::string& name = "JAN84") {
    return "\rACME\rNY" + name + "\rB";
  }

  ProgramEnd run(const std::string& keys) {
    bench.keys.type(keys);
    return bench.run<EntryProgram>();
  }
  std::string file(const std::string& name) const { return bench.drives.read('B', name); }
  bool exists(const std::string& name) const { return bench.drives.exists('B', name); }
  bool saw(const std::string& line) const { return bench.saw(line); }
  int count(const std::string& line) const {
    int n = 0;
    for (std::string seen : bench.transcript()) {
      while (!seen.empty() && seen.back() == ' ') seen.pop_back();
      n += seen == line;
    }
    return n;
  }
  // The transcript, for a failing test's message.
  std::string transcriptText() const {
    std::string text;
    for (const std::string& line : bench.transcript()) text += "|" + line + "\n";
    return text;
  }
  static void expectExit(const ProgramEnd& end) {
    EXPECT_EQ(end.next, "");
    EXPECT_EQ(end.status, 0);
  }
};

}  // namespace zorp::test
