// The plain-text output: completed screen lines as UTF-8 text lines.

#include "frame/plain_output.h"

#include <string>
#include <string_view>

#include "frame/terminal_signals.h"

namespace zorp {
namespace {

constexpr std::size_t kWriteAt = 64 * 1024;
// Room for the longest line after kWriteAt bytes: a row of codes of three bytes each.
constexpr std::size_t kBufferSize = kWriteAt + kMaxUtf8PerCode * kScreenColumns + 1;

class PlainOutput : public ScreenMirror, public LineListener {
 public:
  explicit PlainOutput(int fd) : fd_(fd), buffer_(new char[kBufferSize]) {}
  ~PlainOutput() override { flush(); }

  LineListener* lineListener() override { return this; }

  void lineCompleted(std::string_view line) override {
    add(line);
    if (used_ >= kWriteAt) flush();
  }

  void refresh(const ScreenModel&) override { flush(); }
  void beep() override {}

  void close(const ScreenModel& screen, bool handingOff) override {
    if (!handingOff && screen.lineOpen()) add(screen.trimmedRow(screen.row()));
    flush();
  }

 private:
  // A line is never longer than a row (the model's lines are its rows).
  void add(std::string_view line) {
    line = line.substr(0, kScreenColumns);
    char* end = cp437ToUtf8(line, buffer_.get() + used_);
    *end++ = '\n';
    used_ = static_cast<std::size_t>(end - buffer_.get());
  }

  // A device that takes no more (a closed pipe) loses the rest, as a screen would.
  void flush() {
    if (used_ == 0) return;
    writeAll(fd_, std::string_view(buffer_.get(), used_));
    used_ = 0;
  }

  int fd_;
  std::unique_ptr<char[]> buffer_;
  std::size_t used_ = 0;  // bytes waiting in the buffer, always below kWriteAt between lines
};

}  // namespace

std::unique_ptr<ScreenMirror> makePlainMirror(int fd) { return std::make_unique<PlainOutput>(fd); }

}  // namespace zorp
