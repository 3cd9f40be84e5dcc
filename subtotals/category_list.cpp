// The subtotal category list: first set-up, display, change screen and listing.

#include "frame/ask_again.h"
#include "frame/drive.h"
#include "frame/format.h"
#include "frame/numbers.h"
#include "frame/reply.h"
#include "frame/screens.h"
#include "subtotals/subtotal_program.h"

namespace zorp {

namespace {
constexpr const char* kListingSuffix = ".LST";
// The limit equals the width of the template, so a reply that stays within the cells shown is
// accepted.
constexpr std::size_t kMaxText = kCategoryTextWidth;
// Stands in for the stored description on the change screen; the blanks keep the multiplier column
// away from it.
constexpr const char* kShownNewBalanceForward = "NEW BALANCE FORWARD:          ";
}  // namespace

// Keeps a copy of the reply because setUp prints the last one when it is done. changeField reads
// from the console directly and leaves that copy alone.
std::string SubtotalProgram::readReply(std::string_view prompt) {
  lastReply_ = console_.readLine(prompt);
  return lastReply_;
}

// Thirty template cells at column 15, the cursor on the first.
void SubtotalProgram::template30() {
  console_.separator(Sep::kZone);
  console_.templateLineAbove(kCategoryTextWidth, 15);
}

// Clears first, so the caller's question is drawn again below the message and not under the
// refused reply.
void SubtotalProgram::tooLong() {
  console_.clear();
  console_.blank();
  console_.at15(kTooLongMessage);
  console_.blank();
}

// Asks for the nine own categories in turn, then goes to the display, where each can still be
// changed. With "///" typed at category 4, records 1 to 3 keep their entries and 4 to 9 are filled
// as available.
SubtotalProgram::Step SubtotalProgram::setUp() {
  listingNeeded_ = true;
  openCategories();
  for (int n = 1; n <= kOwnCategoryCount; ++n) {
    if (setUpCategory(n)) continue;
    // Starts at n itself, since setUpCategory returns false before it writes that record. After
    // this loop all nine records exist for the display to read.
    for (int free = n; free <= kOwnCategoryCount; ++free) categories_->write(free, availableCategory());
    break;
  }
  console_.clear();
  // The tenth record is not asked for; it gets its standard entry whether or not the set-up was
  // cut short.
  categories_->write(kNewBalanceForward, newBalanceForwardCategory());
  console_.print(lastReply_);
  return Step::kDisplay;
}

// One category of the set-up, written when complete; false for "///".
bool SubtotalProgram::setUpCategory(int n) {
  console_.clear();
  std::string heading;
  if (!askHeading(n, heading)) return false;
  // Multiplier 0 and the available mark as result stand unless askMultiplier replaces them, so a
  // heading without a multiplier has no derived column.
  Category category{heading, 0, kCategoryAvailable};
  if (!heading.empty()) askMultiplier(category);
  // A skipped category is written too, so no record is left out between two used ones.
  categories_->write(n, heading.empty() ? availableCategory() : category);
  return true;
}

// Asks until the heading fits; "" for RETURN; false for "///".
bool SubtotalProgram::askHeading(int n, std::string& heading) {
  constexpr const char* kDone = "///";
  heading = askUntilAccepted(
      [&] {
        console_.blank();
        console_.print("  (", Sep::kNone);
        console_.print(n, Sep::kNone);
        console_.print(") What's The Heading For Subtotal Category #", Sep::kNone);
        console_.print(n);
        console_.print("           RETURN To Skip Ahead To Next Category");
        console_.print("           /// When You Are All Done");
        console_.blank();
        template30();
        std::string reply = readReply();
        if (!reply.empty() && reply != kDone) console_.blank();
        return reply;
      },
      [&](const std::string& reply) { return reply == kDone || reply.size() <= kMaxText; },
      [&](const std::string&) { tooLong(); });
  // On "///" the heading still holds that text, so the caller has to test the result before using
  // it.
  if (heading != kDone) return true;
  console_.clear();
  return false;
}

// Zero counts as an answer and leaves the category untouched; another value that is not acceptable
// is asked for again. Typing .06 stores 0.06 and goes on to ask for the description of the result.
void SubtotalProgram::askMultiplier(Category& category) {
  const double value = askUntilAccepted(
      [&] {
        console_.blank();
        console_.print("   Multiply This Subtotal By A Number? E.G. .06 For 6% Tax");
        console_.print("     Type The Number Or RETURN To Ignore");
        console_.blank();
        return typedMultiplier(readReply("   "));
      },
      [](double typed) { return typed == 0 || acceptableMultiplier(typed); },
      [&](double) { console_.print("  *** NOT ACCEPTABLE *** "); });
  if (value == 0) return;  // an empty reply or letters derive nothing
  category.multiplier = value;
  category.result = askResultDescription();
}

std::string SubtotalProgram::askResultDescription() {
  return askUntilAccepted(
      [&] {
        console_.blank();
        console_.print("  Description Of The Result Of This Multiplication?");
        console_.print("    E.G.  '+ SALES TAXES:'  RETURN To Ignore");
        console_.blank();
        template30();
        std::string reply = readReply();
        // Clears before the length is checked, so a refusal message comes after it and stays on
        // the screen. An empty reply passes the check and gives an empty description.
        console_.clear();
        return reply;
      },
      [](const std::string& reply) { return reply.size() <= kMaxText; },
      [&](const std::string&) { tooLong(); });
}

// Each change comes back to this step, which reads the records again and redraws the list; RETURN
// moves on to the ledger question.
SubtotalProgram::Step SubtotalProgram::display() {
  showList();
  const int n = pickEntry();
  if (n == 0) {
    console_.clear();
    return Step::kLedger;
  }
  // Set before the change screen opens, so picking an entry is enough for endStep to write the
  // listing, even when nothing is changed.
  listingNeeded_ = true;
  at(kChangeEntry, [&] { changeEntry(n); });
  return Step::kDisplay;
}

void SubtotalProgram::showList() {
  console_.blank();
  console_.print("    Here's  Your List");
  console_.blank();
  console_.print(kCategoryListHeading);
  console_.blank();
  for (int n = 1; n <= kOwnCategoryCount; ++n) console_.print(categoryListLine(n, categories_->read(n)));
  const Category forward = categories_->read(kNewBalanceForward);
  // Shown as A and not 10 because pickEntry takes a single key.
  console_.print(" ( A )  NEW BALANCE FORWARD           " +
                 formatText(" \\     \\ ", multiplierText(forward.multiplier)) + "  " + forward.result);
  console_.blank();
  console_.print("  NUMBER Of Entry To Change An Entry");
  console_.print("  RETURN  If All Entries Are OK & You Are Done");
  console_.blank();
}

// The entry picked on the display: 1 to 9, 10 for "A", 0 for RETURN.
int SubtotalProgram::pickEntry() {
  // The first key comes from menuKey, further ones from readKey; a key that fits nothing is passed
  // over without redrawing the list.
  for (std::string key = menuKey(console_);; key = console_.readKey()) {
    if (key == "\r") return 0;
    const std::string letter = normalise(key, Normalise::kPlain);
    if (letter == "A") return kNewBalanceForward;
    // The digit 0 is left out, so a result of 0 can mean RETURN alone.
    if (letter.size() == 1 && letter[0] >= '1' && letter[0] <= '9') return letter[0] - '0';
  }
}

// Works on a copy of the record and writes it after each accepted field. RETURN just leaves the
// screen: fields accepted before it stay changed.
void SubtotalProgram::changeEntry(int n) {
  Category category = categories_->read(n);
  // Kept apart from the number so that a reply such as .060 is shown as typed while this screen is
  // open; the record holds the number.
  std::string multiplier = multiplierText(category.multiplier);
  console_.clear();
  for (;;) {
    showChangeScreen(n, category, multiplier);
    const std::string key = changeKey();
    if (key == "\r") break;
    // Tested before changeField, which would otherwise store a new description; M and R remain
    // open for this entry.
    if (key == "S" && n == kNewBalanceForward) {
      console_.clear();
      console_.at15("*** NBF MAY NOT BE CHANGED ***");
      console_.blank();
    } else if (changeField(key, category, multiplier)) {
      categories_->write(n, category);
      console_.clear();
    }
  }
  console_.clear();
}

// Asks for the new entry of field S, M or R; false when nothing changes. The
// multiplier text shows the reply as typed.
bool SubtotalProgram::changeField(const std::string& key, Category& category,
                                  std::string& multiplier) {
  console_.print("  What's The New Entry?  ");
  console_.blank();
  template30();
  const std::string reply = console_.readLine();
  // RETURN keeps the old entry, so it cannot be used to blank a description.
  if (reply.empty()) {
    console_.clear();
    return false;
  }
  // The length limit holds for a typed multiplier as well as for the two texts.
  if (reply.size() > kMaxText) {
    tooLong();
    return false;
  }
  if (key != "M") {
    (key == "S" ? category.description : category.result) = reply;
    return true;
  }
  const double value = typedMultiplier(reply);  // letters give 0
  // Unlike the set-up, zero gets no pass of its own here; acceptableMultiplier alone decides.
  if (!acceptableMultiplier(value)) {
    console_.blank();
    console_.at15(kNotAcceptableMessage);
    return false;
  }
  category.multiplier = value;
  multiplier = reply;
  return true;
}

void SubtotalProgram::showChangeScreen(int n, const Category& category,
                                       const std::string& multiplier) {
  const std::string shown =
      n == kNewBalanceForward ? std::string(kShownNewBalanceForward) : category.description;
  console_.blank();
  console_.print("(", Sep::kNone);
  console_.print(n, Sep::kNone);
  console_.print(")  Sub. Desc.: " + shown + "  | Mult. By: " + multiplier);
  console_.print("Result. Category Description: " + category.result);
  console_.blank();
  console_.print("  S  To Change Subtotal Description");
  console_.print("  M  To Change Multiplying Factor");
  console_.print("  R  To Change Resulting Category Description");
  console_.print("  RETURN To Make No Changes");
  console_.blank();
}

// RETURN, S, M or R; other keys are read again.
std::string SubtotalProgram::changeKey() {
  for (;;) {
    const std::string key = console_.readKey();
    if (key == "\r") return key;
    const std::string letter = normalise(key, Normalise::kPlain);
    if (letter == "S" || letter == "M" || letter == "R") return letter;
  }
}

// Leads to the menu in either case; the listing is written when a set-up was run or an entry was
// picked.
SubtotalProgram::Step SubtotalProgram::endStep() {
  if (listingNeeded_) {
    console_.blank();
    console_.print("   Saving Your List As " + dataPath(drive_, name_, kListingSuffix));
    writeListing();
  }
  return Step::kMenu;
}

// The listing of records 1 to 10, replacing an older one only when complete.
void SubtotalProgram::writeListing() {
  // The category file may not be open yet when the listing is written.
  if (!categories_) openCategories();
  rewriteTextFile(files_, dataPath(drive_, name_, kListingSuffix), [&](TextWriter& out) {
    out.blank();
    out.blank();
    out.separator(Sep::kZone);
    out.separator(Sep::kZone);
    out.print("SUBTOTAL CATEGORY LIST");
    out.separator(Sep::kZone);
    out.separator(Sep::kZone);
    out.print("File Name: " + drive_ + ":" + name_);
    out.blank();
    out.print(" Sub #   Subtotal Heading             Mult By    Resulting Cat Heading");
    out.blank();
    // Runs over all ten records, so the new balance forward entry is listed here as number 10 with
    // its stored description.
    for (int n = 1; n <= kCategoryCount; ++n) {
      const Category category = categories_->read(n);
      out.print(formatNumber("  ##   ", n) + "  " + category.description + "  " +
                formatText("\\      \\", multiplierText(category.multiplier)) + "  " +
                category.result);
    }
  });
}

}  // namespace zorp
