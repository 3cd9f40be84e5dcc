#pragma once
// What the benchmarks need: keys from a string (the end of input ends the run),
// a launcher that finds every program, a temporary drive root, and programs
// run as processes of their own with their wall time.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <deque>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "frame/console.h"
#include "frame/errors.h"
#include "frame/filesystem.h"
#include "frame/launcher.h"

extern char** environ;

namespace zorp::bench {

class StringKeyboard : public Keyboard {
 public:
  explicit StringKeyboard(const std::string& keys) : keys_(keys.begin(), keys.end()) {}
  int readKey() override {
    if (keys_.empty()) throw InputEnded{};
    int key = static_cast<unsigned char>(keys_.front());
    keys_.pop_front();
    return key;
  }
  bool keyWaiting() override { return !keys_.empty(); }

 private:
  std::deque<char> keys_;
};

class AnyLauncher : public Launcher {
 public:
  bool available(const std::string&) const override { return true; }
};

// A temporary folder as the drive root and current drive, with the given drive
// folders, removed at the end. `base` is the folder it is made in ("" for the
// system's temporary folder).
class TempDrives {
 public:
  explicit TempDrives(const std::string& drives, const std::string& base = "") {
    std::filesystem::path parent = base.empty() ? std::filesystem::temp_directory_path() : std::filesystem::path(base);
    std::string pattern = (parent / "zorp-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp " + pattern);
    root_ = pattern;
    for (char drive : drives) std::filesystem::create_directory(root_ / std::string(1, drive));
    fs = makePosixFileSystem(root_.string(), root_.string());
  }
  ~TempDrives() { std::filesystem::remove_all(root_); }
  const std::filesystem::path& root() const { return root_; }
  std::filesystem::path file(const std::string& name) const { return root_ / name; }
  std::filesystem::path file(char drive, const std::string& name) const {
    return root_ / std::string(1, drive) / name;
  }
  std::unique_ptr<FileSystem> fs;

 private:
  std::filesystem::path root_;
};

// Runs `program` with `args` in `folder`, standard input from the file `input`
// and standard output to the file `output` ("" for /dev/null), standard error
// to /dev/null; returns its wall time in milliseconds, from the start of the
// process to the end of the last program it handed over to. Throws when the
// process cannot be started or ends with a status other than 0.
inline double runProcess(const std::string& program, const std::vector<std::string>& args,
                         const std::string& folder, const std::string& input = "",
                         const std::string& output = "") {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, input.empty() ? "/dev/null" : input.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, output.empty() ? "/dev/null" : output.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
  std::vector<char*> argv{const_cast<char*>(program.c_str())};
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  auto start = std::chrono::steady_clock::now();
  pid_t pid;
  int error = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (error != 0) throw std::runtime_error("cannot start " + program);
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
    throw std::runtime_error(program + " ended with status " + std::to_string(status));
  return ms;
}

// The times of a measured run and of its baseline, one pair per iteration,
// reported as the median of each (a busy machine's moments move a mean far
// more) and the ratio of the two medians.
class BesideBaseline {
 public:
  void add(double measuredMs, double baselineMs) {
    measured_.push_back(measuredMs);
    baseline_.push_back(baselineMs);
  }
  void report(benchmark::State& state, const char* measuredLabel, const char* baselineLabel) {
    if (measured_.empty()) return;
    const double measured = median(measured_), baseline = median(baseline_);
    state.counters[measuredLabel] = measured;
    state.counters[baselineLabel] = baseline;
    state.counters["ratio"] = measured / baseline;
  }

 private:
  static double median(std::vector<double>& times) {
    auto middle = times.begin() + static_cast<std::ptrdiff_t>(times.size() / 2);
    std::nth_element(times.begin(), middle, times.end());
    return *middle;
  }
  std::vector<double> measured_, baseline_;
};

}  // namespace zorp::bench
