#pragma once
// What a test needs to run a whole program in-process: a scripted keyboard, a
// temporary drive root, a recording launcher and a memory printer.

#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "frame/console.h"
#include "frame/errors.h"
#include "frame/filesystem.h"
#include "frame/launcher.h"
#include "frame/platform.h"
#include "frame/printer.h"
#include "tests/support/fault_file_system.h"

namespace zorp::test {

// The error code of the Failure that `fn` throws; 0 when it throws none.
int failureCode(const std::function<void()>& fn);

// Keys from a queue. When the queue runs dry, readKey throws ScriptUsedUp, so a
// wrong script fails the test instead of hanging.
struct ScriptUsedUp {};
class ScriptedKeyboard : public Keyboard {
 public:
  // Every byte of `text` is one key ("ACME\r").
  void type(const std::string& text);
  void press(int key);
  // Drops the keys not yet read.
  void clear() { keys_.clear(); }
  int readKey() override;
  bool keyWaiting() override { return !keys_.empty(); }
  std::size_t left() const { return keys_.size(); }

 private:
  std::deque<int> keys_;
};

// A launcher whose `programs` are the ones that "exist". The program a run
// starts comes back as the ProgramEnd that TestBench::run returns.
class RecordingLauncher : public Launcher {
 public:
  RecordingLauncher();  // every program of the suite available
  bool available(const std::string& program) const override { return programs.count(program) > 0; }
  std::set<std::string> programs;
};

// A printer that takes every line and then fails the job, as a printer command
// that ends with a failure does; `jobs` counts the jobs ended.
class JobFailingPrinter : public MemoryPrinter {
 public:
  void endJob() override {
    ++jobs;
    throw Failure(err::kDeviceFault);
  }
  int jobs = 0;
};

// A fresh temporary folder used as the drive root and the current drive; removed at the end.
class TempDriveRoot {
 public:
  TempDriveRoot();  // creates the root with drive folders A and B
  ~TempDriveRoot();
  const std::filesystem::path& root() const { return root_; }
  // The folder of drive `letter` ('A'..'L'), created when missing.
  std::filesystem::path drive(char letter);
  // Path of a file on the current drive (the root) or on a drive.
  std::filesystem::path file(const std::string& name) const { return root_ / name; }
  std::filesystem::path file(char drive, const std::string& name) const;
  // Whole file contents as bytes; "" with exists() false when missing.
  std::string read(char drive, const std::string& name) const;
  std::string read(const std::string& name) const;
  void write(char drive, const std::string& name, const std::string& bytes);
  void write(const std::string& name, const std::string& bytes);
  bool exists(char drive, const std::string& name) const;
  // Writes DISKDRVE on the current drive holding `letter`, CR LF and byte 26.
  void setDataDrive(char letter);

 private:
  std::filesystem::path root_;
};

// The completed lines of a screen model, in order, as the plain-text output
// receives them (code page 437 bytes).
class LineRecorder : public LineListener {
 public:
  void lineCompleted(std::string_view line) override { lines.emplace_back(line); }
  std::vector<std::string> lines;
};

// Everything a program needs, over a temporary drive root.
class TestBench {
 public:
  TestBench();
  TempDriveRoot drives;
  ScriptedKeyboard keys;
  LineRecorder completedLines;  // of `console`
  Console console{keys};
  std::unique_ptr<FileSystem> posix =
      makePosixFileSystem(drives.root().string(), drives.root().string());
  FaultFileSystem files{*posix};
  MemoryPrinter printer;
  RecordingLauncher launcher;
  Platform platform{console, files, printer, launcher, {}};

  // Runs a program: returns the ProgramEnd it ended with; a script used up is a
  // test failure reported as ProgramEnd{"<script used up>", -1}.
  template <class Program>
  ProgramEnd run() {
    return run<Program>(printer);
  }
  // The same with another printer in place of the memory printer.
  template <class Program>
  ProgramEnd run(Printer& otherPrinter) {
    Platform withPrinter{console, files, otherPrinter, launcher, platform.args};
    try {
      Program program(withPrinter);
      int status = program.run();
      return ProgramEnd{"", status};
    } catch (const ProgramEnd& end) {
      return end;
    } catch (const ScriptUsedUp&) {
      return ProgramEnd{"<script used up>", -1};
    }
  }
  // Runs a program on a console of its own whose device is the plain-text
  // output (into a file), as in a running program without a terminal; returns
  // the lines that output wrote.
  template <class Program>
  std::vector<std::string> runOnPlainOutput() {
    return plainOutputOf([](Platform& platform) { Program(platform).run(); });
  }
  std::vector<std::string> plainOutputOf(const std::function<void(Platform&)>& body);
  // All completed lines plus the rows now on the screen, trimmed, UTF-8. A row
  // that is one of the last completed lines is not repeated, so counts hold.
  std::vector<std::string> transcript() const;
  // True when some transcript line equals `line` exactly (after trimming the right).
  bool saw(const std::string& line) const;
  // How many transcript lines equal `line`, right-trimmed as saw() compares them.
  int count(const std::string& line) const;
};

}  // namespace zorp::test
