/*
 * Changes single records of the heading and summary files and cuts column texts into heading
 * lines. Both classes work through file_, which points at their own open file or at one lent by
 * the caller, and a lent file must outlive the object. Changes to the summary header read record
 * 1, alter some fields and write it back, so each step keeps what the others stored.
 */
#include "datafiles/ledger_files.h"

#include <cstdint>
#include <vector>

#include "frame/drive.h"
#include "frame/errors.h"
#include "frame/numbers.h"

namespace zorp {

namespace {

// The deleted mark stands as the name of the format header.
constexpr const char* kHeaderName = "||||||||.|||";
constexpr int kPieceReach = 11;    // a piece may end at s + 11
constexpr int kFirstBlankAt = 3;   // a blank before s + 3 does not end a piece

// One piece from 0-based `start`; returns the piece and where the next starts.
std::pair<std::string, std::size_t> piece(std::string_view text, std::size_t start) {
  // For "OFFICE VISIT" the search starts at 3 and finds the blank at 6, giving "OFFICE" with the
  // next piece from 7. That piece meets no further blank and becomes "VISIT".
  for (std::size_t b = start + kFirstBlankAt; b <= start + kPieceReach && b < text.size(); ++b) {
    if (text[b] == ' ') return {std::string(text.substr(start, b - start)), b + 1};
  }
  // The start can lie past the end: "VISIT" alone puts the second piece at 13, where substr would
  // throw, so the piece is empty instead.
  const std::string cut = start < text.size() ? std::string(text.substr(start, kHeadingLineWidth)) : "";
  return {cut, start + kHeadingLineWidth + 1};
}

TextField descriptorField(int column) {
  return TextField{summary_field::kFirstDescriptor + (column - 1) * summary_field::kDescriptorWidth,
                   summary_field::kDescriptorWidth};
}

}  // namespace

std::pair<std::string, std::string> splitHeading(std::string_view text) {
  auto [first, next] = piece(text, 0);
  auto [second, after] = piece(text, next);
  (void)after;
  return {first, second};
}

// file_ takes the address of own_, which works because own_ is declared, and so built, first. A
// copied object would point into the original, hence the deleted copy operations.
HeadingFile::HeadingFile(FileSystem& fs, const std::string& drive, const std::string& name)
    : own_(std::in_place, fs, dataPath(drive, name, kHeadingSuffix), kHeadingRecordLength),
      file_(&*own_) {}

void HeadingFile::copyRecordsOf(FileSystem& fs, const std::string& path) {
  std::optional<RandomFile> older;
  // Only the open is inside the try, so a missing file means nothing to copy, while a failure
  // during reading or writing still reaches the caller.
  try {
    older.emplace(fs, path, kHeadingRecordLength, OpenMode::kInput);
  } catch (const Failure& failure) {
    if (failure.code() != err::kFileNotFound) throw;
    return;
  }
  const int records = older->recordCount();
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(records) * kHeadingRecordLength);
  older->readRecords(1, records, bytes.data());
  older->close();
  file_->writeRecords(1, records, bytes.data());
}

void HeadingFile::writeLine(int r, std::string_view line) {
  Record record(kHeadingRecordLength);
  record.set(TextField{0, kHeadingLineWidth}, line);
  file_->write(r, record);
}

std::string HeadingFile::readLine(int r) { return file_->read(r).get(TextField{0, kHeadingLineWidth}); }

SummaryFile::SummaryFile(FileSystem& fs, const std::string& drive, const std::string& name)
    : own_(std::in_place, fs, dataPath(drive, name, kSummarySuffix), kSummaryRecordLength),
      file_(&*own_) {}

// Set columns in ascending order, because each call puts "STOP" over the descriptor that follows:
// setting column 2 and then column 1 would wipe out column 2. Category 3 as a subtotal in column 2
// stores " 3, 1" at byte 36 and "STOP" at byte 44.
void SummaryFile::setDescriptor(int column, int category, ColumnKind kind) {
  if (column < 1 || column > kMaxCardColumns) throw Failure(err::kSubscript);
  Record header = file_->read(1);
  header.set(descriptorField(column),
             numberText(static_cast<long>(category)) + "," + numberText(static_cast<long>(kind)));
  // Column 10 ends at byte 108. A further descriptor there would run into the status at 112, so
  // the last column gets no stop mark.
  if (column < kMaxCardColumns) header.set(descriptorField(column + 1), kSummaryStop);
  header.set(summary_field::kStatus, kSummaryHeaderStatus);
  file_->write(1, header);
}

// Leaves the descriptors alone, so it can run before or after the setDescriptor calls.
void SummaryFile::writeFormat(int columnCount) {
  Record header = file_->read(1);
  header.set(summary_field::kName, kHeaderName);
  header.set(summary_field::kCount, numberText(1L));
  header.set(summary_field::kColumnCount, numberText(static_cast<long>(columnCount)));
  header.set(summary_field::kStatus, kSummaryHeaderStatus);
  file_->write(1, header);
}

void SummaryFile::setNewNameFileCount() {
  Record header = file_->read(1);
  header.set(summary_field::kCount, numberText(1L));
  file_->write(1, header);
}

void SummaryFile::markDeleted(int record) {
  // Record 1 is the format header, and the deleted status would replace its own.
  if (record <= 1) return;
  Record card = file_->read(record);
  card.set(summary_field::kStatus, kSummaryDeletedStatus);
  file_->write(record, card);
}

std::string ledgerFormatJournalPath(const std::string& drive, const std::string& name) {
  return dataPath(drive, name, kSummarySuffix) + kJournalMark;
}

// Finds the journal by drive and name, so both must be the ones the replacement was started with.
void finishLedgerFormat(FileSystem& fs, const std::string& drive, const std::string& name) {
  finishJointRewrite(fs, ledgerFormatJournalPath(drive, name));
}

}  // namespace zorp
