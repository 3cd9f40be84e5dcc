#pragma once
// The run loop of every program: each step returns the step that comes next;
// a Failure goes to the program-wide trap, which chooses the message and the
// next step. A Failure inside the trap ends the program with the last-resort
// report of the code's text, and runStepLoop returns its exit status.

#include "frame/console.h"
#include "frame/errors.h"
#include "frame/screens.h"

namespace zorp {

template <class Step, class Perform, class Trap>
int runStepLoop(Console& console, Step first, Perform perform, Trap trap) {
  Step step = first;
  for (;;) {
    try {
      step = perform(step);
    } catch (const Failure& failure) {
      try {
        step = trap(failure);
      } catch (const Failure& inTrap) {
        return reportFailureInTrap(console, inTrap);
      }
    }
  }
}

}  // namespace zorp
