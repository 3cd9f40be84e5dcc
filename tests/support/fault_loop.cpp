// The fault loop and its old-or-new check of every file.

#include "tests/support/fault_loop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace zorp::test {
namespace {

constexpr int kMostOperations = 20000;

using Snapshot = std::map<std::string, std::string>;  // file below the root -> bytes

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

const std::string* find(const Snapshot& files, const std::string& name) {
  auto it = files.find(name);
  return it == files.end() ? nullptr : &it->second;
}

std::string slice(const std::string* bytes, std::size_t at, std::size_t length) {
  if (bytes == nullptr || at >= bytes->size()) return {};
  return bytes->substr(at, length);
}

void expectRecordsOldOrNew(const std::string& name, int length, const std::string* before,
                           const std::string* after, const std::string* now) {
  if (now == nullptr) {
    EXPECT_TRUE(before == nullptr || after == nullptr) << name << " is lost";
    return;
  }
  const auto n = static_cast<std::size_t>(length);
  std::size_t longest = std::max({now->size(), before ? before->size() : 0u,
                                  after ? after->size() : 0u});
  for (std::size_t at = 0; at < longest; at += n) {
    const std::string record = slice(now, at, n);
    EXPECT_TRUE(record == slice(before, at, n) || record == slice(after, at, n))
        << name << " record " << at / n + 1 << " is neither old nor new";
  }
}

void expectOldOrNew(const FaultScenario& scenario, const Snapshot& before, const Snapshot& after,
                    const Snapshot& now) {
  std::set<std::string> names;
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
      expectRecordsOldOrNew(name, records->second, old, fresh, current);
      continue;
    }
    auto same = [current](const std::string* other) {
      return current == nullptr ? other == nullptr : other != nullptr && *other == *current;
    };
    if (same(old) || same(fresh)) continue;
    if (current == nullptr) {
      ADD_FAILURE() << name << " is lost";
    } else {
      ADD_FAILURE() << name << " holds neither its old nor its new bytes ("
                    << current->size() << " bytes)";
    }
  }
}

bool shown(const TestBench& bench, const std::string& message) {
  for (const std::string& line : bench.transcript()) {
    if (line.find(message) != std::string::npos) return true;
  }
  return false;
}

struct Outcome {
  FaultRun run;
  int reportedCode = 0;  // the code of a Failure that reached the caller
};

Outcome runOnce(const FaultScenario& scenario, TestBench& bench, int nth, Snapshot& before) {
  scenario.prepare(bench);
  before = snapshotOf(bench.drives);
  bench.files.failNth(nth, scenario.code, scenario.kinds);
  Outcome outcome;
  outcome.run.nth = nth;
  try {
    outcome.run.end = scenario.run(bench);
  } catch (const Failure& failure) {
    outcome.reportedCode = failure.code();
  }
  outcome.run.failed = bench.files.hit();
  outcome.run.operation = bench.files.failedOperation();
  return outcome;
}

void expectReported(const FaultScenario& scenario, const TestBench& bench,
                    const Outcome& outcome) {
  if (!outcome.run.failed) {
    EXPECT_EQ(outcome.reportedCode, 0) << "a run without a failure fails";
    return;
  }
  // A failing close of a file only read loses nothing: it may pass unreported.
  const bool mayPass = bench.files.failedCloseOfUnwrittenFile();
  if (scenario.message.empty()) {
    if (!mayPass || outcome.reportedCode != 0) {
      EXPECT_EQ(outcome.reportedCode, scenario.code) << "the failure does not reach the caller";
    }
  } else {
    EXPECT_EQ(outcome.reportedCode, 0) << "the failure escapes the program";
    if (!mayPass) {
      EXPECT_TRUE(shown(bench, scenario.message)) << "no \"" << scenario.message << "\"";
    }
  }
}

}  // namespace

int failEachOperationInTurn(const FaultScenario& scenario) {
  Snapshot before;
  Snapshot after;
  int operations = 0;
  {
    SCOPED_TRACE("the run without a failure");
    TestBench bench;
    Outcome outcome = runOnce(scenario, bench, 0, before);
    operations = bench.files.counted();
    EXPECT_GT(operations, 0) << "the scenario uses no file";
    expectReported(scenario, bench, outcome);
    if (scenario.end) {
      EXPECT_EQ(outcome.run.end.next, scenario.end->next);
      EXPECT_EQ(outcome.run.end.status, scenario.end->status);
    }
    if (scenario.check) scenario.check(bench, outcome.run);
    after = snapshotOf(bench.drives);
  }
  const bool failedBefore = ::testing::Test::HasFailure();
  for (int nth = 1; nth <= kMostOperations; ++nth) {
    TestBench run;
    Outcome outcome = runOnce(scenario, run, nth, before);
    SCOPED_TRACE("operation " + std::to_string(nth) + " fails: " + outcome.run.operation);
    expectReported(scenario, run, outcome);
    if (scenario.end) {
      EXPECT_EQ(outcome.run.end.next, scenario.end->next);
      EXPECT_EQ(outcome.run.end.status, scenario.end->status);
    }
    expectOldOrNew(scenario, before, after, snapshotOf(run.drives));
    if (scenario.check) scenario.check(run, outcome.run);
    if (!outcome.run.failed) {
      EXPECT_EQ(nth, operations + 1) << "the runs make different operations";
      return operations;
    }
    if (::testing::Test::HasFailure() && !failedBefore) return operations;  // the first is enough
  }
  ADD_FAILURE() << "the scenario never ran without reaching the failing operation";
  return operations;
}

}  // namespace zorp::test
