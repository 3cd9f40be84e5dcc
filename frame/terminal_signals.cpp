// Raw mode and the signals that concern the terminal: every terminating signal
// restores the terminal first, Ctrl-Z restores it before the process stops, a
// resume enters raw mode again, and a resize or a resume wakes the key wait
// through a pipe so that the screen is drawn again whole.

#include "frame/terminal_signals.h"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>

namespace zorp {
namespace {

struct termios gSaved;
struct termios gRawSettings;
volatile std::sig_atomic_t gRaw = 0;     // the terminal is in raw mode now
volatile std::sig_atomic_t gWanted = 0;  // the program runs on the terminal (a resume enters raw mode)
volatile std::sig_atomic_t gEvent = 0;   // resized or resumed since the last look
int gWake[2] = {-1, -1};

// Signals whose default action ends the process.
constexpr int kTerminating[] = {SIGINT,  SIGTERM, SIGHUP,  SIGQUIT,   SIGUSR1, SIGUSR2,
                                SIGALRM, SIGPIPE, SIGABRT, SIGSEGV,   SIGBUS,  SIGFPE,
                                SIGILL,  SIGTRAP, SIGSYS,  SIGVTALRM, SIGPROF, SIGXCPU,
                                SIGXFSZ};

void leaveRawMode() {
  if (!gRaw) return;
  gRaw = 0;
  tcsetattr(STDIN_FILENO, TCSANOW, &gSaved);
  writeAll(STDOUT_FILENO, "\x1b[?25h");
}

void setRaw() {
  if (tcsetattr(STDIN_FILENO, TCSANOW, &gRawSettings) == 0) gRaw = 1;
}

void noteEvent() {
  gEvent = 1;
  if (gWake[1] >= 0) {
    char byte = 0;
    (void)!::write(gWake[1], &byte, 1);
  }
}

void install(int signal, void (*handler)(int), int flags) {
  struct sigaction action {};
  action.sa_handler = handler;
  action.sa_flags = flags;
  sigemptyset(&action.sa_mask);
  sigaction(signal, &action, nullptr);
}

// The disposition is back to the default (SA_RESETHAND) and the signal is not
// blocked (SA_NODEFER): raising it again ends the process as it would have.
void onTerminatingSignal(int signal) {
  leaveRawMode();
  std::raise(signal);
}

void onStop(int) {
  int saved = errno;
  if (gRaw) {
    leaveRawMode();
    // The shell's lines go below the screen.
    writeAll(STDOUT_FILENO, "\x1b[999;1H\r\n");
  }
  install(SIGTSTP, SIG_DFL, 0);
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGTSTP);
  sigprocmask(SIG_UNBLOCK, &set, nullptr);
  std::raise(SIGTSTP);  // stops here until continued
  install(SIGTSTP, onStop, SA_RESTART);
  errno = saved;
}

void onContinue(int) {
  int saved = errno;
  if (gWanted && !gRaw) setRaw();
  noteEvent();
  errno = saved;
}

void onResize(int) {
  int saved = errno;
  noteEvent();
  errno = saved;
}

bool openWakePipe() {
  if (gWake[0] >= 0) return true;
  if (::pipe(gWake) != 0) return false;
  for (int fd : gWake) {
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    ::fcntl(fd, F_SETFD, FD_CLOEXEC);
  }
  return true;
}

class SignalEvents : public TerminalEvents {
 public:
  int wakeFd() const override { return gWake[0]; }
  bool takeEvent() override {
    char buffer[64];
    while (gWake[0] >= 0 && ::read(gWake[0], buffer, sizeof buffer) > 0) {
    }
    if (!gEvent) return false;
    gEvent = 0;
    return true;
  }
  TerminalSize size() const override {
    struct winsize size {};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0) return {};
    return {size.ws_col, size.ws_row};
  }
};

}  // namespace

void writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

bool enterRawMode() {
  if (tcgetattr(STDIN_FILENO, &gSaved) != 0) return false;
  if (!openWakePipe()) return false;
  gRawSettings = gSaved;
  gRawSettings.c_iflag &= ~static_cast<tcflag_t>(BRKINT | ICRNL | INPCK | ISTRIP | IXON | INLCR | IGNCR);
  gRawSettings.c_cflag |= CS8;
  gRawSettings.c_lflag &= ~static_cast<tcflag_t>(ECHO | ICANON | IEXTEN);
  gRawSettings.c_cc[VMIN] = 1;
  gRawSettings.c_cc[VTIME] = 0;
  // Ctrl-C interrupts and Ctrl-Z suspends (both restore the terminal first);
  // a stray Ctrl-\ would end the program with a core dump, so it is an ordinary key.
  gRawSettings.c_cc[VQUIT] = _POSIX_VDISABLE;
  gWanted = 1;
  static bool registered = false;
  if (!registered) {
    registered = true;
    std::atexit(restoreTerminal);
    for (int signal : kTerminating) {
      struct sigaction old {};
      sigaction(signal, nullptr, &old);
      if (old.sa_handler == SIG_IGN) continue;  // left ignored by whoever started us
      install(signal, onTerminatingSignal, SA_RESETHAND | SA_NODEFER);
    }
    struct sigaction stop {};
    sigaction(SIGTSTP, nullptr, &stop);
    if (stop.sa_handler != SIG_IGN) install(SIGTSTP, onStop, SA_RESTART);
    install(SIGCONT, onContinue, SA_RESTART);
    install(SIGWINCH, onResize, SA_RESTART);
  }
  setRaw();
  return gRaw != 0;
}

void restoreTerminal() {
  gWanted = 0;
  leaveRawMode();
}

TerminalEvents& terminalSignals() {
  static SignalEvents events;
  return events;
}

}  // namespace zorp
