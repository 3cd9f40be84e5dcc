#pragma once
// What a program works with: console, files, printer, launcher and its command
// line words. Programs receive it, so that every program runs whole in a test.

#include <string>
#include <string_view>
#include <vector>

#include "frame/console.h"
#include "frame/filesystem.h"
#include "frame/launcher.h"
#include "frame/printer.h"

namespace zorp {

struct Platform {
  Console& console;
  FileSystem& files;
  Printer& printer;
  Launcher& launcher;
  std::vector<std::string> args;  // command line words after the program name
};

// What a program says of itself: its name, and one line on what it does
// (shown by --help, after the name).
struct ProgramInfo {
  std::string_view name;
  std::string_view summary;
};

// The answers to --help (what the program does, where it works, the
// environment, the README) and to --version (the suite's version).
std::string programHelp(const ProgramInfo& info);
std::string programVersion(const ProgramInfo& info);

// The real platform of a program's main: a terminal (or plain standard input
// and output when there is none), the POSIX file system, the default printer
// and the sibling launcher. Runs `body`; on ProgramEnd it restores the terminal
// and starts the next program (or returns its status); on InputEnded it says so
// on standard error and returns 1. A first command line word --help or
// --version is answered on standard output instead, touching no file.
int runMain(int argc, char** argv, const ProgramInfo& info, int (*body)(Platform&));

// Convenience for main(): constructs Program(platform) and calls run().
template <class Program>
int runProgram(int argc, char** argv, const ProgramInfo& info) {
  return runMain(argc, argv, info, [](Platform& platform) { return Program(platform).run(); });
}

}  // namespace zorp
