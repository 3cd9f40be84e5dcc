#pragma once
// The programs of the suite, for the frame services that differ per program.

namespace zorp {

enum class ProgramId { kEntry, kAddress, kCodes, kSubtotals, kAgeing, kMerge, kSort, kMenu };

constexpr const char* kMainMenuProgram = "ZORP";
constexpr const char* kSortProgram = "ZORPSORT";

}  // namespace zorp
