/*
 * Reads the practice's heading lines into a fixed array and rewrites the file from that array;
 * loading accepts a missing or short file, while saving puts out every element, empty ones too.
 */
#include "datafiles/bill_heading.h"

#include "frame/drive.h"
#include "frame/errors.h"
#include "frame/files.h"

namespace zorp {

std::string billHeadingPath(const std::string& drive, const std::string& name) {
  return dataPath(drive, name, kBillHeadingSuffix);
}

BillHeading loadBillHeading(FileSystem& fs, const std::string& drive, const std::string& name) {
  BillHeading heading;
  std::string path = billHeadingPath(drive, name);
  if (!fs.exists(path)) return heading;
  TextReader reader(fs, path);
  for (std::string& line : heading) {
    if (reader.atEnd()) break;
    line = reader.readLine();
    // Cut on loading only: a line of 30 characters keeps its first 28, while saving writes lines
    // at full length.
    if (line.size() > kBillHeadingWidth) line.resize(kBillHeadingWidth);
  }
  return heading;
}

void saveBillHeading(FileSystem& fs, const std::string& drive, const std::string& name,
                     const BillHeading& heading) {
  rewriteTextFile(fs, billHeadingPath(drive, name), [&](TextWriter& writer) {
    for (const std::string& line : heading) writer.print(line);
  });
}

}  // namespace zorp
