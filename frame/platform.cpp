// The real platform of a program's main, and the end of a run: the terminal
// restored, every file closed, then the next program started in place.

#include "frame/platform.h"

#include <cstdio>
#include <cstdlib>
#include <new>

#include "frame/errors.h"
#include "frame/screens.h"
#include "frame/terminal.h"

namespace zorp {
namespace {

// The screen state handed from one program to the next, so that the next
// program's model (and its first current row) matches the terminal.
constexpr const char* kScreenVariable = "ZORP_SCREEN";

struct RunEnd {
  std::string next;
  int status = 0;
};

RunEnd runBody(const ProgramInfo& info, Platform& platform, int (*body)(Platform&)) {
  try {
    return {"", body(platform)};
  } catch (const ProgramEnd& end) {
    return {end.next, end.status};
  } catch (const InputEnded&) {
    // A script that ran out of keys: its author learns why the program stopped.
    std::fprintf(stderr, "%.*s: the input ended while a key was awaited\n",
                 static_cast<int>(info.name.size()), info.name.data());
    return {"", 1};
  } catch (const Failure& failure) {
    return {"", reportFailureInTrap(platform.console, failure)};
  } catch (const std::bad_alloc&) {
    return {"", reportFailureInTrap(platform.console, Failure(err::kOutOfMemory))};
  } catch (...) {
    return {"", reportFailureInTrap(platform.console, Failure(err::kInternal))};
  }
}

void takeOverScreen(Console& console) {
  if (const char* state = std::getenv(kScreenVariable)) console.restoreScreen(state);
  unsetenv(kScreenVariable);
}

RunEnd runWithPlatform(const ProgramInfo& info, Console& console, std::vector<std::string> args,
                       int (*body)(Platform&)) {
  auto files = makeDefaultFileSystem();
  auto printer = makeDefaultPrinter();
  auto launcher = makeSiblingLauncher();
  Platform platform{console, *files, *printer, *launcher, std::move(args)};
  return runBody(info, platform, body);
}

// --help or --version as the first word: answered before anything is opened.
bool answeredOption(const ProgramInfo& info, const std::vector<std::string>& args) {
  if (args.empty()) return false;
  std::string answer;
  if (args[0] == "--help") answer = programHelp(info);
  else if (args[0] == "--version") answer = programVersion(info);
  else return false;
  std::fwrite(answer.data(), 1, answer.size(), stdout);
  std::fflush(stdout);
  return true;
}

}  // namespace

int runMain(int argc, char** argv, const ProgramInfo& info, int (*body)(Platform&)) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (answeredOption(info, args)) return 0;
  TerminalSession session = openTerminalSession();
  Console console(*session.keyboard, session.mirror.get());
  takeOverScreen(console);
  RunEnd end = runWithPlatform(info, console, std::move(args), body);
  bool handingOff = !end.next.empty();
  if (session.mirror) session.mirror->close(console.screen(), handingOff);
  restoreTerminal();
  if (!handingOff) return end.status;
  setenv(kScreenVariable, console.screen().saveState().c_str(), 1);
  execSibling(end.next);
  unsetenv(kScreenVariable);
  std::fprintf(stderr, "%s: %s\n", end.next.c_str(), errorText(err::kFileNotFound));
  return 1;
}

}  // namespace zorp
