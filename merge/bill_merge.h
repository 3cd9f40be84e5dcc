#pragma once
// ZORPMRG: appends several bill files, one after the other, to a new bill file.

#include <memory>
#include <optional>
#include <string>

#include "datafiles/bill_file.h"
#include "frame/errors.h"
#include "frame/platform.h"
#include "datafiles/bill_append.h"
#include "datafiles/practice_lock.h"

namespace zorp {

// Statement locations of the merge; the trap chooses by them.
enum MergeLocation : int {
  kMergeMenuChoice = 10,
  kMergeDataDrive = 20,
  kMergeOpenNewFile = 30,
  kMergeOpenOldFile = 40,
  kMergeRemoveMissing = 50,
  kMergeAppend = 60,
  kMergeCloseOld = 70,
};

class BillMerge {
 public:
  explicit BillMerge(Platform& platform);
  BillMerge(const BillMerge&) = delete;
  BillMerge& operator=(const BillMerge&) = delete;
  ~BillMerge();
  int run();

 private:
  enum class Step { kOpeningMenu, kDataDrive, kNewFile, kOldFile };

  Step openingMenu();
  Step readDriveFile();
  Step askNewFile();
  Step askOldFile();
  Step openNewFile(const std::string& designation);
  Step addOldFile(const std::string& designation);
  Step reportMissing(const std::string& designation, BillFile* old);
  void keepNewFile();
  void append(BillFile& old);
  std::string readDesignation();
  std::optional<std::string> readCheckedDesignation();
  Step trap(const Failure& failure);
  void closeAll();
  static void removeCreated(BillFile& old);

  Platform& platform_;
  Console& console_;
  bool withTitle_ = true;
  std::unique_ptr<BillFile> newFile_;
  PracticeLock newFileLock_;  // held while newFile_ is open
  MergeCounters counters_;
  BillAppender appender_;
};

}  // namespace zorp
