#pragma once
// ZORPIN: billing data entry. The operator types the entries of a billing
// period client by client; each entry is priced from the code table, saved in
// the bill file and, with a printed copy, printed. New clients are added on the
// fly and previous balances kept in the ageing file.

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "datafiles/address_file.h"
#include "datafiles/ageing_file.h"
#include "datafiles/bill_file.h"
#include "datafiles/bill_slot.h"
#include "datafiles/code_table.h"
#include "datafiles/name_file.h"
#include "datafiles/period_dates.h"
#include "datafiles/practice_lock.h"
#include "entry/pending_entry.h"
#include "frame/errors.h"
#include "frame/platform.h"
#include "frame/program_names.h"

namespace zorp {

// Statement locations of ZORPIN, as its error line shows them.
enum EntryLocation : int {
  kEntryReadDrive = 100,
  kEntryOpenRates = 200,
  kEntryReadRates = 210,
  kEntryOpenTable = 220,
  kEntryReadTable = 230,
  kEntryTakePractice = 250,
  kEntryNameFile = 300,
  kEntryHandOff = 310,
  kEntryPrinter = 400,
  kEntryAddressFile = 500,
  kEntryPeriodDates = 600,
  kEntryOpenBill = 700,
  kEntryListBills = 710,
  kEntryRemoveMissing = 720,
  kEntryAgeing = 800,
  kEntryLastEntry = 810,
  kEntryReopenBill = 900,
  kEntryClientRates = 1000,
  kEntryPricing = 1010,
  kEntryLoop = 1050,  // the billing name prompt and the entry screen
  kEntryFindName = 1100,
  kEntryAddClient = 1110,
  kEntryReLine = 1120,
  kEntryBalance = 1200,
  kEntrySave = 1300,
  kEntryPrintEntry = 1310,
  kEntryFix = 1400,
  kEntryStartMain = 1500,
};

// A client found in the name file.
struct Client {
  int record = 0;  // name record number
  NameRecord fields;
};

class EntryProgram {
 public:
  explicit EntryProgram(Platform& platform);
  EntryProgram(const EntryProgram&) = delete;
  EntryProgram& operator=(const EntryProgram&) = delete;
  ~EntryProgram();
  // Runs until the operator starts ZORP, exits, or the name file goes to ZORPSORT.
  int run();

 private:
  enum class Step {
    kOpeningMenu, kDataDrive, kFileName, kPractice, kPrintedCopy, kNewOrOld, kNewDrive, kNewName,
    kOldName, kOldDrive, kBillFile, kBillingName, kEnd,
  };

  Step trap(const Failure& failure);
  Step trapMissingRates();
  void writeHeaderInTrap();
  void closeAll();

  // entry_startup.cpp: opening menu to the printed copy.
  Step openingMenu();
  Step readDriveFile();
  Step askFileName();
  Step loadPractice();
  void loadCodeTable();
  bool openNameFile();
  Step askPrintedCopy();
  void setUpPrinter();

  // bill_choice.cpp: new or old bills, drives, names, dates.
  Step askNewOrOld();
  Step askNewDrive();
  Step askNewName();
  Step askOldName();
  Step askOldDrive();
  std::optional<std::string> readBillName(const char* question);
  bool driveReady(const std::string& letter);
  std::string askPeriodDate(const char* question, bool templateOnly);
  BillPeriodDates askPeriodDates();
  void printPeriodDates(const BillPeriodDates& dates);
  // bill_opening.cpp: the bill file opened, the ageing file, the last entry.
  Step openBillFile();
  Step reportMissingBill();
  bool addressFileReady();
  bool openAgeing();
  void showLastEntry();
  void showRecovered(int recovered);

  // billing_names.cpp: finding and adding clients, the 'RE' line.
  std::optional<Client> findQuietly(const std::string& name);
  std::optional<Client> find(const std::string& name);
  std::optional<Client> notFound(const std::string& key);
  std::optional<Client> offerCopy(const std::string& key, const Client& prefix);
  std::optional<Client> addClient(const std::string& key);
  std::optional<Client> copyAddress(const std::string& key, const Client& from);
  Client saveNewClient(NameRecord fields, const AddressRecord* address, double balance);
  void changeReLine(Client& client);
  // name_entry_screen.cpp: the eight lines of a new client.
  struct NewClient {
    AddressRecord address = AddressRecord::blank();
    std::string reLine;
    double balance = 0;
    char rateVersion = '0';
  };
  void nameEntryScreen(const std::string& key, NewClient& client);
  void drawNameEntryScreen(const std::string& key, const NewClient& client);
  void askNameLine(int k, NewClient& client);

  // previous_balance.cpp: the previous balance screen.
  void previousBalance(Client& client);
  void drawBalanceScreen(const Client& client, const SlotFigures& figures);
  void storeFigures(Client& client, const SlotFigures& figures);
  int ensureBalanceRecord(Client& client);

  // entry_loop.cpp: the billing name prompt and the entry screen.
  Step billingNamePrompt();
  void entryScreen(Client& client);
  void drawEntryScreen();
  void entryKey(Client& client, const std::string& key);
  bool amountAndCode(Client& client, const std::string& first);
  void eraseAmount();
  void takeAmount(Client& client, const std::string& line, int code);
  std::optional<std::string> readEntryDate();
  void askDate();
  void sameDate();
  void applyDate(const std::string& stored, const std::string& shown);
  void askNarrative();
  bool readNarrative(std::string& reply);
  void continueNarrative(Client& client);
  void help();
  Step endOfEntry();
  // entry_saving.cpp: saving, the bill header, the printed copy.
  void saveEntry();
  void writeBillHeader();
  void printSaved(int n, const PendingEntry& saved);
  void pageCheck();
  void printLine(const std::string& text, int lines);
  // entry_pricing.cpp: dollars from the client's rate version.
  double priced(double quantity, int code, char version);
  // The code abbreviation of code number `code`; blanks outside 1 to 65.
  std::string codeOf(int code) const;

  // fix_entries.cpp: the fix procedure.
  struct FixedEntry {
    int n = 0;
    BillEntry entry;
    std::string shownDate;
    std::string text;  // the narrative shown
    char version = '0';
    bool changed = false;
  };
  enum class FixNext { kPrompt, kNext, kPrevious };
  void fix(const std::string& reply);
  std::optional<int> checkedEntryNumber(const std::string& typed);
  bool readFixedEntry(int n, FixedEntry& fixed);
  FixNext fixEntry(FixedEntry& fixed);
  void drawFixedEntry(const FixedEntry& fixed);
  bool fixKey(FixedEntry& fixed, const std::string& key, FixNext& next);
  void fixName(FixedEntry& fixed);
  void fixDate(FixedEntry& fixed);
  void fixAmount(FixedEntry& fixed);
  void fixDollars(FixedEntry& fixed);
  void fixNarrative(FixedEntry& fixed);
  void eraseOrRestore(FixedEntry& fixed);
  void printChanged(FixedEntry& fixed);

  Platform& platform_;
  Console& console_;
  bool titleDue_ = true;
  std::string drive_;
  std::string name_;
  CodeTable table_;
  std::array<double, kCodeEntries> rateValues_{};    // version 0 rates and the factors
  std::array<double, kCodeEntries> factorValues_{};  // of table_, as numbers
  // Printed copy.
  bool printed_ = false;
  std::string paper_ = "S";
  int printerLines_ = 3;
  int page_ = 0;
  // The bill file.
  bool addToExisting_ = false;
  std::string billDrive_;
  std::string billName_;
  std::unique_ptr<BillFile> bill_;
  bool billForEntry_ = false;  // the bill file's counters were read from it: its header may be written
  BillPeriodDates period_;
  // The practice's files, held under the practice's lock; the bill file under its own.
  PracticeLock lock_;
  PracticeLock billLock_;
  std::optional<NameFile> names_;
  std::optional<AddressFile> addresses_;
  std::unique_ptr<AgeingFile> ageing_;
  int sortedCount_ = 0;  // names-in-use count at start-up: the sorted part
  BillSlot slot_;
  // The entry loop.
  PendingEntry pending_;
  PendingEntry saved_;  // the entry saved last, for its printed copy
  std::string clientKey_;  // the billing name of the entries being typed
  std::string lastDate_ = bill::kNoDate;
  std::string lastShownDate_;
  int savedSinceHeader_ = 0;
  char versionInUse_ = '0';  // the rate version being read, for the trap's message
};

}  // namespace zorp
