#pragma once
// The name file (".KEY"): 57-byte records, record 1 the header, records 2 and
// up one billing name each; and the name index, the in-memory table of the
// billing names with their record numbers.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "frame/files.h"
#include "frame/filesystem.h"
#include "frame/record.h"
#include "datafiles/address_file.h"

namespace zorp {

constexpr int kNameRecordLength = 57;
constexpr int kKeyWidth = 12;
constexpr int kMaxNames = 500;                      // name records, live or deleted
constexpr int kMaxNameLastRecord = kMaxNames + 1;  // the header counts itself
constexpr int kSummarySlots = 4;
// Marks deleted name records and free address records; sorts after letters and digits.
constexpr std::string_view kDeletedMark = "||||||||.|||";

namespace name_layout {
constexpr TextField kBillingName{0, kKeyWidth};
constexpr IntField kAddressRecord{12};
constexpr IntField kSummaryRecord[kSummarySlots] = {{14}, {16}, {18}, {20}};
constexpr TextField kReLine{22, 32};
constexpr IntField kAgeingRecord{54};
constexpr TextField kRateVersion{56, 1};
// Header (record 1).
constexpr TextField kNamesInUse{0, 12};  // decimal text
constexpr IntField kLastRecord{12};
constexpr TextField kOrderFlag{14, 2};
constexpr TextField kOkMark{20, 2};
}  // namespace name_layout

// A billing name as a 12-byte key: cut or blank-padded to 12 bytes.
std::string billingKey(std::string_view name);
// Byte-wise comparison of keys on the unsigned codes.
bool keyLess(std::string_view a, std::string_view b);
bool isDeletedKey(std::string_view key);

// One name record, all nine fields (texts with their padding), so that a
// record read and written back is unchanged.
struct NameRecord {
  std::string billingName = std::string(kKeyWidth, ' ');
  int addressRecord = 0;                     // 2 or more while live
  std::array<int, kSummarySlots> summaryRecords{};  // slot 1 at [0]; 0 = none
  std::string reLine = std::string(32, ' ');
  int ageingRecord = 0;                      // valid only when 3 or more
  char rateVersion = '0';

  static NameRecord decode(const Record& raw);
  void encode(Record& raw) const;
  bool isDeleted() const { return isDeletedKey(billingName); }
};

struct NameHeader {
  int namesInUse = 1;   // live names plus one
  int lastRecord = 1;   // header included; 1 for a file without names
  char orderFlag = 'S'; // 'S' in order, 'U' maybe not
  bool okMark = false;  // the OK mark field holds "OK"

  // A name file whose last record number is below 1 is handled as missing.
  bool missing() const { return lastRecord < 1; }
  int nameRecords() const { return lastRecord - 1; }
};

// The name records of a file read in one pass: records 2 to the last record
// number of the header read with them, those past the end of the file as zero
// bytes, unchanged.
class NameRecords {
 public:
  NameRecords() = default;
  // `inFile`: how many of the records (from record 2) lie in the file, whole or
  // in part; the others were past its end.
  NameRecords(const NameHeader& header, std::vector<std::uint8_t> bytes, int inFile)
      : header_(header), bytes_(std::move(bytes)), inFile_(inFile) {}
  const NameHeader& header() const { return header_; }
  // The number of name records held (records 2 to count() + 1).
  int count() const { return static_cast<int>(bytes_.size() / kNameRecordLength); }
  // The 57 bytes of record r; Failure(63) for a record that is not held.
  const std::uint8_t* raw(int r) const;
  std::string billingName(int r) const;
  // False for a record past the end of the file (a header counting more
  // records than the file holds): zero bytes, no name.
  bool inFile(int r) const { return r >= 2 && r <= inFile_ + 1; }

 private:
  NameHeader header_;
  std::vector<std::uint8_t> bytes_;  // record r at (r - 2) x 57
  int inFile_ = 0;
};

class NameFile {
 public:
  // Opens `path` ("B:ACME.KEY") as a random file of 57-byte records (created
  // when missing: test existence first where that matters) and reads its header.
  NameFile(FileSystem& fs, const std::string& path);
  // With OpenMode::kInput: for reading only (Failure(53) when missing).
  NameFile(FileSystem& fs, const std::string& path, OpenMode mode);

  static std::string pathFor(const std::string& drive, const std::string& name);

  // Writes the header of a new name file: "1" and 11 blanks, 1, "S", zeros, a
  // code-0 byte and 31 blanks in the unused 'RE' span.
  void create();
  // Reads record 1 again; header() gives the last header read or written.
  const NameHeader& readHeader();
  const NameHeader& header() const { return header_; }
  // Writes `header` into record 1, keeping the bytes of the unused fields
  // (the OK mark included: it is written only as okMark says).
  void writeHeader(const NameHeader& header);
  // Sets the order flag in the header on disk ('U' after every change of a name).
  void setOrderFlag(char flag);
  // The OK mark is cleared (two blanks) when the ledger card format changes.
  void clearOkMark();

  NameRecord read(int r);
  void write(int r, const NameRecord& record);
  // The raw bytes of record r, for copying a record unchanged.
  Record readRaw(int r);
  // The header read again and name records 2 to its last record number in one
  // read. Failure(9) for more than 500 name records (nothing is read past the table).
  NameRecords readAll();
  // Name records 2 up to the header's last record, decoded, read in one go;
  // those past the end of the file are left out (no limit of 500 applies).
  std::vector<NameRecord> readRecordsInFile();

  RandomFile& file() { return file_; }
  const std::string& path() const { return file_.path(); }
  void close() { file_.close(); }

 private:
  Record headerRecord_;
  NameHeader header_;
  RandomFile file_;
};

// Clears the OK mark of the name file at `path` when the file exists (a missing
// name file is not created).
void clearNameFileOkMark(FileSystem& fs, const std::string& path);

struct NameEntry {
  std::string name;  // 12-byte key; the deleted mark for a deleted entry
  int record = 0;    // name record number; 0 for a deleted entry
};

// The name index: entries 1 to N (N = last record number - 1), entry i filled
// from record i + 1 when loaded; sorting moves entries with their record numbers.
class NameIndex {
 public:
  // Fills the index from name records 2 to the last record number, read in one
  // pass. Failure(9) for more than 500 name records (nothing is written past the table).
  void load(NameFile& names);
  // The same from records in hand.
  void load(const NameRecords& records);
  int size() const { return static_cast<int>(entries_.size()); }
  NameEntry& entry(int i) { return entries_.at(i - 1); }
  const NameEntry& entry(int i) const { return entries_.at(i - 1); }
  std::vector<NameEntry>& entries() { return entries_; }
  const std::vector<NameEntry>& entries() const { return entries_; }

  // The first entry (1 to N) holding exactly `key` (padded to 12); 0 when none.
  int find(std::string_view key) const;
  // The first entry whose name begins with `first`; 0 when none.
  int findStartingWith(char first) const;

  char orderFlag = 'S';  // the index is in order ('S') or may not be ('U')

 private:
  std::vector<NameEntry> entries_;
};

// What a deleted or erased name frees outside the name and address files
// (its summary record of the current slot, its ageing record); called with
// the name record as it was before deletion.
using NameReleased = std::function<void(const NameRecord& before)>;

// Appends a name record at last record number + 1: names-in-use + 1, index
// entry added, header written with order flag "U". Returns the record number.
// Failure(9) when the file already holds 500 name records.
int appendName(NameFile& names, NameIndex& index, const NameRecord& record);
// The same in the file alone, for a program that keeps no name index (data
// entry adding a client): record, names-in-use + 1, last record, flag "U".
int appendNameRecord(NameFile& names, const NameRecord& record);
// Deletes the billing name of index entry i, leaving its address: deleted
// mark, address and ageing record numbers 0; names-in-use - 1; flag "U".
void deleteName(NameFile& names, NameIndex& index, int i, const NameReleased& released);
// Deletes every name pointing to the address of entry i (their address record
// numbers are left), then frees that address record. Returns the number of
// names deleted.
int eraseAddress(NameFile& names, NameIndex& index, AddressFile& addresses, int i,
                 const NameReleased& released);
// Gives entry i the new key; false (nothing changed) when the key is in the
// index already or is the deleted mark.
bool renameName(NameFile& names, NameIndex& index, int i, std::string_view newKey);
// Changing a name record's other fields ('RE' line, rate version, ageing
// record number) is NameFile::write: the order flag stays.

}  // namespace zorp
