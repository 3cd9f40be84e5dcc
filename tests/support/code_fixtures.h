#pragma once
// Shared pieces of the code table tests: sample tables, the bytes of the
// files, and the keys of the set-up dialogue.

#include <string>

#include "datafiles/code_table.h"

namespace zorp::test {

// A table with two codes (LTR and PY/) and 63 available entries, as set up.
inline CodeTable sampleTable() {
  CodeTable table;
  table[0] = CodeEntry{"LTR", "45.00", "LETTERS SENT", " 1", "6P", " 1"};
  table[1] = CodeEntry{"PY/", "1", "PAYMENT RECEIVED", ".01", "1B", " 2"};
  makeAvailableFrom(table, 3);
  return table;
}

// The lines of available entries from..65 in the rate file and the code table file.
inline std::string availableRateLines(int from) {
  std::string bytes;
  for (int n = from; n <= kCodeEntries; ++n) bytes += "|||\r\n0\r\n";
  return bytes;
}

inline std::string availableTableLines(int from) {
  std::string bytes;
  for (int n = from; n <= kCodeEntries; ++n) {
    bytes += "| CODE AVAILABLE |\r\n1\r\n*\r\n " + std::to_string(n) + "\r\n";
  }
  return bytes;
}

// The files of sampleTable(), byte for byte.
inline std::string sampleRateFile() {
  return "LTR\r\n45.00\r\nPY/\r\n1\r\n" + availableRateLines(3) + "\x1a";
}

inline std::string sampleTableFile() {
  return "LETTERS SENT\r\n 1\r\n6P\r\n 1\r\nPAYMENT RECEIVED\r\n.01\r\n1B\r\n 2\r\n" +
         availableTableLines(3) + "\x1a";
}

// The keys that answer the set-up questions of one entry.
inline std::string entryKeys(const std::string& code, const std::string& description,
                             const std::string& rate, const std::string& factor,
                             const std::string& subtotal) {
  return code + description + "\r" + rate + "\r" + factor + "\r" + subtotal;
}

}  // namespace zorp::test
