#pragma once
// The code table of a practice: 65 numbered billing code entries held as
// texts, stored in two sequential text files. The rate file (name + version
// digit + ".CDE") holds code abbreviation and rate of every entry; the code
// table file (name + ".TBL") holds description, conversion factor, subtotal
// category and line number, shared by all rate versions.

#include <array>
#include <string>
#include <string_view>

#include "frame/files.h"
#include "frame/filesystem.h"

namespace zorp {

constexpr int kCodeEntries = 65;

// The texts of an available entry (one that holds no billing code).
constexpr const char* kAvailableCode = "|||";
constexpr const char* kAvailableRate = "0";
constexpr const char* kAvailableDescription = "| CODE AVAILABLE |";
constexpr const char* kAvailableFactor = "1";
constexpr const char* kAvailableSubtotal = "*";
// The factor stored when the operator skips the conversion factor question.
constexpr const char* kSkippedFactor = " 1";

// Rates and factors lie strictly between -kRateLimit and kRateLimit.
constexpr double kRateLimit = 100000.0;

constexpr const char* kRateSuffix = ".CDE";
constexpr const char* kCodeTableSuffix = ".TBL";

struct CodeEntry {
  std::string code;         // 3 characters, upper case ("|||" when available)
  std::string rate;         // the number as typed
  std::string description;  // 1 to 30 characters
  std::string factor;       // the number as typed, " 1" when skipped
  std::string subtotal;     // digit 1-9 then P or B ("*" when available)
  std::string lineNumber;   // " 1" to " 65"

  bool available() const { return code == kAvailableCode; }
  double rateValue() const;
  double factorValue() const;
};

// Entry n is at index n - 1.
using CodeTable = std::array<CodeEntry, kCodeEntries>;

// The line number text of entry n: " 7", " 65".
std::string lineNumberText(int n);
// Entry n as an available entry.
CodeEntry availableEntry(int n);
// Makes entries `first` to 65 available.
void makeAvailableFrom(CodeTable& table, int first);

// True for a rate or factor value strictly inside the limits.
bool rateInRange(double value);
// True for a subtotal category text: a digit 1-9 first and P or B last.
bool validSubtotal(std::string_view text);
// True when a text can be stored as a field: no comma, double quote or line
// break, which would shift every later field when the file is read back.
bool storableField(std::string_view text);

// The file paths: rate file of `version` ('0'..'9') and code table file.
std::string rateFilePath(const std::string& drive, const std::string& name, char version);
std::string codeTablePath(const std::string& drive, const std::string& name);
// The journal of a save of the rate file 0 with the code table (see rewriteTextFiles).
std::string codeTableJournalPath(const std::string& drive, const std::string& name);

// Opening and reading are separate steps, so that a program's trap can tell a
// missing file (the open) from a short one (the read, Failure 62).
TextReader openRateFile(FileSystem& fs, const std::string& drive, const std::string& name,
                        char version);
TextReader openCodeTableFile(FileSystem& fs, const std::string& drive, const std::string& name);
// Reads the 130 items of a rate file into code and rate of entries 1 to 65.
void readRates(TextReader& reader, CodeTable& table);
// Reads the 260 items of a code table file into the other four fields.
void readCodeTableFields(TextReader& reader, CodeTable& table);

// The whole table of `version`: both files read; throws as the steps above.
CodeTable loadCodeTable(FileSystem& fs, const std::string& drive, const std::string& name,
                        char version);
// The rate text of entry n (1 to 65) from the rate file of `version`: the
// last of its first 2n items. Throws 53 for a missing file, 62 for a short one.
std::string readRateOfEntry(FileSystem& fs, const std::string& drive, const std::string& name,
                            char version, int n);
// The number (1 to 65) of the first entry whose code abbreviation is `code`, or 0.
int findCode(const CodeTable& table, std::string_view code);

// Whether the version 0 rate file of the name exists.
bool codeTableExists(FileSystem& fs, const std::string& drive, const std::string& name);

// Rewrites the rate file of `version` whole; for version '0' also the code
// table file. The files are replaced only when both new forms are complete.
void saveCodeTable(FileSystem& fs, const std::string& drive, const std::string& name,
                   char version, const CodeTable& table);
void writeRates(TextWriter& writer, const CodeTable& table);
void writeCodeTableFields(TextWriter& writer, const CodeTable& table);

}  // namespace zorp
