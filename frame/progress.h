#pragma once
// The progress of a long run over many items (clients, bill entries): per item
// "_" and a line end, a clear screen and the item's name at column 15.

#include <chrono>
#include <string_view>

#include "frame/console.h"

namespace zorp {

// The screen model takes every item's lines while a refresh hold is in force
// (the plain-text output receives each completed line all the same); the
// device is brought in step at most every 20 ms. One device update per print
// statement would cost more than the run. The hold ends with this object.
class RunProgress {
 public:
  explicit RunProgress(Console& console) : console_(console), hold_(console) {}

  void show(std::string_view name);

 private:
  Console& console_;
  Console::RefreshHold hold_;
  std::chrono::nanoseconds nextUpdate_{0};  // on the monotonic clock; the first item is shown at once
};

}  // namespace zorp
