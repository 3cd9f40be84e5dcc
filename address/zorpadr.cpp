#include "address/address_program.h"

int main(int argc, char** argv) { return zorp::runProgram<zorp::AddressProgram>(argc, argv); }
