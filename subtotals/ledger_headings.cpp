// The ledger card format: the question, the warning before the old card data
// are deleted, the OK mark of the name file and the heading and summary files.

#include <string>
#include <vector>

#include "datafiles/name_file.h"
#include "frame/drive.h"
#include "frame/reply.h"
#include "frame/screens.h"
#include "datafiles/ledger_files.h"
#include "subtotals/subtotal_program.h"

namespace zorp {

namespace {

constexpr int kMaxHeadingRecords = 20;  // ten columns of two lines

struct Column {
  std::string text;
  int category;
  ColumnKind kind;
};

bool skipped(const std::string& description) {
  const std::string first = description.substr(0, 8);
  return first == "CATEGORY" || first == "category";
}

// The columns of categories 1 to 9 in order: the description, then the result
// of a multiplier. The finance charge column is not among them.
std::vector<Column> categoryColumns(CategoryFile& categories) {
  std::vector<Column> columns;
  for (int k = 1; k <= kOwnCategoryCount; ++k) {
    const Category category = categories.read(k);
    if (skipped(category.description)) continue;
    columns.push_back({category.description, k, ColumnKind::kSubtotal});
    if (category.derives()) columns.push_back({category.result, k, ColumnKind::kDerived});
  }
  return columns;
}

void columnAt29(Console& console, const std::string& text) {
  console.separator(Sep::kZone);
  console.separator(Sep::kZone);
  console.print(text);
}

void pressReturn(Console& console) { console.readLine(); }

// Writes the heading lines and descriptors of the columns in turn; h counts the heading records.
class HeadingWriter {
 public:
  HeadingWriter(FileSystem& fs, const std::string& drive, const std::string& name)
      : headings(fs, drive, name), summary(fs, drive, name) {}
  // True when one more heading record would pass the limit.
  bool full() const { return h_ + 1 > kMaxHeadingRecords; }
  void add(const Column& column) {
    const auto [first, second] = splitHeading(column.text);
    headings.writeLine(++h_, first);
    headings.writeLine(++h_, second);
    if (h_ <= kMaxHeadingRecords) summary.setDescriptor(h_ / 2, column.category, column.kind);
  }
  int records() const { return h_; }
  void close() {
    headings.close();
    summary.close();
  }

  HeadingFile headings;
  SummaryFile summary;

 private:
  int h_ = 0;
};

// The heading lines of the category columns, as the completion screen shows them.
std::vector<std::string> createdHeadings(HeadingFile& headings, int columns) {
  std::vector<std::string> lines;
  for (int c = 1; c <= columns; ++c) {
    lines.push_back(headings.readLine(2 * c - 1) + " " + headings.readLine(2 * c));
  }
  return lines;
}

void showCreatedHeadings(Console& console, const std::vector<std::string>& lines) {
  console.blank();
  columnAt29(console, "-- Ledger Card Headings Created --");
  for (const std::string& line : lines) console.at15(line);
  console.blank();
  columnAt29(console, "Press RETURN To Continue");
  pressReturn(console);
  console.clear();
}

void tooManyCategories(Console& console) {
  console.blank();
  console.at15("*** YOU HAVE TOO MANY SUBTOTAL CATEGORIES (10 MAX)  ***");
  console.at15("    TO FIT ON THE LEDGER CARD.  EITHER CHANGE");
  console.at15("    DIRECT SUBTOTAL CATEGORY TO 'CATEGORY AVAILABLE'");
  console.at15("    OR MAKE THE MULTIPLIER ZERO TO DELETE A DERIVED");
  console.at15("    SUBTOTAL CATEGORY OR FORGET ABOUT");
  console.at15("    HAVING MR. ZORP MAKE YOUR LEDGER CARDS");
  console.at15(" ");
  console.at15("Press RETURN To Continue");
  pressReturn(console);
}

}  // namespace

SubtotalProgram::Step SubtotalProgram::ledgerQuestion() {
  for (;;) {
    console_.at15("Create/Re-Create Ledger Card Headings? Y/N");
    const std::string key = console_.readKey();
    console_.clear();
    if (key == "\r") return Step::kMenu;
    const std::string letter = normalise(key, Normalise::kPlain);
    if (letter == "N") return Step::kEnd;
    if (letter == "Y") return createHeadings();
  }
}

SubtotalProgram::Step SubtotalProgram::createHeadings() {
  const std::string summary = dataPath(drive_, name_, kSummarySuffix);
  if (at(kTestCardFile, [&] { return files_.exists(summary); })) {
    if (!confirmDeletion()) return Step::kEnd;
    removeOldCardFiles();
  }
  clearOkMark();
  if (!categories_) openCategories();
  try {
    return at(kCreateHeadings, [&] { return buildHeadings(); });
  } catch (const Failure&) {
    deleteCardFiles();  // a format is kept only whole
    throw;
  }
}

// The warning before the old card data go: true for D, false for Q or RETURN.
bool SubtotalProgram::confirmDeletion() {
  for (;;) {
    console_.clear();
    console_.blank();
    console_.at15("*** WARNING - LEDGER CARD FILE EXISTS! ***");
    console_.at15("    IF YOU CONTINUE I WILL DELETE ALL YOUR");
    console_.at15("    LEDGER CARD DATA ON YOUR FILE " + dataPath(drive_, name_, kSummarySuffix));
    console_.at15("  --BETTER PRINT YOUR LEDGER CARDS BEFORE YOU DELETE!!!");
    console_.at15("  --ONCE YOU DELETE, THE DATA TO CREATE LEDGER CARDS");
    console_.at15("  --FROM THIS FILE WILL BE ALL GONE!!!!!");
    console_.at15("    PRESS   D   TO Delete File & Proceed");
    console_.at15("    PRESS   Q   TO Quit Without Deleting");
    console_.blank();
    const std::string key = menuKey(console_);
    console_.clear();
    if (key == "\r") return false;
    const std::string letter = normalise(key, Normalise::kPlain);
    if (letter == "Q") return false;
    if (letter == "D") return true;
  }
}

// Deletes the old card data before a new format is made, the summary file
// first: a file that cannot be deleted (other than a missing one) stops the
// creation with the error line, so no new header is written over old cards.
void SubtotalProgram::removeOldCardFiles() {
  for (const char* suffix : {kSummarySuffix, kHeadingSuffix}) {
    at(kDeleteCardFiles, [&] { removeIfExists(files_, dataPath(drive_, name_, suffix)); });
  }
}

// Deletes a half-made format's heading and summary files; a file that is
// missing or cannot be deleted is passed over.
void SubtotalProgram::deleteCardFiles() {
  for (const char* suffix : {kHeadingSuffix, kSummarySuffix}) {
    try {
      at(kDeleteCardFiles, [&] { removeIfExists(files_, dataPath(drive_, name_, suffix)); });
    } catch (const Failure&) {
    }
  }
}

// Two blanks for the name file's OK mark; a missing or unwritable name file is passed over.
void SubtotalProgram::clearOkMark() {
  try {
    at(kClearOkMark, [&] { clearNameFileOkMark(files_, NameFile::pathFor(drive_, name_)); });
  } catch (const Failure&) {
  }
}

SubtotalProgram::Step SubtotalProgram::buildHeadings() {
  const std::vector<Column> columns = categoryColumns(*categories_);
  const Category forward = categories_->read(kNewBalanceForward);
  HeadingWriter writer(files_, drive_, name_);
  for (const Column& column : columns) {
    if (writer.full()) {  // a category column beyond the tenth
      // The partial files go before the message waits, so a run that ends
      // there keeps nothing half made.
      writer.close();
      deleteCardFiles();
      tooManyCategories(console_);
      console_.clear();
      return Step::kEnd;
    }
    writer.add(column);
  }
  // The finance charge column is not held to the limit.
  if (forward.derives()) writer.add({forward.result, kNewBalanceForward, ColumnKind::kDerived});
  writer.headings.writeEndMark();
  const int count = writer.records() / 2 - (forward.derives() ? 1 : 0);
  // The format header is complete before the completion screen waits, so a
  // run that ends at that wait leaves a whole format.
  // Both files are closed before the screen says so: a failing close is reported.
  const std::vector<std::string> lines = at(kCompleteHeadings, [&] {
    writer.summary.writeFormat(forward.derives() ? count : -count);
    std::vector<std::string> shown = createdHeadings(writer.headings, count);
    writer.close();
    return shown;
  });
  showCreatedHeadings(console_, lines);
  return Step::kEnd;
}

}  // namespace zorp
