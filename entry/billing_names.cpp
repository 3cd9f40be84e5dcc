// ZORPIN: finding a billing name in the name file (binary search over the
// sorted part, then the names added since), the not-found dialogues, adding a
// client or copying an address, and the 'RE' line.
#include "entry/entry_program.h"

#include <algorithm>

#include "datafiles/new_client.h"
#include "frame/key_fields.h"
#include "frame/reply.h"
#include "frame/screens.h"

namespace zorp {
namespace {
// Turns a typed name into a Client, either found in the name file or newly added. find tries the
// whole name, then the part before its first period, and otherwise asks the operator; notFound and
// offerCopy lead on to addClient or copyAddress, which both save through saveNewClient. An empty
// result means that the operator skipped, the name was not acceptable or the name file is full.
// The ageing file and slot_ must be set before a client is saved.
constexpr int kReLineCells = 32;
constexpr std::size_t kReLineWidth = 32;
constexpr const char* kNameFileFull = "*** NAME FILE FULL -- DELETE SOME, EXIT, COME BACK ***";
}  // namespace

std::optional<Client> EntryProgram::findQuietly(const std::string& name) {
  std::string key = billingKey(name);
  if (isDeletedKey(key)) return std::nullopt;
  int last = names_->header().lastRecord;
  auto matches = [&](int r) -> std::optional<Client> {
    NameRecord record = at(kEntryFindName, [&] { return names_->read(r); });
    if (record.billingName == key) return Client{r, record};
    return std::nullopt;
  };
  if (sortedCount_ > 2) {
    // Records 2 up to the sorted count, bounds excluded; the header is never read.
    int low = 1;
    // Both bounds stay outside the records still to be searched, and a gap of at least 2 keeps the
    // probe strictly between them. With 9 sorted records of 12, low is 1, high 10 and the first
    // probe 5; a later name moves low to 5 and the probe to 7, an earlier one moves high to 5 and
    // the probe to 3.
    int high = std::min(sortedCount_, last) + 1;
    int probe = low + (high - low) / 2;
    while (high - low >= 2) {
      NameRecord record = at(kEntryFindName, [&] { return names_->read(probe); });
      if (record.billingName == key) return Client{probe, record};
      if (keyLess(record.billingName, key)) {
        low = probe;
        probe = low + (high - low) / 2;
      } else {
        high = probe;
        probe = high - (high - low) / 2;
      }
    }
  }
  // Names added since the sort stand in no order, so they are read one by one. With 2 or fewer
  // sorted records this scan covers the whole file from record 2.
  for (int r = std::max(sortedCount_, 2); r <= last; ++r) {
    if (std::optional<Client> found = matches(r)) return found;
  }
  return std::nullopt;
}

std::optional<Client> EntryProgram::find(const std::string& name) {
  if (std::optional<Client> found = findQuietly(name)) return found;
  std::string key = billingKey(name);
  // findQuietly gives none for such a key too; the test is repeated here to refuse it instead of
  // offering to add it.
  if (isDeletedKey(key)) {
    console_.at15(kNotAcceptableMessage);
    return std::nullopt;
  }
  std::size_t point = name.find('.');
  if (point == std::string::npos || point == 0) return notFound(key);
  // SMITH.2 is looked up as SMITH. If that is found, its address is offered for SMITH.2; if not,
  // the name offered for adding is SMITH itself. A name that starts with a period has no prefix
  // and is offered whole.
  std::string prefix = name.substr(0, point);
  if (std::optional<Client> known = findQuietly(prefix)) return offerCopy(name, *known);
  return notFound(billingKey(prefix));
}

std::optional<Client> EntryProgram::notFound(const std::string& key) {
  console_.clear();
  console_.at15("*** " + key + " NOT FOUND ***");
  for (;;) {
    console_.blank();
    console_.at15(" A  To Add Name");
    console_.at15(" RETURN  To Re-enter");
    console_.blank();
    std::string pressed = readNormalKey(console_, Normalise::kCollapseBlanks);
    console_.clear();
    if (pressed == "\r") return std::nullopt;
    if (pressed == "A") return addClient(key);
  }
}

std::optional<Client> EntryProgram::offerCopy(const std::string& name, const Client& prefix) {
  AddressRecord address = at(kEntryFindName, [&] {
    return addresses_->read(prefix.fields.addressRecord);
  });
  console_.at15(name + " Not Found, But");
  console_.at15("Billing Code " + prefix.fields.billingName + " Found ");
  console_.blank();
  for (const std::string& line : address.lines) console_.at15(line);
  console_.at15(prefix.fields.reLine);
  console_.blank();
  console_.print("     C To Copy Address, D For Different Address, RETURN To Skip");
  for (;;) {
    std::string pressed = readNormalKey(console_, Normalise::kCollapseBlanks);
    if (pressed == "\r") {
      console_.clear();
      return std::nullopt;
    }
    if (pressed == "D") return addClient(billingKey(name));
    if (pressed == "C") return copyAddress(billingKey(name), prefix);
  }
}

// A client with an address of its own, collected on the name entry screen;
// nothing is allocated before the operator leaves it with X.
std::optional<Client> EntryProgram::addClient(const std::string& key) {
  // Checked before the entry screen, so the operator types nothing that could not be saved.
  if (at(kEntryAddClient, [&] { return nameFileFull(*names_); })) {
    console_.blank();
    console_.at15(kNameFileFull);
    return std::nullopt;
  }
  NewClient typed;
  nameEntryScreen(key, typed);
  NameRecord fields;
  fields.billingName = key;
  fields.reLine = typed.reLine;
  fields.reLine.resize(kReLineWidth, ' ');
  fields.rateVersion = typed.rateVersion;
  Client client = saveNewClient(fields, &typed.address, typed.balance);
  console_.clear();
  return client;
}

// The new client shares the found client's address and gets a balance record
// of its own, so the found client's figures are never touched.
std::optional<Client> EntryProgram::copyAddress(const std::string& key, const Client& from) {
  console_.blank();
  console_.at15("-- Address Copied --");
  if (at(kEntryAddClient, [&] { return nameFileFull(*names_); })) {
    console_.blank();
    console_.at15(kNameFileFull);
    return std::nullopt;
  }
  NameRecord fields;
  fields.billingName = key;
  // Sharing the record number means that a later change to this address record shows for both
  // clients. The 'RE' line and rate version are not taken over; they keep their defaults.
  fields.addressRecord = from.fields.addressRecord;
  return saveNewClient(fields, nullptr, 0);
}

Client EntryProgram::saveNewClient(NameRecord fields, const AddressRecord* address, double balance) {
  std::optional<AddressRecord> own;
  if (address != nullptr) own = *address;
  int r = at(kEntryAddClient, [&] {
    // The zorp:: is needed: the member addClient would hide the function of the same name.
    return zorp::addClient(ClientFiles{*names_, *addresses_, *ageing_}, fields, own, [&](int record) {
      // Runs before the name record is appended. When the bill is too old for a slot no figures
      // are written here, and a balance other than 0 is reported below as not added.
      if (!slot_.tooOld()) writeBillFigures(*ageing_, slot_, record, SlotFigures{balance, 0, 0});
    });
  });
  if (slot_.tooOld() && balance != 0) {
    console_.at15("*** CAN'T ADD PREVIOUS BALANCE -- DATA TOO OLD ***");
  }
  // Read back because fields was passed by value and lacks the record numbers and order flag set
  // while adding.
  return Client{r, at(kEntryAddClient, [&] { return names_->read(r); })};
}

void EntryProgram::changeReLine(Client& client) {
  // Read afresh, since the whole record is written back and the caller's copy may be behind the
  // file.
  NameRecord record = at(kEntryReLine, [&] { return names_->read(client.record); });
  // A blank first cell counts as no line, so the question whether to change it is skipped.
  if (record.reLine[0] != ' ') {
    console_.blank();
    console_.print("   Present 'Re: Line' Is: " + record.reLine);
    console_.print("   RETURN   To Skip  Or  C  To Change -- RETURN  Or  C?");
    for (;;) {
      std::string pressed = console_.readKey();
      if (pressed == "\r") {
        console_.clear();
        return;
      }
      if (normalise(pressed, Normalise::kCollapseBlanks) == "C") break;
    }
  }
  for (;;) {
    console_.blank();
    console_.separator(Sep::kZone);
    console_.print("RE: Line? ", Sep::kNone);
    console_.print("  ", Sep::kNone);
    std::string reply = readOnTemplate(console_, kReLineCells);
    console_.clear();
    if (reply.size() > kReLineWidth) {
      console_.blank();
      console_.at15(kTooLongMessage);
      console_.print("");
      continue;
    }
    // RETURN alone keeps the present line, even after C was pressed.
    if (reply.empty()) return;
    record.reLine = reply;
    record.reLine.resize(kReLineWidth, ' ');
    at(kEntryReLine, [&] { names_->write(client.record, record); });
    client.fields = record;
    return;
  }
}

}  // namespace zorp
