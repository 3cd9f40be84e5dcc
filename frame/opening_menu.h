#pragma once
// Start-up screens and opening menus, drawn from what the program describes.
//
// How a program uses it: in its own folder (say codes/code_screens.cpp) it
// writes its start-up screen as ScreenLines and its opening menu as a
// MenuLayout, then calls
//   showStartupScreen(console, kCodeStartup);
//   std::string key = openingMenu(console, kCodeMenu, withTitle);
// and acts on the key ("\r", or a letter of layout.letters, normalised), or
// hands the M/X handling to runOpeningMenu (program_shape.h).

#include <string>

#include "frame/console.h"
#include "frame/reply.h"
#include "frame/screen_lines.h"

namespace zorp {

// What a key that the menu does not know leads to.
enum class OtherKey {
  kWaitAgain,        // ignored: the next key is read where the cursor stands
  kRedrawWithTitle,  // the screen cleared, title and menu drawn again
  kRedrawMenu,       // the menu drawn again below what is there
};

struct MenuLayout {
  ScreenLines title{};     // before the menu when it is shown with its title
  ScreenLines untitled{};  // in place of the title otherwise
  ScreenLines menu{};      // the menu lines and the blank lines after them, each time drawn
  bool blankBeforeKey = true;  // the key wait prints a blank at column 15 first
  OtherKey other = OtherKey::kWaitAgain;
  std::string letters = "MX";  // the letters the menu knows besides RETURN
  bool returnKnown = true;
  bool clearsAfterKey = false;  // the screen cleared after every key
  // After that clear the key is shown at column 15; a RETURN the menu does not
  // know is followed by a blank line before the menu is drawn again.
  bool showsKey = false;
  bool clearsOnLeave = false;  // the screen cleared before "M" or "X" is returned
  Normalise normalise = Normalise::kPlain;
};

void showStartupScreen(Console& console, const ScreenLines& startup);

// Draws the title (or the untitled lines) and the menu, and waits for a key
// the menu knows. Returns "\r" for RETURN or the normalised letter.
std::string openingMenu(Console& console, const MenuLayout& layout, bool withTitle);

// The single-key menu wait: a blank at column 15 with no step, then a key.
std::string menuKey(Console& console);

}  // namespace zorp
