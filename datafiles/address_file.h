#pragma once
// The address file (".ADD"): 128-byte records, record 1 the header, records 2
// and up one mailing address each. Several billing names may share a record;
// a free record holds the deleted mark at the start of its name line and is
// reused by the next new address.

#include <array>
#include <string>

#include "frame/files.h"
#include "frame/filesystem.h"
#include "frame/record.h"

namespace zorp {

constexpr int kAddressRecordLength = 128;
constexpr int kAddressLines = 5;  // the name line and address lines 2 to 5

namespace address_layout {
constexpr TextField kLine[kAddressLines] = {{0, 28}, {28, 25}, {53, 25}, {78, 25}, {103, 25}};
// Header: the same spans hold decimal texts.
constexpr TextField kLastRecord{0, 28};
constexpr TextField kInUse{28, 25};
constexpr TextField kUnused[3] = {{53, 25}, {78, 25}, {103, 25}};
}  // namespace address_layout

// The number at the start of a decimal text field, rounded; a field with no
// number reads as 0 and one beyond the 2-byte range is held at its limit.
int decimalFieldValue(const Record& raw, TextField field);

// One address record. Lines are kept with their padding (28 bytes for line 1,
// 25 for the others), so a record read and written back is unchanged.
struct AddressRecord {
  std::array<std::string, kAddressLines> lines;  // lines[0] is the name line

  static AddressRecord decode(const Record& raw);
  void encode(Record& raw) const;
  // A record whose name line starts with the deleted mark is free.
  bool isFree() const;
  // A record of five blank lines.
  static AddressRecord blank();
};

struct AddressHeader {
  int lastRecord = 1;  // highest record number ever used, header included
  int inUse = 0;       // address records in use
};

class AddressFile {
 public:
  // Opens `path` ("B:ACME.ADD") as a random file of 128-byte records (created
  // when missing) and reads its header.
  AddressFile(FileSystem& fs, const std::string& path);

  static std::string pathFor(const std::string& drive, const std::string& name);

  // Writes the header of a new address file: " 1", " 0", " 0", " 0", " 0".
  void create();
  // Reads record 1.
  AddressHeader readHeader();
  // Writes last record number and in-use count, keeping the unused fields.
  void writeHeader(const AddressHeader& header);

  // When the name file's last record number is beyond the address file's, the
  // address header jumps to it (in use = that minus 1), so that new addresses
  // cannot overwrite records that names still point to. Returns true when it did.
  bool reconcile(int nameLastRecord);
  // Writes a new address into the first free record, or into a new one at
  // the end (past the name file's last record number as well), then the
  // header that counts it. Returns the record number.
  int add(int nameLastRecord, const AddressRecord& address);
  // Marks record r free (deleted mark in its name line, other lines kept) and
  // lowers the in-use count.
  void release(int r);

  AddressRecord read(int r);
  void write(int r, const AddressRecord& record);

  RandomFile& file() { return file_; }
  void close() { file_.close(); }

 private:
  // The first free record from 2 to `lastRecord`; 0 when none is.
  int firstFree(int lastRecord);
  RandomFile file_;
};

}  // namespace zorp
