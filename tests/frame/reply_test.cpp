// Reply normalisation of the four program variants.

#include <gtest/gtest.h>

#include "frame/reply.h"

namespace zorp {
namespace {

using namespace std::string_literals;

TEST(Normalise, TheThreeBlankVariantsOfTheEdgeCases) {
  EXPECT_EQ(normalise("a b", Normalise::kBlankToNull), "A\0B"s);
  // Only a blank followed by another becomes code 0, so the second one stays.
  EXPECT_EQ(normalise("a  b", Normalise::kDoubleBlankToNull), "A\0 B"s);
  EXPECT_EQ(normalise("a  b", Normalise::kCollapseBlanks), "A B");
}

TEST(Normalise, RunsOfBlanks) {
  EXPECT_EQ(normalise("   ", Normalise::kPlain), "   ");
  // The s suffix keeps the codes 0 in the expected text; a plain literal would end at the first.
  EXPECT_EQ(normalise("x   y ", Normalise::kBlankToNull), "X\0\0\0Y\0"s);
  EXPECT_EQ(normalise("x   y ", Normalise::kDoubleBlankToNull), "X\0\0 Y "s);
  EXPECT_EQ(normalise("  x   y  ", Normalise::kCollapseBlanks), " X Y ");
}

TEST(Normalise, OnlyTheLettersAToZChangeCase) {
  // The characters {, @, [ and ` border the two letter ranges, so a range one too wide shows here.
  const std::string mixed = "az{}@[`09-/\x82\xa4.,\r";
  EXPECT_EQ(normalise(mixed, Normalise::kPlain), "AZ{}@[`09-/\x82\xa4.,\r");
  EXPECT_EQ(normalise("m", Normalise::kBlankToNull), "M");
  EXPECT_EQ(normalise("", Normalise::kCollapseBlanks), "");
}

}  // namespace
}  // namespace zorp
