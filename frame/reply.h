#pragma once
// Reply normalisation: upper-casing "a".."z" with each program's blank rule.

#include <string>
#include <string_view>

#include "frame/program_id.h"

namespace zorp {

enum class Normalise {
  kPlain,              // ZORPCODE, ZORPSUB: blanks unchanged
  kBlankToNull,        // ZORPADR: every blank becomes code 0
  kDoubleBlankToNull,  // ZORPAGE, ZORPMRG: a blank followed by a blank becomes code 0
  kCollapseBlanks,     // ZORPIN: runs of blanks become one blank
};

std::string normalise(std::string_view reply, Normalise variant);

// The variant each program applies to its keys and names.
Normalise normaliseOf(ProgramId program);

}  // namespace zorp
