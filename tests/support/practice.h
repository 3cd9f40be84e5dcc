#pragma once
// A small practice on a test bench: DISKDRVE naming drive B, the name file
// B:ACME.KEY and the ageing file B:ACME.AGE made through the file modules.

#include <array>
#include <string>
#include <vector>

#include "datafiles/name_file.h"
#include "datafiles/ageing_file.h"
#include "tests/support/test_support.h"

namespace zorp::test {

struct PracticeClient {
  std::string name;
  BalanceRecord balance;
  int ageingRecord = 0;  // 0: the next free balance record
};

struct Practice {
  int slot = 1;
  PeriodDates dates{};
  std::vector<PracticeClient> clients;
  char orderFlag = 'S';
};

// A balance record given by report column: [0] the current slot, then the older ones.
BalanceRecord byColumns(int currentSlot, const std::array<SlotFigures, kSlots>& newestFirst);

// Writes DISKDRVE, B:ACME.KEY (client i in name record i + 2) and B:ACME.AGE
// (client i's balance in record i + 3 unless it names its own).
void writePractice(TestBench& bench, const Practice& practice);

// Writes the name file alone: the names in records 2 and up.
void writeNames(FileSystem& fs, const std::string& path, const std::vector<NameRecord>& names,
                char orderFlag = 'S');

// Takes the practice ACME on drive B as the next program does, which finishes
// the saves left to their journals, and releases it; false when it is held.
bool takeAsTheNextProgram(TestBench& bench);

// The lines of a text file on drive B, split at CR LF, without the end mark.
std::vector<std::string> textLines(const TempDriveRoot& drives, const std::string& name);

}  // namespace zorp::test
