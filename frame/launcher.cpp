// Starting another program of the suite: the executable of that name beside
// the running one, in place of the running process.

#include "frame/launcher.h"

#include <sys/stat.h>
#include <unistd.h>

#include <climits>

#include "frame/errors.h"

namespace zorp {

namespace {

bool plainProgramName(const std::string& program) {
  if (program.empty() || program == "." || program == "..") return false;
  for (char c : program) {
    if (c == '/' || static_cast<unsigned char>(c) < 32) return false;
  }
  return true;
}

// The folder of the running executable, "" when it cannot be found.
std::string ownFolder() {
  char buffer[PATH_MAX];
  ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  if (n <= 0) return "";
  std::string path(buffer, static_cast<std::size_t>(n));
  return path.substr(0, path.rfind('/'));
}

// "" when the own folder is unknown: then no program is looked for elsewhere.
std::string siblingPath(const std::string& program) {
  std::string folder = ownFolder();
  return folder.empty() ? "" : folder + "/" + program;
}

class SiblingLauncher : public Launcher {
 public:
  bool available(const std::string& program) const override {
    if (!plainProgramName(program)) return false;
    std::string path = siblingPath(program);
    struct stat st {};
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
           ::access(path.c_str(), X_OK) == 0;
  }
};

}  // namespace

void startProgram(const Launcher& launcher, const std::string& program) {
  if (!launcher.available(program)) throw Failure(err::kFileNotFound, 0, program);
  throw ProgramEnd{program, 0};
}

void endProgram(int status) { throw ProgramEnd{"", status}; }

std::unique_ptr<Launcher> makeSiblingLauncher() { return std::make_unique<SiblingLauncher>(); }

void execSibling(const std::string& program) {
  if (!plainProgramName(program)) return;
  std::string path = siblingPath(program);
  if (path.empty()) return;
  char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
  ::execv(path.c_str(), argv);
}

}  // namespace zorp
