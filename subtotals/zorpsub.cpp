/*
 * Starts SubtotalProgram through runProgram, whose result becomes the exit status.
 */
#include "frame/platform.h"
#include "subtotals/subtotal_program.h"

int main(int argc, char** argv) {
  return zorp::runProgram<zorp::SubtotalProgram>(
      argc, argv, {"ZORPSUB", "the subtotal categories and the ledger card headings"});
}
