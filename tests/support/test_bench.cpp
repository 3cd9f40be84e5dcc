// The whole-program test bench: its screen transcript.

#include "frame/screen.h"
#include "tests/support/test_support.h"

namespace zorp::test {

TestBench::TestBench() = default;

std::vector<std::string> TestBench::transcript() const {
  const ScreenModel& screen = console.screen();
  std::vector<std::string> lines;
  for (const std::string& line : screen.transcript()) lines.push_back(cp437ToUtf8(line));
  int last = kScreenRows;
  while (last > 0 && screen.trimmedRow(last).empty()) --last;
  for (int row = 1; row <= last; ++row) lines.push_back(cp437ToUtf8(screen.trimmedRow(row)));
  return lines;
}

bool TestBench::saw(const std::string& line) const {
  for (std::string seen : transcript()) {
    while (!seen.empty() && seen.back() == ' ') seen.pop_back();
    if (seen == line) return true;
  }
  return false;
}

}  // namespace zorp::test
