// Formatted print items (kept apart from print.cpp so that outputs that never
// format do not need the format code).

#include "frame/format.h"
#include "frame/print.h"

namespace zorp {

void ItemOutput::printUsing(std::string_view format, double value, Sep sep) {
  emit(formatNumber(format, value));
  separator(sep);
}

void ItemOutput::printUsing(std::string_view format, std::string_view text, Sep sep) {
  emit(formatText(format, text));
  separator(sep);
}

}  // namespace zorp
