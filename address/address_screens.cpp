#include "address/address_screens.h"

namespace zorp {

const ScreenLines kAddressStartup = {lineAtColumn1(kAuthorship), kClearScreen};

// A key the menu does not know clears the screen and draws title and menu
// again; M and X clear the screen first.
const MenuLayout kAddressMenu{
    .title = {kBlankLine, lineAt15("   CUSTOMER ADDRESS MODULE"), kBlankLine},
    .menu = {lineAt15("   M  To Go To the MAIN Menu"),
             lineAt15("   X  To EXIT To The Operating System"), lineAt15("   RETURN  To Continue")},
    .other = OtherKey::kRedrawWithTitle,
    .clearsOnLeave = true,
    .normalise = Normalise::kBlankToNull,
};

// The reply on the template cells from column 39; a refused or empty reply
// clears the screen, a name that passes leaves the prompt standing.
const NamePromptStyle kAddressNamePrompt{
    .question = {blankLines(2)},
    .reply = {.atZone = true,
              .prompt = "Billing Code File Name: ",
              .cells = NameReplyField::Template::kLineAbove,
              .firstColumn = 39},
    .clearsAfterEmpty = true,
    .refusals = {{NameRefusal::Check::kTooLong,
                  {kClearScreen, kBlankLine, lineAt15(kTooLongMessage), kBlankLine}},
                 {NameRefusal::Check::kSlash,
                  {kClearScreen, lineAt15(kNoSlashesMessage), kBlankLine}}},
    .normalise = Normalise::kBlankToNull,
};

}  // namespace zorp
