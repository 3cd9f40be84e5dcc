// ZORPADR printing: the billing name list with its pages, addresses in full
// or as mailing addresses only, the change of paper, the abort key read
// between entries, and a printer that fails.

#include <deque>

#include "tests/address/address_scenario.h"

namespace zorp::test {
namespace {

using namespace std::string_literals;

// Keys typed at prompts, and keys typed ahead while printing: a key typed
// ahead is seen as waiting only after the given number of looks.
class PrintingKeyboard : public Keyboard {
 public:
  void type(const std::string& text) {
    for (char c : text) keys_.push_back({static_cast<unsigned char>(c), -1});
  }
  void typeAhead(char key, int afterLooks) { keys_.push_back({key, afterLooks}); }
  int readKey() override {
    if (keys_.empty()) throw ScriptUsedUp{};
    const int key = keys_.front().key;
    keys_.pop_front();
    return key;
  }
  bool keyWaiting() override {
    if (keys_.empty() || keys_.front().afterLooks < 0) return false;
    return keys_.front().afterLooks-- == 0;
  }

 private:
  struct Key {
    int key;
    int afterLooks;  // -1: typed at a prompt, never waiting while printing
  };
  std::deque<Key> keys_;
};

// A printer that fails as a printer out of paper does.
class FailingPrinter : public Printer {
 protected:
  void deliver(std::string_view) override { throw Failure(err::kOutOfPaper); }
};

class AddressPrinting : public AddressScenario {
 protected:
  PrintingKeyboard keys;
  LineRecorder lines;
  Console console{keys};
  void SetUp() override {
    AddressScenario::SetUp();
    console.setLineListener(&lines);
  }

  ProgramEnd print(const std::string& typed, Printer& printer) {
    keys.type(typed);
    Platform platform{console, bench.files, printer, bench.launcher, {}};
    try {
      AddressProgram program(platform);
      return ProgramEnd{"", program.run()};
    } catch (const ProgramEnd& end) {
      return end;
    } catch (const ScriptUsedUp&) {
      return ProgramEnd{"<script used up>", -1};
    }
  }
  ProgramEnd print(const std::string& typed) { return print(typed, bench.printer); }
  // The printer's lines, split at CR LF.
  std::vector<std::string> printed() const {
    std::vector<std::string> lines;
    const std::string& bytes = bench.printer.received();
    std::size_t start = 0;
    for (std::size_t end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2) {
      lines.push_back(bytes.substr(start, end - start));
    }
    return lines;
  }
  bool shown(const std::string& line) const {
    for (const std::string& seen : lines.lines) {
      if (seen.find(line) != std::string::npos) return true;
    }
    return false;
  }
};

std::string col15(const std::string& text) { return std::string(14, ' ') + text; }
std::string pageNumber(int page) { return std::string(31, ' ') + " " + std::to_string(page) + " "; }

// P at the main menu; then the print menu's `kind`, the paper set-up, `rest`,
// RETURN at the print menu and X at the main menu.
std::string printing(const std::string& kind, const std::string& rest = "") {
  return kOpenAcme + "P" + kind + rest;
}

TEST_F(AddressPrinting, ABillingNameListOf120NamesInThreePages) {
  std::vector<Client> clients;
  std::vector<std::string> expected;
  for (int i = 0; i < 120; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "N%03d", i);
    clients.push_back({name});
    expected.push_back(col15(billingKey(name)));
    if (i == 53 || i == 107) {
      expected.insert(expected.end(), {" ", pageNumber(i == 53 ? 1 : 2), "\f"});
    }
  }
  expected.push_back("\f");
  writeClients(clients, 'S');
  expectExit(print(printing("B", "\r" "\r" "X")));
  EXPECT_EQ(printed(), expected);
  EXPECT_TRUE(shown(col15("Press  A  To Abort Print")));
  EXPECT_TRUE(shown("  *** SET PAPER, TURN ON PRINTER.  PRESS RETURN WHEN READY ***"));
}

// With the pause, each page end asks for paper; "A" there ends the run.
TEST_F(AddressPrinting, ThePauseAsksForPaperAndAbortsThere) {
  std::vector<Client> clients;
  for (int i = 0; i < 60; ++i) clients.push_back({"N" + std::to_string(100 + i)});
  writeClients(clients, 'S');
  expectExit(print(printing("P", "\r" "q" "a" "\r" "X")));
  EXPECT_TRUE(shown(col15("***  CHANGE PAPER THEN PRESS RETURN TO CONTINUE ***")));
  EXPECT_FALSE(shown(col15("Press  A  To Abort Print")));
  const std::vector<std::string> lines = printed();
  ASSERT_EQ(lines.size(), 54u + 3u);
  EXPECT_EQ(lines.back(), "\f");
}

// Address printing that finds the file empty ends at the main menu, and the
// print mode with it: a name added then is shown at the look prompt, not printed.
TEST_F(AddressPrinting, APrintRunOnAnEmptyFileEndsThePrintMode) {
  writeClients({});
  expectExit(print(printing("C", "/\r" "A" "SMITH\r" "\r" "X" "\r" "L" "smith\r" "\r" "X")));
  EXPECT_TRUE(shown(col15("*** FILE NOW EMPTY ***")));
  EXPECT_TRUE(shown("  Billing Name  6) SMITH"));
  EXPECT_FALSE(shown("Print Phone #'s & Everything, E, Or Only Address, O ?"));
  EXPECT_EQ(bench.printer.received(), "");
}

class AddressLists : public AddressPrinting {
 protected:
  void SetUp() override {
    AddressPrinting::SetUp();
    writeClients({{"ALPHA"}, {"BRAVO"}, {"CHARLIE"}}, 'S');
    AddressFile addresses(*bench.posix, "B:ACME.ADD");
    AddressRecord bravo = addresses.read(3);
    bravo.lines[0] = padded("@ FILE 12", 28);
    bravo.lines[2] = padded("@ 555 1234", 25);
    bravo.lines[3] = padded("SPRINGFIELD", 25);
    addresses.write(3, bravo);
  }
};

// Everything: the nine lines of each entry and a blank line, "@" lines as any other.
TEST_F(AddressLists, EverythingFromANamePrintsTheNotesToo) {
  expectExit(print(printing("C", "bravo\r" "e" "\r" "\r" "X")));
  const std::vector<std::string> expected = {
      col15("  Name:         1) " + padded("@ FILE 12", 28)),
      col15("  Address       2) " + padded("3 MAIN STREET", 25)),
      col15("  Address       3) " + padded("@ 555 1234", 25)),
      col15("  Address       4) " + padded("SPRINGFIELD", 25)),
      col15("  Address       5) " + std::string(25, ' ')),
      col15("  Billing Name  6) " + billingKey("BRAVO")),
      col15("  'RE' Line     7) " + padded("RE BRAVO", 32)),
      "                Present Bal:  8)      $0.00",
      col15("  Rate Version  9) 0"),
      " ",
  };
  const std::vector<std::string> lines = printed();
  ASSERT_EQ(lines.size(), 2 * expected.size() + 1);
  EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 10), expected);
  EXPECT_EQ(lines[15], col15("  Billing Name  6) " + billingKey("CHARLIE")));
  EXPECT_EQ(lines.back(), "\f");
}

// Only the address: lines beginning with "@" left out, two blank lines after each.
// The paper set-up stands at column 1 below the question of the detail.
TEST_F(AddressLists, OnlyTheAddressFromTheFirstLeavesOutTheNotes) {
  expectExit(print(printing("C", "/\r" "x" "o" "\r" "\r" "X")));
  const auto setPaper = [](const std::string& line) {
    return line.find("*** SET PAPER, TURN ON PRINTER.  PRESS RETURN WHEN READY ***") == 2;
  };
  EXPECT_TRUE(std::any_of(lines.lines.begin(), lines.lines.end(), setPaper));
  const std::vector<std::string> expected = {
      col15(padded("ALPHA LTD", 28)), col15(padded("2 MAIN STREET", 25)), col15(std::string(25, ' ')),
      col15(std::string(25, ' ')),     col15(std::string(25, ' ')),        " ", " ",
      col15(padded("3 MAIN STREET", 25)), col15(padded("SPRINGFIELD", 25)), col15(std::string(25, ' ')),
      " ", " ",
      col15(padded("CHARLIE LTD", 28)), col15(padded("4 MAIN STREET", 25)), col15(std::string(25, ' ')),
      col15(std::string(25, ' ')),     col15(std::string(25, ' ')),        " ", " ",
      "\f"};
  EXPECT_EQ(printed(), expected);
}

// "A" typed while a continuous run prints ends it after the current entry, without a form feed.
TEST_F(AddressLists, TheAbortKeyEndsAContinuousRun) {
  keys.type(printing("C", "/\r" "e" "\r"));
  keys.typeAhead('a', 1);
  expectExit(print("\r" "X"));
  const std::vector<std::string> lines = printed();
  ASSERT_EQ(lines.size(), 10u);
  EXPECT_EQ(lines[5], col15("  Billing Name  6) " + billingKey("ALPHA")));
}

// Six entries make a page: the page number at column 32 and the form feed.
TEST_F(AddressLists, SixEntriesInFullMakeAPage) {
  std::vector<Client> clients;
  for (int i = 0; i < 7; ++i) clients.push_back({"N" + std::to_string(i)});
  writeClients(clients, 'S');
  expectExit(print(printing("C", "/\r" "e" "\r" "\r" "X")));
  const std::vector<std::string> lines = printed();
  ASSERT_EQ(lines.size(), 7u * 10u + 2u + 1u);
  EXPECT_EQ(lines[60], pageNumber(1));
  EXPECT_EQ(lines[61], "\f");
  EXPECT_EQ(lines.back(), "\f");
}

// One page at a time: the change of paper after the sixth entry, and no abort notice.
TEST_F(AddressLists, OnePageAtATimePausesForPaper) {
  std::vector<Client> clients;
  for (int i = 0; i < 7; ++i) clients.push_back({"N" + std::to_string(i)});
  writeClients(clients, 'S');
  expectExit(print(printing("O", "/\r" "e" "\r" "z" "\r" "\r" "X")));
  EXPECT_TRUE(shown(col15("***  CHANGE PAPER THEN PRESS RETURN TO CONTINUE ***")));
  EXPECT_FALSE(shown(col15("Press  A  To Abort Print")));
  const std::vector<std::string> lines = printed();
  ASSERT_EQ(lines.size(), 7u * 10u + 2u + 1u);
  EXPECT_EQ(lines[60], pageNumber(1));
  EXPECT_EQ(lines[62], col15("  Name:         1) " + padded("N6 LTD", 28)));
}

// A printer fault goes to the trap: the error line and the opening menu, with
// no data file changed.
TEST_F(AddressLists, APrinterFaultIsReportedAndChangesNoFile) {
  const std::string before = file("ACME.KEY") + file("ACME.ADD") + file("ACME.AGE");
  FailingPrinter printer;
  expectExit(print(printing("B", "\r" "X"), printer));
  EXPECT_TRUE(shown(col15("*** ERROR NO.  27  AT LINE NO.  1410  ***")));
  EXPECT_TRUE(shown(col15("   RETURN  To Continue")));
  EXPECT_EQ(file("ACME.KEY") + file("ACME.ADD") + file("ACME.AGE"), before);
}

// A job the printer fails at its end is reported as a printer fault, whether
// the run reached its end or was aborted, and changes no file.
TEST_F(AddressLists, APrinterThatFailsTheJobIsReported) {
  struct Case {
    const char* keys;
    const char* errorLine;
  };
  for (const Case& run : {Case{"B" "\r", "*** ERROR NO.  25  AT LINE NO.  1410  ***"},
                          Case{"C" "/\r" "o" "\r", "*** ERROR NO.  25  AT LINE NO.  1420  ***"},
                          Case{"C" "bravo\r" "e" "\r", "*** ERROR NO.  25  AT LINE NO.  1420  ***"}}) {
    SCOPED_TRACE(run.keys);
    const std::string before = file("ACME.KEY") + file("ACME.ADD") + file("ACME.AGE");
    JobFailingPrinter printer;
    lines.lines.clear();
    expectExit(print(printing(run.keys, "X"), printer));  // X at the opening menu
    EXPECT_EQ(printer.jobs, 1);
    EXPECT_TRUE(shown(col15(run.errorLine)));
    EXPECT_TRUE(shown(col15("   RETURN  To Continue")));
    EXPECT_EQ(file("ACME.KEY") + file("ACME.ADD") + file("ACME.AGE"), before);
  }
}

// An aborted run ends its job too.
TEST_F(AddressLists, AnAbortedRunEndsItsJob) {
  JobFailingPrinter printer;
  keys.type(printing("C", "/\r" "e" "\r"));
  keys.typeAhead('a', 1);
  expectExit(print("X", printer));
  EXPECT_EQ(printer.jobs, 1);
  EXPECT_TRUE(shown(col15("*** ERROR NO.  25  AT LINE NO.  1420  ***")));
}

}  // namespace
}  // namespace zorp::test
