// Formatted output: one digit field or one text field between literal characters.

#include <cmath>
#include <cstdio>
#include <cstring>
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

// The text of one digit field, built in place: at most a sign or "%", 24
// blanks or the whole digits with commas, and the point with 24 decimals.
class FieldText {
 public:
  void add(char c) { text_[size_++] = c; }
  void add(std::string_view chars) {
    std::memcpy(text_ + size_, chars.data(), chars.size());
    size_ += chars.size();
  }
  void addBlanks(std::size_t n) {
    std::memset(text_ + size_, ' ', n);
    size_ += n;
  }
  // The whole digits with a comma before each group of three from the right.
  void addGroupedByThrees(std::string_view digits) {
    for (std::size_t i = 0; i < digits.size(); ++i) {
      if (i > 0 && (digits.size() - i) % 3 == 0) add(',');
      add(digits[i]);
    }
  }
  std::string_view view() const { return {text_, size_}; }

 private:
  char text_[160];
  std::size_t size_ = 0;
};

// "%.*f" of a magnitude that is a whole number of units of the last decimal
// and well inside the exact integers, written from that integer at the end of
// `text`; empty when the magnitude is not one (or is near a half unit), so
// that printf decides.
std::string_view quickFixedDigits(double magnitude, int decimals, char (&text)[400]) {
  constexpr double kPowers[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};
  constexpr double kExactLimit = 1e15;  // below 2^53: every integer exact
  if (decimals < 0 || decimals > 9) return {};
  double units = std::round(magnitude * kPowers[decimals]);
  if (!(units < kExactLimit && magnitude >= 0.0)) return {};
  // The exact distance from the magnitude to the integer, rounded once.
  if (std::fabs(std::fma(magnitude, kPowers[decimals], -units)) >= 0.49) return {};
  char* end = text + sizeof text;
  char* at = end;
  auto whole = static_cast<unsigned long long>(units);
  for (int i = 0; i < decimals; ++i, whole /= 10) *--at = static_cast<char>('0' + whole % 10);
  if (decimals > 0) *--at = '.';
  do *--at = static_cast<char>('0' + whole % 10);
  while ((whole /= 10) != 0);
  return {at, static_cast<std::size_t>(end - at)};
}

std::string_view fixedDigits(double magnitude, int decimals, char (&text)[400]) {
  std::string_view quick = quickFixedDigits(magnitude, decimals, text);
  if (!quick.empty()) return quick;
  // the largest double has 309 digits, decimals at most 24
  std::snprintf(text, sizeof text, "%.*f", decimals, magnitude);
  return text;
}

std::string exponentForm(double value, int decimals) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*E", decimals, value);
  return text;
}

// The field's text: sign, "$", digits with commas, the point and decimals.
void renderField(FieldText& out, const DigitField& field, double value) {
  double rounded = roundTo(value, field.decimals);
  char text[400];
  std::string_view all = fixedDigits(std::fabs(rounded), field.decimals, text);
  std::size_t point = all.find('.');
  std::string_view whole = all.substr(0, point);
  std::string_view tail = point == std::string_view::npos ? "" : all.substr(point);
  std::size_t commas = field.comma && !whole.empty() ? (whole.size() - 1) / 3 : 0;
  std::size_t leadSize = (rounded < 0 ? 1 : 0) + (field.dollar ? 1 : 0) + whole.size() + commas;
  int over = static_cast<int>(leadSize) - field.before;
  if (over > kFullOverflowLimit) {
    out.add('%');
    out.add(exponentForm(rounded, field.decimals));
    return;
  }
  if (over > 0) out.add('%');
  else out.addBlanks(static_cast<std::size_t>(-over));
  if (rounded < 0) out.add('-');
  if (field.dollar) out.add('$');
  if (field.comma) out.addGroupedByThrees(whole);
  else out.add(whole);
  out.add(tail);
}

}  // namespace

std::string formatNumber(std::string_view format, double value) {
  DigitField field = parseDigitField(format);
  if (field.start == std::string_view::npos) throw Failure(err::kIllegalCall);
  if (field.before + field.decimals > kMaxDigitPositions) throw Failure(err::kIllegalCall);
  FieldText text;
  renderField(text, field, value);
  std::string out;
  out.reserve(format.size() - (field.end - field.start) + text.view().size());
  out.append(format.substr(0, field.start)).append(text.view()).append(format.substr(field.end));
  return out;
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
