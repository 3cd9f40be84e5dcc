// The printer: lines with CR LF, form feed lines, and the default device.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "frame/errors.h"
#include "frame/printer.h"
#include "tests/support/test_support.h"

namespace zorp {
namespace {

std::string readAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(Printer, LinesEndWithCrLfAndPagesWithAFormFeedLine) {
  MemoryPrinter printer;
  printer.print("NAME", Sep::kZone);
  printer.print(12, Sep::kNone);
  EXPECT_EQ(printer.column(), 19);
  printer.formFeed();  // ends the open line first
  printer.printUsing("$$#####,.##", 1234.5);
  printer.formFeed();
  EXPECT_EQ(printer.received(),
            "NAME" + std::string(10, ' ') + " 12 \r\n\f\r\n  $1,234.50\r\n\f\r\n");
  EXPECT_EQ(printer.column(), 1);
}

TEST(Printer, HasNoLineWidth) {
  MemoryPrinter printer;
  printer.print(std::string(78, 'x'), Sep::kZone);
  EXPECT_EQ(printer.column(), 85);
}

class DefaultPrinterTest : public ::testing::Test {
 protected:
  void SetUp() override { unsetenv("ZORP_PRINTER"); }
  void TearDown() override { unsetenv("ZORP_PRINTER"); }
  test::TempDriveRoot folder;
};

TEST_F(DefaultPrinterTest, AppendsToTheNamedFile) {
  std::filesystem::path file = folder.file("LPT.TXT");
  folder.write("LPT.TXT", "old\r\n");
  setenv("ZORP_PRINTER", file.c_str(), 1);
  {
    auto printer = makeDefaultPrinter();
    printer->print("first");
    printer->formFeed();
  }
  EXPECT_EQ(readAll(file), "old\r\nfirst\r\n\f\r\n");
}

TEST_F(DefaultPrinterTest, PrinterTxtInTheWorkingDirectory) {
  auto before = std::filesystem::current_path();
  std::filesystem::current_path(folder.root());
  {
    auto printer = makeDefaultPrinter();
    printer->print("line");
  }
  std::filesystem::current_path(before);
  EXPECT_EQ(folder.read("PRINTER.TXT"), "line\r\n");
}

TEST_F(DefaultPrinterTest, PipesToACommand) {
  std::filesystem::path file = folder.file("piped");
  setenv("ZORP_PRINTER", ("|cat > '" + file.string() + "'").c_str(), 1);
  {
    auto printer = makeDefaultPrinter();
    printer->print("to the pipe");
  }  // closing waits for the command
  EXPECT_EQ(readAll(file), "to the pipe\r\n");
}

// The end of a job hands everything to the command and waits for it; the next
// output starts a new job.
TEST_F(DefaultPrinterTest, TheEndOfAJobDeliversItToTheCommand) {
  std::filesystem::path file = folder.file("piped");
  setenv("ZORP_PRINTER", ("|cat >> '" + file.string() + "'").c_str(), 1);
  auto printer = makeDefaultPrinter();
  printer->print("first job");
  printer->endJob();
  EXPECT_EQ(readAll(file), "first job\r\n");
  printer->print("second job");
  printer->endJob();
  EXPECT_EQ(readAll(file), "first job\r\nsecond job\r\n");
  printer->endJob();  // no output: nothing to end
}

// A command that takes the output and then fails (a print spooler refusing
// the job) is a device fault at the end of the job, however short the job.
TEST_F(DefaultPrinterTest, ACommandThatFailsIsADeviceFaultAtTheEndOfTheJob) {
  for (const char* command : {"|cat > /dev/null; exit 3", "|false"}) {
    SCOPED_TRACE(command);
    setenv("ZORP_PRINTER", command, 1);
    auto printer = makeDefaultPrinter();
    try {
      printer->print("one line");
      printer->endJob();
      FAIL() << "no failure";
    } catch (const Failure& failure) {
      EXPECT_EQ(failure.code(), err::kDeviceFault);
    }
  }
}

TEST_F(DefaultPrinterTest, AnUnreachablePrinterIsADeviceFault) {
  setenv("ZORP_PRINTER", folder.file("no/such/folder/LPT").c_str(), 1);
  auto printer = makeDefaultPrinter();
  try {
    printer->print("lost");
    FAIL() << "no failure";
  } catch (const Failure& failure) {
    EXPECT_EQ(failure.code(), err::kDeviceFault);
  }
  EXPECT_EQ(printer->column(), 1);
}

TEST_F(DefaultPrinterTest, ACommandThatEndsIsADeviceFault) {
  setenv("ZORP_PRINTER", "|true", 1);
  auto printer = makeDefaultPrinter();
  EXPECT_THROW(
      {
        for (int i = 0; i < 10000; ++i) printer->print(std::string(100, 'x'));
      },
      Failure);
}

TEST_F(DefaultPrinterTest, TheEndOfAJobOnAFileKeepsAppending) {
  std::filesystem::path file = folder.file("LPT.TXT");
  setenv("ZORP_PRINTER", file.c_str(), 1);
  auto printer = makeDefaultPrinter();
  printer->print("one");
  printer->endJob();
  printer->print("two");
  printer->endJob();
  EXPECT_EQ(readAll(file), "one\r\ntwo\r\n");
}

}  // namespace
}  // namespace zorp
