#pragma once
// The error line of a program, printed from the format it passes, and the
// last-resort report of a failure inside a trap.
//
// How a program uses it: it keeps its ErrorLineFormat in its own folder and
// its trap calls printErrorLine(console, kCodeErrorLine, failure).

#include "frame/console.h"
#include "frame/errors.h"

namespace zorp {

// The words around the error code and the statement location.
struct ErrorLineFormat {
  bool atColumn15;
  const char* beforeCode;
  const char* beforeLocation;
  const char* after;  // nullptr: the line ends behind the location
};

// The error line of ZORPCODE and the main menu.
constexpr ErrorLineFormat kLineHashErrorLine{true, "*** ERROR #", " AT LINE # ", " ***"};

void printErrorLine(Console& console, const ErrorLineFormat& format, const Failure& failure);
// The last-resort report of a failure inside a trap: the code's text. Returns the exit status.
int reportFailureInTrap(Console& console, const Failure& failure);

}  // namespace zorp
