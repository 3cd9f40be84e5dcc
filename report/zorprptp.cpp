/*
 * Starts ZORPRPTP by handing its class and name to runProgram.
 */
#include "report/report_program.h"

int main(int argc, char** argv) {
  return zorp::runProgram<zorp::ReportProgram>(
      argc, argv, {"ZORPRPTP", "the bills of a period, their posting to the ageing file and a new period"});
}
