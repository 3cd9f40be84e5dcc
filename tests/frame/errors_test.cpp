// The error codes and their texts, and the statement location a step gives a failure.

#include "frame/errors.h"

#include <gtest/gtest.h>

#include <string>

namespace zorp {
namespace {

TEST(ErrorText, EveryCodeOfTheTable) {
  struct Case { int code; const char* text; };
  const Case table[] = {
      {5, "Illegal function call"}, {6, "Overflow"},
      {7, "Out of memory"},         {9, "Subscript out of range"},
      {11, "Division by zero"},     {24, "Device Timeout"},
      {25, "Device Fault"},         {27, "Out of Paper"},
      {51, "Internal error"},       {52, "Bad file number"},
      {53, "File not found"},       {54, "Bad file mode"},
      {55, "File already open"},    {57, "Device I/O Error"},
      {58, "File already exists"},  {61, "Disk full"},
      {62, "Input past end"},       {63, "Bad record number"},
      {64, "Bad file name"},        {67, "Too many files"},
      {68, "Device Unavailable"},   {69, "Communication buffer overflow"},
      {70, "Disk Write Protect"},   {71, "Disk not Ready"},
      {72, "Disk Media Error"}};
  for (const Case& c : table) EXPECT_STREQ(errorText(c.code), c.text) << c.code;
}

TEST(ErrorText, CodesOutsideTheTableAreUnprintable) {
  // The list takes the gaps and both edges of the table, such as 4 below 5 and 73 above 72; -53
  // shows that a sign is not dropped to find code 53.
  for (int code : {0, 1, 4, 8, 10, 12, 26, 50, 56, 59, 60, 65, 66, 73, 255, -53}) {
    EXPECT_STREQ(errorText(code), "Unprintable error") << code;
  }
}

TEST(Failure, CarriesCodeLocationAndDetail) {
  Failure failure(err::kDiskFull, 210, "B:ACME.KEY");
  EXPECT_EQ(failure.code(), 61);
  EXPECT_EQ(failure.location(), 210);
  EXPECT_EQ(failure.detail(), "B:ACME.KEY");
  // Only the presence of the error text is checked, so the rest of the message may change.
  EXPECT_NE(std::string(failure.what()).find("Disk full"), std::string::npos);
}

// Throws inside one step, or inside two nested ones when inner is not 0, and returns the location
// that the failure carries once it has left both.
int locationOf(int outer, int inner) {
  try {
    at(outer, [&] {
      if (inner == 0) throw Failure(err::kFileNotFound);
      at(inner, [] { throw Failure(err::kFileNotFound); });
    });
  } catch (const Failure& failure) {
    return failure.location();
  }
  // Reached only if no failure came out; -1 matches none of the expected locations.
  return -1;
}

TEST(StatementLocation, TheInnermostStepNamesTheFailure) {
  EXPECT_EQ(locationOf(100, 0), 100);
  // The failure passes step 230 first and then step 100, which must keep the location already set.
  EXPECT_EQ(locationOf(100, 230), 230);
  EXPECT_EQ(at(7, [] { return 42; }), 42);
}

}  // namespace
}  // namespace zorp
