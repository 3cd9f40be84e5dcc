#pragma once
// The terminal backend: raw mode (restored on every exit path, signals
// included), keys decoded from escape sequences, the screen model mirrored with
// ANSI output in UTF-8. Without a terminal: keys are bytes of standard input
// and completed screen lines go to standard output as plain text.

#include <memory>
#include <string_view>

#include "frame/console.h"

namespace zorp {

// Decodes one key from the start of `bytes`; returns the key and how many bytes
// it took (0 when more bytes are needed). A lone Esc is decided by the caller's timeout.
struct DecodedKey { int key; int length; };
DecodedKey decodeKey(std::string_view bytes);

struct TerminalSession {
  std::unique_ptr<Keyboard> keyboard;
  std::unique_ptr<ScreenMirror> mirror;
};

// Opens the session on standard input and output. On a terminal smaller than
// 80 by 25 it prints a clear message and returns a session with no keyboard.
TerminalSession openTerminalSession();

// The pieces of a session, on any file descriptor (tests use pipes).
// Keys read one byte at a time; `plain`: a line feed (or CR LF) is RETURN.
std::unique_ptr<Keyboard> makeFdKeyboard(int fd, bool plain);
// ANSI: the rows that changed and the cursor, one write per refresh.
std::unique_ptr<ScreenMirror> makeAnsiMirror(int fd);
// Plain text: each completed screen line as a line of UTF-8 text.
std::unique_ptr<ScreenMirror> makePlainMirror(int fd);

// Restores the terminal settings saved when the session opened; harmless to call twice.
void restoreTerminal();

}  // namespace zorp
