#pragma once
// The number encodings of the data files and the conversions between numbers
// and texts. Pure functions.

#include <cstdint>
#include <string>
#include <string_view>

namespace zorp {

// 2-byte signed integer, low byte first. encodeInt16 throws Failure(6) outside -32768..32767.
int decodeInt16(const std::uint8_t* bytes);
void encodeInt16(long value, std::uint8_t* bytes);

// 4-byte binary real (24 significant bits, exponent byte biased by 128, exponent byte 0 = 0).
// Encoding rounds to the nearest value; overflow throws Failure(6), underflow stores 0.
double decodeReal4(const std::uint8_t* bytes);
void encodeReal4(double value, std::uint8_t* bytes);

// 8-byte binary real (56 significant bits). A double carries 53: encoding writes the
// lowest three mantissa bits as zero. Overflow throws Failure(6), underflow stores 0.
double decodeReal8(const std::uint8_t* bytes);
void encodeReal8(double value, std::uint8_t* bytes);

// Real to integer: nearest, halves away from zero; outside -32768..32767 throws Failure(6).
int roundToInt(double value);

// The nearest value a 4-byte real can hold (what storing into a 4-byte field gives).
double toSingle(double value);

// Rounds to `decimals` decimals, halves away from zero (money to cents).
double roundTo(double value, int decimals);

enum class Precision { kSingle, kDouble };  // 7 or 16 significant digits when shown

// Number as text: sign column (blank or "-"), shortest digits, no trailing blank.
// 12 -> " 12", -3 -> "-3", 0 -> " 0", 0.06 -> " .06". Reals use at most 7 (single)
// or 16 (double) significant digits and exponent form when needed.
std::string numberText(long value);
std::string numberText(double value, Precision precision);

// Text to number: blanks, tabs and line feeds skipped anywhere; optional sign,
// digits, one decimal point, optional exponent "E" or "D" (either case) with sign
// and digits; stops at the first other character. No digits gives 0.
double textToNumber(std::string_view text);

// A number the operator typed: text to number, but a value too large for any
// real gives plus or minus infinity instead of Failure(6), so that the reply's
// range check refuses it and the dialogue asks again.
double typedNumber(std::string_view reply);

}  // namespace zorp
