// Changing the lines of the name shown, renaming it, deleting it alone, and
// erasing its address with every name that uses it.

#include "address/address_program.h"
#include "frame/ask_again.h"
#include "frame/key_fields.h"
#include "frame/reply.h"
#include "frame/screens.h"

namespace zorp {

namespace {
constexpr int kBalanceLine = 8;
constexpr int kRateLine = 9;
constexpr int kNameLine = 6;
constexpr int kReLine = 7;

int cellsOf(int n) { return n == 1 ? 28 : n == kReLine ? 32 : 25; }

bool tooLongFor(int n, std::size_t length) {
  if (length > 32) return true;
  if (n != kReLine && length > 28) return true;
  if (n == kNameLine && length > static_cast<std::size_t>(kKeyWidth)) return true;
  return n >= 2 && n <= kAddressLines && length > 25;
}

std::string padded(std::string text, std::size_t width) {
  text.resize(width, ' ');
  return text;
}
}  // namespace

AddressProgram::Step AddressProgram::changeLine(int n, NameRecord name) {
  const int record = index_.entry(position_).record;
  if (n == kBalanceLine) {
    balanceScreen(record);
    return Step::kShow;
  }
  const auto asked = [&] {
    console_.separator(Sep::kZone);
    console_.print("What's The New Entry For #", Sep::kNone);
    console_.print(n, Sep::kNone);
    console_.print("?");
    console_.separator(Sep::kZone);
  };
  if (n == kRateLine) {
    asked();
    console_.print(" ", Sep::kNone);
    name.rateVersion = rateVersionOf(console_.readKey());
    console_.clear();
    names_->write(record, name);
    return Step::kShow;
  }
  const std::string reply = askUntilAccepted(
      [&] {
        asked();
        return readOnTemplate(console_, cellsOf(n));
      },
      [&](const std::string& typed) { return !tooLongFor(n, typed.size()); },
      [&](const std::string&) { tooLong(); });
  if (reply.empty()) {
    console_.clear();
    return Step::kShow;
  }
  if (n == kNameLine) return renameShown(reply);
  if (n == kReLine) {
    name.reLine = padded(reply, name.reLine.size());
    names_->write(record, name);
    return Step::kShow;
  }
  // The address record is shared: the change shows under every name using it.
  AddressRecord address = addresses_->read(name.addressRecord);
  address.lines[n - 1] = padded(reply, address.lines[n - 1].size());
  addresses_->write(name.addressRecord, address);
  console_.clear();
  return Step::kShow;
}

// A new billing name that is in the index already is refused; so is one
// beginning with "/", which no exact search could find again.
AddressProgram::Step AddressProgram::renameShown(const std::string& reply) {
  const std::string key = billingKey(normalise(reply, Normalise::kBlankToNull));
  if (key[0] == '/' || !renameName(*names_, index_, position_, key)) {
    console_.clear();
    console_.blank();
    console_.print("  *** THIS NAME EXISTS ***");
  }
  return Step::kShow;
}

AddressProgram::Step AddressProgram::deleteShown(const NameRecord& name) {
  console_.clear();
  console_.blank();
  console_.at15(name.billingName + " DELETED");
  console_.blank();
  int balances = 0;
  deleteName(*names_, index_, position_,
             [&](const NameRecord& before) { balances += release(before); });
  releaseBalances(balances);
  if (position_ == 1) {
    // The deleted entry goes to the end; the display starts again at the first name.
    sortIndex();
    return endOfIndex();
  }
  if (position_ + 1 <= index_.size()) {
    ++position_;
    return Step::kShow;
  }
  return endOfIndex();
}

AddressProgram::Step AddressProgram::eraseShown(const NameRecord& name) {
  console_.blank();
  console_.print(" *** ARE YOU SURE YOU WANT TO ERASE " + name.billingName + " ? *** Y/N?");
  console_.blank();
  const std::string key = console_.readKey();
  if (key == "\r") return Step::kShow;
  const std::string answer = normalise(key, Normalise::kBlankToNull);
  console_.at15(answer);
  if (answer != "Y") {
    console_.clear();
    return Step::kShow;
  }
  int balances = 0;
  eraseAddress(*names_, index_, *addresses_, position_,
               [&](const NameRecord& before) { balances += release(before); });
  releaseBalances(balances);
  position_ = position_ + 1 > index_.size() ? 1 : position_ + 1;
  sortIndex();
  console_.clear();
  console_.at15("*** " + name.billingName + " ERASED ***");
  return Step::kShow;
}

// What a deleted name held outside the name file: its summary record of the
// current slot is marked; returns 1 when it had a balance record to release.
int AddressProgram::release(const NameRecord& before) {
  if (summary_) summary_->markDeleted(before.summaryRecords[slot_ - 1]);
  return before.ageingRecord >= kFirstBalanceRecord ? 1 : 0;
}

// The balance records of the names just deleted no longer counted, in one
// write of the ageing header, so that it is wholly old or wholly new.
void AddressProgram::releaseBalances(int count) {
  if (count == 0) return;
  AgeingHeader header = ageing_->readHeader();
  header.inUse -= count;
  ageing_->writeHeader(header);
}

}  // namespace zorp
