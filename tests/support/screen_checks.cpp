/*
 * Drives the start-up screen, opening menu, name prompt and error line on scripted keys and checks
 * what they leave on the screen. Every case gets a fresh bench, so no keys or rows carry over from
 * one to the next. Keys are queued before the call under test, because a read from an empty queue
 * throws instead of waiting.
 */
#include "tests/support/screen_checks.h"

#include <gtest/gtest.h>

namespace zorp::test {

std::string at15(const std::string& text) { return std::string(14, ' ') + text; }

std::vector<std::string> startupAndMenuLines(const ScreenLines& startup, const MenuLayout& layout,
                                             const std::string& key, std::size_t lines) {
  TestBench bench;
  showStartupScreen(bench.console, startup);
  bench.keys.type(key);
  openingMenu(bench.console, layout, true);
  // The row of the key wait is recorded when the screen is cleared, or is still open.
  std::vector<std::string> all = bench.transcript();
  const ScreenModel& screen = bench.console.screen();
  if (screen.lineOpen()) all.push_back(screen.trimmedRow(screen.row()));
  // Fewer lines than asked for come back whole, since the subtraction below would step before the
  // beginning.
  if (all.size() < lines) return all;
  return {all.end() - static_cast<std::ptrdiff_t>(lines), all.end()};
}

void expectOtherKeysIgnored(const MenuLayout& layout) {
  TestBench bench;
  bench.keys.type("qz?");
  // The throw shows that the menu read all three keys and asked for a fourth.
  EXPECT_THROW(openingMenu(bench.console, layout, true), ScriptUsedUp);
  EXPECT_EQ(bench.console.column(), 16);
  EXPECT_EQ(bench.console.screen().trimmedRow(bench.console.row()), "");
}

void expectNameCases(const NamePromptStyle& style, const std::vector<NameCase>& cases) {
  for (const auto& c : cases) {
    TestBench run;
    bool passes = *c.message == '\0';
    // A refused reply needs a second one, or the prompt would run out of keys.
    run.keys.type(std::string(c.reply) + "\r" + (passes ? "" : "ok\r"));
    std::string name = askBillingCodeFileName(run.console, style);
    // Names come back in capitals ("ok" as "OK"), so a passing case has to be written in capitals
    // to match.
    EXPECT_EQ(name, passes ? c.reply : "OK") << c.reply;
    if (!passes) {
      EXPECT_TRUE(run.saw(at15(c.message))) << c.reply << "\n" << run.console.screen().dump();
    }
  }
}

bool passingNameClears(const NamePromptStyle& style) {
  TestBench run;
  run.keys.type("acme\r");
  EXPECT_EQ(askBillingCodeFileName(run.console, style), "ACME");
  bool blank = true;
  for (int row = 1; row <= kScreenRows; ++row) blank = blank && run.console.screen().trimmedRow(row).empty();
  return blank;
}

void expectTooLongOnClearedScreen(const NamePromptStyle& style) {
  TestBench run;
  run.keys.type("abcdefgh\racme\r");
  EXPECT_EQ(askBillingCodeFileName(run.console, style), "ACME");
  EXPECT_NE(run.console.screen().trimmedRow(2).find("*** TOO LONG ***"), std::string::npos)
      << run.console.screen().dump();
}

void expectErrorLine(const ErrorLineFormat& format, const std::string& line) {
  TestBench run;
  printErrorLine(run.console, format, Failure(53, 210));
  EXPECT_EQ(run.console.screen().rowText(1).substr(0, line.size()), line);
  EXPECT_EQ(run.console.row(), 2);
}

}  // namespace zorp::test
