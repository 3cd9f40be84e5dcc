// Glyphs typed or pasted as UTF-8 are characters, never the control keys that
// share their code page 437 codes.

#include <gtest/gtest.h>

#include <string>

#include "frame/keys.h"
#include "frame/terminal.h"

namespace zorp {
namespace {

TEST(DecodeKey, GlyphsOfControlCodesAreNoControlKeys) {
  struct Case {
    const char* glyph;
    const char* shows;
  };
  const Case cases[] = {
      {"\xe2\x99\xaa", "code 13, RETURN"},     {"\xe2\x86\x90", "code 27, Esc"},
      {"\xe2\x97\x98", "code 8, Backspace"},   {"\xe2\x97\x8b", "code 9, tab"},
      {"\xe2\x97\x99", "code 10, line feed"},  {"\xe2\x8c\x82", "code 127, Delete"},
      {"\xe2\x98\xba", "code 1"},              {"\xe2\x86\x94", "code 29, cursor left"},
  };
  for (const Case& c : cases) {
    DecodedKey decoded = decodeKey(c.glyph);
    EXPECT_EQ(decoded.key, key::kUnknown) << c.shows;
    EXPECT_EQ(decoded.length, 3) << c.shows;
  }
  EXPECT_EQ(decodeKey("\xc2\xa3").key, 156);  // the pound sign stays a character
}

// Text in another encoding (a Latin-1 "\xe9" typed before "ab") starts a
// sequence that the next bytes do not continue: the byte stands for itself and
// the keys behind it are not swallowed.
TEST(DecodeKey, ALeadByteThatIsNotContinuedStandsForItself) {
  struct Case {
    std::string bytes;
    int key;
  };
  const Case cases[] = {
      {"\xe9" "ab", 0xe9}, {"\xc3" "A", 0xc3}, {"\xe2\x96" "x", 0xe2}, {"\xf0\x9f\r", 0xf0},
      {"\xe9\x1b[A", 0xe9},
  };
  for (const Case& c : cases) {
    DecodedKey decoded = decodeKey(c.bytes);
    EXPECT_EQ(decoded.key, c.key) << testing::PrintToString(c.bytes);
    EXPECT_EQ(decoded.length, 1) << testing::PrintToString(c.bytes);
  }
  EXPECT_EQ(decodeKey("\xe9").length, 0);  // it may still be continued
}

}  // namespace
}  // namespace zorp
