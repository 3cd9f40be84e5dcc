// Start-up screens and the opening menus of the interactive programs.

#include <string>
#include <vector>

#include "frame/reply.h"
#include "frame/screens.h"

namespace zorp {
namespace {

constexpr const char* kAuthorship = "ZORP Billing Suite  -  written for the practice, 1984";

// What a key that the menu does not know leads to.
enum class OtherKey { kWaitAgain, kRedrawWithTitle, kRedrawMenu };

struct MenuSpec {
  std::vector<const char*> lines;  // at column 15; "" is a line holding a blank
  int blanksAfter;
  bool blankBeforeKey;  // the key wait prints a blank at column 15 first
  OtherKey other;
  std::string letters;  // the letters the menu knows besides RETURN
  bool returnKnown;
  bool clearsAfterKey;  // ZORPCODE and ZORPSUB clear the screen after every key
  bool clearsOnLeave;   // cleared before "M" and "X" are returned (the others that clear)
};

MenuSpec menuOf(ProgramId program) {
  switch (program) {
    case ProgramId::kEntry:
      return {{"M  To Go To Main MENU", kExitToSystemLine, "RETURN  To Proceed"},
              2, true, OtherKey::kWaitAgain, "MX", true, false, true};
    case ProgramId::kAddress:
      return {{"   M  To Go To the MAIN Menu", "   X  To EXIT To The Operating System",
               "   RETURN  To Continue"},
              0, true, OtherKey::kRedrawWithTitle, "MX", true, false, true};
    case ProgramId::kCodes:
      return {{"D  To DISPLAY Your Billing Codes & Rates", "S  To SET UP Your List The First Time",
               "C  To CHANGE Or Add To Your List", kMainMenuLine,
               kExitToSystemLine},
              4, false, OtherKey::kRedrawMenu, "DSCMX", false, true, false};
    case ProgramId::kSubtotals:
      return {{"D  TO DISPLAY Or Change An Existing List",
               "S  For 1st Time SET UP Of A Subtotal List", "L  To Set Up Ledger Card Format",
               kMainMenuLine, kExitToSystemLine},
              7, true, OtherKey::kRedrawMenu, "DSLMX", false, true, false};
    case ProgramId::kAgeing:
      return {{"M  To Return To The MAIN Menu", kExitToSystemLine, "",
               "RETURN To PROCEED"},
              3, true, OtherKey::kWaitAgain, "MX", true, false, false};
    case ProgramId::kMerge:
      return {{"M  To Go To The MAIN Menu.", "X  To Go To The Operating System",
               "RETURN  To CONTINUE"},
              10, true, OtherKey::kWaitAgain, "MX", true, false, false};
    default:
      return {{}, 0, true, OtherKey::kWaitAgain, "MX", true, false, false};
  }
}

void drawTitle(Console& console, ProgramId program, const std::string& drive) {
  switch (program) {
    case ProgramId::kEntry: console.at15("PROGRAM TO ENTER YOUR BILLING DATA"); break;
    case ProgramId::kAddress:
      console.blank();
      console.at15("   CUSTOMER ADDRESS MODULE");
      console.blank();
      break;
    case ProgramId::kCodes:
      console.at15("THIS IS THE FILE TO SET THE BILLING CODES");
      console.blank();
      break;
    case ProgramId::kSubtotals:
      console.blank();
      console.at15("This Is The File To Set Up Or Change Your List");
      console.at15("Of Subtotal Categories.  This List Is Being Stored");
      console.at15("On " + drive + ": Under [YOUR FILE NAME]" + ".LST");
      break;
    case ProgramId::kAgeing:
      console.at15("This Is The Program To Age Your Bills");
      console.blankLines(2);
      break;
    case ProgramId::kMerge:
      console.print("       This Is The Program Used to ADD Several Of Your Data");
      console.print("       \tFiles Together Into One Big File.");
      break;
    default: break;
  }
}

void drawMenu(Console& console, ProgramId program, const MenuSpec& spec) {
  if (program == ProgramId::kCodes) console.blank();
  if (program == ProgramId::kSubtotals) {
    console.blank();
    console.print("");
  }
  for (const char* line : spec.lines) console.at15(*line ? line : " ");
  console.blankLines(spec.blanksAfter);
}

bool knows(const MenuSpec& spec, const std::string& key, const std::string& letter) {
  if (key == "\r") return spec.returnKnown;
  return letter.size() == 1 && spec.letters.find(letter[0]) != std::string::npos;
}

// The key wait of the menu: behind a blank at column 15, or (ZORPCODE) a bare read.
std::string waitForKey(Console& console, const MenuSpec& spec) {
  return spec.blankBeforeKey ? menuKey(console) : console.readKey();
}

// After a key the menu does not know: the next key, read where the cursor
// stands (the key is ignored), or after the menu is drawn again.
std::string afterOtherKey(Console& console, ProgramId program, const MenuSpec& spec,
                          const std::string& key, const std::string& drive) {
  if (spec.other == OtherKey::kWaitAgain) return console.readKey();
  if (program == ProgramId::kSubtotals && key == "\r") console.blank();
  if (spec.other == OtherKey::kRedrawWithTitle) {
    console.clear();
    drawTitle(console, program, drive);
  }
  drawMenu(console, program, spec);
  return waitForKey(console, spec);
}

}  // namespace

std::string menuKey(Console& console) {
  console.separator(Sep::kZone);
  console.print(" ", Sep::kNone);
  return console.readKey();
}

// Reads keys until one the menu knows; a known key comes back normalised.
std::string openingMenu(Console& console, ProgramId program, bool withTitle,
                        const std::string& drive) {
  MenuSpec spec = menuOf(program);
  if (withTitle) drawTitle(console, program, drive);
  if (program == ProgramId::kMerge && !withTitle) console.blank();
  drawMenu(console, program, spec);
  for (std::string key = waitForKey(console, spec);;
       key = afterOtherKey(console, program, spec, key, drive)) {
    std::string letter = normalise(key, normaliseOf(program));
    if (spec.clearsAfterKey) console.clear();
    if (program == ProgramId::kSubtotals) console.at15(key);
    if (knows(spec, key, letter)) {
      if (key == "\r") return key;
      if (spec.clearsOnLeave && (letter == "M" || letter == "X")) console.clear();
      return letter;
    }
  }
}

void showStartupScreen(Console& console, ProgramId program) {
  switch (program) {
    case ProgramId::kEntry:
      console.blank();
      console.print("");
      break;
    case ProgramId::kAddress:
      console.print(kAuthorship);
      console.clear();
      break;
    case ProgramId::kCodes:
    case ProgramId::kSubtotals:
      console.print(kAuthorship);
      console.blankLines(25);
      break;
    case ProgramId::kAgeing:
      console.print(kAuthorship);
      console.clear();
      console.blankLines(6);
      break;
    case ProgramId::kMerge:
      console.print(kAuthorship);
      console.blankLines(23);
      break;
    default: break;
  }
}

}  // namespace zorp
