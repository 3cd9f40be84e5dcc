#pragma once
// The line printer: print statements whose lines end with CR LF, appended to
// $ZORP_PRINTER (or PRINTER.TXT in the working directory); a value starting
// with "|" pipes to that command. A printer that cannot be reached throws a
// device Failure (25) for the program's trap.

#include <memory>
#include <string>
#include <string_view>

#include "frame/print.h"

namespace zorp {

class Printer : public ItemOutput {
 public:
  // Ends the page: a line holding the form feed alone.
  void formFeed();
  // Ends a print job: what was printed is handed to the device in full (a
  // printer command is waited for), and the next output starts a new job.
  // Throws a device Failure (25) when the device could not take it all (a
  // printer command that ends with a failure). Nothing to do without output.
  virtual void endJob() {}
  int column() const override { return column_; }

 protected:
  void emit(std::string_view chars) override;
  // Delivers raw bytes to the device; throws Failure on failure.
  virtual void deliver(std::string_view bytes) = 0;

 private:
  int column_ = 1;
};

// The printer of the conventions (environment variable or PRINTER.TXT); opened on first output.
std::unique_ptr<Printer> makeDefaultPrinter();

// A printer that keeps what it received, for tests.
class MemoryPrinter : public Printer {
 public:
  const std::string& received() const { return received_; }
 protected:
  void deliver(std::string_view bytes) override { received_.append(bytes); }
 private:
  std::string received_;
};

}  // namespace zorp
