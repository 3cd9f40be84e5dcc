/*
 * Starts ZORPSORT by handing its class and name to runProgram.
 */
#include "sort/name_file_sort.h"

int main(int argc, char** argv) {
  return zorp::runProgram<zorp::NameFileSort>(
      argc, argv, {"ZORPSORT", "puts a name file in order, then starts the program that asked for it"});
}
