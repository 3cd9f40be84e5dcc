#pragma once
// ZORPAGE's start-up screen, opening menu, name prompt and error line.

#include "frame/screens.h"

namespace zorp {

extern const ScreenLines kAgeingStartup;
extern const MenuLayout kAgeingMenu;
extern const NamePromptStyle kAgeingNamePrompt;
constexpr ErrorLineFormat kAgeingErrorLine{false, " *** ERROR NUMBER ", " AT LINE NUMBER: ", " ***"};

}  // namespace zorp
