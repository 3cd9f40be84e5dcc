#pragma once
// The ledger card files: the heading file (name + ".HDR", 12-byte records of
// two heading lines per column and "HERE" in record 23) and the ledger card
// summary file (name + ".SUM", 114-byte records; record 1 is the format header,
// records 2 onward the clients' card data).

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "frame/files.h"
#include "frame/filesystem.h"
#include "frame/record.h"

namespace zorp {

constexpr const char* kHeadingSuffix = ".HDR";
constexpr const char* kSummarySuffix = ".SUM";
constexpr int kHeadingRecordLength = 12;
constexpr int kSummaryRecordLength = 114;
constexpr int kHeadingEndRecord = 23;
constexpr const char* kHeadingEndMark = "HERE";
constexpr int kHeadingLineWidth = 12;
constexpr int kMaxCardColumns = 10;  // descriptors in the summary header

// The summary record layout (the same widths in every record).
namespace summary_field {
constexpr TextField kName{0, 12};
constexpr TextField kCount{12, 8};
constexpr TextField kColumnCount{20, 8};
constexpr int kFirstDescriptor = 28;  // descriptor c at 28 + 8 (c - 1), 8 wide
constexpr int kDescriptorWidth = 8;
constexpr IntField kStatus{112};
}  // namespace summary_field

constexpr int kSummaryHeaderStatus = 1;
constexpr int kSummaryDeletedStatus = 32000;  // a client record of a deleted name
constexpr const char* kSummaryStop = "STOP";

// What a ledger card column holds.
enum class ColumnKind { kSubtotal = 1, kDerived = 2 };

// Splits a column text into its two heading lines. A piece starting at s ends
// before the first blank at s + 3 .. s + 11 (the next piece starting after the
// blank), or else is the 12 characters from s (the next starting at s + 13).
// The rest of the text is not used. Pieces are returned as cut, not padded.
std::pair<std::string, std::string> splitHeading(std::string_view text);

// The heading file, open as a random file (created when missing).
class HeadingFile {
 public:
  HeadingFile(FileSystem& fs, const std::string& drive, const std::string& name);
  // Writes into `file`, open elsewhere (the new file of a replacement).
  explicit HeadingFile(RandomFile& file) : file_(&file) {}
  HeadingFile(const HeadingFile&) = delete;
  HeadingFile& operator=(const HeadingFile&) = delete;
  // Copies the records of the heading file `path` (whole records; a partial
  // last one completed with zero bytes) into this one; a missing file has none.
  void copyRecordsOf(FileSystem& fs, const std::string& path);
  // Stores `line`, blank-padded or cut to 12, in record r.
  void writeLine(int r, std::string_view line);
  // Record r as stored (12 bytes).
  std::string readLine(int r);
  // "HERE" in record 23.
  void writeEndMark() { writeLine(kHeadingEndRecord, kHeadingEndMark); }
  void close() { file_->close(); }

 private:
  std::optional<RandomFile> own_;
  RandomFile* file_;
};

// The ledger card summary file, open as a random file (created when missing).
class SummaryFile {
 public:
  SummaryFile(FileSystem& fs, const std::string& drive, const std::string& name);
  // Writes into `file`, open elsewhere (the new file of a replacement).
  explicit SummaryFile(RandomFile& file) : file_(&file) {}
  SummaryFile(const SummaryFile&) = delete;
  SummaryFile& operator=(const SummaryFile&) = delete;

  // Descriptor c (1 to 10) of the format header: category number "," kind
  // (« 3, 1»), "STOP" in the descriptor after it when there is one, status 1.
  // Record 1 is read before and written after the change.
  void setDescriptor(int column, int category, ColumnKind kind);
  // Completes the format header: the deleted mark as name, count " 1", the
  // column count as number text, status 1; the descriptors stay as they are.
  void writeFormat(int columnCount);

  // The address program's two writes. A new name file: " 1" into the count
  // field of record 1, the rest of the record left as it was.
  void setNewNameFileCount();
  // A deleted billing name: status 32000 in its summary record when the record
  // number is greater than 1 (other numbers are passed over).
  void markDeleted(int record);

  void close() { file_->close(); }

 private:
  std::optional<RandomFile> own_;
  RandomFile* file_;
};

// A new ledger card format replaces the heading and the summary file together
// (frame/files.h, rewriteRandomFiles) under this journal; finishLedgerFormat
// finishes such a replacement that a stop left between its renames.
std::string ledgerFormatJournalPath(const std::string& drive, const std::string& name);
void finishLedgerFormat(FileSystem& fs, const std::string& drive, const std::string& name);

}  // namespace zorp
