#pragma once
// Rewriting the name file in the order of a sorted index: the live names are
// written to drive + ":TMPFLE" in index order, the old name file is renamed
// to an intermediate name, the new file takes the name file's name and the
// intermediate file is deleted.

#include <string>
#include <vector>

#include "datafiles/name_file.h"
#include "frame/filesystem.h"

namespace zorp {

constexpr const char* kNameTempFile = "TMPFLE";
constexpr const char* kAddressModuleOldName = "ABABAB";
constexpr const char* kSortProgramOldName = "ABCABCAB";

struct NameRewrite {
  std::string drive;         // data drive letter
  std::string intermediate;  // name the old file passes through (no drive)
};

// Writes the names of `sorted` (deleted entries skipped, wherever they stand)
// into a new name file: header names-in-use = last record number = live names
// + 1, order flag "S", "OK" kept when the old header held it. Closes `names`
// and replaces its file. A failure before the first rename leaves the old
// file in place; a failure of the second rename puts it back when it can,
// otherwise it stays under the intermediate name. Returns the new last record number.
// The records are read in one pass and the new file is written in one write.
int rewriteNameFile(FileSystem& fs, NameFile& names, const std::vector<NameEntry>& sorted,
                    const NameRewrite& how);
// The same with the records in hand, as the index was loaded from them (no
// name changed since): the name file is not read again.
int rewriteNameFile(FileSystem& fs, NameFile& names, const NameRecords& records,
                    const std::vector<NameEntry>& sorted, const NameRewrite& how);

}  // namespace zorp
