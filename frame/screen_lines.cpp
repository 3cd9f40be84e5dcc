// Drawing the lines a program describes.

#include "frame/screen_lines.h"

namespace zorp {

// Turns each table entry into one console call, in table order, so a kClear entry wipes what
// earlier ones drew; an empty table draws nothing.
void drawLines(Console& console, const ScreenLines& lines) {
  for (const ScreenLine& line : lines) {
    switch (line.kind) {
      case ScreenLine::Kind::kAt15: console.at15(line.text); break;
      case ScreenLine::Kind::kColumn1: console.print(line.text); break;
      // Only this kind reads count: blankLines(2) passes 2 here, and its empty text goes unused.
      case ScreenLine::Kind::kBlank: console.blankLines(line.count); break;
      case ScreenLine::Kind::kClear: console.clear(); break;
    }
  }
}

}  // namespace zorp
