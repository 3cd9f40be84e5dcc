#pragma once
// ZORPIN's start-up screen, opening menu, name prompt and error line.

#include "frame/screens.h"

namespace zorp {

extern const ScreenLines kEntryStartup;
extern const MenuLayout kEntryMenu;
extern const NamePromptStyle kEntryNamePrompt;
constexpr ErrorLineFormat kEntryErrorLine{true, "*** ERROR #", " AT ", " ***"};

}  // namespace zorp
