// The error line from a program's format and the last-resort report of a
// failure that arises while a trap is handling another.

#include "frame/error_line.h"

namespace zorp {
namespace {
constexpr int kTrapFailureStatus = 2;
}  // namespace

void printErrorLine(Console& console, const ErrorLineFormat& format, const Failure& failure) {
  if (format.atColumn15) console.separator(Sep::kZone);
  console.print(format.beforeCode, Sep::kNone);
  console.print(failure.code(), Sep::kNone);
  console.print(format.beforeLocation, Sep::kNone);
  if (format.after) {
    console.print(failure.location(), Sep::kNone);
    console.print(format.after);
  } else {
    console.print(failure.location());
  }
}

int reportFailureInTrap(Console& console, const Failure& failure) {
  if (console.column() != 1) console.newline();
  console.print(errorText(failure.code()), Sep::kNone);
  console.print(" in ", Sep::kNone);
  console.print(failure.location());
  return kTrapFailureStatus;
}

}  // namespace zorp
