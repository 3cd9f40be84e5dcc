#pragma once
// Rewriting the name file in the order of a sorted index: the live names are
// written whole to a new file beside the name file, which then takes the name
// file's place in one rename, so the name file is there at every moment,
// either old or new.

#include <string>
#include <vector>

#include "datafiles/name_file.h"
#include "frame/filesystem.h"

namespace zorp {

// Fixed names of the old two-rename rewrite. They are no longer written; a
// leftover one from an earlier run is left alone and blocks nothing.
constexpr const char* kNameTempFile = "TMPFLE";
constexpr const char* kAddressModuleOldName = "ABABAB";
constexpr const char* kSortProgramOldName = "ABCABCAB";

struct NameRewriteResult {
  int lastRecord = 1;      // of the new file: live names written + 1
  int missingRecords = 0;  // entries whose record lay past the end of the old file
};

// Writes the names of `sorted` (deleted entries skipped, wherever they stand)
// into a new name file: header names-in-use = last record number = live names
// + 1, order flag "S", "OK" kept when the old header held it. An entry whose
// record lies past the end of the old file (a header counting more records than
// the file holds) is no name: it is left out and counted as missing. Closes
// `names` and replaces its file; a failure at any point leaves the old file
// whole under its name. The records are read in one pass and the new file is
// written in one write.
NameRewriteResult rewriteNameFile(FileSystem& fs, NameFile& names,
                                  const std::vector<NameEntry>& sorted);
// The same with the records in hand, as the index was loaded from them (no
// name changed since): the name file is not read again.
NameRewriteResult rewriteNameFile(FileSystem& fs, NameFile& names, const NameRecords& records,
                                  const std::vector<NameEntry>& sorted);

}  // namespace zorp
