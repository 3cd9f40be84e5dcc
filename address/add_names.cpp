// Adding billing names one after another: the name prompt, the offer of an
// existing name's address to a BASE.SUFFIX name, the entry screen with its
// eight lines, and saving with X.

#include "address/address_program.h"
#include "datafiles/new_client.h"
#include "frame/ask_again.h"
#include "frame/key_fields.h"
#include "frame/numbers.h"
#include "frame/reply.h"
#include "frame/screens.h"

namespace zorp {

namespace {
constexpr int kEntryLines = 8;
constexpr int kRateVersionLine = 8;
constexpr int kBalanceLine = 7;
constexpr int kReLine = 6;
constexpr int kReLineWidth = 32;
constexpr const char* kExistsMessage = "*** THIS BILLING NAME ALREADY EXISTS ***";

// The template cells and the longest reply of entry line n (1 to 7).
int cellsOf(int n) { return n == 1 ? 28 : n == kReLine ? kReLineWidth : 25; }
int longestOf(int n) { return n == kBalanceLine ? 255 : cellsOf(n); }

std::string padded(std::string text, std::size_t width) {
  text.resize(width, ' ');
  return text;
}
}  // namespace

char rateVersionOf(const std::string& key) {
  const std::string text = numberText(static_cast<long>(textToNumber(key)));
  return text.back();
}

AddressProgram::Step AddressProgram::addLoop() {
  for (;;) {
    if (names_->readHeader().lastRecord > kMaxNames) {
      console_.blank();
      console_.at15("*** NAME FILE FULL -- DELETE SOME, EXIT, COME BACK ***");
      return Step::kMainMenu;
    }
    PendingName pending;
    if (!askNewName(pending)) return Step::kMainMenu;
    if (!offerSharedAddress(pending)) continue;
    showEntryScreen(pending);
    enterLine(pending, 1);
    for (;;) {
      console_.blank();
      console_.print("      ", Sep::kNone);
      std::string key = normalise(console_.readKey(), Normalise::kBlankToNull);
      while (key != "X" && key != "\r" && (key < "1" || key > "8" || key.size() != 1)) {
        key = normalise(console_.readKey(), Normalise::kBlankToNull);
      }
      if (key == "X") break;
      enterLine(pending, key == "\r" ? pending.lastLine % kEntryLines + 1 : key[0] - '0');
    }
    console_.clear();
    at(kSaveName, [&] { saveName(pending); });
  }
}

// The name prompt until a new billing name is given; false for RETURN alone.
bool AddressProgram::askNewName(PendingName& pending) {
  const std::string reply = askUntilAccepted(
      [&] {
        console_.blank();
        console_.at15("Billing Name You Wish To Add?");
        console_.at15("RETURN  When Done");
        console_.blank();
        return replyOnTemplate(kKeyWidth);
      },
      [&](const std::string& typed) { return typed.empty() || newNameRefusal(typed) == nullptr; },
      [&](const std::string& typed) {
        const char* refusal = newNameRefusal(typed);
        console_.clear();
        if (refusal == kTooLongMessage) {
          tooLong();
          return;
        }
        console_.blank();
        console_.at15(refusal);
      });
  if (reply.empty()) {
    console_.clear();
    return false;
  }
  pending.key = billingKey(normalise(reply, Normalise::kBlankToNull));
  return true;
}

// Why a typed name cannot be added; nullptr when it can. A reply beginning
// with "/" is a letter search at the look prompt, so such a name could never
// be found again; the deleted mark is no name.
const char* AddressProgram::newNameRefusal(const std::string& typed) const {
  if (typed.size() > static_cast<std::size_t>(kKeyWidth)) return kTooLongMessage;
  const std::string key = billingKey(normalise(typed, Normalise::kBlankToNull));
  if (key[0] == '/') return kNoSlashesMessage;
  if (isDeletedKey(key) || (names_->header().lastRecord >= 2 && index_.find(key) != 0)) {
    return kExistsMessage;
  }
  return nullptr;
}

// For a name holding a full stop whose part before it is a billing name: C
// shares that name's address, D takes a new one; false for RETURN (the name is dropped).
bool AddressProgram::offerSharedAddress(PendingName& pending) {
  const std::size_t stop = pending.key.find('.');
  if (names_->header().lastRecord < 2 || stop == std::string::npos) return true;
  const int base = index_.find(billingKey(pending.key.substr(0, stop)));
  if (base == 0) return true;
  const NameRecord baseName = names_->read(index_.entry(base).record);
  const AddressRecord address = addresses_->read(baseName.addressRecord);
  console_.clear();
  console_.blank();
  showAddressLines(address);
  console_.blank();
  for (;;) {
    console_.print("     Billing Name " + pending.key + " Not Found But " + baseName.billingName +
                   "Found ");
    console_.print("     C To Copy Address, D For Different Address, RETURN To Skip?");
    const std::string key = console_.readKey();
    console_.clear();
    if (key == "\r") return false;
    const std::string shown = normalise(key, Normalise::kBlankToNull);
    console_.at15(shown);
    if (shown == "C") {
      pending.sharedAddress = baseName.addressRecord;
      pending.address = address;
      return true;
    }
    if (shown == "D") return true;
  }
}

void AddressProgram::showEntryScreen(const PendingName& pending) {
  console_.clear();
  console_.blank();
  console_.at15("For Billing Name:  " + pending.key);
  console_.at15("Name:              1) " + pending.address.lines[0]);
  for (int n = 2; n <= kAddressLines; ++n) {
    console_.at15("Address:           " + std::to_string(n) + ") " + pending.address.lines[n - 1]);
  }
  console_.at15("'RE' Line:         6) " + pending.reLine);
  console_.printUsing("              Previous Bal:      7) $$####,.##", pending.previousBalance);
  console_.at15(std::string("Rate Variation:    8) ") + pending.rateVersion);
  console_.blank();
  console_.print("      RETURN  For Each Entry Line In Order");
  console_.print("      NUMBER  Of The Line You Want To Enter");
  console_.print("        X     To Exit When Done With This Name");
  console_.blank();
}

void AddressProgram::enterLine(PendingName& pending, int n) {
  pending.lastLine = n;
  const auto asked = [&] {
    // At column 1, also after the six blanks of the key wait.
    if (console_.column() != 1) console_.newline();
    console_.print("   What's The Entry For No.", Sep::kNone);
    console_.print(n);
  };
  if (n == kRateVersionLine) {
    asked();
    console_.separator(Sep::kZone);
    console_.print(" ", Sep::kNone);
    pending.rateVersion = rateVersionOf(console_.readKey());
    showEntryScreen(pending);
    return;
  }
  const std::string reply = askUntilAccepted(
      [&] {
        asked();
        console_.blank();
        return replyOnTemplate(cellsOf(n));
      },
      [&](const std::string& typed) { return typed.size() <= static_cast<std::size_t>(longestOf(n)); },
      [&](const std::string&) { tooLong(); });
  if (!reply.empty()) {
    if (n <= kAddressLines) {
      pending.address.lines[n - 1] = padded(reply, pending.address.lines[n - 1].size());
    } else if (n == kReLine) {
      pending.reLine = reply;
    } else {
      pending.previousBalance = textToNumber(reply);
    }
  }
  showEntryScreen(pending);
}

// The address written first (a new one into a record allocated now), then the
// balance record, and last the name record that points at both.
void AddressProgram::saveName(const PendingName& pending) {
  NameRecord client;
  client.billingName = pending.key;
  client.reLine = padded(pending.reLine, kReLineWidth);
  client.rateVersion = pending.rateVersion;
  std::optional<AddressRecord> ownAddress;
  if (pending.sharedAddress >= 2) {
    addresses_->write(pending.sharedAddress, pending.address);
    client.addressRecord = pending.sharedAddress;
  } else {
    ownAddress = pending.address;
  }
  addClient(ClientFiles{*names_, *addresses_, *ageing_, &index_}, client, ownAddress,
            [&](int ageingRecord) {
              BalanceRecord balance;
              balance.slot(slot_).start = pending.previousBalance;
              ageing_->writeBalance(ageingRecord, balance);
            });
}

// A line reply on template cells at column 15.
std::string AddressProgram::replyOnTemplate(int cells) {
  console_.separator(Sep::kZone);
  return readOnTemplate(console_, cells);
}

void AddressProgram::tooLong() {
  console_.blank();
  console_.at15(kTooLongMessage);
  console_.blank();
}

}  // namespace zorp
