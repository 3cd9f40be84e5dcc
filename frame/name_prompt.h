#pragma once
// The billing code file name prompt, asked and checked the way a style says.
//
// How a program uses it: in its own folder it describes its prompt once as a
// NamePromptStyle (the question lines, the reply field, what clears the
// screen, the checks in order with the lines each refusal shows), then calls
//   std::string name = askBillingCodeFileName(console, kCodeNamePrompt);
// which asks again after every refusal and returns the normalised name that
// passed, or "" for an empty reply (what follows an empty reply is the program's).

#include <string>
#include <vector>

#include "frame/console.h"
#include "frame/reply.h"
#include "frame/screen_lines.h"

namespace zorp {

// Where the reply is typed, after the question lines.
struct NameReplyField {
  enum class Template { kNone, kLineAbove, kWalkBack };
  bool atZone = false;  // a zone step to column 15 first
  std::string prompt;   // printed before the template or the reply
  Template cells = Template::kNone;  // the name's template cells
  int firstColumn = 0;               // kLineAbove: where the reply starts
};

// A check on the typed name, and the lines its refusal shows.
struct NameRefusal {
  enum class Check { kTooLong, kPeriod, kSlash };
  Check check;
  ScreenLines lines{};
};

struct NamePromptStyle {
  bool clearsFirst = false;  // the screen cleared once before the first question
  ScreenLines question{};  // drawn before each reply
  NameReplyField reply{};
  bool clearsAfterReply = false;  // the screen cleared after every reply
  bool clearsAfterEmpty = false;  // the screen cleared after an empty reply
  std::vector<NameRefusal> refusals{};  // checked in order; the first that fails is shown
  Normalise normalise = Normalise::kPlain;
};

// The longest billing code file name, and the template cells that show it.
constexpr int kBillingNameCells = 7;

std::string askBillingCodeFileName(Console& console, const NamePromptStyle& style);

}  // namespace zorp
