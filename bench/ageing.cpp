// The ageing trial balance of 500 clients: the whole ZORPAGE run in-process
// and as the built program, beside the start of a program of the suite that
// does nothing (ZORPAGE with its input closed: it ends at its opening menu),
// with the screen as plain lines and on a terminal (X at the opening menu).
// The report's own cost should stay small beside the process start.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "bench/bench_support.h"
#include "datafiles/name_file.h"
#include "datafiles/ageing_file.h"
#include "ageing/trial_balance.h"
#include "frame/console.h"
#include "frame/printer.h"

namespace zorp {
namespace {

constexpr int kClients = 500;
constexpr const char* kKeys = "\rACME\rX";

// A practice folder with DISKDRVE naming drive B and 500 clients, removed at the end.
class Practice {
 public:
  Practice() {
    std::string pattern = (std::filesystem::temp_directory_path() / "zorp-age-XXXXXX").string();
    root_ = ::mkdtemp(pattern.data());
    std::filesystem::create_directory(root_ / "B");
    fs = makePosixFileSystem(root_.string(), root_.string());
    fill();
  }
  ~Practice() { std::filesystem::remove_all(root_); }
  const std::filesystem::path& root() const { return root_; }
  std::unique_ptr<FileSystem> fs;

 private:
  void fill() {
    TextWriter drive(*fs, "DISKDRVE");
    drive.print("B");
    drive.close();
    NameFile names(*fs, "B:ACME.KEY");
    names.create();
    AgeingFile ageing(*fs, "B", "ACME");
    for (int i = 0; i < kClients; ++i) {
      NameRecord name;
      name.billingName = billingKey("CLIENT " + std::to_string(1000 + i));
      name.addressRecord = 2;
      name.ageingRecord = i + 3;
      names.write(i + 2, name);
      ageing.writeBalance(i + 3, balanceOf(i));
    }
    names.writeHeader(NameHeader{kClients + 1, kClients + 1, 'S', false});
    ageing.writeHeader(AgeingHeader{kClients + 2, kClients, 2});
  }
  // Varied figures: old balances carried forward, charges, and payments.
  static BalanceRecord balanceOf(int i) {
    BalanceRecord b;
    double prior = (i % 7) * 41.25, carried = prior;
    for (int s : {3, 4, 1, 2}) {
      SlotFigures& f = b.slot(s);
      f = SlotFigures{carried, (i % 5) * 12.5 + s, -((i % 3) * 20.0)};
      carried = f.totalDue();
    }
    return b;
  }
  std::filesystem::path root_;
};

void BM_AgeingReportInProcess(benchmark::State& state) {
  Practice practice;
  for (auto _ : state) {
    bench::StringKeyboard keys(kKeys);
    Console console(keys);
    MemoryPrinter printer;
    bench::AnyLauncher launcher;
    Platform platform{console, *practice.fs, printer, launcher, {}};
    try {
      AgeingTrialBalance(platform).run();
    } catch (const ProgramEnd&) {
    }
  }
  state.counters["clients"] = kClients;
}
BENCHMARK(BM_AgeingReportInProcess)->Unit(benchmark::kMillisecond);

// The built program, as an absolute path (the run changes folder): in
// $ZORP_BIN, else in the build's bin folder beside this benchmark's folder.
std::string programPath(const std::string& program) {
  if (const char* bin = std::getenv("ZORP_BIN")) {
    return std::filesystem::absolute(std::filesystem::path(bin) / program).string();
  }
  auto build = std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path();
  return (build / "bin" / program).string();
}

// Runs `program` in `dir` with `keys` as its standard input; returns its status.
int runProgram(const std::string& program, const std::filesystem::path& dir,
               const std::string& keys) {
  int in[2];
  if (::pipe(in) != 0) return -1;
  pid_t child = ::fork();
  if (child == 0) {
    ::dup2(in[0], 0);
    ::close(in[0]);
    ::close(in[1]);
    int null = ::open("/dev/null", O_WRONLY);
    ::dup2(null, 1);
    if (::chdir(dir.c_str()) != 0) ::_exit(126);
    ::execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(in[0]);
  ssize_t written = ::write(in[1], keys.data(), keys.size());
  (void)written;  // a program that ended early just does not read them
  ::close(in[1]);
  int status = 0;
  ::waitpid(child, &status, 0);
  return status;
}

// Runs `program` in `dir` on a pseudo terminal of 80 by 25: once its opening
// menu is on the screen (raw mode is on by then) `keys` are typed; the output
// is read until the program has ended. Returns its status, or -1 when it did
// not start or `expected` never came on the screen.
int runOnTerminal(const std::string& program, const std::filesystem::path& dir,
                  const std::string& keys, const std::string& expected) {
  int master = ::posix_openpt(O_RDWR | O_NOCTTY);
  if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0) return -1;
  std::string slave = ::ptsname(master);
  struct winsize size {};
  size.ws_row = 25;
  size.ws_col = 80;
  ::ioctl(master, TIOCSWINSZ, &size);
  pid_t child = ::fork();
  if (child == 0) {
    ::setsid();
    int tty = ::open(slave.c_str(), O_RDWR);
    if (tty < 0 || ::chdir(dir.c_str()) != 0) ::_exit(126);
    ::dup2(tty, 0);
    ::dup2(tty, 1);
    ::close(master);
    ::execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  std::string seen;
  char buffer[65536];
  bool typed = false;
  for (ssize_t n; (n = ::read(master, buffer, sizeof buffer)) > 0;) {
    seen.append(buffer, static_cast<std::size_t>(n));
    if (typed || seen.find("RETURN To PROCEED") == std::string::npos) continue;
    typed = ::write(master, keys.data(), keys.size()) == static_cast<ssize_t>(keys.size());
  }
  ::close(master);
  int status = 0;
  ::waitpid(child, &status, 0);
  return typed && seen.find(expected) != std::string::npos ? status : -1;
}

// Starts the built ZORPAGE in `dir` and returns how it ended.
using Runner = std::function<int(const std::string& program, const std::filesystem::path& dir)>;

// Times runs of the built ZORPAGE; a run that does not end with `status`
// (the report ends with X, status 0; the closed input ends the start with
// status 1) stops the benchmark instead of timing a failed start.
void timeRuns(benchmark::State& state, const Runner& run, int status) {
  Practice practice;
  std::string program = programPath("ZORPAGE");
  if (::access(program.c_str(), X_OK) != 0) {
    state.SkipWithError(("not built: " + program).c_str());
    return;
  }
  for (auto _ : state) {
    int ended = run(program, practice.root());
    if (ended == -1 || !WIFEXITED(ended) || WEXITSTATUS(ended) != status) {
      state.SkipWithError(("unexpected end of " + program).c_str());
      return;
    }
  }
}

// Plain lines: standard input a pipe, standard output /dev/null.
Runner piped(const std::string& keys) {
  return [keys](const std::string& program, const std::filesystem::path& dir) {
    return runProgram(program, dir, keys);
  };
}

// On a terminal, where every update of the screen is written to the device.
Runner onTerminal(const std::string& keys, const std::string& expected) {
  return [keys, expected](const std::string& program, const std::filesystem::path& dir) {
    return runOnTerminal(program, dir, keys, expected);
  };
}

void BM_AgeingReportProcess(benchmark::State& state) { timeRuns(state, piped(kKeys), 0); }
BENCHMARK(BM_AgeingReportProcess)->Unit(benchmark::kMillisecond);

void BM_TrivialProgramStart(benchmark::State& state) { timeRuns(state, piped(""), 1); }
BENCHMARK(BM_TrivialProgramStart)->Unit(benchmark::kMillisecond);

void BM_AgeingReportOnTerminal(benchmark::State& state) {
  timeRuns(state, onTerminal(kKeys, "*** DONE ***"), 0);
}
BENCHMARK(BM_AgeingReportOnTerminal)->Unit(benchmark::kMillisecond);

void BM_TrivialProgramStartOnTerminal(benchmark::State& state) {
  timeRuns(state, onTerminal("X", "RETURN To PROCEED"), 0);
}
BENCHMARK(BM_TrivialProgramStartOnTerminal)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zorp

BENCHMARK_MAIN();
