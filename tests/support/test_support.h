#pragma once
// What a test needs to run a whole program in-process: a scripted keyboard, a
// temporary drive root, a recording launcher and a memory printer.

#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "frame/console.h"
#include "frame/filesystem.h"
#include "frame/launcher.h"
#include "frame/platform.h"
#include "frame/printer.h"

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

// A FileSystem that forwards everything and fails the chosen operation.
class FaultFileSystem : public FileSystem {
 public:
  explicit FaultFileSystem(FileSystem& base) : base_(base) {}
  // The nth write from now (1 = the next) throws Failure(code); 0 disables.
  void failWrite(int nth, int code = 61) { writeCountdown_ = nth; writeCode_ = code; }
  // Every open (and existence test) of a path whose name ends with `suffix`
  // throws Failure(code); "" matches every path, code 0 disables.
  void failOpen(const std::string& suffix, int code) { openSuffix_ = suffix; openCode_ = code; }
  // The next rename/replace (or finished replacement) throws Failure(code).
  void failRename(int code = 57) { renameCode_ = code; }
  // Every write after the first `bytes` bytes written from now fails with 61 (a full disk).
  void diskFullAfter(long bytes) { bytesLeft_ = bytes; }
  int writes() const { return writes_; }

  FileHandle open(const std::string& path, OpenMode mode) override;
  bool createdByOpen(FileHandle h) const override { return base_.createdByOpen(h); }
  void close(FileHandle h) override { base_.close(h); }
  std::size_t read(FileHandle h, std::uint64_t off, std::uint8_t* buf, std::size_t n) override {
    return base_.read(h, off, buf, n);
  }
  void write(FileHandle h, std::uint64_t off, const std::uint8_t* data, std::size_t n) override;
  std::uint64_t size(FileHandle h) override { return base_.size(h); }
  void sync(FileHandle h) override { base_.sync(h); }
  void remove(const std::string& path) override { base_.remove(path); }
  void rename(const std::string& from, const std::string& to) override;
  void replace(const std::string& from, const std::string& to) override;
  Replacement beginReplacement(const std::string& path) override;
  void finishReplacement(const std::string& path, const std::string& tag) override;
  void abandonReplacement(const std::string& path, const std::string& tag) override {
    base_.abandonReplacement(path, tag);
  }
  FileHandle tryLock(const std::string& path) override { return base_.tryLock(path); }
  bool exists(const std::string& path) override;
  std::vector<std::string> list(char drive, const std::string& suffix) override {
    return base_.list(drive, suffix);
  }
  void createDrive(char drive) override { base_.createDrive(drive); }

 private:
  FileSystem& base_;
  int writeCountdown_ = 0;
  int writeCode_ = 61;
  std::string openSuffix_;
  int openCode_ = 0;
  int renameCode_ = 0;
  long bytesLeft_ = -1;
  int writes_ = 0;
};

// Everything a program needs, over a temporary drive root.
class TestBench {
 public:
  TestBench();
  TempDriveRoot drives;
  ScriptedKeyboard keys;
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
    try {
      Program program(platform);
      int status = program.run();
      return ProgramEnd{"", status};
    } catch (const ProgramEnd& end) {
      return end;
    } catch (const ScriptUsedUp&) {
      return ProgramEnd{"<script used up>", -1};
    }
  }
  // Runs a program on a console of its own whose device is the plain-text
  // output (into a file), its transcript bounded to `transcriptLines` as in a
  // running program; returns the lines that output wrote.
  template <class Program>
  std::vector<std::string> runOnPlainOutput(std::size_t transcriptLines) {
    return plainOutputOf(transcriptLines, [](Platform& platform) { Program(platform).run(); });
  }
  std::vector<std::string> plainOutputOf(std::size_t transcriptLines,
                                         const std::function<void(Platform&)>& body);
  // All completed lines plus the rows now on the screen, trimmed, UTF-8. A row
  // that is one of the last completed lines is not repeated, so counts hold.
  std::vector<std::string> transcript() const;
  // True when some transcript line equals `line` exactly (after trimming the right).
  bool saw(const std::string& line) const;
};

}  // namespace zorp::test
