// ZORPSORT: the file "-" on the failure path goes by the rounded hand-off code
// (below 2 deleted, 2 and up kept), and a failure while the failure path runs
// ends the program with the code's text, nothing started, FILENAME kept.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "frame/drive.h"
#include "frame/errors.h"
#include "sort/name_file_sort.h"
#include "tests/support/test_support.h"

namespace zorp {
namespace {

const std::string kCannotFile = std::string(14, ' ') + "***  I CAN'T FILE THE FILE I CAME FROM!  ***";

// A hand-off whose name file is missing, so that the second trap runs.
void prepareMissingNameFile(test::TestBench& bench, const std::string& code) {
  bench.drives.setDataDrive('B');
  bench.drives.write("FILENAME", "ACME\r\n" + code + "\r\n\x1a");
}

TEST(NameFileSortAudit, TheDashFileGoesOnlyForRoundedCodesBelowTwo) {
  struct Case {
    const char* code;
    bool deleted;
  };
  for (Case c : {Case{"1", true}, Case{"1.4", true}, Case{"-4", true}, Case{"0", true},
                 Case{"2", false}, Case{"1.6", false}, Case{"4", false}, Case{"9", false}}) {
    SCOPED_TRACE(c.code);
    test::TestBench bench;
    prepareMissingNameFile(bench, c.code);
    bench.drives.write("-", "dash");
    const ProgramEnd end = bench.run<NameFileSort>();
    EXPECT_EQ(end.next, "");
    EXPECT_TRUE(bench.saw(kCannotFile));
    EXPECT_EQ(std::filesystem::exists(bench.drives.file("-")), !c.deleted);
    EXPECT_TRUE(std::filesystem::exists(bench.drives.file("FILENAME")));
    EXPECT_FALSE(bench.drives.exists('B', "ACME.KEY")) << "a missing name file is not created";
  }
}

TEST(NameFileSortAudit, AFailureOnTheFailurePathEndsWithTheCodesText) {
  test::TestBench bench;
  prepareMissingNameFile(bench, "1");
  // A "-" that cannot be deleted: a folder that holds a file.
  std::filesystem::create_directory(bench.drives.file("-"));
  std::ofstream(bench.drives.file("-") / "KEEP") << "kept";
  const ProgramEnd end = bench.run<NameFileSort>();
  EXPECT_EQ(end.next, "");
  EXPECT_NE(end.status, 0);
  EXPECT_FALSE(bench.saw(kCannotFile)) << "the failure inside the trap is not caught again";
  EXPECT_NE(bench.console.screen().dump().find(" in "), std::string::npos)
      << bench.console.screen().dump();
  EXPECT_TRUE(std::filesystem::exists(bench.drives.file("FILENAME")));
  EXPECT_TRUE(std::filesystem::exists(bench.drives.file("-") / "KEEP"));
}

}  // namespace
}  // namespace zorp
