#pragma once
// The one fault loop: runs a scenario with its 1st, 2nd, 3rd ... file
// operation failing until a run hits none. After each run it checks that the
// failure was reported and that every file under the drive root is wholly
// old (as prepared) or wholly new (as a run without a failure leaves it).
//
//   FaultScenario scenario;
//   scenario.prepare = [](TestBench& bench) { ...files...; bench.keys.type("D" "ACME\r" "X"); };
//   scenario.run = runs<SubtotalProgram>();
//   scenario.message = "*** ERROR #  57  AT LINE #";   // shown after each failure
//   scenario.end = ProgramEnd{"", 0};                   // and the program goes on to its end
//   failEachOperationInTurn(scenario);
//
// For a file module, leave `message` empty: the Failure must then reach the caller.

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "frame/errors.h"
#include "tests/support/test_support.h"

namespace zorp::test {

// One run of the loop, for the scenario's own checks.
struct FaultRun {
  int nth = 0;            // the operation failed; 0 in the run without a failure
  bool failed = false;    // the chosen operation was reached and failed
  std::string operation;  // "write B:ACME.LST~"
  ProgramEnd end;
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
  // Part of the line a failure shows; "" when the Failure is to reach the caller.
  std::string message;
  // When set, every run ends so (the program goes on after the failure).
  std::optional<ProgramEnd> end;
  // Files ("B/ACME.TOT", relative to the drive root) written record by record
  // in place, with their record length: each record is wholly old or wholly new.
  std::map<std::string, int> records;
  // Files the scenario's own check looks at instead of the old-or-new rule.
  std::set<std::string> ownCheck;
  // Further checks after each run, the run without a failure included.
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
