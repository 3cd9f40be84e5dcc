// Start-up screens and opening menus drawn from a program's layout.

#include "frame/opening_menu.h"

namespace zorp {
namespace {

void drawMenu(Console& console, const MenuLayout& layout) { drawLines(console, layout.menu); }

bool knows(const MenuLayout& layout, const std::string& key, const std::string& letter) {
  if (key == "\r") return layout.returnKnown;
  return letter.size() == 1 && layout.letters.find(letter[0]) != std::string::npos;
}

// The key wait of the menu: behind a blank at column 15, or a bare read.
std::string waitForKey(Console& console, const MenuLayout& layout) {
  return layout.blankBeforeKey ? menuKey(console) : console.readKey();
}

// After a key the menu does not know: the next key, read where the cursor
// stands (the key is ignored), or after the menu is drawn again.
std::string afterOtherKey(Console& console, const MenuLayout& layout, const std::string& key) {
  if (layout.other == OtherKey::kWaitAgain) return console.readKey();
  if (layout.showsKey && key == "\r") console.blank();
  if (layout.other == OtherKey::kRedrawWithTitle) {
    console.clear();
    drawLines(console, layout.title);
  }
  drawMenu(console, layout);
  return waitForKey(console, layout);
}

}  // namespace

std::string menuKey(Console& console) {
  console.separator(Sep::kZone);
  console.print(" ", Sep::kNone);
  return console.readKey();
}

void showStartupScreen(Console& console, const ScreenLines& startup) { drawLines(console, startup); }

// Reads keys until one the menu knows; a known key comes back normalised.
std::string openingMenu(Console& console, const MenuLayout& layout, bool withTitle) {
  drawLines(console, withTitle ? layout.title : layout.untitled);
  drawMenu(console, layout);
  for (std::string key = waitForKey(console, layout);;
       key = afterOtherKey(console, layout, key)) {
    std::string letter = normalise(key, layout.normalise);
    if (layout.clearsAfterKey) console.clear();
    if (layout.showsKey) console.at15(key);
    if (knows(layout, key, letter)) {
      if (key == "\r") return key;
      if (layout.clearsOnLeave && (letter == "M" || letter == "X")) console.clear();
      return letter;
    }
  }
}

}  // namespace zorp
