#pragma once
// Old bill files written byte by byte for the merge tests, and the records a
// merge is expected to make of them.

#include <string>
#include <vector>

#include "frame/record.h"

namespace zorp::test {

struct OldEntry {
  int number;
  std::string name;
  int code;
  int narrative;  // the reference as stored
  std::string date = "83-08-15";
  double quantity = 1.5;
  double dollars = 60;
};

inline std::string int16Bytes(int v) {
  return {static_cast<char>(v & 0xff), static_cast<char>((v >> 8) & 0xff)};
}

// One 42-byte entry record.
inline std::string entryRecord(const OldEntry& e) {
  Record r(42);
  r.set(IntField{0}, e.number);
  r.set(TextField{2, 8}, e.date);
  r.set(TextField{10, 12}, e.name);
  r.set(Real8Field{22}, e.quantity);
  r.set(IntField{30}, e.code);
  r.set(Real8Field{32}, e.dollars);
  r.set(IntField{40}, e.narrative);
  return std::string(reinterpret_cast<const char*>(r.data()), 42);
}

// A bill file as data entry leaves it: header, entries, end marker.
inline std::string billFile(const std::vector<OldEntry>& entries) {
  std::string bytes = int16Bytes(int(entries.size()) + 1) + std::string(40, ' ');
  for (const OldEntry& e : entries) bytes += entryRecord(e);
  OldEntry marker = entries.empty() ? OldEntry{0, "", 0, 0} : entries.back();
  marker.number = -100;
  marker.name = "||||||||.|||";
  marker.code = 0;
  std::string end = entryRecord(marker);
  end[40] = 26;
  end[41] = 32;
  return bytes + end;
}

// A narrative line: the text blank-padded to 64.
inline std::string narrativeLine(const std::string& text) {
  return text + std::string(64 - text.size(), ' ');
}

// A narrative file whose records 2, 3, ... hold `lines`.
inline std::string narrativeFile(const std::vector<std::string>& lines) {
  std::string bytes = int16Bytes(int(lines.size()) + 1) + std::string(62, ' ');
  for (const std::string& line : lines) bytes += narrativeLine(line);
  return bytes;
}

// The record a merge makes of `e` at its new place.
inline std::string mergedRecord(OldEntry e, int newRecord, int newNarrative) {
  e.number = e.number < 2 ? -newRecord : newRecord;
  e.narrative = newNarrative;
  return entryRecord(e);
}

// Record 1 of a new merged bill file: the header in its first two bytes, the
// rest as a new file reads.
inline std::string newBillHeader(int last) { return int16Bytes(last) + std::string(40, '\0'); }
inline std::string newNarrativeHeader(int last) { return int16Bytes(last) + std::string(62, ' '); }

}  // namespace zorp::test
