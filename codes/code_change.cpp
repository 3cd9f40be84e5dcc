// ZORPCODE: the change dialogue of one entry.
#include "codes/code_program.h"

#include <cmath>

#include "frame/ask_again.h"
#include "frame/format.h"
#include "frame/key_fields.h"
#include "frame/reply.h"
#include "frame/screens.h"

namespace zorp {
namespace {
// Key counts passed to readKeys, which reads a code or a subtotal one key at a time.
constexpr int kCodeKeys = 3;
constexpr int kSubtotalKeys = 2;
constexpr int kTemplateCells = 30;
constexpr std::size_t kTextLimit = 30;

// The default case serves 'S', since changeKey lets through just the five letters of isFieldKey.
const char* fieldTitle(char field) {
  switch (field) {
    case 'C': return "CODE ENTRY";
    case 'D': return "DESCRIPTION";
    case 'R': return "RATE ENTRY";
    case 'V': return "CONVERSION FACTOR";
    default: return "SUBTOTAL ENTRY";
  }
}

// These two fields are answered through readKeys, so RETURN arrives as "\r"; for the other three
// it arrives as an empty reply.
bool isKeyField(char field) { return field == 'C' || field == 'S'; }

bool isFieldKey(char key) {
  return key == 'C' || key == 'D' || key == 'R' || key == 'V' || key == 'S';
}
}  // namespace

// Shows the current entry and obeys keys until one leaves the dialogue. changeMode_ must be set
// before a field is asked: readKeys copies it into its rules, and only then does RETURN end a key
// field and keep the old value.
CodeProgram::Step CodeProgram::change() {
  changed_ = true;
  changeMode_ = true;
  for (;;) {
    showEntry();
    ChangeKey outcome;
    // kWait reads the next key without redrawing, so a message from a refused entry number stays
    // on the screen.
    while ((outcome = changeKey()) == ChangeKey::kWait) {
    }
    if (outcome == ChangeKey::kLeave) return Step::kLeave;
    if (outcome == ChangeKey::kListing) return Step::kListing;
  }
}

// One key of the change dialogue and what follows it.
CodeProgram::ChangeKey CodeProgram::changeKey() {
  std::string key = console_.readKey();
  if (key == "\r") {
    console_.clear();
    writeHeader();
    console_.blank();
    // The listing starts a new page under the header just written, so its line count starts again
    // at 0.
    linesOnPage_ = 0;
    return ChangeKey::kListing;
  }
  key = normalise(key, Normalise::kPlain);
  if (key[0] >= '0' && key[0] <= '9') {
    // The digit is the first of up to two: "1" then "2" gives 12, "7" then RETURN gives 7. A
    // refused number comes back as 0 and leaves current_ as it was.
    int number = readEntryNumber(key);
    if (number == 0) return ChangeKey::kWait;
    current_ = number;
    return ChangeKey::kShowEntry;
  }
  if (key == "X") {
    console_.clear();
    return ChangeKey::kLeave;
  }
  if (!isFieldKey(key[0])) return ChangeKey::kWait;
  changeField(key[0]);
  return ChangeKey::kShowEntry;
}

void CodeProgram::showEntry() {
  // current_ counts from 1, the table from 0.
  const CodeEntry& entry = table_[current_ - 1];
  console_.clear();
  console_.blank();
  console_.print("#" + printItem(static_cast<long>(current_)) + " | Code: " + entry.code +
                 " | Rate: " + entry.rate + " | Conversion Factor: " + entry.factor);
  console_.print("Description: " + entry.description + " | Subtotal Cat: " + entry.subtotal);
  console_.blank();
  console_.at15("C  To Change The CODE");
  console_.at15("D  To Change The DESCRIPTION");
  console_.at15("R  To Change The RATE");
  console_.at15("V  To Change The CONVERSION Factor");
  console_.at15("S  To Change The SUBTOTAL");
  console_.blank();
  console_.at15("NUMBER  Of Other Entry To Change");
  console_.blank();
  console_.at15("RETURN  To VIEW The List Again");
  console_.at15("X  To EXIT Program");
  console_.blank();
}

// The field question, asked again after a refused reply.
void CodeProgram::changeField(char field) {
  askUntilAccepted(
      [&] {
        console_.at15(fieldTitle(field));
        console_.at15("For Line # " + printItem(static_cast<long>(current_)) + " ?");
        console_.blank();
        return readFieldReply(field);
      },
      [&](const std::string& reply) { return storeField(field, reply); },
      [&](const std::string& reply) {
        // A description of 31 characters gets the too-long message; a rate of "ABC" is short
        // enough and gets the general refusal.
        if (isKeyField(field) || reply.size() <= kTextLimit) {
          refuse();
        } else {
          console_.separator(Sep::kZone);
          console_.at15(kTooLongMessage);
        }
      });
}

// The code and the subtotal are typed key by key, the others on the template.
std::string CodeProgram::readFieldReply(char field) {
  if (isKeyField(field)) return readKeys(field == 'C' ? kCodeKeys : kSubtotalKeys);
  console_.separator(Sep::kZone);
  std::string reply = readOnTemplateAbove(console_, kTemplateCells, 15);
  console_.blank();
  return reply;
}

// Stores a reply in the field; false when it is refused. RETURN keeps the field.
bool CodeProgram::storeField(char field, const std::string& reply) {
  CodeEntry& entry = table_[current_ - 1];
  if (isKeyField(field)) {
    if (reply == "\r") return true;
    if (field == 'C') {
      entry.code = reply;
      return true;
    }
    // The check comes before the assignment, so a refused subtotal leaves the entry unchanged.
    if (!validSubtotal(reply)) return false;
    entry.subtotal = reply;
    return true;
  }
  if (reply.size() > kTextLimit) return false;
  // This must stay ahead of changeTextField, which looks at the first character of the reply.
  if (reply.empty()) return true;
  return storableField(reply) && changeTextField(field, reply);
}

// Stores a description, rate or factor reply; false when the value is refused.
bool CodeProgram::changeTextField(char field, const std::string& reply) {
  CodeEntry& entry = table_[current_ - 1];
  if (field == 'D') {
    entry.description = reply;
  } else if (field == 'R') {
    // Turns away a reply starting with a letter: "A5" fails because 'A' (65) is above '9' (57),
    // while "-5" and ".5" go on to the range check. The cast makes bytes from 128 up compare as
    // large, not negative.
    if (static_cast<unsigned char>(reply[0]) > '9') return false;
    console_.blank();
    if (!rateInRange(typedNumber(reply))) return false;
    // The number serves the check alone; the entry keeps the text as typed.
    entry.rate = reply;
  } else {
    // A factor too large for any real would make the table unreadable.
    double factor = typedNumber(reply);
    if (factor == 0 || !std::isfinite(factor)) return false;
    entry.factor = reply;
  }
  return true;
}

}  // namespace zorp
