#pragma once
// The console of every program: print statements on the screen model, the
// keyboard, line input with editing and the suite's templates.

#include <memory>
#include <string>
#include <string_view>

#include "frame/keys.h"
#include "frame/print.h"
#include "frame/screen.h"

namespace zorp {

// Mirrors the screen model to a real device (a terminal, or plain lines on a pipe).
class ScreenMirror {
 public:
  virtual ~ScreenMirror() = default;
  // Where the model's completed lines go (the plain-text output); null when
  // the device shows the cells instead.
  virtual LineListener* lineListener() { return nullptr; }
  // Brings the device in step with the model (called after output and before every key wait).
  virtual void refresh(const ScreenModel& screen) = 0;
  virtual void beep() = 0;
  // The program ends (handingOff: another program takes over the screen next).
  virtual void close(const ScreenModel& screen, bool handingOff) { (void)screen, (void)handingOff; }
};

class Console : public ItemOutput {
 public:
  // `mirror` may be null (tests read the model).
  Console(Keyboard& keyboard, ScreenMirror* mirror = nullptr);

  void setWidth(int columns);
  void clear();
  // The same as clear() then at15(text), in one step on the model.
  void clearAt15(std::string_view text);
  // The same as print(text), in one step on the model.
  void printLine(std::string_view text);
  void locate(int row, int column);
  int row() const { return screen_.row(); }
  int column() const override { return screen_.column(); }

  // Waits for one key, no echo; returns it as a one-character string (RETURN is
  // "\r", Delete "\x7f", Esc "\x1b"). Keys without a character (cursor keys)
  // return "\0" so that no menu matches them.
  std::string readKey();
  bool keyWaiting();
  // Writes the prompt, lets the operator type and edit a reply of up to 255
  // characters, returns it when RETURN is pressed and moves to the next line.
  std::string readLine(std::string_view prompt = "");
  // n lines that each hold one blank.
  void blankLines(int n);
  void beep();
  int beeps() const { return beeps_; }  // how many beeps so far (tests)
  // Takes over a screen state saved by the program that started this one.
  void restoreScreen(std::string_view state);
  // Shows the model on the device now (also while a hold is in force).
  void refresh();
  // Keeps print statements from reaching the device one by one: while a hold
  // is in force, output changes the model only, and the device is brought in
  // step by refresh(), by every key wait, and when the last hold ends.
  class RefreshHold {
   public:
    explicit RefreshHold(Console& console) : console_(console) { ++console_.holds_; }
    ~RefreshHold() {
      if (--console_.holds_ == 0) console_.refresh();
    }
    RefreshHold(const RefreshHold&) = delete;
    RefreshHold& operator=(const RefreshHold&) = delete;

   private:
    Console& console_;
  };

  // Templates. Walk-back: `cells` template cells then as many code 29.
  void templateWalkBack(int cells);
  // Line above: `cells` template cells ending the line, then the cursor to
  // `firstColumn` on the row above.
  void templateLineAbove(int cells, int firstColumn);

  const ScreenModel& screen() const { return screen_; }
  // The completed lines go to `listener` in place of the mirror's (tests read them).
  void setLineListener(LineListener* listener) { screen_.setLineListener(listener); }
  ScreenMirror* mirror() const { return mirror_; }

 protected:
  void emit(std::string_view chars) override;
  void emitLineEnd() override;
  int width() const override { return screen_.width(); }

 private:
  // Output changed the model: the device follows unless a hold is in force.
  void outputChanged() {
    if (holds_ == 0) refresh();
  }
  std::string cellsUnderReply() const;
  void drawReply(const std::string& text, const std::string& shown, const std::string& under,
                 int cursor);
  void endReply(const std::string& text);
  Keyboard& keyboard_;
  ScreenMirror* mirror_;
  ScreenModel screen_;
  int beeps_ = 0;
  int holds_ = 0;
  int replyRow_ = 1;
  int replyColumn_ = 1;
};

// The pure line-editing state machine behind Console::readLine, fed one key at a time.
class LineEditor {
 public:
  explicit LineEditor(int startColumn, int maxLength = 255);
  enum class Result { kContinue, kDone, kBeep };
  Result feed(int key);
  const std::string& text() const { return text_; }
  int cursor() const { return cursor_; }  // index into text()
  bool insertMode() const { return insert_; }

 private:
  Result type(char c);
  Result tab();
  int startColumn_;
  int maxLength_;
  std::string text_;
  int cursor_ = 0;
  bool insert_ = false;
};

}  // namespace zorp
