// The file listing of a drive, and the hand-off to the name sort.

#include <string>

#include "frame/drive.h"
#include "frame/errors.h"
#include "frame/screens.h"

namespace zorp {
namespace {
constexpr std::size_t kNamePart = 8;
constexpr std::size_t kSuffixPart = 3;
constexpr int kNextNameRoom = 13;  // a name and its blank
}  // namespace

// Pads to 8 and 3 characters so that names line up: "A.B" becomes "A", seven blanks, ".B" and two
// blanks, 12 in all. The last dot splits the name, and longer parts are not cut.
std::string listingName(const std::string& fileName) {
  std::size_t dot = fileName.rfind('.');
  std::string name = fileName.substr(0, dot);
  std::string suffix = dot == std::string::npos ? "" : fileName.substr(dot + 1);
  if (name.size() < kNamePart) name.resize(kNamePart, ' ');
  if (suffix.size() < kSuffixPart) suffix.resize(kSuffixPart, ' ');
  return name + (dot == std::string::npos ? " " : ".") + suffix;
}

void listFiles(Console& console, FileSystem& fs, const std::string& drive,
               const std::string& suffix) {
  // Must come before the list call, which takes the drive's first character.
  if (drive.empty()) throw Failure(err::kBadFileName, 0, "no drive");
  std::vector<std::string> names = fs.list(drive[0], suffix);
  if (names.empty()) throw Failure(err::kFileNotFound, 0, drive + ":*" + suffix);
  for (const std::string& name : names) {
    console.print(listingName(name), Sep::kNone);
    // column() - 1 is the number of cells used. After one 12-character name, 12 + 13 = 25 is
    // compared with the row width; a next name that would just fill the row also goes to a new
    // one.
    if (console.column() - 1 + kNextNameRoom >= kScreenColumns)
      console.newline();
    else
      console.print(" ", Sep::kNone);
  }
  // The loop may have just ended the row; the test avoids an extra blank one.
  if (console.column() != 1) console.newline();
}

void handOffForSorting(Console& console, FileSystem& fs, const Launcher& launcher,
                       const std::string& name, int code) {
  console.at15("--- YOUR NAME FILE IS NOT IN ORDER ---");
  console.at15("I MUST RE-SORT & WRITE THE SORTED FILE TO DISK ---");
  console.at15(kMayTakeAWhileNotice);
  // Written first because startProgram never returns: it throws, either to end this run or because
  // the sort program is missing.
  writeHandOff(fs, HandOff{name, code});
  startProgram(launcher, kSortProgram);
}

}  // namespace zorp
