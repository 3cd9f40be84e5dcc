#pragma once
// Keys and fields read the suite's way, shared by every program that reads
// them: a key echoed at the print position, a field typed key by key with a
// fixed count, and a line reply on template cells.

#include <string>
#include <string_view>

#include "frame/console.h"
#include "frame/reply.h"

namespace zorp {

// Echoes a key as typed at the print position: RETURN ends the row like a
// printed carriage return; other control keys and Delete have no glyph.
void echoKey(Console& console, unsigned char key);

// Waits for a key and returns it normalised the program's way; RETURN comes
// as "\r", and a key without a character as "\0".
std::string readNormalKey(Console& console, Normalise variant);

// The rules of a field typed key by key.
struct KeyFieldRules {
  int count = 1;                  // keys that complete the field
  std::string_view endKeys;       // keys that end the field at once, returned alone
  std::string_view refusedKeys;   // printable keys refused like control keys
  std::string_view refusal;       // the refusal shown at column 15 between blank lines
  bool returnEnds = false;        // RETURN ends the field with "\r" after its refusal
};

// Reads a field key by key: a blank at column 15, then each key echoed. An end
// key ends the field with that key; Backspace or Delete forgets the key before
// it and shows the keys kept on a fresh row; a key from 33 to 126 is kept, and
// when `count` are kept the row is ended and they are returned in upper case;
// any other key is refused and the field starts over (or ends with "\r", see
// returnEnds).
std::string readKeyField(Console& console, const KeyFieldRules& rules);

// A line reply on `cells` template cells drawn at the print position, with the
// cursor on the first cell.
std::string readOnTemplate(Console& console, int cells);
// A line reply on `cells` template cells that end the row, with the cursor
// moved to `firstColumn` of the row above (where the cells begin).
std::string readOnTemplateAbove(Console& console, int cells, int firstColumn);

}  // namespace zorp
