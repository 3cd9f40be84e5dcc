#pragma once
// A fixed-length record buffer with typed fields. Layouts are written down once
// per file module as constexpr field descriptors; a field never assigned keeps
// its bytes, so a record read and written back is unchanged bit for bit.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "frame/numbers.h"

namespace zorp {

struct TextField { int offset; int width; };
struct IntField { int offset; };     // 2-byte integer
struct Real4Field { int offset; };   // 4-byte binary real
struct Real8Field { int offset; };   // 8-byte binary real

class Record {
 public:
  explicit Record(int length = 128);

  int length() const { return static_cast<int>(bytes_.size()); }
  std::uint8_t* data() { return bytes_.data(); }
  const std::uint8_t* data() const { return bytes_.data(); }
  void clear();  // all bytes 0

  // Text: all `width` bytes, padding included.
  std::string get(TextField field) const;
  // The same bytes without a copy, valid while the record is unchanged.
  std::string_view view(TextField field) const {
    checkSpan(field.offset, field.width);
    return {reinterpret_cast<const char*>(bytes_.data()) + field.offset,
            static_cast<std::size_t>(field.width)};
  }
  // Stores at the left, blank-padded, cut to the width.
  void set(TextField field, std::string_view text);

  int get(IntField field) const {
    checkSpan(field.offset, 2);
    return decodeInt16(bytes_.data() + field.offset);
  }
  void set(IntField field, long value) {  // Failure(6) outside the 2-byte range
    checkSpan(field.offset, 2);
    encodeInt16(value, bytes_.data() + field.offset);
  }

  double get(Real4Field field) const;
  void set(Real4Field field, double value);

  double get(Real8Field field) const;
  void set(Real8Field field, double value);

  // Raw bytes of a span, for copying a field unchanged between records.
  std::string bytes(int offset, int width) const;
  void setBytes(int offset, std::string_view raw);

  bool operator==(const Record& other) const { return bytes_ == other.bytes_; }

 private:
  // A field that does not lie inside the record is a fault of the layout.
  void checkSpan(int offset, int width) const {
    if (offset < 0 || width < 0 || offset + width > length()) failOutside();
  }
  [[noreturn]] static void failOutside();
  std::vector<std::uint8_t> bytes_;
};

}  // namespace zorp
