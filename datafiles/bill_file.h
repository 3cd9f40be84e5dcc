#pragma once
// The bill file of a billing period: the bill file itself (".BIL", 42-byte
// entry records) and its narrative file (".DSC", 64-byte narrative lines),
// named by a bill file designation such as "B:JAN84". Data entry saves entries
// into it; the merge copies whole bill files into a new one.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frame/files.h"
#include "frame/filesystem.h"
#include "frame/record.h"

namespace zorp {

// Entry record layout; record 1 (the bill header) uses only kEntryNumber.
namespace bill {
constexpr int kRecordLength = 42;
constexpr IntField kEntryNumber{0};
constexpr TextField kDate{2, 8};
constexpr TextField kName{10, 12};
constexpr Real8Field kQuantity{22};
constexpr IntField kCode{30};
constexpr Real8Field kDollars{32};
constexpr IntField kNarrative{40};

constexpr int kFirstEntry = 2;
constexpr int kLowestCode = 1;
constexpr int kHighestCode = 65;
constexpr int kEndMarkerNumber = -100;
constexpr const char* kEndMarkerName = "||||||||.|||";
constexpr const char* kNoDate = "99|99|99";
constexpr const char* kBillSuffix = ".BIL";
constexpr const char* kNarrativeSuffix = ".DSC";
}  // namespace bill

// Narrative record layout; record 1 holds the last narrative record used.
namespace narrative {
constexpr int kRecordLength = 64;
constexpr IntField kLastRecord{0};
constexpr TextField kText{0, 64};
constexpr int kMaxTypedLength = 48;
}  // namespace narrative

// One entry record, held in its record buffer so that fields never assigned
// (and reals read from a file) keep their bytes.
class BillEntry {
 public:
  BillEntry();
  explicit BillEntry(Record record);

  int number() const { return record_.get(bill::kEntryNumber); }
  void setNumber(int number) { record_.set(bill::kEntryNumber, number); }
  std::string date() const { return record_.get(bill::kDate); }
  void setDate(std::string_view date) { record_.set(bill::kDate, date); }
  std::string name() const { return record_.get(bill::kName); }
  // The billing name as stored, without a copy (valid while the entry is).
  std::string_view storedName() const { return record_.view(bill::kName); }
  void setName(std::string_view name) { record_.set(bill::kName, name); }
  double quantity() const { return record_.get(bill::kQuantity); }
  void setQuantity(double quantity) { record_.set(bill::kQuantity, quantity); }
  int code() const { return record_.get(bill::kCode); }
  void setCode(int code) { record_.set(bill::kCode, code); }
  double dollars() const { return record_.get(bill::kDollars); }
  void setDollars(double dollars) { record_.set(bill::kDollars, dollars); }
  int narrative() const { return record_.get(bill::kNarrative); }
  void setNarrative(int reference) { record_.set(bill::kNarrative, reference); }

  // An entry number below 2 marks an erased entry.
  bool erased() const { return number() < bill::kFirstEntry; }
  // True for a code number from 1 to 65 (what makes record 2 an entry).
  bool hasCode() const;
  // True when the narrative reference points at a narrative record.
  bool hasNarrative() const { return narrative() >= bill::kFirstEntry; }

  Record& record() { return record_; }
  const Record& record() const { return record_; }

 private:
  Record record_;
};

// The end marker record written behind an entry saved as record n.
BillEntry endMarkerAfter(const BillEntry& saved);

// A designation's two files.
std::string billPath(const std::string& designation);
std::string narrativePath(const std::string& designation);

// The bill and narrative files of one designation, open for reading and
// writing. The counters of the next entry and narrative record start from the
// headers and follow every save.
class BillFile {
 public:
  // Opens (creating empty ones when missing) both files; throws for the trap.
  // With OpenMode::kInput both are opened for reading only (a file to copy
  // from): a missing bill file throws 53, a missing narrative file reads as
  // one without narratives.
  BillFile(FileSystem& fs, const std::string& designation, OpenMode mode = OpenMode::kRandom);
  BillFile(const BillFile&) = delete;
  BillFile& operator=(const BillFile&) = delete;

  const std::string& designation() const { return designation_; }
  // True when record 2 holds a code number from 1 to 65.
  bool exists();
  // True when the narrative file holds narratives: records beyond its header
  // (whatever the header says: narratives may be saved without a header write).
  bool holdsNarratives();
  // True when the open created the file (or found it with no bytes) and
  // nothing has been written to it since.
  bool billCreatedByOpen() const { return billCreated_; }
  bool narrativesCreatedByOpen() const { return narrativesCreated_; }
  // The bill header: the number of the last record that holds an entry.
  int lastEntry();
  // The narrative header: the last narrative record used.
  int lastNarrative();
  // Number of records the bill file holds (whole or partial).
  int recordCount() { return bills().recordCount(); }
  int narrativeRecordCount() { return narratives_ ? narratives_->recordCount() : 0; }

  int nextEntryNumber() const { return nextEntry_; }
  // Counts in the entries saved after the header's last write: the records
  // from the next entry number on that hold their own entry number (live or
  // erased) and a code, up to the end marker record or the end of the file.
  // The next narrative record moves beyond every narrative they point at.
  // Returns how many were found.
  int recoverEntries();
  int nextNarrativeRecord() const { return nextNarrative_; }

  BillEntry readEntry(int n);
  void writeEntry(int n, const BillEntry& entry);
  // The 64 bytes of narrative record k.
  std::string readNarrative(int k);
  // Writes `text` (blank-padded to 64) into narrative record k.
  void writeNarrative(int k, std::string_view text);

  // Writes `text` into the next narrative record k, sets the narrative header
  // to k and moves the next narrative record on. Returns k.
  int appendNarrative(std::string_view text);

  // Saves `entry` as the next entry n: with a narrative, that goes to the next
  // narrative record k first (and the narrative header becomes k); then record
  // n and the end marker record n + 1 are written. Returns n.
  int saveEntry(BillEntry& entry, std::optional<std::string_view> narrativeText);

  // The bill header set to the last saved entry; then the bill file is closed
  // and opened again so that all that was written is on the disk. A failure of
  // the reopen carries `reopenLocation` (0: the caller's step).
  void writeHeader(int reopenLocation = 0);
  // Header writes without the reopen: the bill header by its first two bytes
  // only, the narrative header as the number and 62 blanks.
  void setLastEntry(int last);
  void setLastNarrative(int last);

  // Consecutive records as one block, for copying whole files: `count` records
  // from record `first` into `bytes` (resized; beyond the end 0), and back.
  void readEntryBlock(int first, int count, std::vector<std::uint8_t>& bytes);
  void readNarrativeBlock(int first, int count, std::vector<std::uint8_t>& bytes);
  void writeEntryBlock(int first, const std::vector<std::uint8_t>& bytes);
  void writeNarrativeBlock(int first, const std::vector<std::uint8_t>& bytes);

  void close();
  // Closes both files and deletes each one that billCreatedByOpen or
  // narrativesCreatedByOpen tells: what a merge does with an old file that is
  // not there. A file that held bytes, or was written, is always kept.
  void closeAndRemoveCreated();

 private:
  void openNarratives(OpenMode mode);
  RandomFile& narratives();
  void countFromHeaders();
  // The open bill file; Failure(52) after a reopen that failed.
  RandomFile& bills();
  FileSystem& fs_;
  std::string designation_;
  std::optional<RandomFile> bills_;
  std::optional<RandomFile> narratives_;  // open from the constructor on
  bool billCreated_ = false;
  bool narrativesCreated_ = false;
  int nextEntry_ = bill::kFirstEntry;
  int nextNarrative_ = bill::kFirstEntry;
};

}  // namespace zorp
