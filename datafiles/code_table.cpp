/*
 * Loads, checks and saves the code table, whose fields are divided between a rate file and a code
 * table file. Neither file carries keys: entry n of one belongs to entry n of the other purely by
 * position, so the read and write functions have to handle the same items in the same order.
 * Loading joins the two files into one table, and saving takes it apart again.
 */
#include "datafiles/code_table.h"

#include "frame/drive.h"
#include "frame/errors.h"
#include "frame/numbers.h"

namespace zorp {

double CodeEntry::rateValue() const { return textToNumber(rate); }
double CodeEntry::factorValue() const { return textToNumber(factor); }

std::string lineNumberText(int n) { return numberText(static_cast<long>(n)); }

CodeEntry availableEntry(int n) {
  return CodeEntry{kAvailableCode,      kAvailableRate,     kAvailableDescription,
                   kAvailableFactor,    kAvailableSubtotal, lineNumberText(n)};
}

// Starting at 1 resets the whole table, and starting above 65 changes nothing. `first` must be at
// least 1, or the index falls before the array.
void makeAvailableFrom(CodeTable& table, int first) {
  for (int n = first; n <= kCodeEntries; ++n) table[n - 1] = availableEntry(n);
}

bool rateInRange(double value) { return value > -kRateLimit && value < kRateLimit; }

bool validSubtotal(std::string_view text) {
  // The empty test has to come first, since front() and back() are undefined on an empty text. A
  // single character is both first and last and cannot be digit and letter at once, so "3" is
  // refused.
  if (text.empty()) return false;
  char last = text.back();
  return text.front() >= '1' && text.front() <= '9' && (last == 'P' || last == 'B');
}

bool storableField(std::string_view text) {
  return text.find_first_of(",\"\r\n") == std::string_view::npos;
}

std::string rateFilePath(const std::string& drive, const std::string& name, char version) {
  return dataPath(drive, name + version, kRateSuffix);
}

std::string codeTablePath(const std::string& drive, const std::string& name) {
  return dataPath(drive, name, kCodeTableSuffix);
}

TextReader openRateFile(FileSystem& fs, const std::string& drive, const std::string& name,
                        char version) {
  return TextReader(fs, rateFilePath(drive, name, version));
}

TextReader openCodeTableFile(FileSystem& fs, const std::string& drive, const std::string& name) {
  return TextReader(fs, codeTablePath(drive, name));
}

// Items alternate between code and rate, so the rate of entry n is item 2n. readRateOfEntry counts
// on this order, and writeRates produces it.
void readRates(TextReader& reader, CodeTable& table) {
  for (CodeEntry& entry : table) {
    entry.code = reader.readItem();
    entry.rate = reader.readItem();
  }
}

// Takes four items per entry in the order writeCodeTableFields prints them; a field added to one
// function must be added to the other at the same place.
void readCodeTableFields(TextReader& reader, CodeTable& table) {
  for (CodeEntry& entry : table) {
    entry.description = reader.readItem();
    entry.factor = reader.readItem();
    entry.subtotal = reader.readItem();
    entry.lineNumber = reader.readItem();
  }
}

CodeTable loadCodeTable(FileSystem& fs, const std::string& drive, const std::string& name,
                        char version) {
  CodeTable table;
  {
    // The inner block ends this reader's life before the code table file is opened.
    TextReader rates = openRateFile(fs, drive, name, version);
    readRates(rates, table);
  }
  TextReader fields = openCodeTableFile(fs, drive, name);
  readCodeTableFields(fields, table);
  return table;
}

std::string readRateOfEntry(FileSystem& fs, const std::string& drive, const std::string& name,
                            char version, int n) {
  // Without this check, entry 0 would read no items and return an empty text as if it were a rate.
  if (n < 1 || n > kCodeEntries) throw Failure(err::kSubscript);
  TextReader reader = openRateFile(fs, drive, name, version);
  std::string item;
  // For entry 3 this reads six items and keeps the sixth, since each read replaces the one before.
  for (int i = 0; i < 2 * n; ++i) item = reader.readItem();
  return item;
}

// The comparison is exact, including case. Available entries share the code "|||", so looking that
// up gives the first free entry.
int findCode(const CodeTable& table, std::string_view code) {
  for (int n = 1; n <= kCodeEntries; ++n) {
    if (table[n - 1].code == code) return n;
  }
  return 0;
}

// The name carries no version digit, so saves of every rate version of a practice use the same
// journal path.
std::string codeTableJournalPath(const std::string& drive, const std::string& name) {
  return codeTablePath(drive, name) + kJournalMark;
}

bool codeTableExists(FileSystem& fs, const std::string& drive, const std::string& name) {
  return fs.exists(rateFilePath(drive, name, '0'));
}

void writeRates(TextWriter& writer, const CodeTable& table) {
  for (const CodeEntry& entry : table) {
    writer.print(entry.code);
    writer.print(entry.rate);
  }
}

void writeCodeTableFields(TextWriter& writer, const CodeTable& table) {
  // The line number is always written from the entry's place: a table read
  // back has lost its leading blank, and the number must equal the position.
  for (int n = 1; n <= kCodeEntries; ++n) {
    const CodeEntry& entry = table[n - 1];
    writer.print(entry.description);
    writer.print(entry.factor);
    writer.print(entry.subtotal);
    writer.print(lineNumberText(n));
  }
}

void saveCodeTable(FileSystem& fs, const std::string& drive, const std::string& name,
                   char version, const CodeTable& table) {
  // Both new files are complete before either replaces its old one: a full
  // disk never leaves new rates over old descriptions and categories.
  std::vector<TextFileRewrite> files{
      {rateFilePath(drive, name, version), [&](TextWriter& writer) { writeRates(writer, table); }}};
  // The descriptions, factors and categories are shared by all versions, so saving version '3',
  // for example, rewrites its rates alone, and changes to the shared fields in `table` are not
  // stored.
  if (version == '0') {
    files.push_back({codeTablePath(drive, name),
                     [&](TextWriter& writer) { writeCodeTableFields(writer, table); }});
  }
  rewriteTextFiles(fs, files, codeTableJournalPath(drive, name));
}

}  // namespace zorp
