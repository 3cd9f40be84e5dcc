#pragma once
// Print items and formatted output as pure functions from value to text.

#include <string>
#include <string_view>

#include "frame/numbers.h"

namespace zorp {

// An integer as printed: sign column, digits, one trailing blank (53 -> " 53 ").
std::string printItem(long value);
// A real as printed: number text (at most 7 or 16 significant digits) and a trailing blank.
std::string printItem(double value, Precision precision);

// A value through a format holding one digit field ("$$#####,.##", "(##)", ...)
// with literal characters before and after it. Overflow gives "%" and the full
// number (or exponent form when far too wide). Failure(5) for 25 or more digit
// positions.
std::string formatNumber(std::string_view format, double value);
// A text through a format holding one text field ("\    \"): cut or blank-padded
// to the field's width, with the literal characters around it.
std::string formatText(std::string_view format, std::string_view text);

}  // namespace zorp
