/*
 * Runs the ageing trial balance through runProgram, whose result becomes the exit status.
 */
#include "ageing/trial_balance.h"

int main(int argc, char** argv) {
  return zorp::runProgram<zorp::AgeingTrialBalance>(
      argc, argv, {"ZORPAGE", "the accounts receivable ageing trial balance of a practice"});
}
