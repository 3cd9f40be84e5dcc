/*
 * Sorts code table rows in memory and prints them as fixed-width lines. sortTable only reorders
 * the rows and writeCodeList prints them in the order it is given, so a caller sorts by the
 * matching key before writing. The line number text moves with its row, so a sorted list still
 * shows each entry's place in the table.
 */
#include "datafiles/code_lists.h"

#include <cmath>

#include "frame/files.h"
#include "frame/format.h"
#include "frame/numbers.h"

namespace zorp {
namespace {

constexpr const char* kNumberFormat = "(##)    ";
constexpr const char* kCodeFormat = "\\    \\";
constexpr const char* kRateFormat = "$$###,.## ";
constexpr const char* kSubtotalFormat = "\\  \\";

const std::string& keyOf(const CodeEntry& entry, SortKey key) {
  return key == SortKey::kCode ? entry.code : entry.description;
}

// Byte-by-byte comparison on the character codes; a prefix is the smaller.
bool greater(const std::string& a, const std::string& b) { return a.compare(b) > 0; }

void sortPass(CodeTable& rows, SortKey key, int gap) {
  for (int i = 0; i + gap < kCodeEntries; ++i) {
    // The strict comparison leaves a pair with equal keys where it is.
    if (!greater(keyOf(rows[i], key), keyOf(rows[i + gap], key))) continue;
    // Row i + gap is lifted out first because the next line overwrites its place.
    CodeEntry taken = std::move(rows[i + gap]);
    rows[i + gap] = std::move(rows[i]);
    int place = i;
    // Rows a gap apart below i are already in order, so the walk down stops at the first key not
    // greater than the taken one. With gap 1 and codes B, C, A: at i = 1, A is taken, C moves to
    // 2, B moves to 1, and A lands at 0.
    for (int l = i - gap; l >= 0 && greater(keyOf(rows[l], key), keyOf(taken, key)); l -= gap) {
      rows[l + gap] = std::move(rows[l]);
      place = l;
    }
    rows[place] = std::move(taken);
  }
}

// 2 to the whole part of log2(n), minus 1, worked out in single precision.
int firstGap(int n) {
  // For 65 rows the logarithm to base 2 is about 6.02, cut to 6, which gives 64 - 1 = 63.
  float exponent = std::log(static_cast<float>(n)) / std::log(2.0f);
  return (1 << static_cast<int>(exponent)) - 1;
}

void writeTitle(TextWriter& writer, SortKey kind, const std::string& drive,
                const std::string& name) {
  bool byCode = kind == SortKey::kCode;
  writer.blank();
  writer.blank();
  writer.print(std::string(14, ' ') +
               (byCode ? "ALPHABETICAL LIST OF RATES BY CODE ABBREVIATION"
                       : "ALPHABETICAL LIST OF RATES BY HEADING"));
  writer.blank();
  writer.print(drive + ":" + name);
  writer.blank();
  // The first headings have the widths of the line formats: "ITEM #  " and the number format take
  // 8 characters, "CODE  " and the code format 6. A changed format needs its heading changed too.
  writer.print(byCode
                   ? "ITEM #  CODE  DESCRIPTION                       RATE     CONV.    SUBTOT"
                   : "ITEM #  DESCRIPTION                    CODE       RATE     CONV.    SUBTOT.");
  writer.blank();
}

}  // namespace

std::string codeLine(const CodeEntry& entry, double number) {
  return formatNumber(kNumberFormat, number) + formatText(kCodeFormat, entry.code) +
         formatText("\\                            \\", entry.description) +
         formatNumber(kRateFormat, entry.rateValue()) +
         formatNumber("####,.##    ", entry.factorValue()) +
         formatText(kSubtotalFormat, entry.subtotal);
}

std::string descriptionLine(const CodeEntry& entry, double number) {
  return formatNumber(kNumberFormat, number) +
         formatText("\\                              \\", entry.description) +
         formatText(kCodeFormat, entry.code) + formatNumber(kRateFormat, entry.rateValue()) +
         formatNumber("####,.##   ", entry.factorValue()) +
         formatText("   \\  \\", entry.subtotal);
}

void sortTable(CodeTable& rows, SortKey key, const std::function<void()>& afterPass) {
  // Whole-number halving runs 63, 31, 15, 7, 3, 1 and then 0, which ends the loop. The last pass,
  // with gap 1, is a plain insertion sort, so the final order does not depend on the earlier gaps.
  for (int gap = firstGap(kCodeEntries); gap > 0; gap /= 2) {
    sortPass(rows, key, gap);
    afterPass();
  }
}

void writeCodeList(FileSystem& fs, const std::string& path, SortKey kind,
                   const std::string& drive, const std::string& name, const CodeTable& rows) {
  rewriteTextFile(fs, path, [&](TextWriter& writer) {
    writeTitle(writer, kind, drive, name);
    for (const CodeEntry& entry : rows) {
      double number = textToNumber(entry.lineNumber);
      writer.print(kind == SortKey::kCode ? codeLine(entry, number)
                                          : descriptionLine(entry, number));
    }
  });
}

}  // namespace zorp
