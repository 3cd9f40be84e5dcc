// Glyphs typed or pasted as UTF-8 are characters, never the control keys that
// share their code page 437 codes.

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace zorp
