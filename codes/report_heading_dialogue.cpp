// ZORPCODE: the management report headings and their assignment to the codes.
#include "codes/code_program.h"
#include "frame/drive.h"
#include "frame/format.h"
#include "frame/key_fields.h"
#include "frame/numbers.h"
#include "frame/reply.h"
#include "frame/screens.h"

namespace zorp {
namespace {
constexpr int kHeadingCells = 25;
constexpr int kHeadingA = 10;
constexpr const char* kHeadingsTitle = "MANAGEMENT REPORT HEADINGS";

std::string item(int n) { return printItem(static_cast<long>(n)); }

// The heading a key names: 1 to 9, 10 for "A", 0 for none.
int headingOfKey(const std::string& key) {
  if (key == "A") return kHeadingA;
  if (key.size() == 1 && key[0] >= '1' && key[0] <= '9') return key[0] - '0';
  return 0;
}
}  // namespace

void CodeProgram::savePendingHeadings() {
  if (!headings_.pending()) return;
  saveReportHeadings(platform_.files, dataPath(drive_, name_, kHeadingsSuffix),
                     dataPath(drive_, name_, kAssignmentsSuffix), headings_);
}

void CodeProgram::managementHeadings() {
  at(kCodeSaveHeadings, [&] { savePendingHeadings(); });
  if (readHeadings(platform_.files, dataPath(drive_, name_, kHeadingsSuffix), headings_)) {
    showHeadings();
    console_.blank();
  } else {
    setUpHeadings();
  }
  changeHeadings();
  assignHeadings();
}

void CodeProgram::setUpHeadings() {
  console_.at15(kHeadingsTitle);
  console_.blank();
  for (int i = 1; i < kHeadingA; ++i) headings_.headings[i - 1] = askHeading("(" + item(i) + ")  ");
  headings_.headingsChanged = true;
  headings_.headings[kHeadingA - 1] = askHeading("( A )  ");
}

std::string CodeProgram::askHeading(const std::string& prefix) {
  console_.separator(Sep::kZone);
  console_.print(prefix, Sep::kNone);
  std::string reply = readOnTemplateAbove(console_, kHeadingCells, 22);
  return reply.empty() ? kAvailableHeading : reply;
}

void CodeProgram::showHeadings() {
  console_.clear();
  console_.at15(kHeadingsTitle);
  for (int i = 1; i < kHeadingA; ++i) console_.at15(item(i) + "   " + headings_.headings[i - 1]);
  console_.at15(" A    " + headings_.headings[kHeadingA - 1]);
}

void CodeProgram::changeHeadings() {
  for (;;) {
    console_.blank();
    console_.at15("Number To Change?");
    console_.at15(" X  When All OK");
    console_.blank();
    int k = chooseHeading();
    if (k == 0) return;
    console_.blank();
    console_.at15("(" + item(k) + ")  Old Entry: " + headings_.headings[k - 1]);
    console_.separator(Sep::kZone);
    console_.print("(" + item(k) + ")  New Entry: ", Sep::kNone);
    std::string reply = readOnTemplateAbove(console_, kHeadingCells, k == kHeadingA ? 34 : 33);
    if (!reply.empty()) {
      headings_.headings[k - 1] = reply;
      headings_.headingsChanged = true;
    }
    showHeadings();
  }
}

// The heading to change, or 0 for "X".
int CodeProgram::chooseHeading() {
  std::string key = menuKey(console_);
  for (;;) {
    if (key != "\r") {
      key = normalise(key, Normalise::kPlain);
      if (key == "X") return 0;
      if (int k = headingOfKey(key)) return k;
    }
    key = console_.readKey();
  }
}

void CodeProgram::loadAssignments() {
  std::string path = dataPath(drive_, name_, kAssignmentsSuffix);
  console_.at15("-- Wait --");
  int read = 0;
  try {
    read = readAssignments(platform_.files, path, headings_);
  } catch (const Failure& failure) {
    // Missing: made anew below. A file that is there but cannot be read now
    // is reported, never replaced by an empty one.
    if (failure.code() != err::kFileNotFound) throw;
  }
  // Only a file without a single assignment is made anew: one that ends early
  // keeps the lines it holds, on the disk and on the screen, and is written
  // whole at the next save of an assignment.
  if (read == 0) createAssignments(platform_.files, path);
  console_.blank();
}

void CodeProgram::assignHeadings() {
  loadAssignments();
  int j = 1;
  do {
    showAssignment(j);
  } while (assignmentKey(j));
  console_.clear();
}

void CodeProgram::showAssignment(int j) {
  showHeadings();
  console_.blank();
  console_.at15("Billing Code # (" + item(j) + ")  " + table_[j - 1].description);
  const std::string& assignment = headings_.assignments[j - 1];
  console_.at15("Heading # For This Billing Code:  " +
                (textToNumber(assignment) == 0 ? std::string("NONE") : assignment));
  console_.at15(" ");
  console_.at15("Number Of Heading You Want To Use, Or");
  console_.at15("SPACE For Next Category, P For PREVIOUS Category, Or");
  console_.at15("BACKSPACE To Change An Entry");
  console_.at15("X When All Done");
  console_.blank();
  console_.separator(Sep::kZone);
  console_.print("Entry: ", Sep::kNone);
}

// Keys at entry j until the operator moves on (true, j is the entry to show)
// or leaves with "X" (false).
bool CodeProgram::assignmentKey(int& j) {
  for (;;) {
    std::string key = console_.readKey();
    if (key == "\r" || key == " ") {
      if (j == kCodeEntries) console_.blank();
      j = j == kCodeEntries ? 1 : j + 1;
      return true;
    }
    if (key[0] == key::kBackspace) {
      console_.blank();
      console_.separator(Sep::kZone);
      console_.print("--- Re-enter Heading #: ", Sep::kNone);
      continue;
    }
    key = normalise(key, Normalise::kPlain);
    if (key == "X") return false;
    if (key == "P") {
      j = j == 1 ? kCodeEntries : j - 1;
      return true;
    }
    int k = headingOfKey(key);
    if (k == 0) {
      headings_.assignments[j - 1] = " 0";
      continue;
    }
    headings_.assignments[j - 1] = numberText(static_cast<long>(k));
    headings_.assignmentsChanged = true;
    console_.print(k == kHeadingA ? std::string(" A") : item(k));
    console_.separator(Sep::kZone);
    console_.print("Heading # Is: " + item(k), Sep::kNone);
  }
}

}  // namespace zorp
