// Numbers typed at a prompt: a value too large for any real is refused by the
// range check of the dialogue, never an Overflow that breaks the dialogue off.

#include <cmath>

#include <gtest/gtest.h>

#include "frame/errors.h"
#include "frame/numbers.h"

namespace zorp {
namespace {

TEST(TypedNumber, TooLargeGivesSignedInfinityOthersAsTextToNumber) {
  EXPECT_THROW(textToNumber("1E400"), Failure);
  EXPECT_EQ(typedNumber("1E400"), INFINITY);
  EXPECT_EQ(typedNumber(" \t-1D999"), -INFINITY);
  EXPECT_EQ(typedNumber("- 1e400"), -INFINITY);
  EXPECT_EQ(typedNumber("12.5"), 12.5);
  EXPECT_EQ(typedNumber("A5"), 0);
  EXPECT_EQ(typedNumber(""), 0);
}

}  // namespace
}  // namespace zorp
