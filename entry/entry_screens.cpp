#include "entry/entry_screens.h"

namespace zorp {

const ScreenLines kEntryStartup = {kBlankLine, kEmptyLine};

// A key the menu does not know is ignored; M and X clear the screen first.
const MenuLayout kEntryMenu{
    .title = {lineAt15("PROGRAM TO ENTER YOUR BILLING DATA")},
    .menu = {lineAt15("M  To Go To Main MENU"), lineAt15(kExitToSystemLine),
             lineAt15("RETURN  To Proceed"), blankLines(2)},
    .clearsOnLeave = true,
    .normalise = Normalise::kCollapseBlanks,
};

// Both questions at column 15, the reply behind five blanks; the screen is
// cleared before the first question and after each reply.
const NamePromptStyle kEntryNamePrompt{
    .clearsFirst = true,
    .question = {kBlankLine, lineAt15(kNameQuestion), lineAt15("RETURN TO GO TO LAST MENU")},
    .reply = {.prompt = "     "},
    .clearsAfterReply = true,
    .refusals = {{NameRefusal::Check::kTooLong,
                  {kBlankLine, lineAt15(kTooLongMessage), kBlankLine}},
                 {NameRefusal::Check::kPeriod,
                  {kClearScreen, kBlankLine, lineAt15(kNoPeriodsMessage), kBlankLine}}},
    .normalise = Normalise::kCollapseBlanks,
};

}  // namespace zorp
