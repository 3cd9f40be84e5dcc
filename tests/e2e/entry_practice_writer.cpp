// Writes the practice of the data entry tests into a folder (the current
// drive, with the data drive B below it): FOLDER, then S or U for the name
// file's order flag, then the billing names.

#include <cstdio>
#include <string>
#include <vector>

#include "frame/filesystem.h"
#include "tests/support/entry_practice.h"

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: entry_practice_writer FOLDER S|U NAME...\n");
    return 2;
  }
  auto fs = zorp::makePosixFileSystem(argv[1], argv[1]);
  fs->createDrive('B');
  std::vector<std::string> names(argv + 3, argv + argc);
  zorp::test::writeEntryPractice(*fs, names, argv[2][0]);
  return 0;
}
