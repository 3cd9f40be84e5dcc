#pragma once
// The bill file designation typed into the merge: drive letter, colon and a
// name of up to 8 characters ("B:3RDQRT").

#include <string>
#include <string_view>

namespace zorp {

struct DesignationReply {
  std::string designation;         // normalised, when accepted
  const char* refusal = nullptr;   // the check's message, when refused
  bool accepted() const { return refusal == nullptr; }
};

// The checks in their order: colon second, no period, at most 10 characters,
// at least 3, then the merge's normalisation and a drive letter from A to L.
// A name the file layer cannot take (a slash, a code-0 character) passes here
// and is refused when the file is opened.
DesignationReply checkDesignation(std::string_view reply);

// The drive letter of an accepted designation, for the file listing.
inline std::string driveOf(const std::string& designation) { return designation.substr(0, 1); }

}  // namespace zorp
