#pragma once
// The practice of the ZORPRPTP tests: codes, three categories (costs with a
// 6% tax), a finance charge of 1.5%, three clients of whom two share an
// address, and the bill file B:SEP83 of September 1983.

#include <string>
#include <vector>

#include "datafiles/address_file.h"
#include "datafiles/ageing_file.h"
#include "datafiles/bill_heading.h"
#include "datafiles/category_file.h"
#include "datafiles/code_table.h"
#include "datafiles/name_file.h"
#include "datafiles/period_dates.h"
#include "tests/support/bill_fixture.h"
#include "tests/support/fault_loop.h"
#include "tests/support/practice.h"
#include "tests/support/test_support.h"

namespace zorp::test {

// Code numbers of the practice.
constexpr int kLtr = 1, kTel = 2, kCpy = 3, kPay = 4, kCnf = 5;

inline CodeTable reportCodes() {
  CodeTable table;
  table[0] = CodeEntry{"LTR", "45", "LETTERS SENT", " 1", "6P", " 1"};
  table[1] = CodeEntry{"TEL", "60", "TELEPHONE CALLS", "60", "6P", " 2"};
  table[2] = CodeEntry{"CPY", ".25", "COPIES", " 1", "7P", " 3"};
  table[3] = CodeEntry{"PY/", "1", "PAYMENT RECEIVED", " 1", "1P", " 4"};
  table[4] = CodeEntry{"CNF", "100", "CONFERENCE", " 1", "6B", " 5"};
  makeAvailableFrom(table, 6);
  return table;
}

inline void writeCategories(FileSystem& fs) {
  CategoryFile file(fs, "B", "ACME");
  for (int n = 1; n <= kOwnCategoryCount; ++n) file.write(n, availableCategory());
  file.write(1, {"PAYMENTS", 0, kCategoryAvailable});
  file.write(6, {"PROFESSIONAL SERVICES", 0, kCategoryAvailable});
  file.write(7, {"COSTS ADVANCED", 0.06, "SALES TAX"});
  file.write(kNewBalanceForward, {kNewBalanceForwardText, 0.015, kFinanceChargeText});
}

// Name records: JONES (address 3), SMITH and SMITHTRUST (both address 2).
constexpr int kJonesRecord = 2, kSmithRecord = 3, kTrustRecord = 4;

inline NameRecord client(const std::string& name, int address, int ageing, const std::string& re) {
  NameRecord record;
  record.billingName = billingKey(name);
  record.addressRecord = address;
  record.ageingRecord = ageing;
  record.reLine = re;
  record.reLine.resize(32, ' ');
  return record;
}

inline void writeAddresses(FileSystem& fs) {
  AddressFile file(fs, "B:ACME.ADD");
  file.create();
  file.write(2, AddressRecord{{"JOHN SMITH", "12 MAIN STREET", "@ 555-1234", "SPRINGFIELD, IL", ""}});
  file.write(3, AddressRecord{{"MARY JONES", "4 ELM ROAD", "SHELBYVILLE", "", ""}});
  file.writeHeader(AddressHeader{3, 2});
}

// The ageing file: current slot 2 (9-30-83), slot 1 8-31-83. SMITH owes 200
// at the start of September; JONES owed 80 in August and paid it; SMITHTRUST
// has no balance record.
inline void writeAgeing(FileSystem& fs) {
  AgeingFile ageing(fs, "B", "ACME");
  ageing.writeHeader(AgeingHeader{4, 2, 2});
  ageing.writeDate(1, 8, 31, 83);
  ageing.writeDate(2, 9, 30, 83);
  BalanceRecord jones;
  jones.slot(1) = {0, 80, -80};
  ageing.writeBalance(3, jones);
  BalanceRecord smith;
  smith.slot(1) = {150, 50, 0};
  smith.slot(2) = {200, 0, 0};
  ageing.writeBalance(4, smith);
  ageing.writeBalance(5, BalanceRecord{});
}

inline const std::vector<OldEntry>& septemberEntries() {
  static const std::vector<OldEntry> entries = {
      {2, "SMITH", kLtr, 2, "83-09-05", 2, 90},
      {3, "JONES", kTel, 0, "83-09-06", 30, 30},
      {4, "SMITH", kCpy, 0, "83-09-10", 100, 25},
      {-5, "SMITH", kLtr, 0, "83-09-12", 1, 45},
      {6, "SMITH", kPay, 3, "83-09-15", -150, -150},
      {7, "GHOST", kLtr, 0, "83-09-16", 1, 45},
      {8, "SMITHTRUST", kCnf, 4, "99|99|99", 1.5, 150},
      {9, "JONES", 70, 0, "83-09-20", 1, 10},
  };
  return entries;
}

inline void writeBytes(FileSystem& fs, const std::string& path, const std::string& bytes) {
  FileHandle handle = fs.open(path, OpenMode::kOutput);
  fs.write(handle, 0, reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
  fs.close(handle);
}

// A bill file B:<name> with its narratives and its dates in FILEDATE.
inline void writeBill(FileSystem& fs, const std::string& name, const std::vector<OldEntry>& entries,
                      const std::vector<std::string>& narratives, const std::string& end) {
  writeBytes(fs, "B:" + name + ".BIL", billFile(entries));
  writeBytes(fs, "B:" + name + ".DSC", narrativeFile(narratives));
  storePeriodDates(fs, "B", "B:" + name, {"9-1-83", end});
}
inline void writeBill(TestBench& bench, const std::string& name, const std::vector<OldEntry>& entries,
                      const std::vector<std::string>& narratives, const std::string& end) {
  writeBill(bench.files, name, entries, narratives, end);
}

// The whole practice on drive B, DISKDRVE on the current drive.
inline void writeReportPracticeFiles(FileSystem& fs) {
  writeBytes(fs, "DISKDRVE", "B\r\n\x1a");
  saveCodeTable(fs, "B", "ACME", '0', reportCodes());
  writeCategories(fs);
  writeNames(fs, "B:ACME.KEY",
             {client("JONES", 3, 3, ""), client("SMITH", 2, 4, "ESTATE OF H. SMITH"),
              client("SMITHTRUST", 2, 0, "")});
  writeAddresses(fs);
  writeAgeing(fs);
  saveBillHeading(fs, "B", "ACME",
                  {"LAW OFFICES OF A. LAWYER", "100 COURT STREET", "SPRINGFIELD, IL 62701", "", ""});
  writeBill(fs, "SEP83", septemberEntries(), {"LETTERS TO THE COURT", "THANK YOU", "ESTATE PLANNING"},
            "9-30-83");
}

inline void writeReportPractice(TestBench& bench) { writeReportPracticeFiles(bench.files); }

// The keys that reach the function menu of practice ACME.
inline std::string toFunctionMenu() { return "\rACME\r"; }

// The printer's lines, split at CR LF.
inline std::vector<std::string> printedLines(const MemoryPrinter& printer) {
  std::vector<std::string> lines;
  const std::string& bytes = printer.received();
  std::size_t start = 0;
  for (std::size_t end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2) {
    lines.push_back(bytes.substr(start, end - start));
  }
  if (start < bytes.size()) lines.push_back(bytes.substr(start));
  return lines;
}

// What ZORPRPTP shows for a failing file operation: its own words for the
// drive file, else its error line.
inline std::optional<Reaction> reportFaultReaction(const FaultRun& run) {
  if (run.on("DISKDRVE")) return Reaction{"*** I CAN'T FIND YOUR FILE DISKDRVE.", std::nullopt};
  return std::nullopt;
}

}  // namespace zorp::test
