// Line reply editing, one key at a time.

#include "frame/console.h"

namespace zorp {
namespace {
constexpr int kTabStop = 8;
// Control keys of the PC screen editor that keep the cursor on the line.
constexpr int kCtrlE = 5;   // erase to the end of the line
constexpr int kCtrlN = 14;  // to the end of the line
constexpr int kCtrlR = 18;  // insert mode
constexpr int kCtrlRight = 28;
constexpr int kCtrlLeft = 29;

// Special keys start at 256 and fall outside both ranges, so the narrowing to char in feed loses
// nothing.
bool isCharacter(int key) { return (key >= 32 && key < 127) || (key >= 128 && key <= 255); }
}  // namespace

LineEditor::LineEditor(int startColumn, int maxLength)
    : startColumn_(startColumn), maxLength_(maxLength) {}

// Every case keeps cursor_ between 0 and the text's length; the erase and insert calls rely on
// that. Editing keys that have nothing to act on, such as Backspace at the start, do nothing and
// do not beep.
LineEditor::Result LineEditor::feed(int key) {
  if (isCharacter(key)) return type(static_cast<char>(key));
  switch (key) {
    case key::kReturn: return Result::kDone;
    case key::kBackspace:
      if (cursor_ > 0) text_.erase(--cursor_, 1);
      return Result::kContinue;
    case key::kDelete:
      if (cursor_ < static_cast<int>(text_.size())) text_.erase(cursor_, 1);
      return Result::kContinue;
    case key::kLeft:
    case kCtrlLeft:
      if (cursor_ > 0) --cursor_;
      return Result::kContinue;
    case key::kRight:
    case kCtrlRight:
      if (cursor_ < static_cast<int>(text_.size())) ++cursor_;
      return Result::kContinue;
    case key::kEnd:
    case kCtrlN: cursor_ = static_cast<int>(text_.size()); return Result::kContinue;
    case key::kInsert:
    case kCtrlR: insert_ = !insert_; return Result::kContinue;
    case key::kEsc: text_.clear(); cursor_ = 0; return Result::kContinue;
    case kCtrlE: text_.erase(cursor_); return Result::kContinue;
    case key::kTab: return tab();
    default: return Result::kBeep;
  }
}

LineEditor::Result LineEditor::type(char c) {
  bool atEnd = cursor_ == static_cast<int>(text_.size());
  // At the end there is no character to overwrite, so the text grows even with insert mode off.
  // The length limit applies only to growth: a full line can still be overwritten.
  if (insert_ || atEnd) {
    if (static_cast<int>(text_.size()) >= maxLength_) return Result::kBeep;
    text_.insert(text_.begin() + cursor_, c);
  } else {
    text_[cursor_] = c;
  }
  ++cursor_;
  return Result::kContinue;
}

LineEditor::Result LineEditor::tab() {
  int column = startColumn_ + cursor_;
  // Columns count from 1, so stops fall at 1, 9, 17 and so on. From column 15 this gives 8 - 14 %
  // 8 = 2 blanks, and from column 9 a full 8.
  int blanks = kTabStop - (column - 1) % kTabStop;
  // Going through type means a tab overwrites characters when insert mode is off; blanks typed
  // before a beep stay.
  for (int i = 0; i < blanks; ++i)
    if (type(' ') == Result::kBeep) return Result::kBeep;
  return Result::kContinue;
}

}  // namespace zorp
