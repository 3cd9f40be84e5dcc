/*
 * Builds the small practice that tests start from and reads back what programs leave.
 * writePractice sets the data drive, writes the balances while it collects the name records, and
 * only then the ageing header, the dates and the name file, since the header needs the highest
 * balance record used.
 */
#include "tests/support/practice.h"

#include "datafiles/practice_lock.h"

namespace zorp::test {

BalanceRecord byColumns(int currentSlot, const std::array<SlotFigures, kSlots>& newestFirst) {
  BalanceRecord balance;
  std::array<int, kSlots> slots = slotsNewestFirst(currentSlot);
  // The slot numbers come newest first, so column j lands in the j-th newest slot, whatever its
  // number.
  for (int j = 0; j < kSlots; ++j) balance.slot(slots[j]) = newestFirst[j];
  return balance;
}

bool takeAsTheNextProgram(TestBench& bench) {
  PracticeLock practice;
  return practice.takePractice(bench.files, "B", "ACME");
}

void writeNames(FileSystem& fs, const std::string& path, const std::vector<NameRecord>& names,
                char orderFlag) {
  NameFile file(fs, path);
  file.create();
  for (std::size_t i = 0; i < names.size(); ++i) file.write(static_cast<int>(i) + 2, names[i]);
  // Starting from the header that create left keeps the fields not set here. Three names fill
  // records 2 to 4, so both numbers become 4; with no names both are 1.
  NameHeader header = file.readHeader();
  header.namesInUse = static_cast<int>(names.size()) + 1;
  header.lastRecord = static_cast<int>(names.size()) + 1;
  header.orderFlag = orderFlag;
  file.writeHeader(header);
}

void writePractice(TestBench& bench, const Practice& practice) {
  bench.drives.setDataDrive('B');
  AgeingFile ageing(bench.files, "B", "ACME");
  std::vector<NameRecord> names;
  int last = 2;
  for (std::size_t i = 0; i < practice.clients.size(); ++i) {
    const PracticeClient& client = practice.clients[i];
    NameRecord name;
    name.billingName = billingKey(client.name);
    name.addressRecord = 2;
    // The default goes by position, 3 for the first client and 4 for the second, whatever records
    // other clients name. A negative number stays in the name record but no balance is written for
    // it.
    name.ageingRecord = client.ageingRecord ? client.ageingRecord : static_cast<int>(i) + 3;
    if (name.ageingRecord >= 1) ageing.writeBalance(name.ageingRecord, client.balance);
    last = std::max(last, name.ageingRecord);
    names.push_back(name);
  }
  auto count = static_cast<long>(practice.clients.size());
  // The last record is given as at least 3, even with no clients.
  ageing.writeHeader(AgeingHeader{std::max<long>(last, 3), count, practice.slot});
  for (int s = 1; s <= kSlots; ++s) {
    const PeriodDate& d = practice.dates[s - 1];
    ageing.writeDate(s, static_cast<long>(d.month), static_cast<long>(d.day),
                     static_cast<long>(d.year));
  }
  writeNames(bench.files, "B:ACME.KEY", names, practice.orderFlag);
}

std::vector<std::string> textLines(const TempDriveRoot& drives, const std::string& name) {
  std::string bytes = drives.read('B', name);
  if (!bytes.empty() && bytes.back() == '\x1a') bytes.pop_back();
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2) {
    lines.push_back(bytes.substr(start, end - start));
  }
  // Text after the last CR LF still counts as a line, while a file ending in CR LF gives no empty
  // line at the end.
  if (start < bytes.size()) lines.push_back(bytes.substr(start));
  return lines;
}

}  // namespace zorp::test
