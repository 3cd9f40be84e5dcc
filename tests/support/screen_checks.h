#pragma once
// Checks of a program's start-up screen, opening menu, name prompt and error
// line, run on a bench of their own; each program's screens test holds its cases.

#include <string>
#include <vector>

#include "frame/screens.h"
#include "tests/support/test_support.h"

namespace zorp::test {

// The text as the suite's messages place it, at column 15.
std::string at15(const std::string& text);

// The last lines the start-up screen and the titled opening menu leave, up to
// the row of the key wait, when `key` is pressed (it must be one the menu knows).
std::vector<std::string> startupAndMenuLines(const ScreenLines& startup, const MenuLayout& layout,
                                             const std::string& key, std::size_t lines);

// Keys the menu does not know are ignored: the cursor stays behind the blank
// at column 15 until the keys run out.
void expectOtherKeysIgnored(const MenuLayout& layout);

// A reply to a name prompt and the message its refusal shows ("" when it passes).
struct NameCase {
  const char* reply;
  const char* message;
};
// Types each reply (a refused one is followed by "ok"): a passing reply comes
// back as it was typed, a refused one shows its message and "OK" comes back.
void expectNameCases(const NamePromptStyle& style, const std::vector<NameCase>& cases);
// True when a name that passes leaves the screen blank.
bool passingNameClears(const NamePromptStyle& style);
// After a name that is too long and then a good one: the refusal on row 2.
void expectTooLongOnClearedScreen(const NamePromptStyle& style);

// The error line of Failure(53, 210) is `line` (its trailing blanks counted)
// and ends the row.
void expectErrorLine(const ErrorLineFormat& format, const std::string& line);

}  // namespace zorp::test
