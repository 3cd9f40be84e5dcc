#pragma once
// ZORPADR's start-up screen, opening menu, name prompt and error line.

#include "frame/screens.h"

namespace zorp {

extern const ScreenLines kAddressStartup;
extern const MenuLayout kAddressMenu;
extern const NamePromptStyle kAddressNamePrompt;
constexpr ErrorLineFormat kAddressErrorLine{true, "*** ERROR NO. ", " AT LINE NO. ", " ***"};

}  // namespace zorp
