// ZORPCODE: the listing of the code table and the listing menu.
#include "datafiles/code_lists.h"
#include "codes/code_program.h"
#include "frame/reply.h"

namespace zorp {
namespace {
constexpr int kLinesPerPage = 13;
}  // namespace

void CodeProgram::writeHeader() {
  console_.print("LINE #  CODE  DESCRIPTION                       RATE     CONV.    SUBTOT");
  console_.blank();
}

void CodeProgram::writeChosenTitle() {
  console_.print("        HERE'S WHAT YOU CHOSE:");
  console_.blank();
}

CodeProgram::Step CodeProgram::listFromStart() {
  writeHeader();
  current_ = 1;
  linesOnPage_ = 0;
  return Step::kListing;
}

// Lists from the current entry until a page is full; after entry 65 a blank
// line and entry 1 again.
CodeProgram::Step CodeProgram::listing() {
  for (;;) {
    if (current_ > kCodeEntries) {
      console_.blank();
      current_ = 1;
    }
    console_.print(codeLine(table_[current_ - 1], current_));
    ++current_;
    if (++linesOnPage_ == kLinesPerPage) return Step::kListingMenu;
  }
}

CodeProgram::Step CodeProgram::listingMenu() {
  drawListingMenu();
  for (;;) {
    if (std::optional<Step> next = listingKey()) return *next;
  }
}

void CodeProgram::drawListingMenu() {
  console_.blank();
  linesOnPage_ = 0;
  console_.at15("RETURN  To CONTINUE Listing");
  console_.at15("NUMBER  Of Item You Want To Change");
  console_.at15("   M    To Set/Display MANAGEMENT Report Headings");
  console_.at15("   V    To VIEW List From Beginning");
  console_.at15("   X    To EXIT When Done");
  console_.blank();
}

// One key of the listing menu: the next step, or nothing to wait for another key.
std::optional<CodeProgram::Step> CodeProgram::listingKey() {
  std::string key = console_.readKey();
  if (key == "\r") {
    console_.clear();
    console_.blank();
    writeHeader();
    return Step::kListing;
  }
  key = normalise(key, Normalise::kPlain);
  if (key[0] >= '0' && key[0] <= '9') {
    int number = readEntryNumber(key);
    if (number == 0) return std::nullopt;
    current_ = number;
    return Step::kChange;
  }
  if (key == "X") {
    console_.clear();
    return Step::kLeave;
  }
  if (key != "V" && key != "M") return std::nullopt;
  console_.clear();
  if (key == "M" && !visitHeadings()) return Step::kListingMenu;
  writeChosenTitle();
  return listFromStart();
}

// The management report headings. A failure in them (a save of the last
// visit's changes included) is reported as the trap reports it and the listing
// menu follows, so that the code table in hand is still saved on leaving.
bool CodeProgram::visitHeadings() {
  try {
    at(kCodeHeadings, [&] { managementHeadings(); });
    return true;
  } catch (const Failure& failure) {
    trap(failure);
    return false;
  }
}

}  // namespace zorp
