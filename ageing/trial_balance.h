#pragma once
// ZORPAGE: writes the accounts receivable ageing trial balance of one practice,
// from its name file and ageing file, into the print file ".AGG".

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "datafiles/ageing_file.h"
#include "datafiles/practice_lock.h"
#include "frame/errors.h"
#include "frame/files.h"
#include "frame/platform.h"

namespace zorp {

class NameFile;
class TrialBalanceWriter;
class LineBuffer;

// Statement locations of ZORPAGE: the number its error line shows per step.
enum AgeingLocation : int {
  kAgeMainMenu = 20,     // M: starting ZORP
  kAgeDataDrive = 30,    // reading DISKDRVE
  kAgeBillingName = 40,  // the billing code file name prompt
  kAgeOpenAgeing = 50,   // opening the ageing file and reading its header
  kAgeNotFound = 55,     // deleting a just-created ageing file, listing ".AGE" files
  kAgeLabels = 60,       // the column labels from the dates record
  kAgePrintFile = 70,    // creating and completing the print file
  kAgeNameTest = 80,     // testing and opening the name file
  kAgeHandOff = 90,      // FILENAME and starting ZORPSORT
  kAgeReport = 100,      // the report loop
  kAgeReportEnd = 110,   // the end of the report
};

class AgeingTrialBalance {
 public:
  explicit AgeingTrialBalance(Platform& platform);
  int run();

 private:
  enum class Step { kStartUp, kOpeningMenu, kDataDrive, kBillingName, kReport };
  // How the print file step ended.
  enum class Outcome { kDone, kNoNameFile, kUnsorted };

  Step trap(const Failure& failure);
  Step startUp();
  Step showOpeningMenu();
  Step dataDrive();
  Step billingName();
  Step report();
  // The opening menu and its M and X.
  void openingMenu(bool withTitle);
  std::optional<AgeingFile> openAgeing();
  void ageingNotFound(AgeingFile* ageing);
  std::array<std::string, kSlots> columnLabels(AgeingFile& ageing);
  Outcome writeReport(ItemOutput& out, AgeingFile& ageing, int slot);
  void savePrintFile(const LineBuffer& lines);
  void finishReport(Outcome outcome);
  bool nameFileThere(const std::string& path);
  void ageClients(NameFile& names, AgeingFile& ageing, int slot, TrialBalanceWriter& writer);
  void nameFileNotFound();
  void done();

  Platform& platform_;
  Console& console_;
  std::string drive_;
  std::string name_;
  PracticeLock practice_;  // held from the name on, for the rest of the run
  std::array<std::string, kSlots> labels_;
};

}  // namespace zorp
