// The terminal backend: raw mode restored on every exit path, keys from
// standard input, the screen model mirrored in ANSI (or as plain lines).

#include "frame/terminal.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "frame/errors.h"
#include "frame/plain_output.h"
#include "frame/terminal_screen.h"
#include "frame/terminal_signals.h"

namespace zorp {
namespace {

constexpr int kEscTimeoutMs = 50;

// Keys from a file descriptor, one byte read at a time so that nothing typed
// ahead is lost when the program hands over to the next one. On a terminal
// (`screen` set) a key wait also wakes for the terminal's events, and reads no
// key while the terminal is too small.
class FdKeyboard : public Keyboard {
 public:
  FdKeyboard(int fd, bool plain, AnsiMirror* screen = nullptr, int wakeFd = -1)
      : fd_(fd), plain_(plain), screen_(screen), wakeFd_(wakeFd) {}

  int readKey() override {
    for (;;) {
      DecodedKey decoded = decodeKey(pending_);
      if (decoded.length > 0) return take(decoded);
      // Nothing more within the timeout: a lone Esc, or a byte that starts a
      // character never completed, which stands for itself.
      if (!pending_.empty() && !byteWithin(kEscTimeoutMs))
        return take({static_cast<unsigned char>(pending_[0]), 1});
      if (!readByte()) {
        if (pending_.empty()) throw InputEnded{};
        return take({static_cast<unsigned char>(pending_[0]), 1});
      }
    }
  }

  bool keyWaiting() override {
    if (!pending_.empty()) return true;
    if (screen_ && screen_->settle()) return false;  // keys wait for a large enough terminal
    return byteWithin(0) && readByte(false);
  }

 private:
  int take(DecodedKey decoded) {
    pending_.erase(0, static_cast<std::size_t>(decoded.length));
    int key = decoded.key;
    if (plain_ && key == key::kLineFeed) {
      bool afterReturn = lastKey_ == key::kReturn;
      lastKey_ = key;
      if (afterReturn) return readKey();  // CR LF is one RETURN
      return key::kReturn;
    }
    lastKey_ = key;
    return key;
  }
  bool byteWithin(int milliseconds) {
    if (ended_) return false;
    struct pollfd p = {fd_, POLLIN, 0};
    int n;
    do n = ::poll(&p, 1, milliseconds);
    while (n < 0 && errno == EINTR);
    return n > 0;
  }
  // Until a byte can be read, bringing the terminal in step with each event.
  void awaitByte() {
    if (!screen_) return;
    for (;;) {
      bool small = screen_->settle();
      struct pollfd p[2] = {{fd_, static_cast<short>(small ? 0 : POLLIN), 0},
                            {wakeFd_, POLLIN, 0}};
      int n = ::poll(p, wakeFd_ >= 0 ? 2 : 1, -1);
      if (n < 0 && errno != EINTR) return;
      if (n <= 0) continue;
      if (p[0].revents & (POLLHUP | POLLERR | POLLNVAL)) return;  // the read sees the end
      if (!small && (p[0].revents & POLLIN) && !(p[1].revents & POLLIN)) return;
    }
  }
  bool readByte(bool wait = true) {
    if (ended_) return false;
    if (wait) awaitByte();
    char c;
    ssize_t n;
    do n = ::read(fd_, &c, 1);
    while (n < 0 && errno == EINTR);
    if (n <= 0) {
      ended_ = true;
      return false;
    }
    pending_ += c;
    return true;
  }

  int fd_;
  bool plain_;
  AnsiMirror* screen_;
  int wakeFd_;
  bool ended_ = false;
  int lastKey_ = 0;
  std::string pending_;
};

}  // namespace

std::unique_ptr<Keyboard> makeFdKeyboard(int fd, bool plain) {
  return std::make_unique<FdKeyboard>(fd, plain);
}
std::unique_ptr<ScreenMirror> makeAnsiMirror(int fd) { return std::make_unique<AnsiMirror>(fd, nullptr); }

TerminalSession makeTerminalPair(int in, int out, TerminalEvents& events) {
  TerminalSession session;
  auto mirror = std::make_unique<AnsiMirror>(out, &events);
  session.keyboard = std::make_unique<FdKeyboard>(in, false, mirror.get(), events.wakeFd());
  session.mirror = std::move(mirror);
  return session;
}

TerminalSession openTerminalSession() {
  TerminalSession session;
  bool terminal = isatty(STDIN_FILENO) && isatty(STDOUT_FILENO);
  if (!terminal) {
    session.keyboard = makeFdKeyboard(STDIN_FILENO, true);
    session.mirror = makePlainMirror(STDOUT_FILENO);
    return session;
  }
  if (!enterRawMode()) {
    session.keyboard = makeFdKeyboard(STDIN_FILENO, false);
    session.mirror = makeAnsiMirror(STDOUT_FILENO);
    return session;
  }
  return makeTerminalPair(STDIN_FILENO, STDOUT_FILENO, terminalSignals());
}
}  // namespace zorp
