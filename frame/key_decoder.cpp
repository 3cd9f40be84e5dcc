// Key decoding: bytes from a terminal or from standard input to key values.

#include <string_view>

#include "frame/screen.h"
#include "frame/terminal.h"

namespace zorp {
namespace {

constexpr unsigned char kEscByte = 0x1b;
constexpr unsigned char kDelByte = 0x7f;  // what the Backspace key sends
constexpr std::size_t kLongestSequence = 16;

int tildeKey(int number) {
  switch (number) {
    case 1: case 7: return key::kHome;
    case 2: return key::kInsert;
    case 3: return key::kDelete;
    case 4: case 8: return key::kEnd;
    case 5: return key::kPageUp;
    case 6: return key::kPageDown;
    default: return key::kUnknown;
  }
}

int finalKey(char final, bool control) {
  switch (final) {
    case 'A': return key::kUp;
    case 'B': return key::kDown;
    case 'C': return control ? key::kWordRight : key::kRight;
    case 'D': return control ? key::kWordLeft : key::kLeft;
    case 'H': return key::kHome;
    case 'F': return key::kEnd;
    default: return key::kUnknown;
  }
}

// "ESC [ params final": cursor keys, Home/End/Insert/Delete/Page keys.
DecodedKey decodeCsi(std::string_view bytes) {
  std::size_t i = 2;
  while (i < bytes.size() && i < kLongestSequence) {
    auto c = static_cast<unsigned char>(bytes[i]);
    if (c >= 0x40 && c <= 0x7e) break;
    ++i;
  }
  if (i >= kLongestSequence) return {key::kUnknown, static_cast<int>(i)};
  if (i >= bytes.size()) return {0, 0};
  std::string_view params = bytes.substr(2, i - 2);
  int length = static_cast<int>(i + 1);
  int number = 0;
  for (char c : params.substr(0, params.find(';')))
    number = (c >= '0' && c <= '9' && number < 1000) ? number * 10 + (c - '0') : number;
  if (bytes[i] == '~') return {tildeKey(number), length};
  bool control = params.size() > 2 && params.find(";5") != std::string_view::npos;
  return {finalKey(bytes[i], control), length};
}

// "ESC O final": the cursor keys of the application keypad.
DecodedKey decodeSs3(std::string_view bytes) {
  if (bytes.size() < 3) return {0, 0};
  return {finalKey(bytes[2], false), 3};
}

DecodedKey decodeUtf8(std::string_view bytes) {
  auto lead = static_cast<unsigned char>(bytes[0]);
  int n = utf8SequenceLength(lead);
  if (n <= 1) return {lead, 1};  // a stray byte stands for itself
  // So does a lead byte that the bytes behind it do not continue (text in
  // another encoding): the keys typed after it are keys of their own.
  for (int i = 1; i < n && i < static_cast<int>(bytes.size()); ++i)
    if ((static_cast<unsigned char>(bytes[i]) & 0xC0) != 0x80) return {lead, 1};
  if (static_cast<int>(bytes.size()) < n) return {0, 0};
  // A glyph that shares its code with a control key (such as the note of code
  // 13 or the arrow of code 27) is no key of the suite.
  int code = cp437FromUtf8(bytes.substr(0, n));
  bool control = code < 32 || code == kDelByte;
  return {control ? key::kUnknown : code, n};
}

}  // namespace

DecodedKey decodeKey(std::string_view bytes) {
  if (bytes.empty()) return {0, 0};
  auto first = static_cast<unsigned char>(bytes[0]);
  if (first == kDelByte) return {key::kBackspace, 1};
  if (first >= 0x80) return decodeUtf8(bytes);
  if (first != kEscByte) return {first, 1};
  if (bytes.size() < 2) return {0, 0};
  if (bytes[1] == '[') return decodeCsi(bytes);
  if (bytes[1] == 'O') return decodeSs3(bytes);
  return {key::kEsc, 1};
}

}  // namespace zorp
