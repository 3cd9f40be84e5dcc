#pragma once
// Starting another program of the suite in place of the running one.

#include <memory>
#include <string>

namespace zorp {

class Launcher {
 public:
  Launcher() = default;
  Launcher(const Launcher&) = delete;
  Launcher& operator=(const Launcher&) = delete;
  virtual ~Launcher() = default;
  // True when the program can be started.
  virtual bool available(const std::string& program) const = 0;
};

// Starts `program`: Failure(53) when it is missing; otherwise throws ProgramEnd
// so that the run unwinds (closing every file) and the program's main starts it.
[[noreturn]] void startProgram(const Launcher& launcher, const std::string& program);
// Ends the program and returns to the operating system (throws ProgramEnd).
[[noreturn]] void endProgram(int status = 0);

// The real launcher: programs are the executables beside the running one.
std::unique_ptr<Launcher> makeSiblingLauncher();
// Replaces the running process by the sibling executable `program`. Returns only
// when that fails.
void execSibling(const std::string& program);

}  // namespace zorp
