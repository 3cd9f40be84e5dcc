#pragma once
// The alphabetical code lists (name + ".ABV" by code abbreviation, name +
// ".HED" by description) and the line of one entry as the code listing shows it.

#include <functional>
#include <string>

#include "datafiles/code_table.h"
#include "frame/filesystem.h"

namespace zorp {

constexpr const char* kCodeListSuffix = ".ABV";
constexpr const char* kDescriptionListSuffix = ".HED";

// One entry as the screen listing and the ".ABV" list show it: `number` in
// parentheses, code, description, rate, factor and subtotal category.
std::string codeLine(const CodeEntry& entry, double number);
// One entry as the ".HED" list shows it: description first, then the code.
std::string descriptionLine(const CodeEntry& entry, double number);

enum class SortKey { kCode, kDescription };

// The gapped insertion sort of the rows by `key`, byte by byte, a prefix
// sorting first. `afterPass` is called after every pass (gaps 63, 31, 15, 7,
// 3, 1 for 65 rows). Rows with equal keys keep their order within a pass.
void sortTable(CodeTable& rows, SortKey key, const std::function<void()>& afterPass);

// Rewrites the list file `path` whole: the title lines, then `rows` in their
// order. `kind` decides the title, the column heading and the line form.
void writeCodeList(FileSystem& fs, const std::string& path, SortKey kind,
                   const std::string& drive, const std::string& name, const CodeTable& rows);

}  // namespace zorp
