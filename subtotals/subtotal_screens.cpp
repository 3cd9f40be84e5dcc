/*
 * Holds the wording and key rules of the subtotal program's screens as data, which SubtotalProgram
 * passes to the shared screen functions. The start-up lines and the name prompt are constants,
 * while the menu is built on request.
 */
#include "subtotals/subtotal_screens.h"

namespace zorp {

const ScreenLines kSubtotalStartup = {lineAtColumn1(kAuthorship), blankLines(25)};

// Every key clears the screen and is shown at column 15; a key the menu does
// not know draws the menu again.
MenuLayout subtotalMenu(const std::string& drive) {
  // Built anew on each call because the title names the drive: "B" gives "On B: Under [YOUR FILE
  // NAME].LST".
  return {
      .title = {kBlankLine, lineAt15("This Is The File To Set Up Or Change Your List"),
                lineAt15("Of Subtotal Categories.  This List Is Being Stored"),
                lineAt15("On " + drive + ": Under [YOUR FILE NAME]" + ".LST")},
      .menu = {kBlankLine, kEmptyLine, lineAt15("D  TO DISPLAY Or Change An Existing List"),
               lineAt15("S  For 1st Time SET UP Of A Subtotal List"),
               lineAt15("L  To Set Up Ledger Card Format"), lineAt15(kMainMenuLine),
               lineAt15(kExitToSystemLine), blankLines(7)},
      .other = OtherKey::kRedrawMenu,
      .letters = "DSLMX",
      .returnKnown = false,
      .clearsAfterKey = true,
      .showsKey = true,
  };
}

// Each refusal pairs a check with the lines shown for it, and both begin by clearing the screen.
const NamePromptStyle kSubtotalNamePrompt{
    .question = {kBlankLine, lineAt15(kNameQuestion)},
    .reply = {.atZone = true, .prompt = " ", .cells = NameReplyField::Template::kWalkBack},
    .refusals = {{NameRefusal::Check::kPeriod, {kClearScreen, lineAt15(kNoPeriodsIndentedMessage)}},
                 {NameRefusal::Check::kTooLong,
                  {kClearScreen, kBlankLine, lineAt15(kTooLongMessage), kBlankLine}}},
};

}  // namespace zorp
