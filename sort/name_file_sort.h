#pragma once
// ZORPSORT, the name file sort: takes the hand-off from FILENAME, puts the
// practice's name file in order without its deleted names, replaces it and
// starts the program that asked for the sort.

#include <memory>
#include <string>

#include "datafiles/name_file.h"
#include "datafiles/practice_lock.h"
#include "frame/drive.h"
#include "frame/errors.h"
#include "frame/platform.h"

namespace zorp {

class NameFileSort {
 public:
  explicit NameFileSort(Platform& platform);
  int run();

  // Statement locations of the steps.
  enum Location {
    kReadDrive = 10,
    kReadHandOff = 20,
    kOpenNameFile = 30,
    kLoadTable = 40,
    kSort = 50,
    kWriteSorted = 60,
    kHandBack = 70,
  };

 private:
  enum class Step { kStart, kHandOff, kLoad, kSort, kWrite, kHandBack };

  Step start();
  Step takeHandOff();
  Step load();
  Step sort();
  Step write();
  [[noreturn]] Step handBack();
  void reportMissingRecords();
  [[noreturn]] Step trap(const Failure& failure);
  [[noreturn]] void failed();

  Platform& platform_;
  Console& console_;
  std::string drive_;
  HandOff handOff_{"", 0};
  PracticeLock practice_;  // code 0 until FILENAME has been read
  std::unique_ptr<NameFile> names_;
  NameRecords records_;  // read in one pass, written back in the index's order
  NameIndex index_;
  int missingRecords_ = 0;
};

}  // namespace zorp
