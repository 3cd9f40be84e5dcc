/*
 * Checks a typed designation and returns either its normalised form or the message of the first
 * check that fails.
 */
#include "datafiles/designation.h"

#include "frame/reply.h"
#include "frame/screens.h"

namespace zorp {

namespace {
constexpr std::size_t kLongest = 10;
constexpr std::size_t kShortest = 3;
}  // namespace

DesignationReply checkDesignation(std::string_view reply) {
  // The length is tested first so that reply[1] exists.
  if (reply.size() < 2 || reply[1] != ':') return {"", " *** NEED A DRIVE LETTER & A COLON ***"};
  if (reply.find('.') != std::string_view::npos) return {"", kNoPeriodsIndentedMessage};
  if (reply.size() > kLongest) return {"", " *** NAME TOO LONG ***"};
  // Only a bare "B:" can fail here, as anything shorter was refused above.
  if (reply.size() < kShortest) return {"", "*** BAD FILE NAME ***"};
  std::string designation = normalise(reply, Normalise::kDoubleBlankToNull);
  if (designation[0] < 'A' || designation[0] > 'L') return {"", "*** BAD DRIVE NAME ***"};
  return {designation, nullptr};
}

}  // namespace zorp
