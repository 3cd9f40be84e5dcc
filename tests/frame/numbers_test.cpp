/*
 * Checks how numbers turn into stored bytes and into text, and back again. The byte tests compare
 * the encoder with literal bytes and give the same literals to the decoder, so a mistake made
 * alike in both directions cannot cancel out. Failures are caught by failureCode, which runs a
 * lambda and yields the code to compare. The text tests cover rounding, the printed forms in both
 * precisions, and reading typed text. The last group returns to the smallest and largest reals,
 * where float and double hold fewer bits than the value or its bytes need.
 */
#include "frame/numbers.h"

#include <gtest/gtest.h>

#include "tests/support/test_support.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "frame/errors.h"
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <string>
#include "frame/files.h"
#include "frame/filesystem.h"

namespace zorp {
namespace {

using test::failureCode;

using Bytes = std::vector<std::uint8_t>;


TEST(Int16, BytesBothWays) {
  struct Case { long value; Bytes bytes; };
  // Low byte first, negatives in two's complement: 500 is 0x01F4 and is stored as F4 01.
  const Case cases[] = {{1, {0x01, 0x00}}, {-1, {0xFF, 0xFF}}, {500, {0xF4, 0x01}},
                        {32767, {0xFF, 0x7F}}, {-32768, {0x00, 0x80}}, {0, {0, 0}}};
  for (const Case& c : cases) {
    // The 0xAA filling exposes a byte that the encoder leaves unwritten, which a zeroed buffer
    // would hide for the value 0.
    std::uint8_t bytes[2] = {0xAA, 0xAA};
    encodeInt16(c.value, bytes);
    EXPECT_EQ(Bytes(bytes, bytes + 2), c.bytes) << c.value;
    EXPECT_EQ(decodeInt16(c.bytes.data()), c.value);
  }
}

TEST(Int16, OutOfRangeIsOverflow) {
  EXPECT_EQ(failureCode([] { std::uint8_t b[2]; encodeInt16(32768, b); }), err::kOverflow);
  EXPECT_EQ(failureCode([] { std::uint8_t b[2]; encodeInt16(-32769, b); }), err::kOverflow);
}

TEST(Real4, ByteExamplesBothWays) {
  struct Case { double value; Bytes bytes; };
  // The last byte is the exponent plus 128, for a mantissa from 0.5 up to 1. The mantissa's
  // leading bit is always one, so its place, the top bit of byte 2, holds the sign. Example: -45
  // is -0.703125 * 2^6, so the exponent byte is 0x86; the mantissa bits 101101 without the leading
  // one give 0x34, and the sign makes it 0xB4.
  const Case cases[] = {{1, {0x00, 0x00, 0x00, 0x81}},      {0.5, {0x00, 0x00, 0x00, 0x80}},
                        {-1, {0x00, 0x00, 0x80, 0x81}},     {3, {0x00, 0x00, 0x40, 0x82}},
                        {100, {0x00, 0x00, 0x48, 0x87}},    {1234.5, {0x00, 0x50, 0x1A, 0x8B}},
                        {-45, {0x00, 0x00, 0xB4, 0x86}},    {0, {0x00, 0x00, 0x00, 0x00}}};
  for (const Case& c : cases) {
    std::uint8_t bytes[4] = {0xAA, 0xAA, 0xAA, 0xAA};
    encodeReal4(c.value, bytes);
    EXPECT_EQ(Bytes(bytes, bytes + 4), c.bytes) << c.value;
    EXPECT_EQ(decodeReal4(c.bytes.data()), c.value);
  }
}

TEST(Real8, ByteExamplesBothWays) {
  struct Case { double value; Bytes bytes; };
  // Same layout as the 4-byte form with four more low mantissa bytes in front: sign in byte 6,
  // exponent in byte 7.
  const Case cases[] = {{1, {0, 0, 0, 0, 0, 0, 0x00, 0x81}},
                        {3, {0, 0, 0, 0, 0, 0, 0x40, 0x82}},
                        {60, {0, 0, 0, 0, 0, 0, 0x70, 0x86}},
                        {1234.5, {0, 0, 0, 0, 0, 0x50, 0x1A, 0x8B}},
                        {-1, {0, 0, 0, 0, 0, 0, 0x80, 0x81}},
                        {0, {0, 0, 0, 0, 0, 0, 0, 0}}};
  for (const Case& c : cases) {
    std::uint8_t bytes[8];
    std::fill(bytes, bytes + 8, 0xAA);
    encodeReal8(c.value, bytes);
    EXPECT_EQ(Bytes(bytes, bytes + 8), c.bytes) << c.value;
    EXPECT_EQ(decodeReal8(c.bytes.data()), c.value);
  }
}

TEST(Real, ZeroExponentByteMeansZero) {
  // Mantissa and sign bits are set here and must be ignored once the exponent byte is 0.
  const Bytes four = {0xFF, 0xFF, 0xFF, 0x00};
  const Bytes eight = {0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC, 0xDE, 0x00};
  EXPECT_EQ(decodeReal4(four.data()), 0.0);
  EXPECT_EQ(decodeReal8(eight.data()), 0.0);
  EXPECT_EQ(decodeReal8(Bytes(8, 0).data()), 0.0);
}

TEST(Real8, DoublesRoundTripWithLowBitsZero) {
  for (double value : {0.1, -0.06, 12.345, 1e-30, 123456789.123, -9.87654321e37, 1.0 / 3}) {
    std::uint8_t bytes[8];
    encodeReal8(value, bytes);
    // A double has 53 significant bits and the stored mantissa 56, so the lowest three bits stay
    // zero and the way back is exact.
    EXPECT_EQ(bytes[0] & 0x07, 0) << value;
    EXPECT_EQ(decodeReal8(bytes), value);
  }
}

TEST(Real8, AllFiftySixBitsAreRead) {
  // The lowest bit alone: 1 + 2^-55 is no double; it reads as the nearest, 1.
  const Bytes low = {0x01, 0, 0, 0, 0, 0, 0x00, 0x81};
  EXPECT_EQ(decodeReal8(low.data()), 1.0);
  // Bit 3 of byte 0 is 2^-52 of the value: 1 + 2^-52 is a double.
  const Bytes bit = {0x08, 0, 0, 0, 0, 0, 0x00, 0x81};
  EXPECT_EQ(decodeReal8(bit.data()), 1.0 + std::ldexp(1.0, -52));
}

TEST(Real, RangeEnds) {
  // Too large: overflow. Too small: stored as zero.
  EXPECT_EQ(failureCode([] { std::uint8_t b[8]; encodeReal8(1e39, b); }), err::kOverflow);
  // The limit is 2^127, about 1.7014E38, for both sizes and both signs.
  EXPECT_EQ(failureCode([] { std::uint8_t b[4]; encodeReal4(-2e38, b); }), err::kOverflow);
  EXPECT_EQ(failureCode([] { std::uint8_t b[8]; encodeReal8(INFINITY, b); }), err::kOverflow);
  std::uint8_t tiny[8];
  std::fill(tiny, tiny + 8, 0xAA);
  // 1e-40 is below 2^-128, the smallest value that can be stored. The filled buffer shows that all
  // eight bytes are set to zero.
  encodeReal8(1e-40, tiny);
  EXPECT_EQ(Bytes(tiny, tiny + 8), Bytes(8, 0));
  std::uint8_t big[8];
  encodeReal8(1.7e38, big);
  // 1.7e38 is just under 2^127 and so takes the highest exponent byte.
  EXPECT_EQ(big[7], 0xFF);
  EXPECT_EQ(decodeReal8(big), 1.7e38);
}

TEST(Real4, RoundsToNearest) {
  EXPECT_EQ(toSingle(0.1), static_cast<double>(0.1f));
  // 2^24 + 1 needs 25 bits where a single has 24; it lies halfway between two singles and goes to
  // the even one, 16777216.
  EXPECT_EQ(toSingle(16777217.0), 16777216.0);
  EXPECT_EQ(toSingle(1.0 + std::ldexp(1.0, -23) * 0.75), 1.0 + std::ldexp(1.0, -23));
  EXPECT_EQ(toSingle(0.99999999), 1.0);  // carries into the exponent
}

TEST(RoundToInt, HalvesAwayFromZero) {
  EXPECT_EQ(roundToInt(2.5), 3);
  EXPECT_EQ(roundToInt(-2.5), -3);
  EXPECT_EQ(roundToInt(2.49), 2);
  // The range applies to the rounded value: -32768.4 is accepted because it rounds to -32768,
  // while 32767.5 would become 32768 and overflows.
  EXPECT_EQ(roundToInt(-32768.4), -32768);
  EXPECT_EQ(failureCode([] { roundToInt(32767.5); }), err::kOverflow);
  EXPECT_EQ(failureCode([] { roundToInt(NAN); }), err::kOverflow);
}

TEST(RoundTo, CentsOnTheDecimalForm) {
  EXPECT_EQ(roundTo(12.345, 2), 12.35);
  EXPECT_EQ(roundTo(-12.345, 2), -12.35);
  EXPECT_EQ(roundTo(12.996, 2), 13.0);
  // The double nearest 1.005 is slightly below it, so rounding the binary value would give 1.00.
  // The expected 1.01 requires rounding the decimal digits.
  EXPECT_EQ(roundTo(1.005, 2), 1.01);
  EXPECT_EQ(roundTo(0.004, 2), 0.0);
  EXPECT_EQ(roundTo(0.005, 2), 0.01);
  EXPECT_EQ(roundTo(1234567.891, 2), 1234567.89);
  EXPECT_EQ(roundTo(7.0, 2), 7.0);
}

TEST(NumberText, Integers) {
  EXPECT_EQ(numberText(12L), " 12");
  EXPECT_EQ(numberText(-3L), "-3");
  EXPECT_EQ(numberText(0L), " 0");
}

TEST(NumberText, Reals) {
  struct Case { double value; Precision precision; const char* text; };
  const Precision s = Precision::kSingle, d = Precision::kDouble;
  // Singles show up to 7 digits and an E exponent, doubles up to 16 and a D. Plain form is used
  // while the digits fit: 1234567 stays as it is, 1e7 becomes 1E+07. Rounding comes before that
  // choice, so 9999999.6 as a single also becomes 1E+07.
  const Case cases[] = {
      {0.06, d, " .06"},           {-0.06, d, "-.06"},           {12, d, " 12"},
      {0, s, " 0"},                {1234.5, s, " 1234.5"},       {0.1 + 0.2, d, " .3"},
      {1.0 / 3, s, " .3333333"},   {1.0 / 3, d, " .3333333333333333"},
      {2.0 / 3, s, " .6666667"},   {1234567, s, " 1234567"},     {12345678, s, " 1.234568E+07"},
      {1e7, s, " 1E+07"},          {1e-7, s, " .0000001"},       {1e-8, s, " 1E-08"},
      {-1.5e-9, s, "-1.5E-09"},    {1e15, d, " 1000000000000000"}, {1e16, d, " 1D+16"},
      {1e-16, d, " .0000000000000001"}, {1e-17, d, " 1D-17"},   {12.345, d, " 12.345"},
      {static_cast<double>(0.1f), s, " .1"}, {1e38, s, " 1E+38"},
      {0.1, d, " .1"},             {123456789012345678.0, d, " 1.234567890123457D+17"},
      {9999999.6, s, " 1E+07"},    {toSingle(1234.567), s, " 1234.567"},
      {-32768, d, "-32768"},       {5e-324, d, " 5D-324"},
  };
  for (const Case& c : cases) EXPECT_EQ(numberText(c.value, c.precision), c.text) << c.value;
}

TEST(TextToNumber, Examples) {
  struct Case { const char* text; double value; };
  // Blanks, tabs and line feeds are skipped even inside a number, so "1 E 2" is 100. Reading stops
  // at the first character that cannot continue the number, "12.3.4" giving 12.3. An exponent
  // without digits counts as 0, and text without a leading number gives 0.
  const Case cases[] = {
      {" 1 2", 12},      {"12-34", 12},     {"", 0},          {"  -3.5", -3.5},
      {"1\t2\n3", 123},  {"1.5E3", 1500},   {"1.5d3", 1500},  {"2D-2", 0.02},
      {"1e", 1},         {"1e+", 1},        {"+.5", 0.5},     {".", 0},
      {"-", 0},          {"ABC", 0},        {"12.3.4", 12.3}, {"  12  ", 12},
      {"1 E 2", 100},    {"E5", 0},         {"7x9", 7},       {"--5", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(textToNumber(c.text), c.value) << '"' << c.text << '"';
  EXPECT_EQ(textToNumber(std::string(12, '\0')), 0);
  EXPECT_EQ(textToNumber("0.1"), 0.1);
}

TEST(TextToNumber, HugeExponentIsOverflow) {
  EXPECT_EQ(failureCode([] { textToNumber("1E999"); }), err::kOverflow);
}

TEST(NumberText, ReadsBackAsTheSameDouble) {
  for (double value : {0.1, 123.456, -98765.4321, 1e-5, 3.14159265358979}) {
    // The text of a positive number starts with a blank in place of the sign, which the reader has
    // to skip.
    EXPECT_EQ(textToNumber(numberText(value, Precision::kDouble)), value) << value;
  }
}

// Range ends of the real encodings and their texts.


// The 7-digit form of a value, as the C library rounds it ("2.939000E-39").
std::string sevenDigits(double value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.6E", value);
  return buffer;
}

TEST(RealRangeEnds, SingleTextsKeepSevenDigitsAtTheLowEnd) {
  // Just above the smallest 4-byte value the float type has lost bits; the
  // text must still be the value's own 7 digits.
  for (double factor : {1.0, 1.00004, 1.00006, 1.00015, 1.00018, 1.00020}) {
    // 2^-128 is below 2^-126, the smallest normal float, where a float loses precision. The value
    // is therefore carried in a double.
    double value = toSingle(std::ldexp(factor, -128));
    // std::stod reads the text here, so the check does not depend on textToNumber.
    double shown = std::stod(numberText(value, Precision::kSingle));
    EXPECT_EQ(sevenDigits(shown), sevenDigits(value)) << sevenDigits(value);
    EXPECT_EQ(sevenDigits(-shown), sevenDigits(-value));
  }
  EXPECT_EQ(numberText(toSingle(std::ldexp(1.0, -128)), Precision::kSingle), " 2.938736E-39");
}

TEST(RealRangeEnds, LargestEightByteValueReadsAndWritesBack) {
  // 56 bits of ones do not fit a double: the value read must stay inside the range.
  const Bytes largest = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 0xFF};
  const Bytes negative = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
  for (const Bytes& bytes : {largest, negative}) {
    // Rounding 56 one-bits to the nearest double would give 2^127, which the encoder refuses as
    // overflow; the decoder has to cut downwards instead.
    double value = decodeReal8(bytes.data());
    std::uint8_t back[8];
    encodeReal8(value, back);
    Bytes expected = bytes;
    expected[0] = 0xF8;  // the three bits a double does not carry
    EXPECT_EQ(Bytes(back, back + 8), expected);
  }
}

TEST(RealRangeEnds, NegativeValuesAtBothEnds) {
  struct Case { double value; Bytes eight; };
  // -2^-128 is -0.5 * 2^-127, which gives the lowest exponent byte, 1. Half of it would need
  // exponent byte 0, which means zero. The last case is the largest double below 2^127 in size: 53
  // one-bits, hence 0xF8 in byte 0.
  const Case cases[] = {
      {-std::ldexp(1.0, -128), {0, 0, 0, 0, 0, 0, 0x80, 0x01}},
      {-std::ldexp(1.0, -129), {0, 0, 0, 0, 0, 0, 0x00, 0x00}},  // below the range: 0, no sign
      {-std::ldexp(1.0, 127) * (1 - std::ldexp(1.0, -53)),
       {0xF8, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
  };
  for (const Case& c : cases) {
    std::uint8_t bytes[8];
    encodeReal8(c.value, bytes);
    EXPECT_EQ(Bytes(bytes, bytes + 8), c.eight) << c.value;
  }
}

}  // namespace
}  // namespace zorp
