#pragma once
// The prompt loop that asks again after a refusal.
//
// How a program uses it:
//   std::string rate = askUntilAccepted(
//       [&] { drawLines(console_, kRateQuestion); return console_.readLine(); },
//       [&](const std::string& reply) { return rateIsGood(reply); },
//       [&](const std::string& reply) { if (!reply.empty()) refuse(); });
// ask() shows the question and returns the reply; accepts(reply) says whether
// the reply is taken; refuse(reply) shows why it is not (or nothing, when the
// question is just asked again).

#include <utility>

namespace zorp {

template <class Ask, class Accepts, class Refuse>
auto askUntilAccepted(Ask&& ask, Accepts&& accepts, Refuse&& refuse) {
  for (;;) {
    auto reply = ask();
    if (accepts(reply)) return reply;
    refuse(reply);
  }
}

}  // namespace zorp
