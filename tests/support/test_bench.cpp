// The whole-program test bench: the lines of its screen.

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <stdexcept>

#include "frame/screen.h"
#include "frame/plain_output.h"
#include "tests/support/test_support.h"

namespace zorp::test {

TestBench::TestBench() { console.setLineListener(&completedLines); }

std::vector<std::string> TestBench::plainOutputOf(const std::function<void(Platform&)>& body) {
  const std::string out = (drives.root() / "plain-output.txt").string();
  int fd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) throw std::runtime_error("cannot open " + out);
  {
    std::unique_ptr<ScreenMirror> plain = makePlainMirror(fd);
    Console plainConsole(keys, plain.get());
    Platform run{plainConsole, files, printer, launcher, {}};
    try {
      body(run);
    } catch (const ProgramEnd&) {
    }
  }
  ::close(fd);
  std::vector<std::string> lines;
  std::ifstream text(out);
  for (std::string line; std::getline(text, line);) lines.push_back(line);
  return lines;
}

// The completed lines, then the screen rows that are not among the last
// completed lines (a line still being written, or a row overwritten in place),
// so that each line on the screen is counted once.
std::vector<std::string> TestBench::transcript() const {
  const ScreenModel& screen = console.screen();
  const std::vector<std::string>& done = completedLines.lines;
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

bool TestBench::saw(const std::string& line) const { return count(line) > 0; }

int TestBench::count(const std::string& line) const {
  int n = 0;
  for (std::string seen : transcript()) {
    while (!seen.empty() && seen.back() == ' ') seen.pop_back();
    n += seen == line;
  }
  return n;
}

}  // namespace zorp::test
