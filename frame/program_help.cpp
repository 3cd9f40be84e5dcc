// What every program answers to --help and --version.

#include <string>

#include "frame/platform.h"

namespace zorp {

// The suite's words and ZORP_VERSION join as adjacent literals at compile time, so that macro has
// to expand to a string literal.
std::string programVersion(const ProgramInfo& info) {
  return std::string(info.name) + " (ZORP billing suite) " ZORP_VERSION "\n";
}

std::string programHelp(const ProgramInfo& info) {
  // A string_view does not join with + to a literal, so the name is copied into a string that the
  // rest is appended to.
  std::string name(info.name);
  // The full stop after the summary is added here; a summary that brings its own would show two.
  return name + ": " + std::string(info.summary) +
         ".\n"
         "Part of the ZORP billing suite " ZORP_VERSION
         ".\n"
         "\n"
         "Works on the practice in the current folder: DISKDRVE there names the\n"
         "data drive (set in the main menu ZORP with E, then S); drive X is the\n"
         "folder X. Needs a terminal of at least 80 by 25; without one, the keys\n"
         "are read from standard input and the screen is written as lines.\n"
         "\n"
         "Environment:\n"
         "  ZORP_DRIVES   the folder holding the drive folders (default: the current folder)\n"
         "  ZORP_PRINTER  the printer: a file, or |command (default: PRINTER.TXT)\n"
         "\n"
         "Options: --help (this text), --version.\n"
         "More in the README: " ZORP_README "\n";
}

}  // namespace zorp
