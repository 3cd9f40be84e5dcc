#pragma once
// Management report headings: ten heading texts (1 to 9 and A) in name +
// ".MG1", and for every code table entry the number of its heading in name +
// ".MG2" (" 1" to " 9", " 10" for A, a text of value 0 for none).

#include <array>
#include <string>

#include "datafiles/code_table.h"
#include "frame/filesystem.h"

namespace zorp {

constexpr int kHeadingCount = 10;
constexpr const char* kHeadingsSuffix = ".MG1";
constexpr const char* kAssignmentsSuffix = ".MG2";
constexpr const char* kAvailableHeading = "| AVAILABLE |";
// The assignment lines of a newly created ".MG2".
constexpr const char* kNoHeading = "0";

struct ReportHeadings {
  std::array<std::string, kHeadingCount> headings;  // index 9 is heading A
  std::array<std::string, kCodeEntries> assignments;
  bool headingsChanged = false;
  bool assignmentsChanged = false;

  ReportHeadings() { assignments.fill(kNoHeading); }
  bool pending() const { return headingsChanged || assignmentsChanged; }
};

// Reads the ten headings, each line whole. False (headings unchanged) when the
// file is missing or holds fewer than ten lines; any other failure throws.
bool readHeadings(FileSystem& fs, const std::string& path, ReportHeadings& state);
// Reads the assignment lines of entries 1 to 65 and returns how many the file
// held: 65, or fewer for a file that ends early (the other entries keep theirs).
// Throws when the file cannot be opened.
int readAssignments(FileSystem& fs, const std::string& path, ReportHeadings& state);
// Creates the assignments file anew with 65 lines "0".
void createAssignments(FileSystem& fs, const std::string& path);
// The journal of a save of both files (see rewriteTextFiles).
std::string reportHeadingsJournalPath(const std::string& headingsPath);
// Rewrites whichever of the two files has changes, then clears both marks.
void saveReportHeadings(FileSystem& fs, const std::string& headingsPath,
                        const std::string& assignmentsPath, ReportHeadings& state);

}  // namespace zorp
