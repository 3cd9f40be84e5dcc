#pragma once
// The subtotal category file (name + ".TOT"): ten random records of 64 bytes,
// one per category, numbered 1 to 10; no header record. Records 1 to 9 are the
// practice's own categories, record 10 the new balance forward category.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "frame/files.h"
#include "frame/filesystem.h"
#include "frame/record.h"

namespace zorp {

constexpr int kCategoryRecordLength = 64;
constexpr int kCategoryCount = 10;         // records 1 to 10
constexpr int kOwnCategoryCount = 9;       // records 1 to 9
constexpr int kNewBalanceForward = 10;     // the record number of the fixed category
constexpr int kCategoryTextWidth = 30;
constexpr const char* kCategorySuffix = ".TOT";

constexpr const char* kCategoryAvailable = "CATEGORY AVAILABLE";
constexpr const char* kNewBalanceForwardText = "NEW BALANCE FORWARD";
constexpr const char* kFinanceChargeText = "FINANCE CHARGE";

// A multiplier lies strictly between these bounds.
constexpr double kMultiplierLimit = 100000.0;

// The record layout.
namespace category_field {
constexpr TextField kDescription{0, kCategoryTextWidth};  // subtotal description
constexpr Real4Field kMultiplier{30};                     // 0 derives nothing
constexpr TextField kResult{34, kCategoryTextWidth};      // result description
}  // namespace category_field

// One category as stored: both texts are the 30 stored bytes, padding included.
struct Category {
  std::string description;
  double multiplier = 0;  // the value of the 4-byte real
  std::string result;

  bool derives() const { return multiplier != 0; }
};

// "CATEGORY AVAILABLE", 0, "CATEGORY AVAILABLE" (padded to 30).
Category availableCategory();
// "NEW BALANCE FORWARD", 0, "FINANCE CHARGE" (padded to 30): record 10 at set-up.
Category newBalanceForwardCategory();

// True when `value` is an acceptable multiplier (strictly inside the limits).
bool acceptableMultiplier(double value);
// The multiplier a typed number gives, as its 4-byte real holds it (1E-45 is 0,
// 99999.999 is 100000). A number outside the limits comes back as it is, so it
// is refused and never overflows the 4-byte real.
double heldMultiplier(double typed);
// The multiplier a reply gives: its number as heldMultiplier keeps it (letters
// give 0); a number too large for any real comes back outside the limits.
double typedMultiplier(std::string_view reply);
// The multiplier as text (number as text of the 4-byte value: " .06", "-2", " 0").
std::string multiplierText(double multiplier);

// The category file of one practice, open for the run. Opening creates the
// file when it is missing (a random open); reading a record beyond the end
// gives code-0 texts and multiplier 0.
class CategoryFile {
 public:
  CategoryFile(FileSystem& fs, const std::string& drive, const std::string& name);

  // Category n (1 to 10); Failure(63) for another number, file failures as thrown.
  Category read(int n);
  // Writes category n at once; texts are cut or blank-padded to 30.
  void write(int n, const Category& category);
  void close() { file_.close(); }
  const std::string& path() const { return file_.path(); }

 private:
  RandomFile file_;
};

// The ten categories of a practice, index 0 = category 1, for readers that only
// show the list. A missing file is not created: it reads as ten categories of
// blank descriptions and multiplier 0, and so does every record beyond the end
// of a short file. Other failures (drive not ready ...) are thrown.
std::array<Category, kCategoryCount> loadCategories(FileSystem& fs, const std::string& drive,
                                                    const std::string& name);

// The list heading and the line of category n (1 to 9) as both the subtotal
// program and the billing codes program show the list:
// " (" n ")  " description " \     \ " multiplier text "  " result.
constexpr const char* kCategoryListHeading =
    "  ACC'T #  SUBTOTAL DESC               MULT BY  RESULT CAT. DESC.";
std::string categoryListLine(int n, const Category& category);

}  // namespace zorp
