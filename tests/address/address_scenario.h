#pragma once
// A ZORPADR run over a temporary drive root with data drive B and the
// practice ACME, and the files of a small practice made through the file modules.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "address/address_program.h"
#include "datafiles/address_file.h"
#include "datafiles/ageing_file.h"
#include "datafiles/name_file.h"
#include "tests/support/screen_checks.h"
#include "tests/support/test_support.h"

namespace zorp::test {

// The keys that open ACME from the opening menu, and leave through the main menu.
inline const std::string kOpenAcme = "\r" "ACME\r";

// One client of a practice written for a test.
struct Client {
  std::string name;        // the deleted mark for a deleted name
  int sharesWith = 0;      // the name record whose address this one shares; 0: its own
  double start = 0;        // start balance of slot 1
};

inline std::string padded(std::string text, std::size_t width) {
  text.resize(width, ' ');
  return text;
}

// A 2-byte integer as stored.
inline std::string int16(int value) {
  return {static_cast<char>(value & 0xff), static_cast<char>((value >> 8) & 0xff)};
}

// Client i in name record i + 2 with address record i + 2 (unless it shares
// one) whose name line is "<NAME> LTD", and balance record i + 3 (as a
// housekept file has them). Headers: the name file with `orderFlag`, the
// address file at least the name file's last record, the ageing file K + 1 and the live names.
inline void writeClients(TestBench& bench, const std::vector<Client>& clients, char orderFlag = 'U') {
  AddressFile addresses(bench.files, "B:ACME.ADD");
  addresses.create();
  NameFile names(bench.files, "B:ACME.KEY");
  names.create();
  AgeingFile ageing(bench.files, "B", "ACME");
  int live = 0;
  int lastAddress = 1;
  int inUse = 0;
  const int last = static_cast<int>(clients.size()) + 1;
  for (std::size_t i = 0; i < clients.size(); ++i) {
    const Client& client = clients[i];
    const int r = static_cast<int>(i) + 2;
    const bool deleted = isDeletedKey(billingKey(client.name));
    NameRecord name;
    name.billingName = billingKey(client.name);
    name.addressRecord = client.sharesWith ? client.sharesWith : r;
    name.ageingRecord = deleted ? 0 : r + 1;
    name.reLine = padded("RE " + client.name, 32);
    names.write(r, name);
    if (client.sharesWith == 0) {
      AddressRecord address = AddressRecord::blank();
      address.lines[0] = padded(client.name + " LTD", 28);
      address.lines[1] = padded(std::to_string(r) + " MAIN STREET", 25);
      addresses.write(r, address);
      lastAddress = r;
      ++inUse;
    }
    if (deleted) continue;
    ++live;
    BalanceRecord balance;
    balance.slot(1).start = client.start;
    ageing.writeBalance(r + 1, balance);
  }
  names.writeHeader(NameHeader{live + 1, last, orderFlag, false});
  // As a file the module has opened before: never below the name file's last record.
  addresses.writeHeader(AddressHeader{std::max(lastAddress, last), inUse});
  ageing.writeHeader(AgeingHeader{last + 1, live, 1});
}


class AddressScenario : public ::testing::Test {
 protected:
  TestBench bench;

  void SetUp() override { bench.drives.setDataDrive('B'); }

  ProgramEnd run(const std::string& keys, std::vector<std::string> args = {}) {
    bench.platform.args = std::move(args);
    bench.keys.type(keys);
    return bench.run<AddressProgram>();
  }

  void writeClients(const std::vector<Client>& clients, char orderFlag = 'U') {
    test::writeClients(bench, clients, orderFlag);
  }

  std::string file(const std::string& name) const { return bench.drives.read('B', name); }
  bool exists(const std::string& name) const { return bench.drives.exists('B', name); }
  NameRecord nameRecord(int r) { return NameFile(*bench.posix, "B:ACME.KEY").read(r); }
  NameHeader nameHeader() { return NameFile(*bench.posix, "B:ACME.KEY").readHeader(); }
  AddressRecord addressRecord(int r) { return AddressFile(*bench.posix, "B:ACME.ADD").read(r); }
  AddressHeader addressHeader() { return AddressFile(*bench.posix, "B:ACME.ADD").readHeader(); }
  AgeingHeader ageingHeader() { return AgeingFile(*bench.posix, "B", "ACME").readHeader(); }
  BalanceRecord balance(int r) { return AgeingFile(*bench.posix, "B", "ACME").readBalance(r); }
  // The name record holding `billingName`; a record with an empty name when none does.
  NameRecord named(const std::string& billingName) {
    NameFile file(*bench.posix, "B:ACME.KEY");
    for (int r = 2; r <= file.header().lastRecord; ++r) {
      if (file.read(r).billingName == billingKey(billingName)) return file.read(r);
    }
    return NameRecord{""};
  }
  std::vector<std::string> names() {
    std::vector<std::string> found;
    NameFile file(*bench.posix, "B:ACME.KEY");
    for (int r = 2; r <= file.header().lastRecord; ++r) found.push_back(file.read(r).billingName);
    return found;
  }

  // How many transcript lines equal `line` (right-trimmed).
  int count(const std::string& line) const { return bench.count(line); }
  // The transcript index of the first line at or after `from` starting with `prefix`; -1 when none.
  int find(const std::string& prefix, int from = 0) const {
    const std::vector<std::string> lines = bench.transcript();
    for (int i = std::max(from, 0); i < static_cast<int>(lines.size()); ++i) {
      if (lines[i].rfind(prefix, 0) == 0) return i;
    }
    return -1;
  }
  static void expectExit(const ProgramEnd& end) {
    EXPECT_EQ(end.next, "");
    EXPECT_EQ(end.status, 0);
  }
};

}  // namespace zorp::test
