// The line printer: print items as on the screen, lines ending with CR LF, and
// the default device of the conventions (a file appended to, or a command).

#include "frame/printer.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>

#include <sys/wait.h>

#include "frame/errors.h"

namespace zorp {

void Printer::emit(std::string_view chars) {
  deliver(chars);
  for (char c : chars) {
    if (c == '\r' || c == '\n')
      column_ = 1;
    else
      ++column_;
  }
}

void Printer::formFeed() {
  if (column_ != 1) newline();
  emit("\f\r\n");
}

namespace {

constexpr const char* kPrinterVariable = "ZORP_PRINTER";
constexpr const char* kPrinterFile = "PRINTER.TXT";

// Opens the device on first output and again after a failure.
class DevicePrinter : public Printer {
 public:
  ~DevicePrinter() override { shut(); }

  void endJob() override {
    if (!device_) return;
    if (!shut()) throw Failure(err::kDeviceFault, 0, "printer");
  }

 protected:
  void deliver(std::string_view bytes) override {
    if (!device_) open();
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), device_) == bytes.size() &&
              std::fflush(device_) == 0;
    if (!ok) {
      shut();
      throw Failure(err::kDeviceFault, 0, "printer");
    }
  }

 private:
  void open() {
    const char* setting = std::getenv(kPrinterVariable);
    std::string target = setting && *setting ? setting : kPrinterFile;
    piped_ = target[0] == '|';
    if (piped_) {
      std::signal(SIGPIPE, SIG_IGN);  // a printer command that ends is a device fault
      device_ = popen(target.c_str() + 1, "w");
    } else {
      device_ = std::fopen(target.c_str(), "ab");
    }
    if (!device_) throw Failure(err::kDeviceFault, 0, target);
  }
  // Closes the device; false when it did not take everything (a printer
  // command that failed or was ended by a signal).
  bool shut() {
    if (!device_) return true;
    std::FILE* device = std::exchange(device_, nullptr);
    if (!piped_) return std::fclose(device) == 0;
    const int status = pclose(device);
    return status != -1 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }
  std::FILE* device_ = nullptr;
  bool piped_ = false;
};

}  // namespace

std::unique_ptr<Printer> makeDefaultPrinter() { return std::make_unique<DevicePrinter>(); }

}  // namespace zorp
