/*
 * Adds a client by taking its address and ageing records first and appending the name record that
 * points to them last.
 */
#include "datafiles/new_client.h"

#include "frame/errors.h"

namespace zorp {

bool nameFileFull(NameFile& names) {
  return names.readHeader().lastRecord >= kMaxNameLastRecord;
}

int addClient(ClientFiles files, NameRecord client, const std::optional<AddressRecord>& ownAddress,
              const BalanceWriter& writeFigures) {
  // Tested before anything is allocated, so a full name file takes no address or ageing record.
  if (nameFileFull(files.names)) throw Failure(err::kSubscript, 0, files.names.path());
  int nameLast = files.names.readHeader().lastRecord;
  // Without ownAddress, client keeps the address record number it came with.
  if (ownAddress) {
    files.addresses.reconcile(nameLast);
    client.addressRecord = files.addresses.add(nameLast, *ownAddress);
  }
  client.ageingRecord = files.ageing.allocate();
  if (writeFigures) writeFigures(client.ageingRecord);
  if (files.index != nullptr) return appendName(files.names, *files.index, client);
  return appendNameRecord(files.names, client);
}

}  // namespace zorp
