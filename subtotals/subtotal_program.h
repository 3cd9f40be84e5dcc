#pragma once
// ZORPSUB: sets up, shows and changes a practice's subtotal categories, writes
// the category listing and creates the ledger card headings.

#include <optional>
#include <string>

#include "frame/errors.h"
#include "frame/platform.h"
#include "datafiles/category_file.h"
#include "datafiles/practice_lock.h"

namespace zorp {

class SubtotalProgram {
 public:
  explicit SubtotalProgram(Platform& platform);
  int run();

  // Statement locations: fixed per step, printed by the error line.
  enum Location : int {
    kReadDrive = 100,
    kStartMain = 110,
    kShowMenu = 200,
    kAskName = 300,
    kTestList = 400,
    kListFiles = 410,
    kOpenCategories = 420,
    kSetUp = 500,
    kShowList = 600,
    kChangeEntry = 700,
    kAskLedger = 800,
    kTestCardFile = 810,
    kDeleteCardFiles = 820,
    kClearOkMark = 830,
    kCreateHeadings = 840,
    kCompleteHeadings = 850,
    kSaveList = 900,
  };

 private:
  enum class Step { kStart, kDriveMissing, kErrorLine, kMenu, kName, kSetUp, kDisplay, kLedger, kEnd };

  Step trap(const Failure& failure);

  // Start-up, menu and name (subtotal_program.cpp).
  Step start();
  Step driveMissing();
  Step errorLine();
  Step menu();
  Step chooseName();
  bool nameMenu();
  bool listExists();
  void reportMissingList();
  void openCategories();
  void closeFiles();

  // The list (category_list.cpp).
  Step setUp();
  bool setUpCategory(int n);
  bool askHeading(int n, std::string& heading);
  void askMultiplier(Category& category);
  std::string askResultDescription();
  Step display();
  void showList();
  int pickEntry();
  void changeEntry(int n);
  bool changeField(const std::string& key, Category& category, std::string& multiplier);
  void showChangeScreen(int n, const Category& category, const std::string& multiplier);
  std::string changeKey();
  Step endStep();
  void writeListing();
  std::string readReply(std::string_view prompt = "");
  void template30();
  void tooLong();

  // The ledger card headings (ledger_headings.cpp).
  Step ledgerQuestion();
  Step createHeadings();
  bool confirmDeletion();
  void removeCardFiles();
  void clearOkMark();

  Platform& platform_;
  Console& console_;
  FileSystem& files_;
  std::string drive_;
  std::string name_;
  PracticeLock practice_;  // held from the name on, for the rest of the run
  std::string choice_;          // the menu letter: D, S or L
  bool listingNeeded_ = false;  // the listing is written at the end step
  bool withTitle_ = false;      // the next menu shows the start-up lines
  std::string lastReply_;       // the last line reply of the set-up
  std::optional<CategoryFile> categories_;
  std::optional<Failure> failure_;  // the failure the trap saved
};

}  // namespace zorp
