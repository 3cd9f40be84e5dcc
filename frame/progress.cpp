// Progress lines of a long run, with the device brought in step now and then.

#include "frame/progress.h"

#include <time.h>

namespace zorp {

namespace {
constexpr auto kInterval = std::chrono::milliseconds(20);

// The coarse monotonic clock: a few milliseconds of resolution are enough here,
// and reading it costs far less than the precise one, once per item.
std::chrono::nanoseconds coarseNow() {
  struct timespec now;
  clock_gettime(CLOCK_MONOTONIC_COARSE, &now);
  return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}
}  // namespace

void RunProgress::show(std::string_view name) {
  console_.printLine("_");
  console_.clearAt15(name);
  if (console_.mirror() == nullptr) return;  // no device to bring in step
  auto now = coarseNow();
  if (now < nextUpdate_) return;
  console_.refresh();
  nextUpdate_ = now + kInterval;
}

}  // namespace zorp
