/*
 * Runs the bill merge through runProgram and returns its result.
 */
#include "merge/bill_merge.h"

int main(int argc, char** argv) {
  return zorp::runProgram<zorp::BillMerge>(
      argc, argv, {"ZORPMRG", "merges several bill files into one"});
}
