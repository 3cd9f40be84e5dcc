/*
 * Runs the main menu through runProgram and returns its result.
 */
#include "menu/main_menu.h"

int main(int argc, char** argv) {
  return zorp::runProgram<zorp::MainMenu>(
      argc, argv, {"ZORP", "the main menu: starts the billing programs and sets the data drive"});
}
