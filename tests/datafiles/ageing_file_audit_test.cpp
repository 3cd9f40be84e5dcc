// A balance record allocated for a client whose name record already exists
// (data entry's key P, the address module's display of a name without one),
// and the slot checks of writing one slot.

#include <gtest/gtest.h>

#include <string>

#include "datafiles/name_file.h"
#include "datafiles/ageing_file.h"
#include "frame/errors.h"
#include "tests/support/practice.h"

namespace zorp {
namespace {

using test::TestBench;

// Checks that a new balance number reaches both files it belongs in, and that bad slot numbers
// change nothing. allocateBalanceRecord takes the ageing header's last record plus one, and the
// same number ends up in the ageing header and in the chosen name record. Each test reads the raw
// bytes of ACME.AGE as well, so a stray write shows even where the header looks right.
TEST(AgeingFileAudit, AllocatingForANameStoresTheNumberInItsNameRecord) {
  TestBench bench;
  NameRecord client;
  client.billingName = billingKey("ADAMS");
  client.addressRecord = 2;
  client.reLine = "RE: ESTATE" + std::string(22, ' ');
  test::writeNames(bench.files, "B:ACME.KEY", {client, client});
  // The nonzero fill makes the clearing visible, since records past the end of a short file would
  // read as zeros anyway.
  bench.drives.write('B', "ACME.AGE", std::string(16 * kAgeingRecordLength, '\x55'));
  NameFile names(bench.files, "B:ACME.KEY");
  AgeingFile ageing(bench.files, "B", "ACME");
  ageing.writeHeader(AgeingHeader{12, 10, 2});

  EXPECT_EQ(allocateBalanceRecord(ageing, names, 3), 13);
  EXPECT_EQ(names.read(3).ageingRecord, 13);
  EXPECT_EQ(names.read(3).reLine, client.reLine) << "the other fields stay";
  EXPECT_EQ(names.read(2).ageingRecord, 0) << "only that name";
  AgeingHeader header = ageing.readHeader();
  EXPECT_EQ(header.lastRecord, 13);
  EXPECT_EQ(header.inUse, 11);
  const std::string bytes = bench.drives.read('B', "ACME.AGE");
  EXPECT_EQ(bytes.substr(12 * kAgeingRecordLength, 2 * kAgeingRecordLength),
            std::string(2 * kAgeingRecordLength, '\0'))
      << "records 13 and 14 read as empty";

  // Numbers follow the order of allocation, not of names: name 2 comes second and gets 13 + 1 =
  // 14.
  EXPECT_EQ(allocateBalanceRecord(ageing, names, 2), 14);
  EXPECT_EQ(ageing.readHeader().inUse, 12) << "two clients raise the count by two";
}

TEST(AgeingFileAudit, WritingASlotOutsideOneToFourIsRefusedAndWritesNothing) {
  TestBench bench;
  AgeingFile ageing(bench.files, "B", "ACME");
  ageing.writeHeader(AgeingHeader{3, 1, 1});
  const std::string before = bench.drives.read('B', "ACME.AGE");
  // Pairs of slot and current slot, each with just one number out of range, so both arguments need
  // their own check.
  const int slots[][2] = {{5, 1}, {0, 2}, {2, 5}, {1, 0}};
  for (const auto& s : slots) {
    try {
      ageing.writeSlot(3, s[0], s[1], SlotFigures{1, 2, -3});
      FAIL() << "slot " << s[0] << " current " << s[1];
    } catch (const Failure& failure) {
      EXPECT_EQ(failure.code(), err::kSubscript);
    }
  }
  EXPECT_EQ(bench.drives.read('B', "ACME.AGE"), before);
}

}  // namespace
}  // namespace zorp
