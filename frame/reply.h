#pragma once
// Reply normalisation: upper-casing "a".."z" with the blank rule a program chooses.

#include <string>
#include <string_view>

namespace zorp {

enum class Normalise {
  kPlain,              // blanks unchanged
  kBlankToNull,        // every blank becomes code 0
  kDoubleBlankToNull,  // a blank followed by a blank becomes code 0
  kCollapseBlanks,     // runs of blanks become one blank
};

std::string normalise(std::string_view reply, Normalise variant);

}  // namespace zorp
