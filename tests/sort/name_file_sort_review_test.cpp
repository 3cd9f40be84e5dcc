// ZORPSORT: an empty DISKDRVE is read as missing, with the first trap's
// message alone; FILENAME names the practice by its whole first line.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "frame/drive.h"
#include "sort/name_file_sort.h"
#include "tests/support/name_fixtures.h"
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

// ZORPIN takes any billing code file name of up to 7 characters without a
// period, a comma or a trailing blank included, and writes it as the first line
// of FILENAME: the sort must take that practice, not one named by part of it.
TEST(NameFileSortReview, HandOffNameIsTheWholeFirstLine) {
  for (const std::string name : {"A,B", "AB "}) {
    test::TestBench bench;
    bench.drives.setDataDrive('B');
    test::writeNameFile(bench.files, {"BAKER", "ADAMS"}, false, "B:" + name + ".KEY");
    const std::string other = name.substr(0, 1) + (name == "AB " ? "B" : "");
    test::writeNameFile(bench.files, {"BAKER", "ADAMS"}, false, "B:" + other + ".KEY");
    const std::string untouched = bench.drives.read('B', other + ".KEY");
    writeHandOff(bench.files, HandOff{name, 4});
    EXPECT_EQ(bench.run<NameFileSort>().next, "ZORPAGE") << "[" << name << "]";
    EXPECT_EQ(test::namesInFile(bench.files, "B:" + name + ".KEY"),
              (std::vector<std::string>{billingKey("ADAMS"), billingKey("BAKER")}))
        << "[" << name << "]";
    EXPECT_EQ(bench.drives.read('B', other + ".KEY"), untouched) << "[" << name << "]";
  }
}

}  // namespace
}  // namespace zorp
