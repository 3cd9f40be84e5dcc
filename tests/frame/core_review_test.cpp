// Range ends of the real encodings and their texts, damaged-disk errors and
// drives pointed elsewhere by a symbolic link.

#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "frame/errors.h"
#include "frame/files.h"
#include "frame/filesystem.h"
#include "frame/numbers.h"
#include "tests/support/test_support.h"

namespace zorp {
namespace {

using Bytes = std::vector<std::uint8_t>;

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
    double value = toSingle(std::ldexp(factor, -128));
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

TEST(DamagedDisk, CorruptionErrorsAreMediaErrors) {
  EXPECT_EQ(errorCodeOfErrno(EUCLEAN), err::kMediaError);  // structure needs cleaning
  EXPECT_EQ(errorCodeOfErrno(EBADMSG), err::kMediaError);  // bad checksum
  EXPECT_EQ(errorCodeOfErrno(EIO), err::kDeviceIo);
}

TEST(LinkedDrive, DriveFolderThatIsASymbolicLink) {
  test::TempDriveRoot drives;
  test::TempDriveRoot elsewhere;
  std::filesystem::create_directory_symlink(elsewhere.drive('A'), drives.root() / "C");
  auto fs = makePosixFileSystem(drives.root().string(), drives.root().string());
  rewriteTextFile(*fs, "C:ACME.LST", [](TextWriter& out) { out.print("ONE"); });
  fs->rename("C:ACME.LST", "C:ACME.HED");
  EXPECT_EQ(fs->list('C', ".HED"), std::vector<std::string>{"ACME.HED"});
  EXPECT_EQ(elsewhere.read('A', "ACME.HED"), "ONE\r\n\x1a");
  EXPECT_TRUE(std::filesystem::is_symlink(drives.root() / "C"));
}

}  // namespace
}  // namespace zorp
