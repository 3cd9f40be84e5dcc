#include "datafiles/report_headings.h"

#include <vector>

#include "frame/errors.h"
#include "frame/files.h"

namespace zorp {

bool readHeadings(FileSystem& fs, const std::string& path, ReportHeadings& state) {
  std::array<std::string, kHeadingCount> read;
  try {
    TextReader reader(fs, path);
    for (std::string& heading : read) heading = reader.readLine();
  } catch (const Failure& failure) {
    // Missing or short: the headings are set up anew. Any other failure is
    // reported: a file that is there but cannot be read now is not replaced.
    if (failure.code() == err::kFileNotFound || failure.code() == err::kInputPastEnd) return false;
    throw;
  }
  state.headings = read;
  return true;
}

int readAssignments(FileSystem& fs, const std::string& path, ReportHeadings& state) {
  TextReader reader(fs, path);
  int read = 0;
  while (read < kCodeEntries && !reader.atEnd()) state.assignments[read++] = reader.readLine();
  return read;
}

void createAssignments(FileSystem& fs, const std::string& path) {
  rewriteTextFile(fs, path, [](TextWriter& writer) {
    for (int n = 0; n < kCodeEntries; ++n) writer.print(kNoHeading);
  });
}

std::string reportHeadingsJournalPath(const std::string& headingsPath) {
  return headingsPath + kJournalMark;
}

void saveReportHeadings(FileSystem& fs, const std::string& headingsPath,
                        const std::string& assignmentsPath, ReportHeadings& state) {
  // Both files are written whole before either replaces its old one, so a
  // failure leaves headings and assignments as they stood together.
  std::vector<TextFileRewrite> files;
  if (state.headingsChanged) {
    files.push_back({headingsPath, [&](TextWriter& writer) {
                       for (const std::string& heading : state.headings) writer.print(heading);
                     }});
  }
  if (state.assignmentsChanged) {
    files.push_back({assignmentsPath, [&](TextWriter& writer) {
                       for (const std::string& assignment : state.assignments) {
                         writer.print(assignment);
                       }
                     }});
  }
  rewriteTextFiles(fs, files, reportHeadingsJournalPath(headingsPath));
  state.headingsChanged = false;
  state.assignmentsChanged = false;
}

}  // namespace zorp
