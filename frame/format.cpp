// Print items: the number text of a value with one trailing blank.

#include "frame/format.h"

namespace zorp {

std::string printItem(long value) { return numberText(value) + " "; }

std::string printItem(double value, Precision precision) {
  return numberText(value, precision) + " ";
}

}  // namespace zorp
