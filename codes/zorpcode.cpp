#include "codes/code_program.h"

int main(int argc, char** argv) { return zorp::runProgram<zorp::CodeProgram>(argc, argv); }
