// The data drive, data file paths and the sort hand-off file.

#include "frame/drive.h"

#include <algorithm>

#include "frame/files.h"
#include "frame/numbers.h"

namespace zorp {

std::string readDataDrive(FileSystem& fs) {
  TextReader reader(fs, kDriveFile);
  return reader.readItem();  // an empty file: Failure(62), handled as a missing one
}

std::string dataPath(const std::string& drive, const std::string& name, const std::string& suffix) {
  return drive + ":" + name + suffix;
}

void proveDriveWritable(FileSystem& fs, const std::string& drive) {
  const std::string path = dataPath(drive, kDriveTestFile, "");
  FileHandle handle = fs.open(path, OpenMode::kOutput);
  try {
    fs.close(handle);
  } catch (...) {
    try {
      fs.remove(path);
    } catch (...) {
      // The failed close is the failure to report.
    }
    throw;
  }
  fs.remove(path);
}

void writeHandOff(FileSystem& fs, const HandOff& handOff) {
  // Written whole and put in place in one step: a stop part-way never leaves
  // half a hand-off for the sort to read.
  rewriteTextFile(fs, kHandOffFile, [&](TextWriter& writer) {
    writer.print(handOff.name);
    writer.print(std::to_string(handOff.code));
  });
}

HandOff readHandOff(FileSystem& fs) {
  TextReader reader(fs, kHandOffFile);
  HandOff handOff;
  // The name is the whole first line, as it was written: a billing code file
  // name may hold a comma or end in a blank.
  handOff.name = reader.readLine();
  // A number beyond every code, even one too large for any real, is "any
  // other value": it starts data entry instead of failing the sort.
  handOff.code = roundToInt(std::clamp(typedNumber(reader.readItem()), -32768.0, 32767.0));
  return handOff;
}

std::string handOffProgram(int code) {
  switch (code) {
    case 2: return "ZORPRPT";
    case 3: return "ZORPRPTP";
    case 4: return "ZORPAGE";
    case 5: return "ZORPEDG";
    default: return "ZORPIN";
  }
}

}  // namespace zorp
