#include "frame/numbers.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "frame/errors.h"

namespace zorp {

namespace {

constexpr double kRangeEnd = 0x1p127;  // the first magnitude too large to store

// Splits a finite non-zero value into the suite's mantissa form: value =
// sign * mantissa / 2^bits * 2^(exponent - 128), with 2^(bits-1) <= mantissa < 2^bits.
// Returns false when the value is too small for the format (it is then stored as 0).
bool splitReal(double value, int bits, std::uint64_t& mantissa, int& exponent) {
  if (!std::isfinite(value)) throw Failure(err::kOverflow);
  int binaryExponent = 0;
  double fraction = std::frexp(std::fabs(value), &binaryExponent);  // [0.5, 1)
  double scaled = std::nearbyint(std::ldexp(fraction, bits));
  if (scaled >= std::ldexp(1.0, bits)) {
    scaled = std::ldexp(1.0, bits - 1);
    ++binaryExponent;
  }
  exponent = binaryExponent + 128;
  if (exponent > 255) throw Failure(err::kOverflow);
  if (exponent < 1) return false;
  mantissa = static_cast<std::uint64_t>(scaled);
  return true;
}

double joinReal(std::uint64_t mantissa, int bits, int exponentByte, bool negative) {
  double magnitude = std::ldexp(static_cast<double>(mantissa), exponentByte - 128 - bits);
  return negative ? -magnitude : magnitude;
}

}  // namespace

int decodeInt16(const std::uint8_t* bytes) {
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(bytes[0] | (bytes[1] << 8)));
}

void encodeInt16(long value, std::uint8_t* bytes) {
  if (value < -32768 || value > 32767) throw Failure(err::kOverflow);
  auto raw = static_cast<std::uint16_t>(static_cast<std::int16_t>(value));
  bytes[0] = static_cast<std::uint8_t>(raw & 0xFF);
  bytes[1] = static_cast<std::uint8_t>(raw >> 8);
}

double decodeReal4(const std::uint8_t* bytes) {
  if (bytes[3] == 0) return 0.0;
  std::uint64_t mantissa = (1u << 23) | (static_cast<std::uint64_t>(bytes[2] & 0x7F) << 16) |
                           (static_cast<std::uint64_t>(bytes[1]) << 8) | bytes[0];
  return joinReal(mantissa, 24, bytes[3], (bytes[2] & 0x80) != 0);
}

void encodeReal4(double value, std::uint8_t* bytes) {
  std::uint64_t mantissa = 0;
  int exponent = 0;
  if (value == 0.0 || !splitReal(value, 24, mantissa, exponent)) {
    for (int i = 0; i < 4; ++i) bytes[i] = 0;
    return;
  }
  bytes[0] = static_cast<std::uint8_t>(mantissa & 0xFF);
  bytes[1] = static_cast<std::uint8_t>((mantissa >> 8) & 0xFF);
  bytes[2] = static_cast<std::uint8_t>(((mantissa >> 16) & 0x7F) | (value < 0 ? 0x80 : 0));
  bytes[3] = static_cast<std::uint8_t>(exponent);
}

double decodeReal8(const std::uint8_t* bytes) {
  if (bytes[7] == 0) return 0.0;
  std::uint64_t mantissa = std::uint64_t{1} << 55;
  mantissa |= static_cast<std::uint64_t>(bytes[6] & 0x7F) << 48;
  for (int i = 0; i < 6; ++i) mantissa |= static_cast<std::uint64_t>(bytes[i]) << (8 * i);
  double value = joinReal(mantissa, 56, bytes[7], (bytes[6] & 0x80) != 0);
  // The largest 56-bit values round up to 2^127, outside the range: take the
  // double just below, so that the value can be written back.
  if (std::fabs(value) >= kRangeEnd) value = std::nextafter(value, 0.0);
  return value;
}

void encodeReal8(double value, std::uint8_t* bytes) {
  std::uint64_t mantissa = 0;
  int exponent = 0;
  if (value == 0.0 || !splitReal(value, 56, mantissa, exponent)) {
    for (int i = 0; i < 8; ++i) bytes[i] = 0;
    return;
  }
  for (int i = 0; i < 6; ++i) bytes[i] = static_cast<std::uint8_t>((mantissa >> (8 * i)) & 0xFF);
  bytes[6] = static_cast<std::uint8_t>(((mantissa >> 48) & 0x7F) | (value < 0 ? 0x80 : 0));
  bytes[7] = static_cast<std::uint8_t>(exponent);
}

int roundToInt(double value) {
  double rounded = std::round(value);  // halves away from zero
  if (!(rounded >= -32768.0 && rounded <= 32767.0)) throw Failure(err::kOverflow);
  return static_cast<int>(rounded);
}

double toSingle(double value) {
  std::uint8_t bytes[4];
  encodeReal4(value, bytes);
  return decodeReal4(bytes);
}

}  // namespace zorp
