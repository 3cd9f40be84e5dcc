// Looking at names: the look prompt with its searches, showing the current
// position of the index, the display screen and its keys.

#include "address/address_program.h"

#include <algorithm>

#include "frame/numbers.h"
#include "frame/reply.h"
#include "frame/screens.h"

namespace zorp {

AddressProgram::Step AddressProgram::lookPrompt() {
  console_.blank();
  console_.at15("Type The Name You Want To See Or Print");
  console_.print(" OR Type  /A, /B,  Etc. To Start At That Letter Of The Alphabet");
  console_.print(" OR Type  /RETURN  To Start At First Name In List");
  const std::string reply = console_.readLine("   ");
  console_.clear();
  if (reply.empty()) {
    printMode_ = false;
    return Step::kMainMenu;
  }
  if (reply == "/") {
    if (index_.orderFlag == 'U') sortIndex();
    position_ = 1;
    return Step::kShow;
  }
  return lookFor(reply);
}

// A reply (or the billing name of the command line): "/" and a letter starts
// at the first name beginning with it, anything else is an exact search. The
// deleted mark names no client.
AddressProgram::Step AddressProgram::lookFor(const std::string& reply) {
  if (reply.size() > static_cast<std::size_t>(kKeyWidth)) {
    console_.blank();
    console_.at15(kTooLongMessage);
    console_.blank();
    return Step::kLookPrompt;
  }
  const std::string key = billingKey(normalise(reply, Normalise::kBlankToNull));
  int found = 0;
  if (names_->header().lastRecord >= 2 && !isDeletedKey(key)) {
    if (key[0] == '/') {
      if (index_.orderFlag == 'U') sortIndex();
      found = index_.findStartingWith(key[1]);
    } else {
      found = index_.find(key);
    }
  }
  if (found == 0) {
    console_.clear();
    console_.blank();
    console_.at15("*** THIS ENTRY NOT FOUND ***");
    console_.blank();
    return Step::kLookPrompt;
  }
  position_ = found;
  return Step::kShow;
}

AddressProgram::Step AddressProgram::show() {
  const bool fromFirst = position_ == 1;
  if (fromFirst && (index_.size() == 0 || index_.entry(1).record < 2 ||
                    isDeletedKey(index_.entry(1).name))) {
    return fileNowEmpty();
  }
  NameRecord name;
  AddressRecord address;
  Balances balances;
  if (!currentEntry(name, address, balances)) {
    // From the first entry on, not one name has an address to show: stepping
    // on would come back here for ever.
    return fromFirst ? fileNowEmpty() : endOfIndex();
  }
  if (printMode_) return printAddresses(name, address, balances);
  showDisplayScreen(name, address);
  return displayKeys(name);
}

// From the current position on, the first entry whose name has an address,
// read with its balances; false when the end of the index is reached first.
bool AddressProgram::currentEntry(NameRecord& name, AddressRecord& address, Balances& balances) {
  for (; position_ <= index_.size(); ++position_) {
    const NameEntry& entry = index_.entry(position_);
    if (isDeletedKey(entry.name) || entry.record == 0) return false;
    balances = loadBalances(entry.record);
    name = names_->read(entry.record);
    if (name.addressRecord < 2) continue;
    address = addresses_->read(name.addressRecord);
    return true;
  }
  return false;
}

AddressProgram::Step AddressProgram::fileNowEmpty() {
  console_.blank();
  console_.at15("*** FILE NOW EMPTY ***");
  console_.blank();
  return Step::kMainMenu;
}

// Past the last name the display starts again at the first.
AddressProgram::Step AddressProgram::endOfIndex() {
  lastPosition_ = std::min(position_, index_.size() + 1) - 1;
  console_.clear();
  console_.at15("*** FILE DISPLAY COMPLETED ***");
  console_.blank();
  position_ = 1;
  return Step::kShow;
}

void AddressProgram::showAddressLines(const AddressRecord& address) {
  console_.print("  Name:         1) " + address.lines[0]);
  for (int n = 2; n <= kAddressLines; ++n) {
    console_.print("  Address       " + std::to_string(n) + ") " + address.lines[n - 1]);
  }
}

void AddressProgram::showDisplayScreen(const NameRecord& name, const AddressRecord& address) {
  showAddressLines(address);
  console_.print("  Billing Name  6) " + name.billingName);
  console_.print("  'RE' Line     7) " + name.reLine);
  const Balances balances = loadBalances(index_.entry(position_).record);
  console_.printUsing("  Present Bal   8) $$####,.##", balances.figures.totalDue());
  console_.print(std::string("  Rate Version  9) ") + name.rateVersion);
  console_.blank();
  console_.print("   NUMBER   Of Line To Change, or");
  console_.blank();
  console_.print("   SPACE   For NEXT Address In Order");
  console_.print("     P     For PREVIOUS Address");
  console_.print("     L     To LOOK At Another Billing Name");
  console_.print("     D     To DELETE Only This One Billing Name (But Not The Address) or");
  console_.print("     E     To ERASE This Billing Name & Address AND");
  console_.print("              ERASE All Other Billing Names Using This Address, or");
  console_.print("   RETURN  To RETURN To The Previous Menu");
  console_.blank();
}

AddressProgram::Step AddressProgram::displayKeys(const NameRecord& name) {
  for (;;) {
    console_.print("  ", Sep::kNone);
    const std::string key = console_.readKey();
    if (key == " ") {
      if (index_.orderFlag == 'U') sortAndFindAgain(name.billingName);
      if (++position_ > index_.size()) return endOfIndex();
      console_.clear();
      return Step::kShow;
    }
    if (key == "\r") {
      console_.clear();
      return Step::kMainMenu;
    }
    const double number = textToNumber(key);
    if (number >= 1 && number <= 9) return at(kChangeLine, [&] { return changeLine(static_cast<int>(number), name); });
    const std::string letter = normalise(key, Normalise::kBlankToNull);
    if (letter == "L") {
      console_.clear();
      return Step::kLookPrompt;
    }
    if (letter == "P") return previous(name);
    if (letter == "D") return at(kDeleteName, [&] { return deleteShown(name); });
    if (letter == "E") return at(kEraseAddress, [&] { return eraseShown(name); });
  }
}

// Before the first name comes the last: the one the end of the index was
// reached after, or else the last live entry.
AddressProgram::Step AddressProgram::previous(const NameRecord& name) {
  console_.clear();
  if (index_.orderFlag == 'U') sortAndFindAgain(name.billingName);
  if (--position_ < 1) {
    position_ = lastPosition_;
    if (position_ == 0) position_ = lastPosition_ = lastLiveEntry();
  }
  return Step::kShow;
}

int AddressProgram::lastLiveEntry() const {
  for (int i = index_.size(); i > 1; --i) {
    const NameEntry& entry = index_.entry(i);
    if (!isDeletedKey(entry.name) && entry.record != 0) return i;
  }
  return 1;
}

// The index put in order, and the position moved to the name shown; when
// that name is no longer there, the position is past the end.
void AddressProgram::sortAndFindAgain(const std::string& billingName) {
  sortIndex();
  const int found = index_.find(billingName);
  position_ = found == 0 ? index_.size() + 1 : found;
}

}  // namespace zorp
