// The last step of the rewrite, deleting the old name file from under its
// intermediate name, failing: the new file is in place and the old one is
// still there under the intermediate name, so nothing is lost.

#include <gtest/gtest.h>

#include <string>

#include "datafiles/name_rewrite.h"
#include "datafiles/name_sort.h"
#include "frame/errors.h"
#include "tests/support/name_fixtures.h"
#include "tests/support/test_support.h"

namespace zorp {
namespace {

class RemoveFails : public test::FaultFileSystem {
 public:
  using FaultFileSystem::FaultFileSystem;
  void remove(const std::string& path) override {
    if (path.find("ABCABCAB") != std::string::npos) throw Failure(err::kWriteProtect, 0, path);
    FaultFileSystem::remove(path);
  }
};

TEST(NameRewriteReview, FailingDeleteOfTheOldFileKeepsItUnderTheIntermediateName) {
  test::TestBench bench;
  test::writeNameFile(bench.files, {"BAKER", "ADAMS"});
  const std::string old = bench.drives.read('B', "ACME.KEY");
  RemoveFails files(*bench.posix);
  {
    NameFile names(files, test::kNamePath);
    NameIndex index;
    index.load(names);
    sortNameEntries(index.entries(), 160);
    EXPECT_THROW(rewriteNameFile(files, names, index.entries(), NameRewrite{"B", kSortProgramOldName}),
                 Failure);
  }
  EXPECT_EQ(bench.drives.read('B', "ABCABCAB"), old);
  EXPECT_EQ(test::namesInFile(bench.files),
            (std::vector<std::string>{billingKey("ADAMS"), billingKey("BAKER")}));
  EXPECT_FALSE(bench.drives.exists('B', "TMPFLE"));
}

}  // namespace
}  // namespace zorp
