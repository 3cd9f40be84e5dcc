#pragma once
// The whole ageing file in memory, for the changes that must reach the file
// all at once (posting a bill, starting a new period): the new form is
// written to a temporary file on the data drive, which then replaces the old
// file in one step (or together with the name file, replaceAgeingAndNames),
// so a failure part-way leaves the old file whole.

#include <cstdint>
#include <string>
#include <vector>

#include "datafiles/ageing_file.h"
#include "frame/filesystem.h"
#include "frame/record.h"

namespace zorp {

class AgeingImage {
 public:
  // Every record of the file at `path`; Failure(53) when it is missing (it is
  // not created).
  static AgeingImage read(FileSystem& fs, const std::string& path);

  AgeingHeader header() const;
  // The three header fields; the rest of record 1 keeps its bytes.
  void setHeader(const AgeingHeader& header);
  PeriodDates dates() const;
  void setDate(int slot, long month, long day, long year);
  // Balance record r; one beyond the end of the file reads as zeros.
  BalanceRecord balance(int r) const;
  // Writes the figures of record r (the file grows to hold it).
  void setBalance(int r, const BalanceRecord& balance);
  void zero(int r);
  int recordCount() const { return static_cast<int>(records_.size()); }

  // Every record of the file as it now stands, record r at (r - 1) x 96.
  std::vector<std::uint8_t> bytes() const;
  // Writes every record to a new file that replaces the one at `path`.
  void replace(FileSystem& fs, const std::string& path) const;

 private:
  Record record(int r) const;
  Record& grownTo(int r);
  std::vector<Record> records_;  // record r at [r - 1]
};

}  // namespace zorp
