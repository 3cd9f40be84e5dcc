#pragma once
// A ZORPCODE run over a temporary drive root with data drive B and the
// practice ACME.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "codes/code_program.h"
#include "datafiles/code_table.h"
#include "tests/support/code_fixtures.h"
#include "tests/support/test_support.h"

namespace zorp::test {

// The index of the first transcript line at or after `from` that starts with
// `prefix`, or -1.
inline int findLine(const TestBench& bench, const std::string& prefix, int from = 0) {
  std::vector<std::string> lines = bench.transcript();
  for (int i = std::max(from, 0); i < static_cast<int>(lines.size()); ++i) {
    if (lines[i].rfind(prefix, 0) == 0) return i;
  }
  return -1;
}

class CodeScenario : public ::testing::Test {
 protected:
  TestBench bench;

  void SetUp() override { bench.drives.setDataDrive('B'); }

  ProgramEnd run(const std::string& keys) {
    bench.keys.type(keys);
    return bench.run<CodeProgram>();
  }
  void writeTable(char version, const CodeTable& table) {
    saveCodeTable(*bench.posix, "B", "ACME", version, table);
  }
  std::string file(const std::string& name) const { return bench.drives.read('B', name); }
  bool exists(const std::string& name) const { return bench.drives.exists('B', name); }

  int count(const std::string& line) const { return bench.count(line); }
  int find(const std::string& prefix, int from = 0) const { return findLine(bench, prefix, from); }
  // The ended run: X at the function menu after everything else.
  static void expectExit(const ProgramEnd& end) {
    EXPECT_EQ(end.next, "");
    EXPECT_EQ(end.status, 0);
  }
};

constexpr const char* kNotAcceptable = "              *** NOT ACCEPTABLE ***";

}  // namespace zorp::test
