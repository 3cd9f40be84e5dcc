/*
 * Defines the fixed texts and reply rules of the ageing program's start-up screen, opening menu
 * and name prompt, as data for the shared console routines. The header's extern declarations give
 * these constants the external linkage that const alone would deny them.
 */
#include "ageing/ageing_screens.h"

namespace zorp {

const ScreenLines kAgeingStartup = {lineAtColumn1(kAuthorship), kClearScreen, blankLines(6)};

// The title stands apart from the menu so that a return to the menu can leave it out.
const MenuLayout kAgeingMenu{
    .title = {lineAt15("This Is The Program To Age Your Bills"), blankLines(2)},
    .menu = {lineAt15("M  To Return To The MAIN Menu"), lineAt15(kExitToSystemLine), lineAt15(" "),
             lineAt15("RETURN To PROCEED"), blankLines(3)},
    .normalise = Normalise::kDoubleBlankToNull,
};

const NamePromptStyle kAgeingNamePrompt{
    .question = {kBlankLine, lineAt15(kNameQuestion)},
    .reply = {.atZone = true, .prompt = " "},
    .refusals = {{NameRefusal::Check::kTooLong,
                  {kClearScreen, lineAt15(" "), lineAt15(kTooLongMessage)}},
                 {NameRefusal::Check::kPeriod, {kClearScreen, lineAt15(kNoPeriodsMessage)}}},
    .normalise = Normalise::kDoubleBlankToNull,
};

}  // namespace zorp
