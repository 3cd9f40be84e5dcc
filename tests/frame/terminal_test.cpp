// Key decoding and the code page 437 mapping of the terminal backend.

#include <gtest/gtest.h>

#include "frame/screen.h"
#include "frame/terminal.h"

namespace zorp {
namespace {

// Checks decodeKey, which turns the bytes at the front of a string into one key and the number of
// bytes that key took up, and the two conversions between code page 437 and UTF-8. A length of 0
// says that the bytes so far are only the beginning of a key, so a reader has to keep them and ask
// again with more. Any other length tells how many bytes to drop before the next call.
TEST(DecodeKey, BytesAndEscapeSequences) {
  struct Case {
    std::string bytes;
    int key;
    int length;
  };
  // An unknown sequence is still used up whole, such as 5 bytes for "\x1b[15~", or its tail would
  // come back as typed characters. Only the first key is taken: "ab" gives 'a' and length 1.
  const Case cases[] = {
      {"a", 'a', 1},           {"\r", key::kReturn, 1},     {"\x7f", key::kBackspace, 1},
      {"\x08", key::kBackspace, 1}, {"\t", key::kTab, 1},   {"\n", key::kLineFeed, 1},
      {"\x1b[A", key::kUp, 3}, {"\x1b[B", key::kDown, 3},   {"\x1b[C", key::kRight, 3},
      {"\x1b[D", key::kLeft, 3}, {"\x1b[H", key::kHome, 3}, {"\x1b[F", key::kEnd, 3},
      {"\x1bOH", key::kHome, 3}, {"\x1bOF", key::kEnd, 3},  {"\x1bOD", key::kLeft, 3},
      {"\x1b[1~", key::kHome, 4}, {"\x1b[2~", key::kInsert, 4}, {"\x1b[3~", key::kDelete, 4},
      {"\x1b[4~", key::kEnd, 4}, {"\x1b[5~", key::kPageUp, 4}, {"\x1b[6~", key::kPageDown, 4},
      {"\x1b[1;5C", key::kWordRight, 6}, {"\x1b[1;5D", key::kWordLeft, 6},
      {"\x1b[15~", key::kUnknown, 5}, {"\x1b[Z", key::kUnknown, 3},
      {"\x1bx", key::kEsc, 1},  // Esc, then the x on its own
      {"\xe2\x96\x91", kTemplateCell, 3}, {"\xc3\xa9", 130, 2},
      {"\xe2\x82\xac", key::kUnknown, 3},  // no code page 437 character
      {"ab", 'a', 1},
  };
  for (const auto& c : cases) {
    DecodedKey decoded = decodeKey(c.bytes);
    EXPECT_EQ(decoded.key, c.key) << testing::PrintToString(c.bytes);
    EXPECT_EQ(decoded.length, c.length) << testing::PrintToString(c.bytes);
  }
}

TEST(DecodeKey, IncompleteSequencesWaitForMoreBytes) {
  // A lone Esc waits too, since it may be the start of a cursor key.
  for (std::string bytes : {"", "\x1b", "\x1b[", "\x1b[1", "\x1b[1;5", "\x1bO", "\xe2\x96"})
    EXPECT_EQ(decodeKey(bytes).length, 0) << testing::PrintToString(bytes);
  // A sequence that never ends is consumed as an unknown key.
  DecodedKey endless = decodeKey("\x1b[" + std::string(30, '1'));
  EXPECT_EQ(endless.key, key::kUnknown);
  // With length 0 here a reader would wait for ever.
  EXPECT_GT(endless.length, 0);
}

TEST(CodePage437, BothWays) {
  EXPECT_EQ(cp437ToUtf8("\xb0"), "\xe2\x96\x91");  // the template cell
  EXPECT_EQ(cp437ToUtf8("A\x82\xc4\xdb"), "A\xc3\xa9\xe2\x94\x80\xe2\x96\x88");
  // The string is built by count because a literal "\0" would arrive empty.
  EXPECT_EQ(cp437ToUtf8(std::string(1, '\0')), " ");
  std::string all;
  // Byte 0 is left out: it becomes a blank and could not come back as itself.
  for (int c = 1; c < 256; ++c) all += static_cast<char>(c);
  EXPECT_EQ(utf8ToCp437(cp437ToUtf8(all)), all);
  // The three bytes of the unmapped character give one question mark, not three.
  EXPECT_EQ(utf8ToCp437("\xe2\x82\xac x"), "? x");
  EXPECT_EQ(utf8ToCp437("\xff"), "?");
}

}  // namespace
}  // namespace zorp
