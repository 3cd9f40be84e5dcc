#pragma once
// Lines that a program describes and the frame draws: titles, start-up
// screens, menu lines, refusals. A program writes them as a table in its own
// folder and hands them to the frame's mechanisms (opening_menu.h,
// name_prompt.h), or draws them itself with drawLines:
//
//   const ScreenLines kTitle = {kBlankLine, lineAt15("MY TITLE"), blankLines(2)};
//   drawLines(console, kTitle);

#include <string>
#include <vector>

#include "frame/console.h"

namespace zorp {

struct ScreenLine {
  enum class Kind {
    kAt15,     // the text at column 15 (an empty item, a zone step, the text, a line end)
    kColumn1,  // the text from the print position, then a line end
    kBlank,    // `count` lines that each hold one blank
    kClear,    // the screen cleared
  };
  Kind kind;
  std::string text;
  int count = 1;
};
using ScreenLines = std::vector<ScreenLine>;

inline ScreenLine lineAt15(std::string text) { return {ScreenLine::Kind::kAt15, std::move(text)}; }
inline ScreenLine lineAtColumn1(std::string text) {
  return {ScreenLine::Kind::kColumn1, std::move(text)};
}
inline ScreenLine blankLines(int n) { return {ScreenLine::Kind::kBlank, "", n}; }
inline const ScreenLine kBlankLine = blankLines(1);      // a line holding one blank
inline const ScreenLine kEmptyLine = lineAtColumn1("");  // a line end alone
inline const ScreenLine kClearScreen{ScreenLine::Kind::kClear, ""};

void drawLines(Console& console, const ScreenLines& lines);

}  // namespace zorp
