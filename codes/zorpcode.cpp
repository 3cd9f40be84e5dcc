/*
 * Starts the billing code program through the shared program runner.
 */
#include "codes/code_program.h"

int main(int argc, char** argv) {
  return zorp::runProgram<zorp::CodeProgram>(
      argc, argv, {"ZORPCODE", "the billing codes and rates, code lists and report headings"});
}
