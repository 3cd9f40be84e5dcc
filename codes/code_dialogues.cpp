// ZORPCODE: the key input, the set-up dialogue and entry numbers.
#include <array>
#include <optional>

#include "codes/code_program.h"
#include "frame/ask_again.h"
#include "frame/format.h"
#include "frame/key_fields.h"
#include "frame/reply.h"
#include "datafiles/category_file.h"
#include "codes/code_screens.h"

namespace zorp {
namespace {
constexpr int kCodeKeys = 3;
constexpr int kSubtotalKeys = 2;
constexpr std::size_t kTextLimit = 30;
constexpr const char* kEndOfSetUp = "///";

bool isDigit(const std::string& key) {
  return key.size() == 1 && key[0] >= '0' && key[0] <= '9';
}
}  // namespace

void CodeProgram::refuse() {
  console_.blank();
  console_.at15(kNotAcceptableMessage);
  console_.blank();
}

// Reads `count` keys: the kept keys upper-cased, "?" after the category list,
// or "\r" for RETURN in change mode. A comma or a double quote is refused like
// a control key: either would shift every later field when the rate file is
// read back.
std::string CodeProgram::readKeys(int count) {
  KeyFieldRules rules;
  rules.count = count;
  rules.endKeys = "?";
  rules.refusedKeys = ",\"";
  rules.refusal = kNotAcceptableMessage;
  rules.returnEnds = changeMode_;
  std::string reply = readKeyField(console_, rules);
  if (reply == "?") showCategoryList();
  return reply;
}

// A category file that cannot be read gives the error line in place of the
// list: the dialogue goes on, so the entries typed so far are kept.
void CodeProgram::showCategoryList() {
  console_.clear();
  console_.blank();
  std::array<Category, kCategoryCount> categories;
  try {
    categories =
        at(kCodeCategoryList, [&] { return loadCategories(platform_.files, drive_, name_); });
  } catch (const Failure& failure) {
    printErrorLine(console_, kCodeErrorLine, failure);
    return;
  }
  console_.print(kCategoryListHeading);
  console_.blank();
  for (int n = 1; n <= kOwnCategoryCount; ++n) {
    console_.print(categoryListLine(n, categories[n - 1]));
  }
  console_.at15("If List Is Blank, Then You Need To Set Up Your");
  console_.at15("Subtotal Categories Before Proceeding.");
}

CodeProgram::Step CodeProgram::setUp() {
  changed_ = true;
  changeMode_ = false;
  for (int n = 1; n <= kCodeEntries; ++n) {
    std::string code = askCode(n);
    if (code == kEndOfSetUp) {
      makeAvailableFrom(table_, n);
      break;
    }
    table_[n - 1].code = code;
    setUpEntry(n);
  }
  console_.clear();
  console_.blank();
  writeChosenTitle();
  return Step::kListFromStart;
}

std::string CodeProgram::askCode(int n) {
  console_.clear();
  console_.blankLines(3);
  console_.print("(", Sep::kNone);
  console_.print(n, Sep::kNone);
  console_.print(")  What's The CODE Abbreviation (3 Letters)?  ///  When Done ");
  console_.print("   (e.g. LTR for LETTERS or PY/ For PAYMENTS)");
  console_.blank();
  return readKeys(kCodeKeys);
}

void CodeProgram::setUpEntry(int n) {
  CodeEntry& entry = table_[n - 1];
  entry.description = askDescription();
  entry.rate = askRate();
  entry.factor = askFactor();
  entry.subtotal = askSubtotal();
  entry.lineNumber = lineNumberText(n);
}

// An empty reply asks again at once.
std::string CodeProgram::askDescription() {
  return askUntilAccepted(
      [&] {
        console_.blank();
        console_.print("  What's The DESCRIPTION Of This Entry? (Up To 30 Char) ?");
        console_.print(" --e.g. 'LETTERS SENT' or 'PAYMENT RECEIVED'");
        console_.blank();
        console_.separator(Sep::kZone);
        std::string reply = readOnTemplateAbove(console_, kTextLimit, 15);
        console_.blank();
        return reply;
      },
      [](const std::string& reply) {
        return !reply.empty() && reply.size() <= kTextLimit && storableField(reply);
      },
      [&](const std::string& reply) {
        if (reply.size() > kTextLimit)
          console_.print(" *** 30 CHARACTERS MAXIMUM ! ***");
        else if (!reply.empty())
          refuse();
      });
}

// An empty reply asks again at once.
std::string CodeProgram::askRate() {
  return askUntilAccepted(
      [&] {
        console_.blank();
        console_.print("What's The RATE You Want To Charge?");
        console_.print("  No Dollar Signs, Just The Number!");
        console_.blank();
        std::string reply = console_.readLine();
        console_.blank();
        return reply;
      },
      [](const std::string& reply) {
        return !reply.empty() && storableField(reply) && rateInRange(typedNumber(reply));
      },
      [&](const std::string& reply) {
        if (!reply.empty()) refuse();
      });
}

// RETURN skips the factor; a factor of 0 asks again at once.
std::string CodeProgram::askFactor() {
  auto acceptable = [](const std::string& reply) {
    return storableField(reply) && rateInRange(typedNumber(reply));
  };
  std::string reply = askUntilAccepted(
      [&] {
        console_.blank();
        console_.print("   What's The CONVERSION Factor? [RETURN To Ignore]");
        console_.print("    E.G. 60 for Minutes To Hours Or .01 For Dollars To Pennies");
        console_.blank();
        std::string typed = console_.readLine();
        console_.blank();
        return typed;
      },
      [&](const std::string& typed) {
        return typed.empty() || (acceptable(typed) && typedNumber(typed) != 0);
      },
      [&](const std::string& typed) {
        if (!acceptable(typed)) refuse();
      });
  return reply.empty() ? kSkippedFactor : reply;
}

// "?" (the key input has shown the category list) asks again.
std::string CodeProgram::askSubtotal() {
  return askUntilAccepted(
      [&] {
        console_.blank();
        console_.print("   What's The SUBTOTAL Category?");
        console_.print("  1-5 For Credits, 6-9 For Debits, P To Print Or B For Blank");
        console_.print("  E.G. 1P Credit Category #1, Print Each $ Entry");
        console_.print("       1B Don't Print The Dollars (Leave Blank) For That Entry");
        console_.print("  Type ? To See List Of Your Subtotal Categories");
        return readKeys(kSubtotalKeys);
      },
      [](const std::string& reply) { return reply != "?" && validSubtotal(reply); },
      [&](const std::string& reply) {
        if (reply != "?") refuse();
      });
}

// The entry number after the digit `digit`: 1 to 65, or 0 when the number was
// refused (the caller then waits for the next key of its menu).
int CodeProgram::readEntryNumber(const std::string& digit) {
  console_.separator(Sep::kZone);
  console_.print(digit, Sep::kNone);
  std::string second = console_.readKey();
  echoKey(console_, static_cast<unsigned char>(second[0]));
  console_.newline();
  int number = digit[0] - '0';
  if (isDigit(second)) {
    number = number * 10 + (second[0] - '0');
  } else if (second != "\r") {
    console_.at15("*** Ignored ***");
    console_.blank();
    askAgainForEntry();
    return 0;
  }
  if (number >= 1 && number <= kCodeEntries) return number;
  refuse();
  askAgainForEntry();
  return 0;
}

void CodeProgram::askAgainForEntry() {
  console_.separator(Sep::kZone);
  console_.print("New Entry: ", Sep::kNone);
}

}  // namespace zorp
