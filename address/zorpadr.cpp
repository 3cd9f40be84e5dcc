/*
 * Runs AddressProgram through the shared runner, whose result is the exit status.
 */
#include "address/address_program.h"

int main(int argc, char** argv) {
  return zorp::runProgram<zorp::AddressProgram>(
      argc, argv, {"ZORPADR", "the client names and addresses, their balances, and address lists"});
}
