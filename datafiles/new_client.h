#pragma once
// Adding a client: its address, balance and name records allocated in the
// order that keeps the files sound. Room in the name file is checked before
// anything is allocated; then the address record is written (the address
// header reconciled with the name file first), the balance record allocated
// and its figures written, and last the name record that points at both is
// appended. A failure part-way leaves no name pointing at an unwritten record
// and changes no other client's links. Shared by data entry and the address
// module.

#include <functional>
#include <optional>

#include "datafiles/address_file.h"
#include "datafiles/ageing_file.h"
#include "datafiles/name_file.h"

namespace zorp {

struct ClientFiles {
  NameFile& names;
  AddressFile& addresses;
  AgeingFile& ageing;
  NameIndex* index = nullptr;  // the program's name index, kept in step when it has one
};

// True when the name file holds 500 name records and takes no more.
bool nameFileFull(NameFile& names);

// Writes the figures of a new balance record (given its number) before the
// name record points at it.
using BalanceWriter = std::function<void(int ageingRecord)>;

// Adds `client` (billing name, 'RE' line, rate version set; summary records
// as given): with `ownAddress`, that address goes into a newly allocated
// address record; without, the client shares record `client.addressRecord`.
// A balance record of its own is allocated and given to `writeFigures`, then
// the name record is appended (names-in-use + 1, order flag "U"). Returns the
// new name record number. Failure(9), with nothing written, when the name
// file is full.
int addClient(ClientFiles files, NameRecord client, const std::optional<AddressRecord>& ownAddress,
              const BalanceWriter& writeFigures = {});

}  // namespace zorp
