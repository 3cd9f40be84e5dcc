// Numbers typed at a prompt.

#include <limits>

#include "frame/errors.h"
#include "frame/numbers.h"

namespace zorp {

double typedNumber(std::string_view reply) {
  try {
    return textToNumber(reply);
  } catch (const Failure& failure) {
    if (failure.code() != err::kOverflow) throw;
    // The sign stands first once blanks, tabs and line feeds are skipped.
    std::size_t first = reply.find_first_not_of(" \t\n");
    bool negative = first != std::string_view::npos && reply[first] == '-';
    double infinity = std::numeric_limits<double>::infinity();
    return negative ? -infinity : infinity;
  }
}

}  // namespace zorp
