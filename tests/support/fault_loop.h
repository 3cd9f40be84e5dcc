#pragma once
// The one fault loop: runs a scenario with its 1st, 2nd, 3rd ... file
// operation failing until a run hits none. After each run it checks that the
// failure was reported and that every file under the drive root is wholly
// old (as prepared) or wholly new (as a run without a failure leaves it).
//
//   FaultScenario scenario;
//   scenario.prepare = [](TestBench& bench) { ...files...; bench.keys.type("D" "ACME\r" "X"); };
//   scenario.run = runs<SubtotalProgram>();
//   scenario.reaction = {"*** ERROR #  57  AT LINE #", ProgramEnd{"", 0}};  // shown, goes on
//   scenario.reactionTo = [](const FaultRun& run) -> std::optional<Reaction> {
//     if (run.on("DISKDRVE")) return Reaction{"CAN'T FIND DATA DRIVE", ProgramEnd{"ZORP", 0}};
//     return std::nullopt;                              // the usual reaction
//   };
//   failEachOperationInTurn(scenario);
//
// A failing close may pass unreported (bytes written before it are on the
// disk; a destructor cannot report it), but the files must still be whole.
// A run's problems come as one test failure naming the operation that failed;
// the loop stops at the first such run.
//
// For a file module: scenario.run = runs([](TestBench& bench) { ... });
// scenario.reaction = Reaction::toCaller(): the Failure must reach the caller.

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "frame/errors.h"
#include "tests/support/test_support.h"

namespace zorp::test {

// One run of the loop, for the scenario's own checks.
struct FaultRun {
  int nth = 0;            // the operation failed; 0 in the run without a failure
  bool failed = false;    // the chosen operation was reached and failed
  std::string operation;  // "write B:ACME.LST~"
  FileOp kind = FileOp::kOpen;
  int time = 0;           // 1 when the run makes this operation for the first time, 2 ...
  std::vector<std::string> log;  // the operations up to the failed one, as `operation`
  ProgramEnd end;
  // True when the failed operation was on a file whose path ends with `name`
  // ("DISKDRVE", ".LST~"); a rename is on both its files.
  bool on(const std::string& name) const;
};

// What a run whose operation failed must show.
struct Reaction {
  std::string message;            // part of a line on the screen ("a\nb": a or b); "" none
  std::optional<ProgramEnd> end;  // how the program ends; unset: any end
  bool reachesCaller = false;     // the Failure comes out of the run, with the code
  bool keepsKeys = false;         // the program goes on as if nothing failed: no keysAfterFailure
  static Reaction toCaller() { return Reaction{"", std::nullopt, true}; }
  // A failure the program passes over (a retried open): it goes on as usual.
  static Reaction passedOver(std::optional<ProgramEnd> end) { return Reaction{"", end, false, true}; }
};

struct FaultScenario {
  // Makes the files and types the keys on a fresh bench.
  std::function<void(TestBench&)> prepare;
  // Runs the program or the file operation; returns how the program ended.
  std::function<ProgramEnd(TestBench&)> run;
  // The error code every failing operation gives.
  int code = err::kDeviceIo;
  // The kinds of operation failed (all of them unless a test needs fewer).
  FileOps kinds = kEveryFileOp;
  // When set, the keys still waiting when the operation fails give way to
  // these (the way out from wherever the failure leaves the program), so that
  // keys meant for later screens write nothing else; unless the reaction keeps them.
  std::optional<std::string> keysAfterFailure;
  // What each failure shows.
  Reaction reaction;
  // A different reaction to some failures (those at start-up, say): returns
  // it, or nothing for the usual one. Asked when the operation fails (`end`
  // not yet known).
  std::function<std::optional<Reaction>(const FaultRun&)> reactionTo;
  // How the run without a failure ends, when it is to be checked.
  std::optional<ProgramEnd> end;
  // Files ("B/ACME.TOT", relative to the drive root) written record by record
  // in place, with their record length: each record is wholly old or wholly new
  // (a record of zeros past the old end is old: it reads as zeros either way).
  std::map<std::string, int> records;
  // Files the scenario's own check looks at instead of the old-or-new rule.
  std::set<std::string> ownCheck;
  // Further checks after each run, the run without a failure included; they
  // may go on with the files (the old-or-new rule looks at them before).
  std::function<void(TestBench&, const FaultRun&)> check;
};

// Runs `scenario` once without a failure and then with each operation failing
// in turn; returns the number of operations the run without a failure made.
int failEachOperationInTurn(const FaultScenario& scenario);

// A scenario's run of a whole program.
template <class Program>
std::function<ProgramEnd(TestBench&)> runs() {
  return [](TestBench& bench) { return bench.run<Program>(); };
}

// A scenario's run of a file operation: returns an ordinary end.
inline std::function<ProgramEnd(TestBench&)> runs(std::function<void(TestBench&)> operation) {
  return [operation](TestBench& bench) {
    operation(bench);
    return ProgramEnd{};
  };
}

}  // namespace zorp::test
