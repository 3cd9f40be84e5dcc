#pragma once
// ZORPRPTP: prints the bills of a period from a bill file, posts a bill file's
// charges and credits to the ageing file, starts a new period in the ageing
// file, and keeps the bill heading of the practice.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "datafiles/bill_file.h"
#include "datafiles/bill_heading.h"
#include "datafiles/code_table.h"
#include "datafiles/name_file.h"
#include "datafiles/period_dates.h"
#include "datafiles/practice_lock.h"
#include "frame/errors.h"
#include "frame/platform.h"
#include "report/client_bill.h"

namespace zorp {

// Statement locations of ZORPRPTP, as its error line shows them.
enum ReportLocation : int {
  kRptMainMenu = 10,
  kRptDataDrive = 20,
  kRptBillingName = 30,
  kRptPracticeFiles = 40,
  kRptLoadPractice = 50,
  kRptHandOff = 60,
  kRptFunctionMenu = 70,
  kRptHeading = 100,
  kRptSaveHeading = 110,
  kRptBillFile = 200,
  kRptReadBills = 210,
  kRptPrintBills = 220,
  kRptPost = 300,
  kRptPostWrite = 310,
  kRptNewPeriod = 400,
  kRptNewPeriodWrite = 410,
};

// The live entries of one bill file by client, and the names that are not in
// the name file, in the order their first entries were saved.
struct BillClients {
  struct Client {
    int nameRecord = 0;
    NameRecord name;
    std::vector<BillItem> items;
  };
  std::vector<Client> clients;  // in the order of the name file
  std::vector<std::string> unknownNames;
};

class ReportProgram {
 public:
  explicit ReportProgram(Platform& platform);
  ReportProgram(const ReportProgram&) = delete;
  ReportProgram& operator=(const ReportProgram&) = delete;
  int run();

 private:
  enum class Step {
    kStartUp, kOpeningMenu, kDataDrive, kBillingName, kPracticeFiles, kFunctionMenu,
    kHeading, kBills, kPost, kNewPeriod,
  };
  // A bill file chosen for printing or posting, with its period dates.
  struct ChosenBill {
    std::string designation;
    BillPeriodDates dates;
  };

  Step trap(const Failure& failure);

  // report_program.cpp: start-up, menus, the practice's files.
  Step startUp();
  Step openingMenu();
  Step dataDrive();
  Step billingName();
  Step practiceFiles();
  bool fileThere(const std::string& path, const std::string& suffix);
  void fileNotFound(const std::string& path, const std::string& suffix);
  Step functionMenu();

  // bill_choice.cpp: the bill file and its dates, the entries by client.
  std::optional<ChosenBill> chooseBill();
  std::string readDesignation();
  bool billFileThere(const std::string& designation);
  std::string askEndingDate();
  void refuseDate();
  BillClients readBillClients(const std::string& designation);
  void listUnknownNames(const std::vector<std::string>& names);
  void pressReturn();

  // bill_printing.cpp: B.
  Step bills();
  void askPaper();
  std::optional<std::string> askWho(const BillClients& clients);
  void printBills(const ChosenBill& chosen, BillClients& clients, const std::string& who);
  bool abortPressed();

  // posting.cpp: T.
  Step post();
  // new_period.cpp: N.
  Step newPeriod();
  std::string askNewPeriodDate();
  // heading_dialogue.cpp: H.
  Step heading();
  void changeHeadingLine(int line);

  Platform& platform_;
  Console& console_;
  std::string drive_;
  std::string name_;
  bool practiceOpen_ = false;
  PracticeLock practice_;  // held from the name on, for the rest of the run
  CodeTable codes_;
  Categories categories_;
  BillHeading heading_;
  bool singleSheets_ = false;
};

}  // namespace zorp
