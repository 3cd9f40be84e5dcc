#pragma once
// ZORPMRG's start-up screen, opening menu and error line.

#include "frame/screens.h"

namespace zorp {

extern const ScreenLines kMergeStartup;
extern const MenuLayout kMergeMenu;
constexpr ErrorLineFormat kMergeErrorLine{false, " *** ERROR # ", " AT LINE # ", nullptr};

}  // namespace zorp
