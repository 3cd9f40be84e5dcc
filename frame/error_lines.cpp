// The error line of each program and the last-resort report of a failure
// that arises while a trap is handling another.

#include "frame/screens.h"

namespace zorp {
namespace {
constexpr int kTrapFailureStatus = 2;

struct ErrorLineWords {
  bool atColumn15;
  const char* beforeCode;
  const char* beforeLocation;
  const char* after;  // nullptr: the line ends behind the location
};

ErrorLineWords wordsOf(ProgramId program) {
  switch (program) {
    case ProgramId::kAddress: return {true, "*** ERROR NO. ", " AT LINE NO. ", " ***"};
    case ProgramId::kCodes:
    case ProgramId::kMenu: return {true, "*** ERROR #", " AT LINE # ", " ***"};
    case ProgramId::kSubtotals: return {true, "*** ERROR # ", " AT LINE # ", " ***:"};
    case ProgramId::kAgeing:
      return {false, " *** ERROR NUMBER ", " AT LINE NUMBER: ", " ***"};
    case ProgramId::kMerge: return {false, " *** ERROR # ", " AT LINE # ", nullptr};
    default: return {true, "*** ERROR #", " AT ", " ***"};  // ZORPIN's, and any other's
  }
}
}  // namespace

void printErrorLine(Console& console, ProgramId program, const Failure& failure) {
  ErrorLineWords words = wordsOf(program);
  if (words.atColumn15) console.separator(Sep::kZone);
  console.print(words.beforeCode, Sep::kNone);
  console.print(failure.code(), Sep::kNone);
  console.print(words.beforeLocation, Sep::kNone);
  if (words.after) {
    console.print(failure.location(), Sep::kNone);
    console.print(words.after);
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
