#pragma once
// One program shape: a program's steps and its run, and the M and X keys of
// its opening menu.
//
// How a program uses it: its class names its steps in an enum and lists, for
// each step, the member function that performs it and the statement location
// that a failure in it carries (0: the function places its failures itself):
//
//   int CodeProgram::run() {
//     static constexpr StepPlan<CodeProgram, Step> kSteps[] = {
//         {Step::kStart, 0, &CodeProgram::start},
//         {Step::kSetUp, kCodeSetUp, &CodeProgram::setUp},
//     };
//     return runSteps(*this, console_, Step::kStart, kSteps, &CodeProgram::trap);
//   }
//
// Each step returns the step that comes next; a Failure goes to the trap
// (a member taking the Failure), which shows its message and returns the next
// step. A Failure inside the trap ends the program with the last-resort
// report, and runSteps returns its exit status.
//
// The opening menu's M and X: after openingMenu (opening_menu.h) the program
// calls leaveOnMenuKey(launcher, key, location), or askOpeningMenu for both.

#include <cstdlib>
#include <functional>
#include <string>

#include "frame/console.h"
#include "frame/errors.h"
#include "frame/launcher.h"
#include "frame/opening_menu.h"
#include "frame/step_loop.h"

namespace zorp {

template <class Program, class Step>
struct StepPlan {
  Step step;
  int location;  // given to a Failure that leaves the step without one; 0 for none
  Step (Program::*perform)();
};

// Performs `step` as the plan says. A step that the plan does not list is a
// fault of the program's plan: the program stops at once.
template <class Program, class Step, std::size_t N>
Step performStep(Program& program, Step step, const StepPlan<Program, Step> (&plan)[N]) {
  for (const auto& entry : plan) {
    if (entry.step != step) continue;
    if (entry.location == 0) return (program.*entry.perform)();
    return at(entry.location, [&] { return (program.*entry.perform)(); });
  }
  std::abort();
}

template <class Program, class Step, std::size_t N>
int runSteps(Program& program, Console& console, Step first,
             const StepPlan<Program, Step> (&plan)[N], Step (Program::*trap)(const Failure&)) {
  return runStepLoop(
      console, first, [&](Step step) { return performStep(program, step, plan); },
      [&](const Failure& failure) { return (program.*trap)(failure); });
}

// M starts the main menu (a failure to start it carries `mainMenuLocation`),
// X ends the program; `beforeLeaving` runs first for either. Other keys return.
void leaveOnMenuKey(const Launcher& launcher, const std::string& key, int mainMenuLocation,
                    const std::function<void()>& beforeLeaving = {});

// The opening menu and its M and X (see leaveOnMenuKey); returns any other
// key the menu knows.
std::string askOpeningMenu(Console& console, const Launcher& launcher, const MenuLayout& layout,
                           bool withTitle, int mainMenuLocation,
                           const std::function<void()>& beforeLeaving = {});

}  // namespace zorp
