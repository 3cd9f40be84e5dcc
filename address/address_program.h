#pragma once
// ZORPADR: adds, shows, changes, deletes and prints a practice's billing
// names and addresses, keeps each client's balance figures, puts the name
// file in order when it is left and keeps the ageing file tidy.

#include <optional>
#include <string>

#include "datafiles/address_file.h"
#include "datafiles/ageing_file.h"
#include "datafiles/ledger_files.h"
#include "datafiles/name_file.h"
#include "datafiles/practice_lock.h"
#include "frame/errors.h"
#include "frame/platform.h"

namespace zorp {

class AddressProgram {
 public:
  explicit AddressProgram(Platform& platform);
  int run();

  // Statement locations: fixed per step, printed by the error line.
  enum Location : int {
    kReadDrive = 100,
    kStartMain = 110,
    kOpeningMenu = 200,
    kFileNamePrompt = 300,
    kAddressPath = 400,  // builds and tests the address file's path
    kTakePractice = 405,
    kListFiles = 410,
    kCreateAddressFile = 420,
    kOpenAddressFile = 430,
    kTestNameFile = 500,
    kOpenNameFile = 510,
    kCreateNameFile = 520,
    kOpenAgeing = 600,
    kCompactAgeing = 610,
    kHousekeepAgeing = 620,
    kLoadIndex = 700,
    kOpenSummary = 710,
    kMainMenu = 800,
    kSortIndex = 810,
    kRewriteNames = 820,
    kAddName = 900,
    kSaveName = 910,
    kBalances = 1000,
    kLookPrompt = 1100,
    kShowName = 1110,
    kChangeLine = 1200,
    kDeleteName = 1300,
    kEraseAddress = 1310,
    kPrintMenu = 1400,
    kPrintNames = 1410,
    kPrintAddresses = 1420,
  };

 private:
  enum class Step {
    kStart,
    kOpeningMenu,          // with its title
    kOpeningMenuUntitled,  // after a failure or an empty file name
    kFileName,
    kOpenFiles,
    kMainMenu,
    kAdd,
    kLookPrompt,
    kShow,  // the current position
    kPrintMenu,
    kStartMainMenu,
  };
  enum class StartMode { kMenu = 1, kLook = 2, kShowName = 3 };

  // The name being added, until X saves it.
  struct PendingName {
    std::string key;               // normalised and padded to 12
    int sharedAddress = 0;         // the address record shared; 0: a new address
    AddressRecord address = AddressRecord::blank();
    std::string reLine = " ";
    double previousBalance = 0;
    char rateVersion = '0';
    int lastLine = 0;
  };

  // The current slot's figures of the name shown.
  struct Balances {
    int nameRecord = 0;
    int ageingRecord = 0;
    SlotFigures figures;
  };

  Step trap(const Failure& failure);

  // Start-up, the opening menu, the file name and the main menu (address_program.cpp).
  Step start();
  void readCommandLine();
  Step titledOpeningMenu();
  Step untitledOpeningMenu();
  [[noreturn]] Step startMainMenu();
  Step fileName();
  Step afterOpening();
  Step mainMenu();
  [[noreturn]] void leave(const std::string& key);
  void sortIndex();
  void rewriteNameFileIfOutOfOrder();
  void closeFiles();

  // Opening the files (file_opening.cpp).
  Step openFiles();
  bool openAddressFile();
  bool openNameFile();
  void showAddressNotFound();
  void showNameNotFound();
  void listOrNone(const std::string& suffix);
  bool chooseOpenNew();
  void createNameFile();
  void openAgeing();
  void upkeepAgeing();
  void housekeep();
  void buildDateLabel();
  void openSummary();

  // Adding names (add_names.cpp).
  Step addLoop();
  bool askNewName(PendingName& pending);
  const char* newNameRefusal(const std::string& typed) const;
  bool offerSharedAddress(PendingName& pending);
  void showEntryScreen(const PendingName& pending);
  void enterLine(PendingName& pending, int n);
  void saveName(const PendingName& pending);
  std::string replyOnTemplate(int cells);
  void tooLong();

  // Balances (balances.cpp).
  Balances loadBalances(int nameRecord);
  void writeBalances(const Balances& balances);
  void balanceScreen(int nameRecord);
  void showBalanceScreen(const std::string& billingName, const SlotFigures& figures);
  std::string shownDateLabel() const;

  // Looking at names (look_dialogue.cpp).
  Step lookPrompt();
  Step lookFor(const std::string& reply);
  Step show();
  bool currentEntry(NameRecord& name, AddressRecord& address, Balances& balances);
  Step fileNowEmpty();
  Step endOfIndex();
  void showAddressLines(const AddressRecord& address);
  void showDisplayScreen(const NameRecord& name, const AddressRecord& address);
  Step displayKeys(const NameRecord& name);
  Step previous(const NameRecord& name);
  int lastLiveEntry() const;
  void sortAndFindAgain(const std::string& billingName);

  // Changing, deleting and erasing (name_changes.cpp).
  Step changeLine(int n, NameRecord name);
  Step renameShown(const std::string& reply);
  Step deleteShown(const NameRecord& name);
  Step eraseShown(const NameRecord& name);
  int release(const NameRecord& before);
  void releaseBalances(int count);

  // Printing (address_printing.cpp).
  Step printMenu();
  void paperSetUp();
  void abortNotice();
  bool endPage();
  bool changePaper();
  bool abortPressed();
  Step printNames();
  Step printAddresses(NameRecord name, AddressRecord address, Balances balances);
  bool chooseDetail();
  bool printEntry(const NameRecord& name, const AddressRecord& address, const Balances& balances);
  Step endRun(Location location);
  Step jobDone(Location location);

  Platform& platform_;
  Console& console_;
  FileSystem& files_;
  std::string drive_;
  std::string name_;  // billing code file name

  StartMode startMode_ = StartMode::kMenu;
  std::string commandName_;  // the billing name of the command line

  PracticeLock lock_;  // held from the opening of the files until they are closed
  std::optional<AddressFile> addresses_;
  std::optional<NameFile> names_;
  std::optional<AgeingFile> ageing_;
  std::optional<SummaryFile> summary_;
  NameIndex index_;
  int slot_ = 1;
  std::string dateLabel_;
  bool exitFlag_ = false;  // the module is being left: the sort is followed by the rewrite

  int position_ = 1;      // the index entry shown
  int lastPosition_ = 0;  // the position before the end, once the end was reached

  // Printing.
  bool printMode_ = false;
  bool pause_ = false;
  char detail_ = 'E';
  int page_ = 0;
  int onPage_ = 0;
  std::string abortKey_;
};

// The rate version a key gives: the last character of its number as text, so
// a digit gives itself and any other key "0".
char rateVersionOf(const std::string& key);

}  // namespace zorp
