#pragma once
// ZORPCODE's start-up screen, opening menu, name prompt and error line.

#include "frame/screens.h"

namespace zorp {

extern const ScreenLines kCodeStartup;
extern const MenuLayout kCodeMenu;
extern const NamePromptStyle kCodeNamePrompt;
inline constexpr const ErrorLineFormat& kCodeErrorLine = kLineHashErrorLine;

}  // namespace zorp
