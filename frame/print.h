#pragma once
// Print statements: items and separators written to a line output (the
// screen, the printer or a print file), tracking the print position.

#include <string>
#include <string_view>

#include "frame/numbers.h"

namespace zorp {

// Print zones start at columns 1, 15, 29, ...
constexpr int kZoneWidth = 14;

enum class Sep {
  kEnd,   // line end: carriage return and line feed
  kZone,  // to the start of the next print zone of 14 columns (15, 29, 43, ...)
  kNone,  // stay where the item ended
};

class ItemOutput {
 public:
  virtual ~ItemOutput() = default;

  void print(std::string_view text, Sep sep = Sep::kEnd);
  void print(const char* text, Sep sep = Sep::kEnd) { print(std::string_view(text), sep); }
  void print(const std::string& text, Sep sep = Sep::kEnd) { print(std::string_view(text), sep); }
  void print(int value, Sep sep = Sep::kEnd);
  void print(long value, Sep sep = Sep::kEnd);
  void print(double value, Precision precision, Sep sep = Sep::kEnd);
  // Formatted output (see format.h).
  void printUsing(std::string_view format, double value, Sep sep = Sep::kEnd);
  void printUsing(std::string_view format, std::string_view text, Sep sep = Sep::kEnd);
  // A line end alone.
  void newline() { emitLineEnd(); }
  void separator(Sep sep);

  // The suite's message placement: an empty item, a zone step, the text, a line end.
  void at15(std::string_view text) { separator(Sep::kZone); print(text); }
  // A line that holds one blank.
  void blank() { print(" "); }

  // The print position, counted from 1.
  virtual int column() const = 0;

 protected:
  // Writes characters; "\r\n" ends a line. Implementations track the column.
  virtual void emit(std::string_view chars) = 0;
  // A line end: the same as emit("\r\n"), done more quickly where an output can.
  virtual void emitLineEnd() { emit("\r\n"); }
  // The line width, 0 for none (files and the printer).
  virtual int width() const { return 0; }
};

}  // namespace zorp
