/*
 * Holds the program's fixed screens as data: the start-up lines, the opening menu and the file
 * name prompt with its refusals. CodeProgram hands them to the shared screen routines, so a change
 * of wording or of accepted keys is made here.
 */
#include "codes/code_screens.h"

namespace zorp {

const ScreenLines kCodeStartup = {lineAtColumn1(kAuthorship), blankLines(25)};

// Every key clears the screen; a key the menu does not know draws it again.
const MenuLayout kCodeMenu{
    .title = {lineAt15("THIS IS THE FILE TO SET THE BILLING CODES"), kBlankLine},
    .menu = {kBlankLine, lineAt15("D  To DISPLAY Your Billing Codes & Rates"),
             lineAt15("S  To SET UP Your List The First Time"),
             lineAt15("C  To CHANGE Or Add To Your List"), lineAt15(kMainMenuLine),
             lineAt15(kExitToSystemLine), blankLines(4)},
    .blankBeforeKey = false,
    .other = OtherKey::kRedrawMenu,
    .letters = "DSCMX",
    .returnKnown = false,
    .clearsAfterKey = true,
};

// firstColumn follows from the prompt: its 27 characters start at column 15 and end at 41, so the
// reply begins at 42.
const NamePromptStyle kCodeNamePrompt{
    .reply = {.atZone = true,
              .prompt = "Billing Code File Name?    ",
              .cells = NameReplyField::Template::kLineAbove,
              .firstColumn = 42},
    .clearsAfterReply = true,
    .refusals = {{NameRefusal::Check::kTooLong, {lineAt15(kTooLongMessage)}},
                 {NameRefusal::Check::kPeriod, {lineAt15(kNoPeriodsMessage), kBlankLine}},
                 {NameRefusal::Check::kSlash, {lineAt15(kNoSlashesMessage), kBlankLine}}},
};

}  // namespace zorp
