#pragma once
// Runs ZORPSUB in-process on drive B with the billing code file name ACME.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "datafiles/category_file.h"
#include "subtotals/subtotal_program.h"
#include "tests/support/test_support.h"

namespace zorp::test {

inline std::string pad(const std::string& text, std::size_t width = 30) {
  std::string field = text.substr(0, width);
  field.resize(width, ' ');
  return field;
}

// One category record as stored, from its parts (the multiplier as raw bytes).
inline std::string categoryBytes(const std::string& description, const std::string& real4,
                                 const std::string& result) {
  return pad(description) + real4 + pad(result);
}

inline const std::string kZero4(4, '\0');
inline const std::string kPointZeroSix("\x8F\xC2\x75\x7C", 4);  // .06 as a 4-byte real

class ZorpsubTest : public ::testing::Test {
 protected:
  void SetUp() override { bench.drives.setDataDrive('B'); }

  // Types `keys` and runs the program to its end.
  ProgramEnd run(const std::string& keys) {
    bench.keys.type(keys);
    return bench.run<SubtotalProgram>();
  }
  // Categories 1.. as given, the rest available, record 10 as given or the set-up one.
  void writeCategories(const std::vector<Category>& own, Category forward = newBalanceForwardCategory()) {
    auto fs = makePosixFileSystem(bench.drives.root().string(), bench.drives.root().string());
    CategoryFile file(*fs, "B", "ACME");
    for (int n = 1; n <= kOwnCategoryCount; ++n) {
      file.write(n, n <= static_cast<int>(own.size()) ? own[n - 1] : availableCategory());
    }
    file.write(kNewBalanceForward, forward);
  }
  void writeListing() { bench.drives.write('B', "ACME.LST", "old listing\r\n\x1a"); }
  std::string file(const std::string& name) const { return bench.drives.read('B', name); }
  // The number of transcript lines equal to `line`.
  int count(const std::string& line) const { return bench.count(line); }
  void expectExit(const ProgramEnd& end) {
    EXPECT_EQ(end.next, "");
    EXPECT_EQ(end.status, 0);
  }

  TestBench bench;
};

}  // namespace zorp::test
