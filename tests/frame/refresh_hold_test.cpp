// A refresh hold: output inside it changes the screen model only; the device
// follows on refresh(), on a key wait and when the last hold ends.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/console.h"
#include "tests/support/test_support.h"

namespace zorp {
namespace {

// Records the first row of the model at every device update.
class RecordingMirror : public ScreenMirror {
 public:
  void refresh(const ScreenModel& screen) override { shown.push_back(screen.trimmedRow(1)); }
  void beep() override {}
  std::vector<std::string> shown;
};

class RefreshHoldTest : public ::testing::Test {
 protected:
  test::ScriptedKeyboard keys;
  RecordingMirror mirror;
  Console console{keys, &mirror};
};

TEST_F(RefreshHoldTest, OutputWithoutAHoldReachesTheDeviceAtOnce) {
  console.print("A", Sep::kNone);
  ASSERT_FALSE(mirror.shown.empty());
  EXPECT_EQ(mirror.shown.back(), "A");
}

TEST_F(RefreshHoldTest, HeldOutputReachesTheDeviceWhenTheLastHoldEnds) {
  {
    Console::RefreshHold outer(console);
    {
      Console::RefreshHold inner(console);
      console.clear();
      console.print("ONE", Sep::kNone);
    }
    console.print(" TWO", Sep::kNone);
    EXPECT_TRUE(mirror.shown.empty()) << "nothing while a hold is in force";
    EXPECT_EQ(console.screen().trimmedRow(1), "ONE TWO") << "the model has it all";
  }
  EXPECT_EQ(mirror.shown, std::vector<std::string>{"ONE TWO"});
}

TEST_F(RefreshHoldTest, RefreshAndKeyWaitsReachTheDeviceDuringAHold) {
  keys.type("K");
  Console::RefreshHold hold(console);
  console.print("A", Sep::kNone);
  console.refresh();
  console.print("B", Sep::kNone);
  EXPECT_EQ(console.readKey(), "K");
  EXPECT_EQ(mirror.shown, (std::vector<std::string>{"A", "AB"}));
}

}  // namespace
}  // namespace zorp
