#pragma once
// Screen services shared by the programs: start-up screens and opening menus,
// the billing code file name prompt of each program, the file listing, the
// re-sort notice and hand-off, and the error lines.

#include <string>

#include "frame/console.h"
#include "frame/errors.h"
#include "frame/filesystem.h"
#include "frame/launcher.h"
#include "frame/program_id.h"

namespace zorp {

// Screen texts that several programs show.
constexpr const char* kTooLongMessage = "*** TOO LONG ***";
constexpr const char* kNoPeriodsMessage = "*** NO PERIODS ***";
constexpr const char* kNoPeriodsIndentedMessage = " *** NO PERIODS ***";  // ZORPSUB, ZORPMRG
constexpr const char* kNoSlashesMessage = "*** NO SLASHES ***";
constexpr const char* kProgramNotOnDiskMessage = "*** THAT PROGRAM NOT ON THIS DISK ***";
constexpr const char* kDriveNotReadyMessage = "*** THAT DRIVE NOT READY/AVAILABLE ***";
constexpr const char* kFileExistsMessage = "*** THAT FILE ALREADY EXISTS ***";
constexpr const char* kNotAcceptableMessage = "*** NOT ACCEPTABLE ***";  // ZORPCODE, ZORPSUB
constexpr const char* kWaitNotice = "--- WAIT ---";                      // ZORPADR, ZORPCODE
constexpr const char* kHousekeepingNotice = "Please Wait -- Housekeeping";  // ZORPIN, ZORPADR
// ZORPIN and ZORPAGE before the re-sort, ZORPADR before it writes its sorted name file.
constexpr const char* kMayTakeAWhileNotice = "--- THIS MAY TAKE A WHILE, PLEASE WAIT ---";
// Menu lines of several programs' menus, at column 15.
constexpr const char* kExitToSystemLine = "X  To EXIT To The Operating System";
constexpr const char* kMainMenuLine = "M  To Go To The MAIN Menu";  // ZORPCODE, ZORPSUB

// The notice of the programs whose trap singles out a program that cannot be
// started (ZORPIN, ZORPADR, ZORPCODE and the main menu), at column 15.
constexpr const char* kProgramNotOnDisk = kProgramNotOnDiskMessage;

// Clears old output the program's way and, where the program has one, prints
// the authorship line (ZORPIN: a line holding a blank and an empty line;
// ZORPADR: authorship, clear; ZORPCODE, ZORPSUB: authorship, 25 blank lines;
// ZORPAGE: authorship, clear, 6 blank lines; ZORPMRG: authorship, 23 blank lines).
void showStartupScreen(Console& console, ProgramId program);

// Draws the opening menu and waits for a key the menu knows, treating other
// keys the program's way (ignored, the next key read where the cursor stands;
// or clear and redraw). Returns "\r" for RETURN or the normalised letter: "M",
// "X", and for ZORPCODE "D" "S" "C", for ZORPSUB "D" "S" "L". ZORPIN and ZORPADR
// clear the screen before returning "M" or "X"; ZORPCODE clears it after every
// key and ZORPSUB clears it and shows the key at column 15 (which stays there).
// withTitle adds the program's title lines before the menu:
//   ZORPIN   the title;                   without: the menu alone
//   ZORPADR  blank, title, blank;         without: the menu alone (other keys redraw with the title)
//   ZORPCODE the title and a blank line;  the menu starts with a blank line
//   ZORPSUB  a blank line and the three lines naming `drive`; the menu starts with a
//            line holding a blank and an empty line
//   ZORPAGE  the title and two blank lines; without: the menu alone
//   ZORPMRG  the two title lines at column 1; without: a blank line, then the menu
std::string openingMenu(Console& console, ProgramId program, bool withTitle,
                        const std::string& drive = "");

// The single-key menu wait: a blank at column 15 with no step, then a key.
std::string menuKey(Console& console);

// Asks for the billing code file name with the program's prompt and checks.
// Returns the normalised name that passed, or "" for an empty reply (what
// follows an empty reply is the program's).
std::string askBillingCodeFileName(Console& console, ProgramId program);

// Lists the files of drive ":*" + suffix from the print position, 12 characters
// each, breaking lines at the 80-column width. Failure(53) when none match.
void listFiles(Console& console, FileSystem& fs, const std::string& drive, const std::string& suffix);
// One name in the listing's 12-character form ("ACME    .KEY").
std::string listingName(const std::string& fileName);

// The re-sort notice, FILENAME written with name and code, and ZORPSORT started.
[[noreturn]] void handOffForSorting(Console& console, FileSystem& fs, const Launcher& launcher,
                                    const std::string& name, int code);

// The program's error line for a failure (its place and wording).
void printErrorLine(Console& console, ProgramId program, const Failure& failure);
// The last-resort report of a failure inside a trap: the code's text. Returns the exit status.
int reportFailureInTrap(Console& console, const Failure& failure);

}  // namespace zorp
