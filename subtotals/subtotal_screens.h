#pragma once
// ZORPSUB's start-up screen, opening menu, name prompt and error line.

#include <string>

#include "frame/screens.h"

namespace zorp {

extern const ScreenLines kSubtotalStartup;
// The opening menu, its title naming the data drive.
MenuLayout subtotalMenu(const std::string& drive);
extern const NamePromptStyle kSubtotalNamePrompt;
constexpr ErrorLineFormat kSubtotalErrorLine{true, "*** ERROR # ", " AT LINE # ", " ***:"};

}  // namespace zorp
