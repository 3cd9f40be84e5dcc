// A small program on the console for the end-to-end test of the terminal
// backend: two templates, a line reply, a key, then a hand-off to itself.

#include <cstdlib>
#include <string>

#include "frame/launcher.h"
#include "frame/platform.h"

namespace {

// Carries the stage across the hand-off in the environment, as the program is started afresh and
// keeps no variables.
constexpr const char* kStage = "ZORP_DEMO_STAGE";
constexpr const char* kSelf = "console_demo";

// The brackets make leading and trailing blanks of a reply visible in the output.
void show(zorp::Console& console, const std::string& label, const std::string& reply) {
  console.print(label + "=[" + reply + "]");
}

int firstStage(zorp::Platform& platform) {
  zorp::Console& console = platform.console;
  console.setWidth(80);
  console.clear();
  console.at15("CONSOLE DEMO");
  console.separator(zorp::Sep::kZone);
  console.print("Billing Code File Name?    ", zorp::Sep::kNone);
  console.templateLineAbove(7, 42);
  show(console, "REPLY1", console.readLine());
  console.separator(zorp::Sep::kZone);
  console.print(" ", zorp::Sep::kNone);
  console.templateWalkBack(7);
  show(console, "REPLY2", console.readLine());
  show(console, "REPLY3", console.readLine("Line reply: "));
  console.at15("PRESS A KEY");
  std::string key = console.readKey();
  console.print("KEY=", zorp::Sep::kNone);
  // Going through unsigned char keeps bytes above 127 positive: byte 0xE9 prints as 233, not as
  // -23. An empty key would print 0.
  console.print(static_cast<int>(static_cast<unsigned char>(key[0])));
  console.print("HANDING OFF");
  // Has to be set before the start below, or the next run would take the first stage again. The 1
  // replaces a value already present.
  setenv(kStage, "2", 1);
  zorp::startProgram(platform.launcher, kSelf);
}

int secondStage(zorp::Platform& platform) {
  zorp::Console& console = platform.console;
  // The row is printed without clearing the screen first, so it shows where the hand-off left the
  // cursor.
  console.print("ROW=", zorp::Sep::kNone);
  console.print(console.row());
  console.at15("PRESS A KEY TO END");
  console.readKey();
  return 3;
}

int demo(zorp::Platform& platform) {
  // getenv gives null when the variable is unset, so that is tested before a string is made of it.
  // Anything but "2" runs the first stage.
  const char* stage = std::getenv(kStage);
  if (stage && std::string(stage) == "2") return secondStage(platform);
  return firstStage(platform);
}

}  // namespace

int main(int argc, char** argv) {
  return zorp::runMain(argc, argv, {kSelf, "the console of the suite, for its own test"}, demo);
}
