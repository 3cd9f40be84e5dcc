// The ledger card format: the question, the warning before the old card data
// are deleted, the OK mark of the name file and the heading and summary files,
// which a new format replaces together.

#include <algorithm>
#include <string>
#include <vector>

#include "datafiles/ledger_files.h"
#include "datafiles/name_file.h"
#include "frame/drive.h"
#include "frame/files.h"
#include "frame/reply.h"
#include "frame/screens.h"
#include "subtotals/subtotal_program.h"

namespace zorp {

namespace {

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

// The columns of a new format: the category columns, then the finance charge column.
struct CardFormat {
  std::vector<Column> columns;
  int categoryColumns = 0;
  bool financeCharge = false;
  bool tooMany = false;  // more category columns than a card has: no format
};

CardFormat cardFormat(CategoryFile& categories) {
  CardFormat format;
  format.columns = categoryColumns(categories);
  const Category forward = categories.read(kNewBalanceForward);
  format.categoryColumns = static_cast<int>(format.columns.size());
  format.tooMany = format.categoryColumns > kMaxCardColumns;
  // The finance charge column is not held to the limit.
  format.financeCharge = forward.derives();
  if (format.financeCharge) {
    format.columns.push_back({forward.result, kNewBalanceForward, ColumnKind::kDerived});
  }
  return format;
}

// Two heading lines per column in turn.
void writeHeadings(HeadingFile& headings, const CardFormat& format) {
  int h = 0;
  for (const Column& column : format.columns) {
    const auto [first, second] = splitHeading(column.text);
    headings.writeLine(++h, first);
    headings.writeLine(++h, second);
  }
}

// The descriptors of the columns that fit in the header (a finance charge
// column past the tenth has none).
void writeDescriptors(SummaryFile& summary, const CardFormat& format) {
  const int described = std::min(static_cast<int>(format.columns.size()), kMaxCardColumns);
  for (int c = 1; c <= described; ++c) {
    const Column& column = format.columns[static_cast<std::size_t>(c - 1)];
    summary.setDescriptor(c, column.category, column.kind);
  }
}

// The heading lines of the category columns, as the completion screen shows them.
std::vector<std::string> createdHeadings(HeadingFile& headings, int columns) {
  std::vector<std::string> lines;
  for (int c = 1; c <= columns; ++c) {
    lines.push_back(headings.readLine(2 * c - 1) + " " + headings.readLine(2 * c));
  }
  return lines;
}

// Writes the new summary and heading files whole beside the old ones, then
// puts both in place as one step: a stop between the two renames is finished
// from the journal when the practice is next taken. Over old card data (their
// deletion confirmed) both files start empty; an older heading file without
// card data keeps its records past the new columns. Returns the lines of the
// completion screen, read back from the new heading file.
std::vector<std::string> writeFormat(FileSystem& fs, const std::string& drive,
                                     const std::string& name, const CardFormat& format,
                                     bool overOldCards) {
  const std::string headingPath = dataPath(drive, name, kHeadingSuffix);
  const int count = format.categoryColumns;
  std::vector<std::string> lines;
  // Putting the new files over old card data is their deletion.
  const int replacing = overOldCards ? SubtotalProgram::kDeleteCardFiles
                                     : SubtotalProgram::kCompleteHeadings;
  at(replacing, [&] {
    rewriteRandomFiles(
        fs,
        {{dataPath(drive, name, kSummarySuffix), kSummaryRecordLength,
          [&](RandomFile& out) {
            SummaryFile summary(out);
            at(SubtotalProgram::kCreateHeadings, [&] { writeDescriptors(summary, format); });
            at(SubtotalProgram::kCompleteHeadings,
               [&] { summary.writeFormat(format.financeCharge ? count : -count); });
          }},
         {headingPath, kHeadingRecordLength,
          [&](RandomFile& out) {
            HeadingFile headings(out);
            at(SubtotalProgram::kCreateHeadings, [&] {
              if (!overOldCards) headings.copyRecordsOf(fs, headingPath);
              writeHeadings(headings, format);
            });
            lines = at(SubtotalProgram::kCompleteHeadings, [&] {
              headings.writeEndMark();
              return createdHeadings(headings, count);
            });
          }}},
        ledgerFormatJournalPath(drive, name));
  });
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

// The new format replaces the old card files only once it is whole; a
// failure before that keeps them as they were.
SubtotalProgram::Step SubtotalProgram::createHeadings() {
  const std::string summary = dataPath(drive_, name_, kSummarySuffix);
  const bool oldCards = at(kTestCardFile, [&] { return files_.exists(summary); });
  if (oldCards && !confirmDeletion()) return Step::kEnd;
  clearOkMark();
  if (!categories_) openCategories();
  const CardFormat format = at(kCreateHeadings, [&] { return cardFormat(*categories_); });
  if (format.tooMany) {
    // The old files go before the message waits, so a run that ends there
    // keeps no card files.
    removeCardFiles();
    tooManyCategories(console_);
    console_.clear();
    return Step::kEnd;
  }
  // The format is complete before the completion screen waits, so a run that
  // ends at that wait leaves a whole format.
  showCreatedHeadings(console_, writeFormat(files_, drive_, name_, format, oldCards));
  return Step::kEnd;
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

// Deletes the card files when no new format takes their place, both as one
// step (frame/files.h, removeFilesJointly): when the first cannot be deleted
// (other than a missing one) the error line shows and both stay as they were.
void SubtotalProgram::removeCardFiles() {
  at(kDeleteCardFiles, [&] {
    const std::vector<std::string> cardFiles = {dataPath(drive_, name_, kSummarySuffix),
                                                dataPath(drive_, name_, kHeadingSuffix)};
    removeFilesJointly(files_, cardFiles, ledgerFormatJournalPath(drive_, name_));
  });
}

// Two blanks for the name file's OK mark; a missing or unwritable name file is passed over.
void SubtotalProgram::clearOkMark() {
  try {
    at(kClearOkMark, [&] { clearNameFileOkMark(files_, NameFile::pathFor(drive_, name_)); });
  } catch (const Failure&) {
  }
}

}  // namespace zorp
