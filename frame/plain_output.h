#pragma once
// The screen without a terminal: each completed screen line as a line of UTF-8
// text on a file descriptor (standard output when it is a pipe or a file).

#include <memory>

#include "frame/console.h"

namespace zorp {

// The lines are gathered and written when the console brings the device in
// step (after output, before every key wait, at the end of a refresh hold),
// when 64 KiB are waiting, and when the program ends; the line still open
// then is written too, unless another program takes over the screen.
std::unique_ptr<ScreenMirror> makePlainMirror(int fd);

}  // namespace zorp
