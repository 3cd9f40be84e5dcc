// The billing code file name prompt of each program, with its checks in order.

#include <string>

#include "frame/reply.h"
#include "frame/screens.h"

namespace zorp {
namespace {

// Asks the operator for a billing code file name, with one prompt loop per program because the
// wording, the checks and the screen clearing differ. The request goes through a switch on the
// program to its loop, which repeats until a reply passes that loop's own checks. An empty reply
// ends every loop and comes back as an empty string. The accepted reply is normalised once, after
// the checks, so these see the text as it was read.
constexpr std::size_t kMaxNameLength = 7;
constexpr const char* kTooLong = kTooLongMessage;
constexpr const char* kNoPeriods = kNoPeriodsMessage;
constexpr const char* kNoSlashes = kNoSlashesMessage;
constexpr int kNameCells = 7;
constexpr const char* kNameQuestion = "Billing Code File Name?";  // ZORPIN, ZORPSUB, ZORPAGE

// Seven characters pass and eight fail; an empty reply passes.
bool tooLong(const std::string& reply) { return reply.size() > kMaxNameLength; }
bool holds(const std::string& reply, char c) { return reply.find(c) != std::string::npos; }

// A message between two lines that each hold a blank.
void framed(Console& console, const char* message) {
  console.blank();
  console.at15(message);
  console.blank();
}

// ZORPIN: both questions at column 15, the reply behind five blanks; the screen
// is cleared after each reply.
std::string askEntry(Console& console) {
  console.clear();
  for (;;) {
    console.blank();
    console.at15(kNameQuestion);
    console.at15("RETURN TO GO TO LAST MENU");
    std::string reply = console.readLine("     ");
    console.clear();
    if (tooLong(reply)) {
      framed(console, kTooLong);
    } else if (holds(reply, '.')) {
      console.clear();
      framed(console, kNoPeriods);
    } else {
      return reply;
    }
  }
}

std::string askAddress(Console& console) {
  for (;;) {
    console.blankLines(2);
    console.separator(Sep::kZone);
    console.print("Billing Code File Name: ", Sep::kNone);
    // The 39 is the column just after the prompt: it starts at column 15 and is 24 characters
    // long.
    console.templateLineAbove(kNameCells, 39);
    std::string reply = console.readLine();
    // An accepted name returns before the clear, so the prompt stays on screen; an empty reply
    // returns after it.
    if (!reply.empty() && !tooLong(reply) && !holds(reply, '/')) return reply;
    console.clear();
    if (reply.empty()) return reply;
    if (tooLong(reply)) {
      framed(console, kTooLong);
    } else {
      console.at15(kNoSlashes);
      console.blank();
    }
  }
}

std::string askCodes(Console& console) {
  for (;;) {
    console.separator(Sep::kZone);
    console.print("Billing Code File Name?    ", Sep::kNone);
    // Here the prompt and its blanks take 27 characters from column 15, which gives 42.
    console.templateLineAbove(kNameCells, 42);
    std::string reply = console.readLine();
    console.clear();
    if (reply.empty()) return reply;
    if (tooLong(reply)) {
      console.at15(kTooLong);
    } else if (holds(reply, '.') || holds(reply, '/')) {
      // A reply with both characters gets only the period message.
      console.at15(holds(reply, '.') ? kNoPeriods : kNoSlashes);
      console.blank();
    } else {
      return reply;
    }
  }
}

std::string askSubtotals(Console& console) {
  for (;;) {
    console.blank();
    console.at15(kNameQuestion);
    console.separator(Sep::kZone);
    console.print(" ", Sep::kNone);
    console.templateWalkBack(kNameCells);
    std::string reply = console.readLine();
    // The period is tested before the length, unlike in the other loops: "ABCDEFG.1" is told about
    // the period here, but about its length in askEntry.
    if (holds(reply, '.')) {
      console.clear();
      console.at15(kNoPeriodsIndentedMessage);
    } else if (tooLong(reply)) {
      console.clear();
      framed(console, kTooLong);
    } else {
      return reply;
    }
  }
}

std::string askAgeing(Console& console) {
  for (;;) {
    console.blank();
    console.at15(kNameQuestion);
    console.separator(Sep::kZone);
    std::string reply = console.readLine(" ");
    // Both an empty reply and a good name leave the screen as it is; only a refused one clears it.
    if (reply.empty() || (!tooLong(reply) && !holds(reply, '.'))) return reply;
    console.clear();
    if (tooLong(reply)) {
      console.at15(" ");
      console.at15(kTooLong);
    } else {
      console.at15(kNoPeriods);
    }
  }
}

std::string ask(Console& console, ProgramId program) {
  switch (program) {
    case ProgramId::kEntry: return askEntry(console);
    case ProgramId::kAddress: return askAddress(console);
    case ProgramId::kCodes: return askCodes(console);
    case ProgramId::kSubtotals: return askSubtotals(console);
    // Any program without a case of its own gets the ageing prompt too.
    default: return askAgeing(console);
  }
}

}  // namespace

std::string askBillingCodeFileName(Console& console, ProgramId program) {
  return normalise(ask(console, program), normaliseOf(program));
}

}  // namespace zorp
