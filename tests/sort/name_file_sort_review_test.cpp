// ZORPSORT with an empty DISKDRVE: read as missing, the first trap's message
// alone, nothing touched.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "frame/drive.h"
#include "sort/name_file_sort.h"
#include "tests/address/fixtures.h"
#include "tests/support/test_support.h"

namespace zorp {
namespace {

TEST(NameFileSortReview, EmptyDriveFileEndsWithTheDriveMessageAlone) {
  test::TestBench bench;
  bench.drives.setDataDrive('B');
  test::writeNameFile(bench.files, {"BAKER", "ADAMS"});
  const std::string before = bench.drives.read('B', "ACME.KEY");
  writeHandOff(bench.files, HandOff{"ACME", 1});
  bench.drives.write("DISKDRVE", "");
  bench.drives.write("-", "dash");
  const ProgramEnd end = bench.run<NameFileSort>();
  EXPECT_EQ(end.next, "");
  EXPECT_NE(end.status, 0);
  EXPECT_EQ(bench.console.screen().trimmedRow(1),
            std::string(14, ' ') + "*** Your File DISKDRVE Not Found On This Disk! ***");
  EXPECT_EQ(bench.console.screen().trimmedRow(2), "");
  EXPECT_TRUE(std::filesystem::exists(bench.drives.file("FILENAME")));
  EXPECT_TRUE(std::filesystem::exists(bench.drives.file("-"))) << "only the second trap deletes it";
  EXPECT_EQ(bench.drives.read('B', "ACME.KEY"), before);
}

}  // namespace
}  // namespace zorp
