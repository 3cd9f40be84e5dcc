/*
 * Holds the merge program's start-up screen and opening menu as constant data.
 */
#include "merge/merge_screens.h"

namespace zorp {

const ScreenLines kMergeStartup = {lineAtColumn1(kAuthorship), blankLines(23)};

// BillMerge asks for the title only the first time it shows this menu in a run.
const MenuLayout kMergeMenu{
    .title = {lineAtColumn1("       This Is The Program Used to ADD Several Of Your Data"),
              lineAtColumn1("       \tFiles Together Into One Big File.")},
    .untitled = {kBlankLine},
    .menu = {lineAt15("M  To Go To The MAIN Menu."), lineAt15("X  To Go To The Operating System"),
             lineAt15("RETURN  To CONTINUE"), blankLines(10)},
    .normalise = Normalise::kDoubleBlankToNull,
};

}  // namespace zorp
