#pragma once
// Raw mode on standard input and the signals that concern the terminal (the
// terminal backend's own; programs use terminal.h).

#include <string_view>

#include "frame/terminal.h"

namespace zorp {

// Saves the terminal settings and enters raw mode. From then on every
// terminating signal restores the terminal before the process ends, Ctrl-Z
// restores it before the process stops, and a resume enters raw mode again.
// False when standard input's settings cannot be read or set.
bool enterRawMode();

// Resizes and resumes of the terminal on standard output, as signals report them.
TerminalEvents& terminalSignals();

// Writes all of `bytes` (safe in a signal handler).
void writeAll(int fd, std::string_view bytes);

}  // namespace zorp
