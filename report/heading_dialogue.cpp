// H: the bill heading, shown with line numbers; a number changes its line.

#include "frame/screens.h"
#include "report/report_program.h"
#include "report/report_screens.h"

namespace zorp {

namespace text = report_text;

// Changes are made in heading_ straight away and written to the file once, on RETURN, and only if
// a line really changed.
ReportProgram::Step ReportProgram::heading() {
  bool changed = false;
  for (;;) {
    console_.clear();
    console_.blank();
    console_.at15(text::kHeadingTitle);
    console_.blank();
    for (int i = 1; i <= kBillHeadingLines; ++i) {
      console_.at15(" " + std::to_string(i) + ")  " + heading_[static_cast<std::size_t>(i - 1)]);
    }
    console_.blank();
    console_.at15(text::kHeadingChoose);
    console_.at15(text::kHeadingDone);
    console_.blank();
    std::string key = menuKey(console_);
    if (key == "\r") break;
    // The upper bound is a single character, so this holds for at most nine heading lines. Other
    // keys just show the screen again.
    if (key.size() == 1 && key[0] >= '1' && key[0] <= '0' + kBillHeadingLines) {
      BillHeading before = heading_;
      changeHeadingLine(key[0] - '0');
      // Retyping the same text does not count as a change; once set, the flag stays set even if
      // the old text is put back.
      changed = changed || heading_ != before;
    }
  }
  console_.clear();
  if (changed) at(kRptSaveHeading, [&] { saveBillHeading(platform_.files, drive_, name_, heading_); });
  return Step::kFunctionMenu;
}

// RETURN keeps the line, "E" erases it; a reply longer than the line is refused.
void ReportProgram::changeHeadingLine(int line) {
  // A reference into the heading itself, so an accepted reply is what the next bill prints.
  std::string& kept = heading_[static_cast<std::size_t>(line - 1)];
  for (;;) {
    console_.newline();
    console_.blank();
    console_.at15("New Line " + std::to_string(line) + "?" + text::kHeadingErase);
    console_.separator(Sep::kZone);
    console_.templateWalkBack(kBillHeadingWidth);
    std::string reply = console_.readLine();
    if (reply.empty()) return;
    // Comes before the length test and the storing, so a line cannot consist of a single "E".
    if (reply == "E" || reply == "e") {
      kept.clear();
      return;
    }
    if (reply.size() <= static_cast<std::size_t>(kBillHeadingWidth)) {
      kept = reply;
      return;
    }
    console_.at15(kTooLongMessage);
  }
}

}  // namespace zorp
