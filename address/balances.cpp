// A client's balance figures of the current period slot: loaded for the
// display and printing (a name without a balance record gets one), written
// back, and changed on the balance screen.

#include "address/address_program.h"
#include "frame/numbers.h"
#include "frame/screens.h"

namespace zorp {

AddressProgram::Balances AddressProgram::loadBalances(int nameRecord) {
  return at(kBalances, [&] {
    Balances balances;
    balances.nameRecord = nameRecord;
    balances.ageingRecord = names_->read(nameRecord).ageingRecord;
    if (balances.ageingRecord < kFirstBalanceRecord) {
      balances.ageingRecord = allocateBalanceRecord(*ageing_, *names_, nameRecord);
      writeBalances(balances);
    } else {
      balances.figures = ageing_->readBalance(balances.ageingRecord).slot(slot_);
    }
    return balances;
  });
}

void AddressProgram::writeBalances(const Balances& balances) {
  at(kBalances, [&] {
    BalanceRecord record = ageing_->readBalance(balances.ageingRecord);
    record.slot(slot_) = balances.figures;
    ageing_->writeBalance(balances.ageingRecord, record);
  });
}

// Keys 1, 2 and 3 change the start balance, the credits (made negative) and
// the charges; RETURN or SPACE writes the figures and leaves.
void AddressProgram::balanceScreen(int nameRecord) {
  Balances balances = loadBalances(nameRecord);
  const std::string billingName = names_->read(nameRecord).billingName;
  for (;;) {
    showBalanceScreen(billingName, balances.figures);
    const std::string key = menuKey(console_);
    if (key == "\r" || key == " ") {
      writeBalances(balances);
      console_.clear();
      return;
    }
    if (key != "1" && key != "2" && key != "3") continue;
    // On a line of its own at column 15, below the key wait's blank.
    console_.newline();
    console_.separator(Sep::kZone);
    const std::string reply = console_.readLine("New Amount For No. " + key + "   $");
    if (reply.empty()) continue;
    const double value = textToNumber(reply);
    SlotFigures& figures = balances.figures;
    if (key == "1") figures.start = value;
    if (key == "2") figures.credits = value > 0 ? -value : value;
    if (key == "3") figures.charges = value;
  }
}

void AddressProgram::showBalanceScreen(const std::string& billingName, const SlotFigures& figures) {
  const std::string label = shownDateLabel();
  const auto line = [&](const char* text, double amount) {
    console_.separator(Sep::kZone);
    console_.print(std::string(" ") + text + label, Sep::kNone);
    console_.printUsing(": ######,.##", amount);
  };
  console_.clear();
  console_.blankLines(2);
  console_.at15("Client: " + billingName);
  console_.blank();
  line("1)    Bal. At Start Of Bill Ending ", figures.start);
  line("2)  - Total Credits On Bill Ending ", figures.credits);
  line("3)  + Total Charges On Bill Ending ", figures.charges);
  line("    = Total Due As Of Bill Ending  ", figures.totalDue());
  console_.blank();
  console_.at15("   Type 1, 2 or 3 To Change");
  console_.at15("   Press RETURN Or SPACE When Done");
  console_.blank();
}

}  // namespace zorp
