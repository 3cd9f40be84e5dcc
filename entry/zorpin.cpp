/*
 * Hands the command line to the shared runner, which runs EntryProgram.
 */
#include "entry/entry_program.h"

int main(int argc, char** argv) {
  return zorp::runProgram<zorp::EntryProgram>(
      argc, argv, {"ZORPIN", "billing data entry: the entries of a period, client by client"});
}
