#pragma once
// The terminal backend: raw mode (restored on every exit path, signals
// included), keys decoded from escape sequences, the screen model mirrored with
// ANSI output in UTF-8. Without a terminal: keys are bytes of standard input
// and completed screen lines go to standard output as plain text.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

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

// Opens the session on standard input and output: on a terminal, raw mode and
// a screen that follows resizes and resumes; otherwise plain bytes and lines.
TerminalSession openTerminalSession();

struct TerminalSize {
  int columns = 0;
  int rows = 0;
};
// Whether the screen fits; an unknown size ({0, 0}) is taken as large enough.
bool largeEnough(TerminalSize size);
// The lines shown on a terminal too small for the screen, each cut to its width.
std::vector<std::string> smallTerminalNotice(TerminalSize size);

// What the terminal reports besides keys: its size, and that it was resized or
// resumed (then the whole screen is drawn again).
class TerminalEvents {
 public:
  virtual ~TerminalEvents() = default;
  // Becomes readable when an event is pending.
  virtual int wakeFd() const = 0;
  // True when an event came since the last call.
  virtual bool takeEvent() = 0;
  virtual TerminalSize size() const = 0;
};

// A keyboard on `in` and an ANSI mirror on `out` that follow `events`: every
// event redraws the whole screen; while the terminal is too small the mirror
// shows the notice instead of the screen, and a key wait waits until it is
// large enough again, leaving the keys typed meanwhile to be read after.
TerminalSession makeTerminalPair(int in, int out, TerminalEvents& events);

// The pieces of a session, on any file descriptor (tests use pipes).
// Keys read one byte at a time; `plain`: a line feed (or CR LF) is RETURN.
std::unique_ptr<Keyboard> makeFdKeyboard(int fd, bool plain);
// ANSI: the rows that changed and the cursor, one write per refresh.
std::unique_ptr<ScreenMirror> makeAnsiMirror(int fd);

// Restores the terminal settings saved when the session opened; harmless to call twice.
void restoreTerminal();

}  // namespace zorp
