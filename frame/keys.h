#pragma once
// Key values: bytes 0..255 as they are, special keys numbered above every byte.

namespace zorp {

namespace key {
constexpr int kBackspace = 8;
constexpr int kTab = 9;
constexpr int kLineFeed = 10;
constexpr int kReturn = 13;
constexpr int kEsc = 27;
constexpr int kDelete = 127;
constexpr int kUp = 256;
constexpr int kDown = 257;
constexpr int kLeft = 258;
constexpr int kRight = 259;
constexpr int kHome = 260;
constexpr int kEnd = 261;
constexpr int kInsert = 262;
constexpr int kPageUp = 263;
constexpr int kPageDown = 264;
constexpr int kWordLeft = 265;
constexpr int kWordRight = 266;
constexpr int kUnknown = 299;  // an escape sequence no key of the suite uses
}  // namespace key

class Keyboard {
 public:
  Keyboard() = default;
  Keyboard(const Keyboard&) = delete;
  Keyboard& operator=(const Keyboard&) = delete;
  virtual ~Keyboard() = default;
  // Waits for the next key; throws InputEnded when no key can come any more.
  virtual int readKey() = 0;
  // True when a key is waiting (never blocks).
  virtual bool keyWaiting() = 0;
};

}  // namespace zorp
