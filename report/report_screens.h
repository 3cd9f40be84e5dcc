/*
 * Declares the screen layouts of ZORPRPTP and holds its single-line questions, notices and
 * refusals as constants, so wording can change without touching the dialogues. Menus and the name
 * prompt are whole layouts with one definition elsewhere; the texts in report_text are plain
 * strings usable at compile time.
 */
#pragma once
// The screens and texts of ZORPRPTP.

#include "frame/screens.h"

namespace zorp {

// A const object at namespace scope is local to its source file by default; extern gives these
// layouts one shared definition instead.
extern const ScreenLines kReportStartup;
extern const MenuLayout kReportMenu;
// The function menu below the line naming the practice's files.
extern const MenuLayout kReportFunctionMenu;
extern const NamePromptStyle kReportNamePrompt;
// The texts go before the error number, between it and the location, and after both.
constexpr ErrorLineFormat kReportErrorLine{true, "*** ERROR #", " AT ", " ***"};

}  // namespace zorp

namespace zorp::report_text {

constexpr const char* kDriveFileMissing = "*** I CAN'T FIND YOUR FILE DISKDRVE.  SET THE DRIVE ON THE MAIN MENU ***";


// One question in two parts; the second starts with blanks and carries the example.
constexpr const char* kBillFileQuestion = "What Is The DISK Drive Letter And The FILE NAME";
constexpr const char* kBillFileQuestion2 = "  Of Your Bill File?  (For Example 'B:JAN84')";
constexpr const char* kBackToMenu = "   RETURN To Go Back To The Menu";
constexpr const char* kBadFileName = "*** BAD FILE NAME ***";
constexpr const char* kBillFileMissing = "  *** I CAN'T FIND THAT FILE NAME ***";
constexpr const char* kYourFilesAre = "Your Files Are:";
constexpr const char* kNoBillFiles = "***  THERE ARE NO .BIL FILES ON THAT DISK ***";
constexpr const char* kEndingDateQuestion = "Ending Date For These Bills?";
constexpr const char* kDatesNotFound = "*** DATES NOT FOUND.  PLEASE ENTER ***";

constexpr const char* kPaperQuestion = "  S  For Single Sheet Or C  For Continuous Paper ?";
constexpr const char* kWhoAll = "A  To Print The Bills Of ALL Clients";
constexpr const char* kWhoOne = "   Or The BILLING NAME Of One Client To Print Again";
// Two different refusals: this one for a name the name file lacks, the next for a known name
// without entries in the chosen bill file.
constexpr const char* kNameNotFound = "*** THAT NAME IS NOT IN YOUR NAME FILE ***";
constexpr const char* kNoEntriesForName = "*** NO ENTRIES FOR THAT NAME IN THIS BILL FILE ***";
constexpr const char* kPrinterOn = "--- PRESS RETURN WHEN YOUR PRINTER IS ON ---";
constexpr const char* kAbortNotice = "Press  A  To Abort Print";
constexpr const char* kChangePaper = "*** CHANGE PAPER THEN PRESS RETURN ***";
constexpr const char* kPrintAborted = "*** PRINTING ABORTED ***";
constexpr const char* kUnknownNames = "*** THESE NAMES ARE NOT IN YOUR NAME FILE: ***";
constexpr const char* kPressReturn = "Press RETURN To Continue";

constexpr const char* kDataTooOld = "*** DATA TOO OLD! PREVIOUS BALANCE NO LONGER ON FILE ***";
// Starts with the question mark, so it has to follow the text of a question.
constexpr const char* kYesNo = "? Y/N";

constexpr const char* kNewPeriodQuestion = "Ending Date Of The NEW Period?";

constexpr const char* kHeadingTitle = "YOUR BILL HEADING:";
constexpr const char* kHeadingChoose = "Type 1 To 5 To Change A Line";
constexpr const char* kHeadingDone = "RETURN  When Done";
constexpr const char* kHeadingErase = "   (E To Erase It)";

}  // namespace zorp::report_text
