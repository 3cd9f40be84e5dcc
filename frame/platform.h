#pragma once
// What a program works with: console, files, printer, launcher and its command
// line words. Programs receive it, so that every program runs whole in a test.

#include <string>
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

// The real platform of a program's main: a terminal (or plain standard input
// and output when there is none), the POSIX file system, the default printer
// and the sibling launcher. Runs `body`; on ProgramEnd it restores the terminal
// and starts the next program (or returns its status); on InputEnded returns 1.
int runMain(int argc, char** argv, int (*body)(Platform&));

// Convenience for main(): constructs Program(platform) and calls run().
template <class Program>
int runProgram(int argc, char** argv) {
  return runMain(argc, argv, [](Platform& platform) { return Program(platform).run(); });
}

}  // namespace zorp
