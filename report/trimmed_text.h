#pragma once
// Stored texts are blank-padded; ZORPRPTP shows and prints them without the padding.

#include <algorithm>
#include <string>

namespace zorp {

// The text without its trailing blanks.
inline std::string trimmedRight(std::string text) {
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

// The text without blanks before and after it.
inline std::string trimmed(std::string text) {
  text = trimmedRight(std::move(text));
  text.erase(0, std::min(text.find_first_not_of(' '), text.size()));
  return text;
}

}  // namespace zorp
