#pragma once
// The names of the programs that other programs start by name.

namespace zorp {

constexpr const char* kMainMenuProgram = "ZORP";
constexpr const char* kSortProgram = "ZORPSORT";

}  // namespace zorp
