#pragma once
// The data drive, data file paths and the sort hand-off file.

#include <string>

#include "frame/filesystem.h"

namespace zorp {

// Reads the data drive letter: the first text item of DISKDRVE on the current
// drive. Throws (53 missing, 62 empty) for the program's trap.
std::string readDataDrive(FileSystem& fs);

// drive + ":" + name + suffix.
std::string dataPath(const std::string& drive, const std::string& name, const std::string& suffix);

// Proves the data drive ready and writable: creates drive + ":TESTXXXX",
// closes it and deletes it. Throws the failure of the step that failed (71 not
// ready, 70 write protected, 64 bad drive name); no TESTXXXX is left behind.
void proveDriveWritable(FileSystem& fs, const std::string& drive);

struct HandOff {
  std::string name;  // billing code file name
  int code = 1;      // which program the sort starts
};

// Creates FILENAME (replacing an older one) with the name and the code on two lines.
void writeHandOff(FileSystem& fs, const HandOff& handOff);
// Reads FILENAME: the name (the whole first line), then the code as a number
// rounded to an integer; a number outside -32768..32767 reads as the nearest end.
HandOff readHandOff(FileSystem& fs);
// The program a hand-off code starts (1 ZORPIN, 2 ZORPRPT, 3 ZORPRPTP, 4 ZORPAGE, 5 ZORPEDG, others ZORPIN).
std::string handOffProgram(int code);

constexpr const char* kDriveFile = "DISKDRVE";
constexpr const char* kHandOffFile = "FILENAME";
constexpr const char* kDriveTestFile = "TESTXXXX";

}  // namespace zorp
