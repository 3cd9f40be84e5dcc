// Reply normalisation: upper case, with each program's treatment of blanks.

#include "frame/reply.h"

namespace zorp {
namespace {
char upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }
bool blankFollows(std::string_view reply, std::size_t i) {
  // The raw reply is examined, not the output, so blanks already replaced still count; a blank at
  // the very end has none after it.
  return i + 1 < reply.size() && reply[i + 1] == ' ';
}
}  // namespace

std::string normalise(std::string_view reply, Normalise variant) {
  std::string out;
  out.reserve(reply.size());
  for (std::size_t i = 0; i < reply.size(); ++i) {
    char c = upper(reply[i]);
    if (c == ' ') {
      if (variant == Normalise::kBlankToNull) c = '\0';
      if (variant == Normalise::kDoubleBlankToNull && blankFollows(reply, i)) c = '\0';
      // Only the last blank of a run is kept: of three, the first two are skipped.
      if (variant == Normalise::kCollapseBlanks && blankFollows(reply, i)) continue;
    }
    out += c;
  }
  return out;
}

}  // namespace zorp
