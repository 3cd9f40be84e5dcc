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
#include "tests/support/entry_practice.h"
#include "tests/support/name_fixtures.h"
#include "tests/support/practice.h"
#include "tests/support/test_support.h"

namespace zorp::test {

// A typed billing name padded to its 12-character key.
inline std::string key12(const std::string& name) { return billingKey(name); }

class EntryScenario : public ::testing::Test {
 protected:
  TestBench bench;

  void SetUp() override {
    bench.drives.setDataDrive('B');
    writeEntryPractice(bench.files, {"BAKER", "JONES", "SMITH"});
  }

  void writeClients(const std::vector<std::string>& names, char orderFlag = 'S') {
    writeEntryClients(bench.files, names, orderFlag);
  }
  // The client of name record `record` is priced from rate version `version`.
  void setRateVersion(int record, char version) {
    NameFile names(bench.files, "B:ACME.KEY");
    NameRecord client = names.read(record);
    client.rateVersion = version;
    names.write(record, client);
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
  int count(const std::string& line) const { return bench.count(line); }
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
