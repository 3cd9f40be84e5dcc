// Leaving ZORPADR through its main menu: the index sorted and, when the name
// header says the file may be out of order, the name file rewritten in order.

#include "tests/address/address_scenario.h"

namespace zorp::test {
namespace {

class Leaving : public AddressScenario {};

TEST_F(Leaving, XRewritesTheNameFileInOrderWithoutTheDeletedNames) {
  writeClients({{"CHARLIE"}, {"||||||||.|||"}, {"ALPHA"}, {"BRAVO", 2}, {"||||||||.|||"}});
  const NameRecord bravo = nameRecord(5);
  expectExit(run(kOpenAcme + "X"));
  EXPECT_TRUE(bench.saw(at15(" --- SORTING ---")));
  EXPECT_TRUE(bench.saw(at15(" --- NOW WRITING SORTED FILE TO DISK ---")));
  EXPECT_TRUE(bench.saw(at15("--- THIS MAY TAKE A WHILE, PLEASE WAIT ---")));
  EXPECT_TRUE(bench.saw(at15(" --- NEW FILE WRITTEN ---")));
  EXPECT_EQ(names(), (std::vector<std::string>{billingKey("ALPHA"), billingKey("BRAVO"),
                                               billingKey("CHARLIE")}));
  const NameHeader header = nameHeader();
  EXPECT_EQ(header.lastRecord, 4);
  EXPECT_EQ(header.namesInUse, 4);
  EXPECT_EQ(header.orderFlag, 'S');
  const NameRecord moved = nameRecord(3);
  EXPECT_EQ(moved.addressRecord, bravo.addressRecord);
  EXPECT_EQ(moved.ageingRecord, bravo.ageingRecord);
  EXPECT_EQ(moved.reLine, bravo.reLine);
  EXPECT_FALSE(exists("TMPFLE"));
}

TEST_F(Leaving, AFileInOrderIsSortedButNotRewritten) {
  writeClients({{"ALPHA"}, {"BRAVO"}}, 'S');
  const std::string before = file("ACME.KEY");
  expectExit(run(kOpenAcme + "X"));
  EXPECT_TRUE(bench.saw(at15(" --- SORTING ---")));
  EXPECT_FALSE(bench.saw(at15(" --- NOW WRITING SORTED FILE TO DISK ---")));
  EXPECT_EQ(file("ACME.KEY"), before);
}

TEST_F(Leaving, MRewritesAndStartsTheMainMenu) {
  writeClients({{"BRAVO"}, {"ALPHA"}});
  EXPECT_EQ(run(kOpenAcme + "M").next, "ZORP");
  EXPECT_EQ(names(), (std::vector<std::string>{billingKey("ALPHA"), billingKey("BRAVO")}));
}

// What an earlier rewrite broken off after its first rename left behind does
// not block the next one.
TEST_F(Leaving, AStaleIntermediateFileDoesNotBlockTheRewrite) {
  writeClients({{"BRAVO"}, {"ALPHA"}});
  bench.drives.write('B', "ABABAB", "old names");
  expectExit(run(kOpenAcme + "X"));
  EXPECT_EQ(names(), (std::vector<std::string>{billingKey("ALPHA"), billingKey("BRAVO")}));
  EXPECT_EQ(file("ABABAB"), "old names");
}

// After a rewrite that failed, the program goes on in its ordinary state: the
// files open again and a sort at the look prompt leaves them open.
TEST_F(Leaving, AFailedRewriteLeavesTheOldFileAndTheProgramUsable) {
  writeClients({{"BRAVO"}, {"ALPHA"}});
  bench.files.failRename(57);
  const ProgramEnd end = run(kOpenAcme + "X" "\r" "ACME\r" "L" "/\r" " " "\r" "X");
  expectExit(end);
  EXPECT_TRUE(bench.saw(at15("*** ERROR NO.  57  AT LINE NO.  820  ***")));
  EXPECT_TRUE(bench.saw("  Billing Name  6) BRAVO"));
  EXPECT_EQ(names(), (std::vector<std::string>{billingKey("ALPHA"), billingKey("BRAVO")}));
}

}  // namespace
}  // namespace zorp::test
