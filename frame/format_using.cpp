// Formatted output: one digit field or one text field between literal characters.

#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>

#include "frame/errors.h"
#include "frame/format.h"
#include "frame/numbers.h"

namespace zorp {
namespace {

constexpr int kMaxDigitPositions = 24;
constexpr int kFullOverflowLimit = 4;  // wider than this: exponent form after "%"

struct DigitField {
  std::size_t start = std::string_view::npos;  // npos: the format has none
  std::size_t end = 0;                         // one past the field
  int before = 0;                              // positions before the point
  int decimals = 0;
  bool dollar = false;
  bool comma = false;
};

std::size_t digitFieldStart(std::string_view f) {
  for (std::size_t i = 0; i < f.size(); ++i) {
    if (f[i] == '#') return i;
    if (f.substr(i, 3) == "$$#" || f.substr(i, 3) == "$$,") return i;
    if (f[i] == '.' && i + 1 < f.size() && f[i + 1] == '#') return i;
  }
  return std::string_view::npos;
}

DigitField parseDigitField(std::string_view f) {
  DigitField field;
  field.start = digitFieldStart(f);
  if (field.start == std::string_view::npos) return field;
  std::size_t i = field.start;
  if (f[i] == '$') field.dollar = true, field.before += 2, i += 2;
  for (; i < f.size() && (f[i] == '#' || f[i] == ','); ++i) {
    if (f[i] == ',') field.comma = true;
    ++field.before;
  }
  if (i < f.size() && f[i] == '.')
    for (++i; i < f.size() && f[i] == '#'; ++i) ++field.decimals;
  field.end = i;
  return field;
}

std::string groupByThrees(const std::string& digits) {
  std::string out;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return out;
}

std::string fixedDigits(double magnitude, int decimals) {
  char text[400];  // the largest double has 309 digits, decimals at most 24
  std::snprintf(text, sizeof text, "%.*f", decimals, magnitude);
  return text;
}

std::string exponentForm(double value, int decimals) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*E", decimals, value);
  return text;
}

// The field's text: sign, "$", digits with commas, the point and decimals.
std::string renderField(const DigitField& field, double value) {
  double rounded = roundTo(value, field.decimals);
  std::string digits = fixedDigits(std::fabs(rounded), field.decimals);
  std::size_t point = digits.find('.');
  std::string whole = digits.substr(0, point);
  std::string tail = point == std::string::npos ? "" : digits.substr(point);
  if (field.comma) whole = groupByThrees(whole);
  std::string lead = std::string(rounded < 0 ? "-" : "") + (field.dollar ? "$" : "") + whole;
  int over = static_cast<int>(lead.size()) - field.before;
  if (over <= 0) return std::string(static_cast<std::size_t>(-over), ' ') + lead + tail;
  if (over <= kFullOverflowLimit) return "%" + lead + tail;
  return "%" + exponentForm(rounded, field.decimals);
}

}  // namespace

std::string formatNumber(std::string_view format, double value) {
  DigitField field = parseDigitField(format);
  if (field.start == std::string_view::npos) throw Failure(err::kIllegalCall);
  if (field.before + field.decimals > kMaxDigitPositions) throw Failure(err::kIllegalCall);
  return std::string(format.substr(0, field.start)) + renderField(field, value) +
         std::string(format.substr(field.end));
}

std::string formatText(std::string_view format, std::string_view text) {
  std::size_t open = format.find('\\');
  std::size_t close = open == std::string_view::npos ? open : format.find('\\', open + 1);
  if (close == std::string_view::npos) throw Failure(err::kIllegalCall);
  std::size_t width = close - open + 1;
  std::string item(text.substr(0, width));
  item.resize(width, ' ');
  return std::string(format.substr(0, open)) + item + std::string(format.substr(close + 1));
}

}  // namespace zorp
