#include "sort/name_file_sort.h"

int main(int argc, char** argv) { return zorp::runProgram<zorp::NameFileSort>(argc, argv); }
