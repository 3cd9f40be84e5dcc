// A long run keeps a bounded transcript while the plain-text backend still
// writes every completed line.

#include <unistd.h>

#include <string>

#include <gtest/gtest.h>

#include "frame/console.h"
#include "frame/terminal.h"
#include "tests/support/test_support.h"

namespace zorp {
namespace {

// Prints 1000 lines through a console whose mirror writes to a pipe, then compares the short
// transcript with the full text read back. The second test shows that without a limit no line is
// dropped.
TEST(TranscriptLimit, LongRunKeepsFewLinesAndWritesThemAll) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  auto mirror = makePlainMirror(fds[1]);
  test::ScriptedKeyboard keys;
  Console console(keys, mirror.get());
  console.limitTranscript(10);
  // Nothing reads the pipe yet, so the whole text, 8893 bytes, must fit in its buffer or print
  // would block.
  for (int i = 1; i <= 1000; ++i) console.print("line " + std::to_string(i));
  // The read loop below sees the end of the text only once the writing end is closed.
  close(fds[1]);

  std::string out;
  char buffer[4096];
  for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) out.append(buffer, n);
  close(fds[0]);

  EXPECT_LT(console.screen().transcript().size(), 20u);
  EXPECT_EQ(console.screen().transcript().back(), "line 1000");
  // Lines dropped and lines held must add up to the lines printed.
  EXPECT_EQ(console.screen().transcriptDropped() + console.screen().transcript().size(), 1000u);
  std::string expected;
  for (int i = 1; i <= 1000; ++i) expected += "line " + std::to_string(i) + "\n";
  EXPECT_EQ(out, expected);
}

TEST(TranscriptLimit, TestsKeepEveryLineByDefault) {
  test::ScriptedKeyboard keys;
  Console console(keys);
  for (int i = 1; i <= 1000; ++i) console.print("x");
  EXPECT_EQ(console.screen().transcript().size(), 1000u);
  EXPECT_EQ(console.screen().transcriptDropped(), 0u);
}

}  // namespace
}  // namespace zorp
