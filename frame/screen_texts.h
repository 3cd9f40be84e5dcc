#pragma once
// Screen texts that several programs show. A text that one program alone
// shows lives in that program's folder.

namespace zorp {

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
// The authorship line of the start-up screens (all but ZORPIN's).
constexpr const char* kAuthorship = "ZORP Billing Suite  -  written for the practice, 1984";
// The billing code file name question of ZORPIN, ZORPSUB and ZORPAGE.
constexpr const char* kNameQuestion = "Billing Code File Name?";

// A program asking for a practice (or a bill file) that another program has open.
constexpr const char* kPracticeInUseNotice =
    "*** THAT BILLING CODE FILE IS IN USE BY ANOTHER PROGRAM ***";
constexpr const char* kBillFileInUseNotice = "*** THAT BILL FILE IS IN USE BY ANOTHER PROGRAM ***";

// The notice of the programs whose trap singles out a program that cannot be
// started (ZORPIN, ZORPADR, ZORPCODE and the main menu), at column 15.
constexpr const char* kProgramNotOnDisk = kProgramNotOnDiskMessage;

}  // namespace zorp
