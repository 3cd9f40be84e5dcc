/*
 * Puts the start-up lines, both menus and the name prompt together as constant data. What a key
 * does is decided by the code that runs the menu, so a new menu line alone changes nothing but the
 * screen.
 */
#include "report/report_screens.h"

namespace zorp {

const ScreenLines kReportStartup = {lineAtColumn1(kAuthorship), kClearScreen, blankLines(2)};

const MenuLayout kReportMenu{
    .title = {lineAt15("This Is The Program To PRINT Your Bills"), kBlankLine},
    .menu = {lineAt15(kMainMenuLine), lineAt15(kExitToSystemLine), lineAt15("RETURN  To Proceed"),
             blankLines(2)},
    .clearsOnLeave = true,
};

// The letters have to agree with the lines shown: B, T, N and H each have a line here. RETURN is
// offered as well but is not one of the letters.
const MenuLayout kReportFunctionMenu{
    .menu = {lineAt15("B  To Print Your BILLS"), lineAt15("T  To Post A Bill File To The AGEING File"),
             lineAt15("N  To Start A NEW Period In The Ageing File"),
             lineAt15("H  To Set Up The Bill HEADING"), lineAt15(kMainMenuLine),
             lineAt15(kExitToSystemLine), lineAt15("RETURN  For Another Billing Code File Name"),
             blankLines(2)},
    .other = OtherKey::kRedrawMenu,
    .letters = "BTNHMX",
    .clearsAfterKey = true,
};

// Each refusal clears the screen before its message.
const NamePromptStyle kReportNamePrompt{
    .question = {kBlankLine, lineAt15(kNameQuestion), lineAt15("RETURN  To Go Back To The Menu")},
    .reply = {.atZone = true, .prompt = " "},
    .refusals = {{NameRefusal::Check::kTooLong, {kClearScreen, kBlankLine, lineAt15(kTooLongMessage)}},
                 {NameRefusal::Check::kPeriod, {kClearScreen, kBlankLine, lineAt15(kNoPeriodsMessage)}},
                 {NameRefusal::Check::kSlash, {kClearScreen, kBlankLine, lineAt15(kNoSlashesMessage)}}},
    .normalise = Normalise::kDoubleBlankToNull,
};

}  // namespace zorp
