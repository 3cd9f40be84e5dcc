// Numbers as decimal texts and back: the shortest digits for printing,
// rounding on the decimal form, and the lenient text-to-number scan.

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>

#include "frame/errors.h"
#include "frame/numbers.h"

namespace zorp {

namespace {

// Significant digits of a positive value: value = 0.digits x 10^exponent.
struct Decimal {
  std::string digits;
  int exponent = 0;
};

Decimal parseScientific(const char* text, const char* end);

// The value rounded to `significant` digits.
Decimal decimalDigits(double magnitude, int significant) {
  char buffer[64];
  int n = std::snprintf(buffer, sizeof buffer, "%.*e", significant - 1, magnitude);
  return parseScientific(buffer, buffer + n);
}

Decimal parseScientific(const char* text, const char* end) {
  Decimal result;
  const char* p = text;
  for (; p != end && *p != 'e'; ++p) {
    if (*p >= '0' && *p <= '9') result.digits += *p;
  }
  result.exponent = std::atoi(std::string(p + 1, end).c_str()) + 1;
  while (result.digits.size() > 1 && result.digits.back() == '0') result.digits.pop_back();
  return result;
}

// The fewest digits that give the value back, or the value rounded to
// maxDigits when it needs more.
Decimal shortestDigits(double magnitude, int maxDigits, bool single) {
  char buffer[64];
  // Below the float's normal range a float holds fewer than 24 bits: there the
  // 7 digits come from the value itself (for a 4-byte value they are its shortest).
  bool asFloat = single && magnitude >= std::numeric_limits<float>::min() &&
                 magnitude <= std::numeric_limits<float>::max();
  if (single && !asFloat) return decimalDigits(magnitude, maxDigits);
  auto done = asFloat ? std::to_chars(buffer, buffer + sizeof buffer, static_cast<float>(magnitude),
                                      std::chars_format::scientific)
                      : std::to_chars(buffer, buffer + sizeof buffer, magnitude,
                                      std::chars_format::scientific);
  Decimal shortest = parseScientific(buffer, done.ptr);
  if (static_cast<int>(shortest.digits.size()) <= maxDigits) return shortest;
  return decimalDigits(asFloat ? static_cast<float>(magnitude) : magnitude, maxDigits);
}

std::string fixedForm(const Decimal& d) {
  int n = static_cast<int>(d.digits.size());
  int x = d.exponent;
  if (x <= 0) return "." + std::string(-x, '0') + d.digits;
  if (n <= x) return d.digits + std::string(x - n, '0');
  return d.digits.substr(0, x) + "." + d.digits.substr(x);
}

std::string exponentForm(const Decimal& d, char letter) {
  std::string text = d.digits.substr(0, 1);
  if (d.digits.size() > 1) text += "." + d.digits.substr(1);
  int e = d.exponent - 1;
  text += letter;
  text += e < 0 ? '-' : '+';
  std::string power = std::to_string(e < 0 ? -e : e);
  if (power.size() < 2) power.insert(0, "0");
  return text + power;
}

// Fixed form when it needs no more digits than the precision carries.
bool fitsFixed(const Decimal& d, int maxDigits) {
  int n = static_cast<int>(d.digits.size());
  if (d.exponent > 0) return d.exponent <= maxDigits;
  return n - d.exponent <= maxDigits;
}

bool isSkipped(char c) { return c == ' ' || c == '\t' || c == '\n'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The characters of text that take part in a number, blanks dropped,
// up to the first character that cannot continue it.
std::string numberChars(std::string_view text) {
  std::string out;
  bool point = false, exponent = false, digitsBefore = false;
  for (char c : text) {
    if (isSkipped(c)) continue;
    char prev = out.empty() ? 0 : out.back();
    bool signAllowed = out.empty() || prev == 'e';
    if (isDigit(c)) {
      digitsBefore = digitsBefore || !exponent;
    } else if ((c == '+' || c == '-') && signAllowed) {
    } else if (c == '.' && !point && !exponent) {
      point = true;
    } else if ((c == 'E' || c == 'e' || c == 'D' || c == 'd') && !exponent && digitsBefore) {
      exponent = true;
      c = 'e';
    } else {
      break;
    }
    out += c;
  }
  return digitsBefore ? out : std::string();
}

// The fast form of roundTo for the common case. Below 1e13 after scaling, the
// scaled binary value and the 16 decimal digits differ by less than 0.002, so
// when the scaled value is more than 0.01 away from a half both round to the
// same whole number; dividing it back is correctly rounded, as strtod of the
// digits is. Zeros and values near a half take the decimal way.
bool roundAwayFromHalf(double value, int decimals, double& rounded) {
  constexpr double kPowers[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10};
  if (decimals < 0 || decimals > 10) return false;
  double scaled = value * kPowers[decimals];
  double nearest = std::round(scaled);
  if (!(std::fabs(scaled) < 1e13) || nearest == 0.0 || std::fabs(scaled - nearest) >= 0.49) {
    return false;
  }
  rounded = nearest / kPowers[decimals];
  return true;
}

}  // namespace

std::string numberText(long value) {
  auto raw = static_cast<unsigned long long>(value);
  std::string digits = std::to_string(value < 0 ? 0ULL - raw : raw);
  return (value < 0 ? "-" : " ") + digits;
}

std::string numberText(double value, Precision precision) {
  if (value == 0.0 || std::isnan(value)) return " 0";
  bool single = precision == Precision::kSingle;
  int maxDigits = single ? 7 : 16;
  std::string sign = value < 0 ? "-" : " ";
  double magnitude = std::fabs(value);
  if (std::isinf(magnitude)) return sign + (single ? "1.701412E+38" : "1.701411834604692D+38");
  Decimal d = shortestDigits(magnitude, maxDigits, single);
  if (fitsFixed(d, maxDigits)) return sign + fixedForm(d);
  return sign + exponentForm(d, single ? 'E' : 'D');
}

double roundTo(double value, int decimals) {
  if (value == 0.0 || !std::isfinite(value)) return value;
  if (double quick; roundAwayFromHalf(value, decimals, quick)) return quick;
  Decimal d = decimalDigits(std::fabs(value), 16);
  d.digits.resize(16, '0');
  int keep = d.exponent + decimals;
  if (keep >= 16) return value;
  if (keep < 0) return 0.0;
  long long kept = keep == 0 ? 0 : std::stoll(d.digits.substr(0, keep));
  if (d.digits[keep] >= '5') ++kept;
  std::string text = std::to_string(kept) + "e" + std::to_string(-decimals);
  double magnitude = std::strtod(text.c_str(), nullptr);
  return value < 0 ? -magnitude : magnitude;
}

double textToNumber(std::string_view text) {
  std::string chars = numberChars(text);
  if (chars.empty()) return 0.0;
  if (chars.back() == 'e') chars.pop_back();
  else if (chars.size() >= 2 && chars[chars.size() - 2] == 'e' &&
           (chars.back() == '+' || chars.back() == '-')) chars.resize(chars.size() - 2);
  double value = std::strtod(chars.c_str(), nullptr);
  if (std::isinf(value)) throw Failure(err::kOverflow);
  return value;
}

}  // namespace zorp
