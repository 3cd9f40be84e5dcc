/*
 * Reads single keys, key-by-key fields and template replies from the console. The field reader
 * echoes a key, then tests it as an end key, an erase, a kept key and finally a refusal, and holds
 * what was typed in a local string until the count is reached. The template readers only place the
 * cursor and leave the typing to the console's line reading.
 */
#include "frame/key_fields.h"

#include "frame/keys.h"

namespace zorp {
namespace {

constexpr unsigned char kFirstKept = 33;
constexpr unsigned char kLastKept = 126;

void startField(Console& console) {
  console.separator(Sep::kZone);
  console.print(" ", Sep::kNone);
}

void refuse(Console& console, std::string_view refusal) {
  console.blank();
  console.at15(refusal);
  console.blank();
}

bool kept(unsigned char key, const KeyFieldRules& rules) {
  // Starting at 33 leaves out the blank, so a space is echoed but then refused.
  return key >= kFirstKept && key <= kLastKept &&
         rules.refusedKeys.find(static_cast<char>(key)) == std::string_view::npos;
}

}  // namespace

void echoKey(Console& console, unsigned char key) {
  if (key == key::kReturn) {
    console.newline();
  } else if (key >= ' ' && key != key::kDelete) {
    console.print(std::string(1, static_cast<char>(key)), Sep::kNone);
  }
}

std::string readNormalKey(Console& console, Normalise variant) {
  return normalise(console.readKey(), variant);
}

std::string readKeyField(Console& console, const KeyFieldRules& rules) {
  std::string keys;
  startField(console);
  for (;;) {
    unsigned char pressed = static_cast<unsigned char>(console.readKey()[0]);
    echoKey(console, pressed);
    // Tested before the erase and kept cases, so an end key never becomes part of the field; a
    // zero byte never counts as one.
    if (pressed != 0 && rules.endKeys.find(static_cast<char>(pressed)) != std::string_view::npos) {
      return std::string(1, static_cast<char>(pressed));
    }
    if (pressed == key::kBackspace || pressed == key::kDelete) {
      if (!keys.empty()) keys.pop_back();
      console.newline();
      startField(console);
      console.print(keys, Sep::kNone);
      continue;
    }
    if (kept(pressed, rules)) {
      keys += static_cast<char>(pressed);
      // With a count of 3 the first two keys loop back here and the third completes the field.
      if (static_cast<int>(keys.size()) < rules.count) continue;
      console.newline();
      return normalise(keys, Normalise::kPlain);
    }
    refuse(console, rules.refusal);
    if (pressed == key::kReturn && rules.returnEnds) return "\r";
    // Unlike an erase, which drops one key, a refusal drops them all.
    keys.clear();
    startField(console);
  }
}

std::string readOnTemplate(Console& console, int cells) {
  console.templateWalkBack(cells);
  return console.readLine();
}

std::string readOnTemplateAbove(Console& console, int cells, int firstColumn) {
  console.templateLineAbove(cells, firstColumn);
  return console.readLine();
}

}  // namespace zorp
