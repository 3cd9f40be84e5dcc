// Code page 437 to UTF-8 and back.

#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "frame/screen.h"

namespace zorp {
namespace {

// The glyphs of codes 0..31 (code 0 shows as a blank).
constexpr std::array<char16_t, 32> kLow = {
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022, 0x25D8, 0x25CB, 0x25D9,
    0x2642, 0x2640, 0x266A, 0x266B, 0x263C, 0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7,
    0x25AC, 0x21A8, 0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC};

// The glyphs of codes 128..255.
constexpr std::array<char16_t, 128> kHigh = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8,
    0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2,
    0x00FB, 0x00F9, 0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1,
    0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA, 0x00BF, 0x2310, 0x00AC, 0x00BD,
    0x00BC, 0x00A1, 0x00AB, 0x00BB, 0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562,
    0x2556, 0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510, 0x2514, 0x2534,
    0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560,
    0x2550, 0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580, 0x03B1, 0x00DF, 0x0393,
    0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4, 0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6,
    0x03B5, 0x2229, 0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248, 0x00B0,
    0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0};

char32_t glyph(unsigned char code) {
  if (code < 32) return kLow[code];
  if (code == 127) return 0x2302;
  if (code < 128) return code;
  return kHigh[code - 128];
}

// Writes the UTF-8 bytes of `cp` (below 0x10000) at `out`; returns the end.
char* putUtf8(char* out, char32_t cp) {
  if (cp < 0x80) {
    *out++ = static_cast<char>(cp);
  } else if (cp < 0x800) {
    *out++ = static_cast<char>(0xC0 | (cp >> 6));
    *out++ = static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    *out++ = static_cast<char>(0xE0 | (cp >> 12));
    *out++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    *out++ = static_cast<char>(0x80 | (cp & 0x3F));
  }
  return out;
}

// The code page 437 code of a code point; -1 when it has none.
int codeOf(char32_t cp) {
  if (cp >= 32 && cp < 127) return static_cast<int>(cp);
  for (int code = 128; code < 256; ++code)
    if (kHigh[code - 128] == cp) return code;
  for (int code = 1; code < 32; ++code)
    if (kLow[code] == cp) return code;
  if (cp == 0x2302) return 127;
  return -1;
}

// True when one of the eight bytes of `word` is not a printable ASCII
// character (below a blank, Delete, or above 127).
bool holdsNonAscii(std::uint64_t word) {
  constexpr std::uint64_t kOnes = 0x0101010101010101ULL, kHighBits = 0x8080808080808080ULL;
  const bool belowBlank = ((word - kOnes * 0x20) & ~word & kHighBits) != 0;
  const bool deleteOrHigh = (((word + kOnes) | word) & kHighBits) != 0;  // 127 + 1 sets the high bit
  return belowBlank || deleteOrHigh;
}

// Copies the printable ASCII characters from the start of `bytes`, which stand
// for themselves, to `out`; returns how many. Eight bytes are tested and
// copied at a time, the last eight overlapping the others.
std::size_t copyAsciiPrefix(std::string_view bytes, char* out) {
  const std::size_t size = bytes.size();
  std::size_t n = 0;
  std::uint64_t word;
  if (size >= 8) {
    for (; n + 8 <= size; n += 8) {
      std::memcpy(&word, bytes.data() + n, 8);
      if (holdsNonAscii(word)) break;
      std::memcpy(out + n, &word, 8);
    }
    if (n + 8 > size) {
      std::memcpy(&word, bytes.data() + size - 8, 8);
      if (!holdsNonAscii(word)) {
        std::memcpy(out + size - 8, &word, 8);
        return size;
      }
    }
  }
  for (; n < size && static_cast<unsigned char>(bytes[n]) - 0x20u < 0x5Fu; ++n) out[n] = bytes[n];
  return n;
}

}  // namespace

char* cp437ToUtf8(std::string_view bytes, char* out) {
  while (!bytes.empty()) {
    std::size_t plain = copyAsciiPrefix(bytes, out);
    out += plain;
    if (plain == bytes.size()) break;
    out = putUtf8(out, glyph(static_cast<unsigned char>(bytes[plain])));
    bytes.remove_prefix(plain + 1);
  }
  return out;
}

void appendCp437AsUtf8(std::string& out, std::string_view bytes) {
  std::size_t start = out.size();
  out.resize(start + kMaxUtf8PerCode * bytes.size());
  char* end = cp437ToUtf8(bytes, out.data() + start);
  out.resize(static_cast<std::size_t>(end - out.data()));
}

std::string cp437ToUtf8(std::string_view bytes) {
  std::string out;
  appendCp437AsUtf8(out, bytes);
  return out;
}

int utf8SequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead & 0xE0) == 0xC0) return 2;
  if ((lead & 0xF0) == 0xE0) return 3;
  if ((lead & 0xF8) == 0xF0) return 4;
  return 0;
}

int cp437FromUtf8(std::string_view sequence) {
  auto lead = static_cast<unsigned char>(sequence[0]);
  int n = utf8SequenceLength(lead);
  if (n == 1) return lead;
  if (n == 0 || static_cast<int>(sequence.size()) < n) return -1;
  char32_t cp = lead & (0x3F >> (n - 1));
  for (int i = 1; i < n; ++i) {
    auto c = static_cast<unsigned char>(sequence[i]);
    if ((c & 0xC0) != 0x80) return -1;
    cp = (cp << 6) | (c & 0x3F);
  }
  return codeOf(cp);
}

std::string utf8ToCp437(std::string_view text) {
  std::string out;
  std::size_t i = 0;
  while (i < text.size()) {
    int n = utf8SequenceLength(static_cast<unsigned char>(text[i]));
    if (n == 0 || i + n > text.size()) n = 1;
    int code = (n == 1 && static_cast<unsigned char>(text[i]) < 0x80)
                   ? static_cast<unsigned char>(text[i])
                   : cp437FromUtf8(text.substr(i, n));
    out += code < 0 ? '?' : static_cast<char>(code);
    i += n;
  }
  return out;
}

}  // namespace zorp
