/*
 * Reads and writes typed fields in one byte buffer of fixed length. Each access first checks that
 * its span lies inside the record, and a span outside it ends in an internal Failure before a byte
 * is touched. Reals pass through the codecs of numbers.h, while text and raw spans are copied as
 * bytes.
 */
#include "frame/record.h"

#include <algorithm>

#include "frame/errors.h"
#include "frame/numbers.h"

namespace zorp {

void Record::failOutside() { throw Failure(err::kInternal, 0, "field outside the record"); }

// A negative length gives an empty record, in which a field of one byte or more fails the span
// check.
Record::Record(int length) : bytes_(static_cast<std::size_t>(std::max(length, 0)), 0) {}

void Record::clear() { std::fill(bytes_.begin(), bytes_.end(), 0); }

std::string Record::get(TextField field) const { return bytes(field.offset, field.width); }

void Record::set(TextField field, std::string_view text) {
  checkSpan(field.offset, field.width);
  for (int i = 0; i < field.width; ++i) {
    // With width 5, "AB" is stored as "AB" and three blanks, and "ABCDEFG" as "ABCDE".
    bool inText = i < static_cast<int>(text.size());
    bytes_[field.offset + i] = inText ? static_cast<std::uint8_t>(text[i]) : ' ';
  }
}

double Record::get(Real4Field field) const {
  checkSpan(field.offset, 4);
  return decodeReal4(bytes_.data() + field.offset);
}

void Record::set(Real4Field field, double value) {
  checkSpan(field.offset, 4);
  std::uint8_t encoded[4];
  encodeReal4(value, encoded);  // may throw: the field stays as it was
  std::copy(encoded, encoded + 4, bytes_.begin() + field.offset);
}

double Record::get(Real8Field field) const {
  checkSpan(field.offset, 8);
  return decodeReal8(bytes_.data() + field.offset);
}

void Record::set(Real8Field field, double value) {
  checkSpan(field.offset, 8);
  std::uint8_t encoded[8];
  // Encoded aside, so the record changes only once the encoding has returned.
  encodeReal8(value, encoded);
  std::copy(encoded, encoded + 8, bytes_.begin() + field.offset);
}

std::string Record::bytes(int offset, int width) const {
  checkSpan(offset, width);
  return std::string(reinterpret_cast<const char*>(bytes_.data()) + offset,
                     static_cast<std::size_t>(width));
}

void Record::setBytes(int offset, std::string_view raw) {
  // The span is as long as raw itself: nothing is padded or cut, and bytes after it stay.
  checkSpan(offset, static_cast<int>(raw.size()));
  std::copy(raw.begin(), raw.end(), bytes_.begin() + offset);
}

}  // namespace zorp
