#include "report/report_program.h"

int main(int argc, char** argv) { return zorp::runProgram<zorp::ReportProgram>(argc, argv); }
