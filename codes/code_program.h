#pragma once
// ZORPCODE: sets up, lists and changes a practice's billing codes and rates,
// writes the alphabetical code lists and keeps the management report headings.

#include <optional>
#include <string>

#include "datafiles/code_lists.h"
#include "datafiles/code_table.h"
#include "datafiles/practice_lock.h"
#include "datafiles/report_headings.h"
#include "frame/errors.h"
#include "frame/platform.h"

namespace zorp {

// Statement locations of ZORPCODE, as its error line shows them.
enum CodeLocation : int {
  kCodeReadDrive = 100,
  kCodeFunctionMenu = 200,
  kCodeName = 300,
  kCodeOpenRates = 400,
  kCodeReadRates = 410,
  kCodeOpenTable = 420,
  kCodeReadTable = 430,
  kCodeSetUp = 500,
  kCodeListing = 600,
  kCodeChange = 700,
  kCodeCategoryList = 800,
  kCodeSaveTable = 900,
  kCodeWriteLists = 910,
  kCodeHeadings = 1000,
  kCodeSaveHeadings = 1010,
  kCodeStartMain = 1100,
};

class CodeProgram {
 public:
  explicit CodeProgram(Platform& platform);
  CodeProgram(const CodeProgram&) = delete;
  CodeProgram& operator=(const CodeProgram&) = delete;
  // Runs until the operator starts ZORP or exits.
  int run();

 private:
  enum class Step {
    kStart, kFunctionMenu, kLoad, kSetUp, kListFromStart, kListing, kListingMenu,
    kChange, kLeave,
  };
  enum class Function { kDisplay, kSetUp, kChange };

  Step trap(const Failure& failure);
  void showMissingRateFile();

  // code_program.cpp: start, function menu, name and version, load, leave.
  Step start();
  Step functionMenu();
  bool chooseFunction(const std::string& key);
  Step askNameAndVersion();
  bool askVersion();
  bool rateFileExists();
  Step load();
  Step leave();
  Step saveTable();
  void writeLists();
  void sortWithMarks(CodeTable& rows, SortKey key);

  // code_dialogues.cpp: key input, set-up and change dialogues, entry numbers.
  std::string readKeys(int count);
  void refuse();
  void showCategoryList();
  Step setUp();
  std::string askCode(int n);
  void setUpEntry(int n);
  std::string askDescription();
  std::string askRate();
  std::string askFactor();
  std::string askSubtotal();
  int readEntryNumber(const std::string& digit);
  void askAgainForEntry();
  enum class ChangeKey { kWait, kShowEntry, kListing, kLeave };
  Step change();
  ChangeKey changeKey();
  void showEntry();
  void changeField(char field);
  std::string readFieldReply(char field);
  bool storeField(char field, const std::string& reply);
  bool changeTextField(char field, const std::string& reply);

  // code_listing.cpp: the listing and its menu.
  Step listFromStart();
  Step listing();
  Step listingMenu();
  void drawListingMenu();
  std::optional<Step> listingKey();
  void writeHeader();
  void writeChosenTitle();
  bool visitHeadings();

  // report_heading_dialogue.cpp: the management report headings.
  void managementHeadings();
  void savePendingHeadings();
  void setUpHeadings();
  std::string askHeading(const std::string& prefix);
  void showHeadings();
  void changeHeadings();
  int chooseHeading();
  void assignHeadings();
  void loadAssignments();
  void showAssignment(int j);
  bool assignmentKey(int& j);

  Platform& platform_;
  Console& console_;
  std::string drive_;
  bool titleDue_ = false;  // the first function menu after a good start shows the title
  Function function_ = Function::kDisplay;
  std::string name_;
  PracticeLock practice_;  // held from the name on, for the rest of the run
  char version_ = '0';
  CodeTable table_;
  bool changed_ = false;
  bool changeMode_ = false;
  int current_ = 1;
  int linesOnPage_ = 0;
  ReportHeadings headings_;
};

}  // namespace zorp
