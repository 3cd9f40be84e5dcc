// A bounded transcript holds the same lines however often it is read: the
// vector is brought in step only when asked for.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "frame/screen.h"

namespace zorp {
namespace {

std::string lineOf(int n) { return n % 5 == 0 ? "" : "LINE " + std::string(n % 40, '#') + std::to_string(n); }

// The last `count` of lines 1..total.
std::vector<std::string> lastLines(int total, std::size_t count) {
  std::vector<std::string> lines;
  for (int n = total - static_cast<int>(count) + 1; n <= total; ++n) lines.push_back(lineOf(n));
  return lines;
}

TEST(TranscriptRing, HoldsTheLastLinesAndCountsTheDroppedOnesHoweverOftenItIsRead) {
  for (std::size_t limit : {1u, 3u, 10u}) {
    for (int readEvery : {1, 7, 1000}) {
      SCOPED_TRACE("limit " + std::to_string(limit) + ", read every " + std::to_string(readEvery));
      ScreenModel screen;
      screen.limitTranscript(limit);
      for (int n = 1; n <= 300; ++n) {
        screen.write(lineOf(n) + "\r\n");
        if (n % readEvery != 0 && n != 300) continue;
        // As the vector always did: at twice the limit it drops back to the limit.
        std::size_t held = n < static_cast<int>(2 * limit) ? n : limit + n % limit;
        ASSERT_EQ(screen.transcript(), lastLines(n, held)) << "after line " << n;
        ASSERT_EQ(screen.transcriptDropped(), n - held);
      }
    }
  }
}

TEST(TranscriptRing, AChangedLimitKeepsTheLinesHeldAndCountsOnFromThem) {
  ScreenModel screen;
  for (int n = 1; n <= 50; ++n) screen.write(lineOf(n) + "\r\n");
  screen.limitTranscript(3);
  EXPECT_EQ(screen.transcript().size(), 50u);  // nothing goes before the next line
  screen.write(lineOf(51) + "\r\n");
  EXPECT_EQ(screen.transcript(), lastLines(51, 3));
  EXPECT_EQ(screen.transcriptDropped(), 48u);
  screen.limitTranscript(5);
  for (int n = 52; n <= 57; ++n) screen.write(lineOf(n) + "\r\n");
  EXPECT_EQ(screen.transcript(), lastLines(57, 9));
  screen.limitTranscript(0);
  for (int n = 58; n <= 80; ++n) screen.write(lineOf(n) + "\r\n");
  EXPECT_EQ(screen.transcript(), lastLines(80, 32));
  EXPECT_EQ(screen.transcriptDropped(), 48u);
}

}  // namespace
}  // namespace zorp
