// Progress lines of a long run, with the device brought in step now and then.

#include "frame/progress.h"

namespace zorp {

namespace {
constexpr auto kInterval = std::chrono::milliseconds(20);
}  // namespace

void RunProgress::show(std::string_view name) {
  console_.print("_");
  console_.clearAt15(name);
  if (console_.mirror() == nullptr) return;  // no device to bring in step
  auto now = std::chrono::steady_clock::now();
  if (now < nextUpdate_) return;
  console_.refresh();
  nextUpdate_ = now + kInterval;
}

}  // namespace zorp
