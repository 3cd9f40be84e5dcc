// Print items and separators on any line output.

#include "frame/print.h"

#include <string>

#include "frame/format.h"

namespace zorp {

namespace {

constexpr std::string_view kZoneBlanks = "              ";  // a whole zone
static_assert(kZoneBlanks.size() == kZoneWidth);

}  // namespace

void ItemOutput::print(std::string_view text, Sep sep) {
  emit(text);
  separator(sep);
}

void ItemOutput::print(int value, Sep sep) { print(static_cast<long>(value), sep); }

void ItemOutput::print(long value, Sep sep) {
  emit(printItem(value));
  separator(sep);
}

void ItemOutput::print(double value, Precision precision, Sep sep) {
  emit(printItem(value, precision));
  separator(sep);
}

// A zone step writes blanks to the start of the next zone; on a line of
// limited width a step past the last zone goes to the next line instead.
void ItemOutput::separator(Sep sep) {
  if (sep == Sep::kEnd) {
    newline();
  } else if (sep == Sep::kZone) {
    int col = column();
    int next = ((col - 1) / kZoneWidth + 1) * kZoneWidth + 1;
    int limit = width();
    if (limit > 0 && next > limit) {
      newline();
    } else {
      emit(kZoneBlanks.substr(0, static_cast<std::size_t>(next - col)));
    }
  }
}

}  // namespace zorp
