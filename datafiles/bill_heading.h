#pragma once
// The bill heading file (name + ".BHD" on the data drive): the practice's own
// name and address printed at the top of every bill, up to five lines of 28
// characters, one line per item of a sequential text file, written whole.

#include <array>
#include <string>

#include "frame/filesystem.h"

namespace zorp {

constexpr int kBillHeadingLines = 5;
constexpr int kBillHeadingWidth = 28;
constexpr const char* kBillHeadingSuffix = ".BHD";

using BillHeading = std::array<std::string, kBillHeadingLines>;

std::string billHeadingPath(const std::string& drive, const std::string& name);

// The heading lines as stored (commas and quotes kept); a missing file gives
// five empty lines, a short one empty lines after its last. Other failures
// (drive not ready) are thrown.
BillHeading loadBillHeading(FileSystem& fs, const std::string& drive, const std::string& name);

// Writes all five lines to a new file that then replaces the old one.
void saveBillHeading(FileSystem& fs, const std::string& drive, const std::string& name,
                     const BillHeading& heading);

}  // namespace zorp
