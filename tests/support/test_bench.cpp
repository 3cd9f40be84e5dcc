// The whole-program test bench: its screen transcript.

#include <algorithm>
#include <set>

#include "frame/screen.h"
#include "tests/support/test_support.h"

namespace zorp::test {

TestBench::TestBench() = default;

// The completed lines, then the screen rows that are not among the last
// completed lines (a line still being written, or a row overwritten in place),
// so that each line on the screen is counted once.
std::vector<std::string> TestBench::transcript() const {
  const ScreenModel& screen = console.screen();
  const std::vector<std::string>& done = screen.transcript();
  std::multiset<std::string> recent(
      done.end() - static_cast<std::ptrdiff_t>(std::min<std::size_t>(done.size(), kScreenRows)),
      done.end());
  std::vector<std::string> lines;
  for (const std::string& line : done) lines.push_back(cp437ToUtf8(line));
  int last = kScreenRows;
  while (last > 0 && screen.trimmedRow(last).empty()) --last;
  for (int row = 1; row <= last; ++row) {
    std::string text = screen.trimmedRow(row);
    auto seen = recent.find(text);
    if (seen != recent.end()) {
      recent.erase(seen);
    } else {
      lines.push_back(cp437ToUtf8(text));
    }
  }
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
