/*
 * Checks the text of single items and how they are laid out along a line. StringOutput supplies
 * what the ItemOutput base class needs: emit collects the characters and tracks the column, and
 * column() and width() let the base work out the padding to the next zone. The tests then compare
 * the collected text, line ends included.
 */
#include "frame/print.h"

#include <gtest/gtest.h>

#include "frame/format.h"

namespace zorp {
namespace {

// A line output into a string, with an optional line width.
class StringOutput : public ItemOutput {
 public:
  explicit StringOutput(int width = 0) : width_(width) {}
  int column() const override { return column_; }
  std::string text;

 protected:
  void emit(std::string_view chars) override {
    text.append(chars);
    for (char c : chars) {
      // Columns count from 1. CR returns to 1 and LF changes nothing, so a CR LF pair leaves
      // column 1.
      if (c == '\r') column_ = 1;
      else if (c != '\n') ++column_;
    }
  }
  int width() const override { return width_; }

 private:
  int width_;
  int column_ = 1;
};

TEST(PrintItem, IntegersAndReals) {
  EXPECT_EQ(printItem(53L), " 53 ");
  EXPECT_EQ(printItem(-4L), "-4 ");
  EXPECT_EQ(printItem(0.06, Precision::kDouble), " .06 ");
  EXPECT_EQ(printItem(-1234.5, Precision::kSingle), "-1234.5 ");
}

TEST(Print, ErrorLineShowsTwoBlanksAfterANumber) {
  StringOutput out;
  out.print("*** ERROR #", Sep::kNone);
  out.print(53, Sep::kNone);
  out.print(" AT LINE # ", Sep::kNone);
  out.print(210, Sep::kNone);
  out.print("***");
  EXPECT_EQ(out.text, "*** ERROR # 53  AT LINE #  210 ***\r\n");
}

TEST(Print, ZonesAndColumn15) {
  StringOutput out(80);
  out.at15("MENU");
  out.print("A", Sep::kZone);
  // Zones start every 14 columns, at 1, 15, 29, 43 and so on. These 15 characters run from column
  // 15 to 29, so the next item starts at 43.
  out.print("BCDEFGHIJKLMNOP", Sep::kZone);  // past the end of its zone
  out.print("C");
  EXPECT_EQ(out.text, std::string(14, ' ') + "MENU\r\nA" + std::string(13, ' ') +
                          "BCDEFGHIJKLMNOP" + std::string(13, ' ') + "C\r\n");
}

TEST(Print, ZoneStepPastTheLastZone) {
  StringOutput screen(80);
  screen.print(std::string(60, 'x'), Sep::kZone);
  EXPECT_EQ(screen.column(), 71);
  screen.print("y", Sep::kZone);
  EXPECT_EQ(screen.column(), 1);  // on the next line
  EXPECT_EQ(screen.text, std::string(60, 'x') + std::string(10, ' ') + "y\r\n");

  StringOutput file;  // no width: the zones go on
  file.print(std::string(72, 'x'), Sep::kZone);
  EXPECT_EQ(file.column(), 85);
}

TEST(Print, BlankAndNewline) {
  StringOutput out;
  out.blank();
  out.newline();
  out.print(2.5, Precision::kDouble, Sep::kNone);
  EXPECT_EQ(out.text, " \r\n\r\n 2.5 ");
}

}  // namespace
}  // namespace zorp
