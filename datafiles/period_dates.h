#pragma once
// The period date file FILEDATE on the data drive: one record per bill file
// designation with the starting and ending date of its period, as typed.

#include <optional>
#include <string>

#include "frame/filesystem.h"
#include "frame/record.h"

namespace zorp {

namespace period {
constexpr int kRecordLength = 26;
constexpr TextField kLastRecord{0, 10};  // record 1: the last record used, as number text
constexpr TextField kDesignation{0, 10};
constexpr TextField kStart{10, 8};
constexpr TextField kEnd{18, 8};
constexpr int kFirstDates = 2;
constexpr const char* kFileName = "FILEDATE";
}  // namespace period

// The starting and ending date of a bill file's period, as typed (not the
// ageing file's period ending dates, which data entry reads beside them).
struct BillPeriodDates {
  std::string start;
  std::string end;
  bool operator==(const BillPeriodDates&) const = default;
};

// drive + ":FILEDATE".
std::string periodDatePath(const std::string& dataDrive);

// The dates of `designation`: the record whose designation is exactly it, or
// else the first record whose leading characters, as many as the designation
// has, equal it (so B:JAN finds B:JAN84). None when no record matches or the
// file is missing.
std::optional<BillPeriodDates> findPeriodDates(FileSystem& fs, const std::string& dataDrive,
                                           const std::string& designation);

// Overwrites the dates of the designation's own record, or appends a new
// record when it has none. Never changes another designation's record.
void storePeriodDates(FileSystem& fs, const std::string& dataDrive, const std::string& designation,
                      const BillPeriodDates& dates);

// Appends a new record without a search.
void appendPeriodDates(FileSystem& fs, const std::string& dataDrive,
                       const std::string& designation, const BillPeriodDates& dates);

}  // namespace zorp
