// ZORPIN: the name entry screen of a new client: five address lines, the 'RE'
// line, the previous balance and the rate version.
#include "entry/entry_program.h"

#include <cmath>

#include "frame/format.h"
#include "frame/key_fields.h"
#include "frame/numbers.h"
#include "frame/reply.h"
#include "frame/screens.h"

namespace zorp {
namespace {
constexpr int kLines = 8;
constexpr int kReLine = 6;
constexpr int kBalanceLine = 7;
constexpr int kVersionLine = 8;
constexpr const char* kLabels[kBalanceLine - 1] = {
    "Name:              1) ", "Address:           2) ", "Address:           3) ",
    "Address:           4) ", "Address:           5) ", "'RE' Line:         6) ",
};

int cellsOf(int k) { return k == 1 ? 28 : k == kReLine ? 32 : 25; }
// The 'RE' line offers 32 cells but accepts 30 characters, so a reply of 31 is refused as too
// long.
std::size_t longestOf(int k) { return k == 1 ? 28 : k == kReLine ? 30 : 25; }

std::string lineText(const std::string& typed, int k) {
  std::string text = typed;
  // askNameLine has already refused longer text, so this pads with blanks: the name to 28
  // characters, an address line to 25.
  text.resize(k == 1 ? 28 : 25, ' ');
  return text;
}
}  // namespace

// Asks for the name before it waits for a key. After that RETURN takes the next line, a digit
// picks one, and X leaves with whatever has been filled into client.
void EntryProgram::nameEntryScreen(const std::string& key, NewClient& client) {
  drawNameEntryScreen(key, client);
  int asked = 1;
  askNameLine(asked, client);
  drawNameEntryScreen(key, client);
  for (;;) {
    console_.print("      ", Sep::kNone);
    std::string pressed = readNormalKey(console_, Normalise::kCollapseBlanks);
    if (pressed == "X") return;
    if (pressed == "\r") {
      asked = asked % kLines + 1;
    } else if (pressed.size() == 1 && pressed[0] >= '1' && pressed[0] <= '8') {
      asked = pressed[0] - '0';
    } else {
      continue;
    }
    askNameLine(asked, client);
    drawNameEntryScreen(key, client);
  }
}

void EntryProgram::drawNameEntryScreen(const std::string& key, const NewClient& client) {
  console_.clear();
  console_.blank();
  console_.at15("For Billing Code:  " + key);
  for (int k = 1; k < kReLine; ++k) console_.at15(kLabels[k - 1] + client.address.lines[k - 1]);
  console_.at15(kLabels[kReLine - 1] + client.reLine);
  console_.printUsing("              Previous Bal:      7) $$####,.##", client.balance);
  console_.at15(std::string("Rate Variation:    8) ") + client.rateVersion);
  console_.blank();
  console_.print("      RETURN  For Each Entry Line In Order");
  console_.print("      NUMBER  Of The Line You Want To Enter");
  console_.print("        X     To Exit When Done With This Name");
  console_.blank();
}

// Repeats until the reply is short enough. An empty reply leaves the line as it was.
void EntryProgram::askNameLine(int k, NewClient& client) {
  for (;;) {
    // At column 1, also after the six blanks of the key wait.
    if (console_.column() != 1) console_.newline();
    console_.print("   What's The Entry For No." + printItem(static_cast<long>(k)));
    if (k == kVersionLine) {
      console_.separator(Sep::kZone);
      console_.print(" ", Sep::kNone);
      std::string pressed = console_.readKey();
      double value = typedNumber(pressed);
      // fmod keeps the value below 1e9 so that it can be rounded to a long; a value that is not
      // finite counts as "0". The last digit becomes the version, so key 3 gives '3'.
      std::string text = std::isfinite(value) ? numberText(std::lround(std::fmod(value, 1e9))) : "0";
      client.rateVersion = text.back() >= '0' && text.back() <= '9' ? text.back() : '0';
      return;
    }
    console_.separator(Sep::kZone);
    std::string reply = readOnTemplate(console_, cellsOf(k));
    if (reply.empty()) return;
    if (reply.size() > longestOf(k)) {
      console_.blank();
      console_.at15(kTooLongMessage);
      console_.print("");
      continue;
    }
    if (k == kBalanceLine) {
      double value = typedNumber(reply);
      // A balance that does not fit the real field is dropped, and the old one stays.
      if (fitsRealField(value)) client.balance = value;
    } else if (k == kReLine) {
      client.reLine = reply;
    } else {
      client.address.lines[k - 1] = lineText(reply, k);
    }
    return;
  }
}

}  // namespace zorp
