// The plain-text output: each completed screen line written as a UTF-8 line,
// in order, however long the run and however seldom the device is brought in step.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "frame/console.h"
#include "frame/plain_output.h"
#include "tests/support/test_support.h"

namespace zorp {
namespace {

// The output file of one test, read back whole at any time.
class OutputFile {
 public:
  OutputFile() {
    fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd_ < 0) throw std::runtime_error("cannot open " + path_.string());
  }
  ~OutputFile() {
    ::close(fd_);
    std::filesystem::remove(path_);
  }
  int fd() const { return fd_; }
  std::string text() const {
    std::ifstream in(path_, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

 private:
  test::TempDriveRoot root_;
  std::filesystem::path path_ = root_.file("output.txt");
  int fd_;
};

// A model whose completed lines go to the plain output.
struct PlainScreen {
  explicit PlainScreen(int fd) : mirror(makePlainMirror(fd)) { screen.setLineListener(mirror->lineListener()); }
  std::unique_ptr<ScreenMirror> mirror;
  ScreenModel screen;
};

TEST(PlainOutput, CompletedLinesAsText) {
  OutputFile out;
  PlainScreen plain(out.fd());
  plain.screen.write("one\r\n\xb0two");
  plain.mirror->refresh(plain.screen);
  plain.screen.clear();  // shown as a line break
  plain.screen.write("open");
  plain.mirror->close(plain.screen, false);
  EXPECT_EQ(out.text(), "one\n\xe2\x96\x91two\nopen\n");
}

TEST(PlainOutput, AHandOffLeavesTheOpenLineToTheNextProgram) {
  OutputFile out;
  PlainScreen plain(out.fd());
  plain.screen.write("done\r\nopen");
  plain.mirror->close(plain.screen, true);
  EXPECT_EQ(out.text(), "done\n");
}

TEST(PlainOutput, ALongRunWritesEveryLine) {
  OutputFile out;
  {
    auto mirror = makePlainMirror(out.fd());
    test::ScriptedKeyboard keys;
    Console console(keys, mirror.get());
    for (int i = 1; i <= 1000; ++i) console.print("line " + std::to_string(i));
  }
  std::string expected;
  for (int i = 1; i <= 1000; ++i) expected += "line " + std::to_string(i) + "\n";
  EXPECT_EQ(out.text(), expected);
}

// Under a refresh hold the lines wait for the device update, but never
// without bound: a long held run reaches the file before the hold ends.
TEST(PlainOutput, AHeldRunReachesTheFileBeforeItsEnd) {
  OutputFile out;
  auto mirror = makePlainMirror(out.fd());
  test::ScriptedKeyboard keys;
  Console console(keys, mirror.get());
  std::string expected;
  {
    Console::RefreshHold hold(console);
    for (int i = 1; i <= 5000; ++i) {
      std::string line = "HELD LINE " + std::to_string(i) + std::string(i % 50, '.');
      console.print(line);
      expected += line + "\n";
    }
    const std::string before = out.text();
    EXPECT_GT(before.size(), 0u) << "nothing written during the hold";
    EXPECT_LT(before.size(), expected.size());
    EXPECT_EQ(before, expected.substr(0, before.size()));
  }
  EXPECT_EQ(out.text(), expected);
}

// Printable ASCII stands for itself; every other code gets its glyph, in any
// position of a row of any length.
TEST(PlainOutput, EveryCodeInAnyPositionOfTheRow) {
  struct Code {
    unsigned char code;
    const char* utf8;
  };
  const Code codes[] = {{'A', "A"},           {'~', "~"},           {0, " "},
                        {1, "\xe2\x98\xba"},  {31, "\xe2\x96\xbc"}, {127, "\xe2\x8c\x82"},
                        {128, "\xc3\x87"},    {176, "\xe2\x96\x91"}, {255, "\xc2\xa0"}};
  for (int length : {1, 7, 8, 9, 15, 16, 17, 24, 80}) {
    for (int at = 0; at < length; ++at) {
      for (const Code& code : codes) {
        OutputFile out;
        PlainScreen plain(out.fd());
        plain.screen.write(std::string(static_cast<std::size_t>(length), 'x'));
        plain.screen.putCell(1, at + 1, code.code);
        plain.screen.locate(2, 1);
        plain.mirror->refresh(plain.screen);
        std::string expected = std::string(at, 'x') + code.utf8 + std::string(length - at - 1, 'x') + "\n";
        ASSERT_EQ(out.text(), expected) << "length " << length << ", code " << int(code.code) << " at " << at;
      }
    }
  }
}

}  // namespace
}  // namespace zorp
