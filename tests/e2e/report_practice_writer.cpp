// Writes the practice of the ZORPRPTP tests into a folder (the current drive,
// with the data drive B below it), for the end-to-end test of ZORPRPTP.

#include <cstdio>

#include "frame/filesystem.h"
#include "tests/report/report_practice.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: report_practice_writer FOLDER\n");
    return 2;
  }
  auto fs = zorp::makePosixFileSystem(argv[1], argv[1]);
  fs->createDrive('B');
  zorp::test::writeReportPracticeFiles(*fs);
  return 0;
}
