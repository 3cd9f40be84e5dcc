#pragma once
// Screen services shared by the programs: the file listing, the re-sort
// notice and hand-off; and, included from here, the shared texts, the
// start-up screen and opening menu (opening_menu.h), the billing code file
// name prompt (name_prompt.h) and the error line (error_line.h), each drawn
// from what the program describes in its own folder.

#include <string>

#include "frame/console.h"
#include "frame/error_line.h"
#include "frame/errors.h"
#include "frame/filesystem.h"
#include "frame/launcher.h"
#include "frame/name_prompt.h"
#include "frame/opening_menu.h"
#include "frame/program_names.h"
#include "frame/screen_texts.h"

namespace zorp {

// Lists the files of drive ":*" + suffix from the print position, 12 characters
// each, breaking lines at the 80-column width. Failure(53) when none match.
void listFiles(Console& console, FileSystem& fs, const std::string& drive, const std::string& suffix);
// One name in the listing's 12-character form ("ACME    .KEY").
std::string listingName(const std::string& fileName);

// The re-sort notice, FILENAME written with name and code, and ZORPSORT started.
[[noreturn]] void handOffForSorting(Console& console, FileSystem& fs, const Launcher& launcher,
                                    const std::string& name, int code);

}  // namespace zorp
