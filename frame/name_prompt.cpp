// The billing code file name prompt, drawn and checked from a program's style.

#include "frame/name_prompt.h"

#include "frame/ask_again.h"

namespace zorp {
namespace {

// Tied to the template's cells: a name of 7 characters passes and one of 8 is too long.
constexpr std::size_t kMaxNameLength = kBillingNameCells;

bool fails(NameRefusal::Check check, const std::string& reply) {
  switch (check) {
    case NameRefusal::Check::kTooLong: return reply.size() > kMaxNameLength;
    case NameRefusal::Check::kPeriod: return reply.find('.') != std::string::npos;
    case NameRefusal::Check::kSlash: return reply.find('/') != std::string::npos;
  }
  return false;
}

// Without a template the prompt goes to readLine itself. With one it is printed first, since the
// template calls then set the cursor where the reply begins.
std::string readReply(Console& console, const NameReplyField& field) {
  if (field.atZone) console.separator(Sep::kZone);
  if (field.cells == NameReplyField::Template::kNone) return console.readLine(field.prompt);
  console.print(field.prompt, Sep::kNone);
  if (field.cells == NameReplyField::Template::kLineAbove)
    console.templateLineAbove(kBillingNameCells, field.firstColumn);
  else
    console.templateWalkBack(kBillingNameCells);
  return console.readLine();
}

// The first refusal the reply meets, or none.
const NameRefusal* refusalOf(const NamePromptStyle& style, const std::string& reply) {
  // The order in the style decides: "AB.CDEFGH" meets both the period and the length check, and
  // shows the lines of whichever is listed first. The result points into the style, so it is valid
  // only as long as that is.
  for (const NameRefusal& refusal : style.refusals) {
    if (fails(refusal.check, reply)) return &refusal;
  }
  return nullptr;
}

}  // namespace

std::string askBillingCodeFileName(Console& console, const NamePromptStyle& style) {
  if (style.clearsFirst) console.clear();
  // The last function dereferences refusalOf's result, so it may run only for a reply the second
  // one turned down. An empty reply is accepted before any check.
  std::string reply = askUntilAccepted(
      [&] {
        drawLines(console, style.question);
        std::string typed = readReply(console, style.reply);
        // Clearing before the check leaves the refusal lines visible on the fresh screen.
        if (style.clearsAfterReply) console.clear();
        return typed;
      },
      [&](const std::string& typed) { return typed.empty() || !refusalOf(style, typed); },
      [&](const std::string& typed) { drawLines(console, refusalOf(style, typed)->lines); });
  if (reply.empty() && style.clearsAfterEmpty) console.clear();
  // The checks saw the reply as typed; normalising comes only after it has passed.
  return normalise(reply, style.normalise);
}

}  // namespace zorp
