// The plain-text output: completed screen lines as UTF-8 text lines.

#include "frame/plain_output.h"

#include <string>
#include <string_view>

#include "frame/terminal_signals.h"

namespace zorp {
namespace {

constexpr std::size_t kWriteAt = 64 * 1024;

class PlainOutput : public ScreenMirror, public LineListener {
 public:
  explicit PlainOutput(int fd) : fd_(fd) { pending_.reserve(kWriteAt + 4 * kScreenColumns); }
  ~PlainOutput() override { flush(); }

  LineListener* lineListener() override { return this; }

  void lineCompleted(std::string_view line) override {
    add(line);
    if (pending_.size() >= kWriteAt) flush();
  }

  void refresh(const ScreenModel&) override { flush(); }
  void beep() override {}

  void close(const ScreenModel& screen, bool handingOff) override {
    if (!handingOff && screen.lineOpen()) add(screen.trimmedRow(screen.row()));
    flush();
  }

 private:
  void add(std::string_view line) {
    appendCp437AsUtf8(pending_, line);
    pending_ += '\n';
  }

  // A device that takes no more (a closed pipe) loses the rest, as a screen would.
  void flush() {
    if (pending_.empty()) return;
    writeAll(fd_, pending_);
    pending_.clear();
  }

  int fd_;
  std::string pending_;
};

}  // namespace

std::unique_ptr<ScreenMirror> makePlainMirror(int fd) { return std::make_unique<PlainOutput>(fd); }

}  // namespace zorp
