/*
 * Turns category records into Category values and back, and builds the texts and defaults that go
 * with them. CategoryFile keeps one file open and checks the record number before each read or
 * write, while loadCategories opens a file for input just long enough to fill an array. Record
 * numbers start at 1 and array places at 0, so category n sits at n - 1.
 */
#include "datafiles/category_file.h"

#include <algorithm>

#include "frame/drive.h"
#include "frame/errors.h"
#include "frame/format.h"
#include "frame/numbers.h"

namespace zorp {

namespace {

// Cuts first and then fills with blanks, so "FINANCE CHARGE" gets 16 blanks and a longer text
// loses its end.
std::string padded(std::string_view text) {
  std::string field(text.substr(0, kCategoryTextWidth));
  field.resize(kCategoryTextWidth, ' ');
  return field;
}

Category fromRecord(const Record& record) {
  return Category{record.get(category_field::kDescription),
                  record.get(category_field::kMultiplier), record.get(category_field::kResult)};
}

Category blankCategory() { return Category{padded(""), 0, padded("")}; }

}  // namespace

Category availableCategory() {
  return Category{padded(kCategoryAvailable), 0, padded(kCategoryAvailable)};
}

Category newBalanceForwardCategory() {
  return Category{padded(kNewBalanceForwardText), 0, padded(kFinanceChargeText)};
}

bool acceptableMultiplier(double value) {
  return value > -kMultiplierLimit && value < kMultiplierLimit;
}

double heldMultiplier(double typed) {
  return acceptableMultiplier(typed) ? toSingle(typed) : typed;
}

double typedMultiplier(std::string_view reply) { return heldMultiplier(typedNumber(reply)); }

std::string multiplierText(double multiplier) {
  return numberText(multiplier, Precision::kSingle);
}

CategoryFile::CategoryFile(FileSystem& fs, const std::string& drive, const std::string& name)
    : file_(fs, dataPath(drive, name, kCategorySuffix), kCategoryRecordLength) {}

Category CategoryFile::read(int n) {
  if (n < 1 || n > kCategoryCount) throw Failure(err::kBadRecordNumber);
  return fromRecord(file_.read(n));
}

void CategoryFile::write(int n, const Category& category) {
  if (n < 1 || n > kCategoryCount) throw Failure(err::kBadRecordNumber);
  Record record(kCategoryRecordLength);
  record.set(category_field::kDescription, category.description);
  record.set(category_field::kMultiplier, category.multiplier);
  record.set(category_field::kResult, category.result);
  file_.write(n, record);
}

std::array<Category, kCategoryCount> loadCategories(FileSystem& fs, const std::string& drive,
                                                    const std::string& name) {
  std::array<Category, kCategoryCount> list;
  // Filled before anything can return, so a missing file and the places past the end of a short
  // file both show blank categories.
  list.fill(blankCategory());
  const std::string path = dataPath(drive, name, kCategorySuffix);
  if (!fs.exists(path)) return list;
  RandomFile file(fs, path, kCategoryRecordLength, OpenMode::kInput);
  // A file of 4 records leaves places 4 to 9 blank, and one of 12 records stops at ten, inside the
  // array.
  const int records = std::min(file.recordCount(), kCategoryCount);
  for (int n = 1; n <= records; ++n) list[n - 1] = fromRecord(file.read(n));
  return list;
}

std::string categoryListLine(int n, const Category& category) {
  return " (" + printItem(static_cast<long>(n)) + ")  " + category.description +
         formatText(" \\     \\ ", multiplierText(category.multiplier)) + "  " + category.result;
}

}  // namespace zorp
