// The fault loop and its old-or-new check of every file.

#include "tests/support/fault_loop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

namespace zorp::test {
namespace {

// Repeats a scenario on fresh test benches, failing its first file operation, then its second, and
// so on until a run gets through without a failure. A first run without a fault counts the
// operations and supplies the "after" state of the files. Each later run must react as the
// scenario demands and leave files that match the state before or after, apart from those the
// scenario checks itself. Problems are gathered as text per run and reported together, and the
// first run with problems ends the loop. This constant bounds the number of runs.
constexpr int kMostOperations = 20000;

using Snapshot = std::map<std::string, std::string>;  // file below the root -> bytes
using Problems = std::vector<std::string>;            // what one run did wrong

// Reads the files directly and not through the bench's file system, so a snapshot neither counts
// as an operation nor meets a fault. Names are relative to the root and use forward slashes; the
// scenario's own file names must have the same form.
Snapshot snapshotOf(const TempDriveRoot& drives) {
  Snapshot files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(drives.root())) {
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    files[entry.path().lexically_relative(drives.root()).generic_string()] =
        std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  return files;
}

// A null pointer means that the file is missing, which the checks keep apart from an empty file.
// The pointer is good only as long as the snapshot is unchanged.
const std::string* find(const Snapshot& files, const std::string& name) {
  auto it = files.find(name);
  return it == files.end() ? nullptr : &it->second;
}

// Gives an empty string for a missing file or a place past its end, and a short one for an
// incomplete last record.
std::string slice(const std::string* bytes, std::size_t at, std::size_t length) {
  if (bytes == nullptr || at >= bytes->size()) return {};
  return bytes->substr(at, length);
}

// Judges each record alone, so a file with some old and some new records passes. `length` must be
// above zero, or the loop would not advance.
void checkRecords(const std::string& name, int length, const std::string* before,
                  const std::string* after, const std::string* now, Problems& problems) {
  if (now == nullptr) {
    // A file that exists on only one side may be missing, as that is then its old or its new
    // state.
    if (before != nullptr && after != nullptr) problems.push_back(name + " is lost");
    return;
  }
  const auto n = static_cast<std::size_t>(length);
  // The longest of the three sets the range, so a file cut short is noticed: its missing record
  // reads as empty and differs from the old and new ones.
  const std::size_t longest = std::max({now->size(), before ? before->size() : std::size_t{0},
                                        after ? after->size() : std::size_t{0}});
  for (std::size_t at = 0; at < longest; at += n) {
    const std::string record = slice(now, at, n);
    const std::string old = slice(before, at, n);
    // A record of zeros past the old end reads as that end did: as zeros.
    const bool zerosPastTheEnd =
        old.empty() && record.find_first_not_of('\0') == std::string::npos;
    if (record != old && record != slice(after, at, n) && !zerosPastTheEnd) {
      problems.push_back(name + " record " + std::to_string(at / n + 1) +
                         " is neither old nor new");
    }
  }
}

void checkOldOrNew(const FaultScenario& scenario, const Snapshot& before, const Snapshot& after,
                   const Snapshot& now, Problems& problems) {
  std::set<std::string> names;
  // Names come from all three snapshots, so a leftover temporary file, known only to the current
  // one, is also reported.
  for (const Snapshot* files : {&before, &after, &now}) {
    for (const auto& [name, bytes] : *files) names.insert(name);
  }
  for (const std::string& name : names) {
    if (scenario.ownCheck.count(name) > 0) continue;
    const std::string* old = find(before, name);
    const std::string* fresh = find(after, name);
    const std::string* current = find(now, name);
    auto records = scenario.records.find(name);
    if (records != scenario.records.end()) {
      checkRecords(name, records->second, old, fresh, current, problems);
      continue;
    }
    // Two missing files count as the same, but a missing and an empty one do not.
    auto same = [current](const std::string* other) {
      return current == nullptr ? other == nullptr : other != nullptr && *other == *current;
    };
    if (same(old) || same(fresh)) continue;
    problems.push_back(current == nullptr ? name + " is lost"
                                          : name + " holds neither its old nor its new bytes (" +
                                                std::to_string(current->size()) + " bytes)");
  }
}

// True when some line holds `message`, or one of its alternatives ("a\nb").
bool shown(const TestBench& bench, const std::string& message) {
  const std::vector<std::string> lines = bench.transcript();
  // An empty message yields no alternatives and gives false, so callers must test for an empty
  // message themselves.
  std::istringstream alternatives(message);
  for (std::string part; std::getline(alternatives, part);) {
    for (const std::string& line : lines) {
      if (line.find(part) != std::string::npos) return true;
    }
  }
  return false;
}

// The lines with "***" (messages) and the last twelve lines of the screen.
std::string screenEnd(const TestBench& bench) {
  const std::vector<std::string> lines = bench.transcript();
  std::string text;
  for (const std::string& line : lines) {
    if (line.find("***") != std::string::npos) text += "  *" + line + "\n";
  }
  // The size is compared before subtracting because it is unsigned. With 30 lines the loop starts
  // at 18, with 5 at 0.
  for (std::size_t i = lines.size() > 12 ? lines.size() - 12 : 0; i < lines.size(); ++i) {
    text += "  |" + lines[i] + "\n";
  }
  return text;
}

struct Outcome {
  FaultRun run;
  Reaction reaction;  // what the failure must show
  int reportedCode = 0;  // the code of a Failure that reached the caller
};

Outcome runOnce(const FaultScenario& scenario, TestBench& bench, int nth, Snapshot& before) {
  // The fault is armed only after the preparation and the snapshot, so that setting up the files
  // does not use up the count.
  scenario.prepare(bench);
  before = snapshotOf(bench.drives);
  bench.files.failNth(nth, scenario.code, scenario.kinds);
  Outcome outcome;
  outcome.reaction = scenario.reaction;
  // Runs inside the failing operation, before the program sees the error, so the keys can be
  // exchanged in time for its error dialogue.
  bench.files.onFailure = [&] {
    const std::vector<std::string>& log = bench.files.log();
    FaultRun& run = outcome.run;
    // The count tells how often this same operation on the same file had been logged so far, the
    // failing one included: 3 for the third identical write.
    run = FaultRun{nth, true, log.back(), bench.files.failedKind(),
                   static_cast<int>(std::count(log.begin(), log.end(), log.back())), log, {}};
    std::optional<Reaction> special;
    if (scenario.reactionTo) special = scenario.reactionTo(run);
    if (special) outcome.reaction = *special;
    if (scenario.keysAfterFailure && !outcome.reaction.keepsKeys) {
      bench.keys.clear();
      bench.keys.type(*scenario.keysAfterFailure);
    }
  };
  outcome.run.nth = nth;
  try {
    // The end is stored after the program returns, so it survives the callback's replacement of
    // the whole run. If a Failure escapes, the end keeps its default.
    outcome.run.end = scenario.run(bench);
  } catch (const Failure& failure) {
    outcome.reportedCode = failure.code();
  }
  outcome.run.failed = bench.files.hit();
  bench.files.disarm();  // the checks read the files through it
  // The callback refers to local variables of this function and must not outlive them.
  bench.files.onFailure = nullptr;
  return outcome;
}

void checkEnd(const std::optional<ProgramEnd>& expected, const ProgramEnd& end,
              Problems& problems) {
  if (!expected || (end.next == expected->next && end.status == expected->status)) return;
  problems.push_back("the program ends with \"" + end.next + "\" " + std::to_string(end.status) +
                     ", not \"" + expected->next + "\" " + std::to_string(expected->status));
}

void checkReaction(const FaultScenario& scenario, const TestBench& bench, const Outcome& outcome,
                   Problems& problems) {
  if (!outcome.run.failed) {
    if (outcome.reportedCode != 0) problems.push_back("a run without a failure fails");
    checkEnd(scenario.end, outcome.run.end, problems);
    return;
  }
  const Reaction& reaction = outcome.reaction;
  // Bytes already written survive a failing close: it may pass unreported (a
  // file closed by a destructor) as long as every file is whole.
  const bool reported = reaction.reachesCaller ? outcome.reportedCode != 0
                                               : reaction.message.empty() || shown(bench, reaction.message);
  // Only a close that left no trace at all is excused, and the program must then end as in a run
  // without a failure. One that reached the caller goes on to the checks below.
  if (outcome.run.kind == FileOp::kClose && !reported && outcome.reportedCode == 0) {
    checkEnd(scenario.end, outcome.run.end, problems);
    return;
  }
  if (reaction.reachesCaller) {
    // The code must be the very one injected; another code means that the failure was changed on
    // its way.
    if (outcome.reportedCode != scenario.code) {
      problems.push_back("the failure does not reach the caller (code " +
                         std::to_string(outcome.reportedCode) + ")");
    }
    return;
  }
  if (outcome.reportedCode != 0) {
    problems.push_back("the failure escapes the program (code " +
                       std::to_string(outcome.reportedCode) + ")");
  }
  if (!reported) {
    problems.push_back("no \"" + reaction.message + "\"; the screen ends:\n" + screenEnd(bench));
  }
  checkEnd(reaction.end, outcome.run.end, problems);
}

std::string described(const FaultRun& run) {
  if (run.nth == 0) return "the run without a failure";
  if (!run.failed) return "operation " + std::to_string(run.nth) + " (none is left)";
  return "operation " + std::to_string(run.nth) + " fails: " + run.operation;
}

// Reports the problems of one run as one test failure; true when there were any.
bool reported(const FaultRun& run, const Problems& problems) {
  if (problems.empty()) return false;
  std::ostringstream text;
  text << described(run) << ":";
  for (const std::string& problem : problems) text << "\n  " << problem;
  ADD_FAILURE() << text.str();
  return true;
}

}  // namespace

bool FaultRun::on(const std::string& name) const {
  if (!failed) return false;
  // Cuts off the operation's word. Without any blank the result is empty, where substr would
  // otherwise throw.
  const std::string files = operation.substr(std::min(operation.find(' '), operation.size()));
  for (std::size_t at = files.find(name); at != std::string::npos; at = files.find(name, at + 1)) {
    const std::size_t end = at + name.size();
    // The name must end at a blank or at the end of the text. In "rename B:ACME.LST~ ->
    // B:ACME.LST" the name ACME.LST is passed over at the first place because of the ~ and found
    // at the second.
    if (end == files.size() || files[end] == ' ') return true;
  }
  return false;
}

int failEachOperationInTurn(const FaultScenario& scenario) {
  Snapshot before;
  Snapshot after;
  int operations = 0;
  {
    TestBench bench;
    Outcome outcome = runOnce(scenario, bench, 0, before);
    operations = bench.files.counted();
    Problems problems;
    // Without operations the loop below would have nothing to fail and would prove nothing.
    if (operations == 0) problems.push_back("the scenario uses no file");
    checkReaction(scenario, bench, outcome, problems);
    if (reported(outcome.run, problems)) return operations;
    // What the run left, before a check that goes on with the files changes them.
    after = snapshotOf(bench.drives);
    SCOPED_TRACE(described(outcome.run));
    if (scenario.check) scenario.check(bench, outcome.run);
  }
  for (int nth = 1; nth <= kMostOperations; ++nth) {
    TestBench bench;
    Outcome outcome = runOnce(scenario, bench, nth, before);
    Problems problems;
    checkReaction(scenario, bench, outcome, problems);
    checkOldOrNew(scenario, before, after, snapshotOf(bench.drives), problems);
    // With 12 operations, runs 1 to 12 must fail and run 13 must pass. An earlier or later clean
    // run means that the scenario does not repeat itself, so the numbering cannot be relied on.
    if (!outcome.run.failed && nth != operations + 1) {
      problems.push_back("the runs make different operations: " + std::to_string(operations) +
                         " without a failure");
    }
    if (reported(outcome.run, problems)) return operations;  // the first is enough
    SCOPED_TRACE(described(outcome.run));
    if (scenario.check) scenario.check(bench, outcome.run);
    // A run in which nothing failed has gone past the last operation, so the scenario is complete.
    if (!outcome.run.failed) return operations;
  }
  ADD_FAILURE() << "the scenario never ran without reaching the failing operation";
  return operations;
}

}  // namespace zorp::test
