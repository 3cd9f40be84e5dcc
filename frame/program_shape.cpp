// The M and X keys of an opening menu.

#include "frame/program_shape.h"

#include "frame/program_names.h"

namespace zorp {

void leaveOnMenuKey(const Launcher& launcher, const std::string& key, int mainMenuLocation,
                    const std::function<void()>& beforeLeaving) {
  // Keys other than M and X return before the callback, so beforeLeaving runs only when the
  // program is about to leave.
  if (key != "M" && key != "X") return;
  if (beforeLeaving) beforeLeaving();
  // X relies on endProgram not returning: otherwise control would go on to start the main menu.
  if (key == "X") endProgram();
  at(mainMenuLocation, [&] { startProgram(launcher, kMainMenuProgram); });
}

std::string askOpeningMenu(Console& console, const Launcher& launcher, const MenuLayout& layout,
                           bool withTitle, int mainMenuLocation,
                           const std::function<void()>& beforeLeaving) {
  std::string key = openingMenu(console, layout, withTitle);
  leaveOnMenuKey(launcher, key, mainMenuLocation, beforeLeaving);
  return key;
}

}  // namespace zorp
