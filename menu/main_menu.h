#pragma once
// ZORP, the main menu of the suite: starts the other programs by a single key
// and keeps DISKDRVE, the data drive setting, through its set-up choices.

#include <string>

#include "frame/errors.h"
#include "frame/platform.h"

namespace zorp {

class MainMenu {
 public:
  explicit MainMenu(Platform& platform);
  int run();

  // Statement locations of the steps that can fail.
  enum Location {
    kStartProgram = 120,
    kCreateDriveFolder = 310,
    kWriteDriveFile = 320,
  };

 private:
  enum class Step { kStart, kMenu, kMenuBelow, kChoose, kSetUp, kChooseSetUp, kAskDrive };

  Step start();
  Step showMenu();
  Step showMenuBelow();
  Step drawMenu(bool clearFirst);
  Step choose();
  Step showSetUp();
  Step chooseSetUp();
  Step askDrive();
  Step setDrive(char letter);
  Step trap(const Failure& failure);
  std::string dataDriveShown();
  std::string key();

  Platform& platform_;
  Console& console_;
};

}  // namespace zorp
