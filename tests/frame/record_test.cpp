/*
 * Exercises a fixed-length byte record whose typed fields are stored and read in place at given
 * offsets. The four constants below lay out the fields, and each test builds its own record, fills
 * it through set or setBytes and reads it back through get, view or bytes. The raw byte reads pin
 * the stored format and the neighbouring bytes, which a matching mistake in set and get would
 * hide.
 */
#include "frame/record.h"

#include <gtest/gtest.h>

#include "tests/support/test_support.h"

#include "frame/errors.h"

namespace zorp {
namespace {

using test::failureCode;

// The fields touch without gaps: name in bytes 0-11, count in 12-13, balance in 14-21, factor from
// 22. Storing too many bytes in one would damage the next.
constexpr TextField kName{0, 12};
constexpr IntField kCount{12};
constexpr Real8Field kBalance{14};
constexpr Real4Field kFactor{22};


TEST(Record, TextFieldPadsAndCuts) {
  Record record(32);
  record.set(kName, "SMITH");
  EXPECT_EQ(record.get(kName), "SMITH       ");
  record.set(kName, "ABCDEFGHIJKLMNO");
  EXPECT_EQ(record.get(kName), "ABCDEFGHIJKL");
  EXPECT_EQ(record.bytes(12, 2), std::string(2, '\0'));  // the neighbour is untouched
}

TEST(Record, TypedFields) {
  Record record(32);
  record.set(kCount, 500);
  record.set(kBalance, 1234.5);
  record.set(kFactor, 60);
  EXPECT_EQ(record.bytes(12, 2), "\xF4\x01");
  // The last byte is the exponent plus 128: 0x8B gives 2^11. With its implied top bit the mantissa
  // is 0x9A50 / 65536, and times 2048 that is 1234.5.
  EXPECT_EQ(record.bytes(14, 8), std::string("\0\0\0\0\0\x50\x1A\x8B", 8));
  EXPECT_EQ(record.get(kCount), 500);
  EXPECT_EQ(record.get(kBalance), 1234.5);
  EXPECT_EQ(record.get(kFactor), 60.0);
  record.clear();
  EXPECT_EQ(record, Record(32));
  EXPECT_EQ(record.get(kName), std::string(12, '\0'));
  EXPECT_EQ(record.get(kBalance), 0.0);
}

TEST(Record, UnassignedFieldKeepsAllItsBits) {
  // A real with bits a double cannot hold, read and written back with other fields changed.
  const std::string raw("\x07\x11\x22\x33\x44\x55\x66\x90", 8);
  Record record(32);
  record.setBytes(14, raw);
  record.set(kName, "JONES");
  record.set(kCount, -1);
  EXPECT_EQ(record.bytes(14, 8), raw);
  Record copy(32);
  copy.setBytes(14, record.bytes(14, 8));
  EXPECT_EQ(copy.bytes(14, 8), raw);
}

TEST(Record, FailedStoreLeavesTheField) {
  Record record(32);
  record.set(kCount, 7);
  record.set(kBalance, 2.5);
  EXPECT_EQ(failureCode([&] { record.set(kCount, 40000); }), err::kOverflow);
  EXPECT_EQ(failureCode([&] { record.set(kBalance, 1e300); }), err::kOverflow);
  EXPECT_EQ(record.get(kCount), 7);
  EXPECT_EQ(record.get(kBalance), 2.5);
}

TEST(Record, FieldOutsideTheRecordIsAnInternalError) {
  Record record(16);
  // Balance would need bytes 14-21 of a 16-byte record; the text fields below end at 17, one byte
  // too far.
  EXPECT_EQ(failureCode([&] { record.set(kBalance, 1); }), err::kInternal);
  EXPECT_EQ(failureCode([&] { record.get(TextField{10, 7}); }), err::kInternal);
  EXPECT_EQ(failureCode([&] { record.view(TextField{10, 7}); }), err::kInternal);
}

// A text view holds the same bytes as get, padding and code-0 bytes included,
// and follows the record.
TEST(Record, TextViewHoldsTheFieldsBytes) {
  Record record(32);
  EXPECT_EQ(record.view(kName), std::string(12, '\0'));
  record.set(kName, std::string("AB\0C", 4));
  EXPECT_EQ(record.view(kName), record.get(kName));
  EXPECT_EQ(record.view(kName), std::string("AB\0C", 4) + std::string(8, ' '));
  // The low byte is stored first, so 0x41 'A' precedes 0x42 'B'.
  record.set(kCount, 0x4241);
  EXPECT_EQ(record.view(TextField{12, 2}), "AB");
}

}  // namespace
}  // namespace zorp
