#pragma once
// The one interface between the programs and storage. Paths are the suite's
// own: "B:ACME.KEY" names ACME.KEY on drive B, a bare "DISKDRVE" names a file
// on the current drive. Every failure throws Failure with the suite's code:
// missing 53, exists 58, disk full 61, bad name 64, write protect 70,
// drive not ready 71, other I/O 57.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "frame/errors.h"

namespace zorp {

enum class OpenMode {
  kRandom,  // read and write; creates the file when missing
  kInput,   // read only; Failure(53) when missing
  kOutput,  // write; creates the file or empties it
  kAppend,  // write after the existing data; creates the file when missing
};

using FileHandle = int;

// A new file being written to take the place of an existing one (or to be
// created): `handle` writes it, `tag` names its temporary file until it is
// put in place.
struct Replacement {
  std::string path;
  std::string tag;
  FileHandle handle;
};

class FileSystem {
 public:
  FileSystem() = default;
  FileSystem(const FileSystem&) = delete;
  FileSystem& operator=(const FileSystem&) = delete;
  virtual ~FileSystem() = default;

  // Opens `path`; returns a handle, or throws.
  virtual FileHandle open(const std::string& path, OpenMode mode) = 0;
  // True when the open of `handle` created the file or found it empty (0 bytes).
  virtual bool createdByOpen(FileHandle handle) const = 0;
  // Closes the handle, which is released even when the close fails and throws;
  // an unknown handle is ignored.
  virtual void close(FileHandle handle) = 0;
  // Reads up to n bytes at offset; returns how many were there (fewer at the end).
  virtual std::size_t read(FileHandle handle, std::uint64_t offset, std::uint8_t* buffer,
                           std::size_t n) = 0;
  // Writes n bytes at offset, extending the file as needed; throws on failure.
  virtual void write(FileHandle handle, std::uint64_t offset, const std::uint8_t* data,
                     std::size_t n) = 0;
  // The file's length in bytes.
  virtual std::uint64_t size(FileHandle handle) = 0;
  // Forces written data to the disk; throws on failure.
  virtual void sync(FileHandle handle) = 0;

  // Deletes a file: Failure(53) when it does not exist.
  virtual void remove(const std::string& path) = 0;
  // Renames: Failure(53) when `from` is missing, Failure(58) when `to` exists.
  virtual void rename(const std::string& from, const std::string& to) = 0;
  // Puts `from` in place of `to` in one step, replacing `to` if it exists.
  // Used by the safe whole-file rewrite; Failure(53) when `from` is missing.
  virtual void replace(const std::string& from, const std::string& to) = 0;
  // Starts replacing the file `path` names (the target of a symbolic link)
  // whole: creates, exclusively and beside that file, a new empty temporary
  // file with the old file's permission bits and group, open for reading and
  // writing. A temporary name that is taken (by a leftover or anything planted
  // there) is never used or followed: another is chosen. Failure(70) when the
  // old file is there but not writable.
  virtual Replacement beginReplacement(const std::string& path) = 0;
  // Puts the temporary file `tag` of `path` in place of the file `path` names,
  // in one rename (a symbolic link stays and its target is replaced), and
  // makes the rename durable. The handle must be closed. Failure(53) when the
  // temporary file is gone.
  virtual void finishReplacement(const std::string& path, const std::string& tag) = 0;
  // Removes the temporary file `tag` of `path`; a missing one is no failure.
  virtual void abandonReplacement(const std::string& path, const std::string& tag) = 0;
  // Takes an advisory lock on the lock file `path` (created when missing) for
  // as long as the returned handle stays open; the lock ends with the handle
  // (closing it removes the lock file), with the process and when the process
  // starts another program. Returns -1 when another open holds it (another
  // program, or another open in this one).
  virtual FileHandle tryLock(const std::string& path) = 0;
  // True when the file exists (the suite's test: open for input and close).
  virtual bool exists(const std::string& path) = 0;
  // The names ("ACME.KEY") of the files on `drive` whose suffix is `suffix`
  // (".KEY"; letter case ignored), sorted. Throws for a drive not ready.
  virtual std::vector<std::string> list(char drive, const std::string& suffix) = 0;
  // Makes the folder of `drive` ('A'..'L') when it is missing (the main menu's
  // drive setting); a drive that is there is left alone. Throws when it cannot
  // be made; storage without drive folders refuses with 68.
  virtual void createDrive(char drive) {
    throw Failure(err::kDeviceUnavailable, 0, std::string(1, drive));
  }
};

// Storage in folders: drive X is the folder X under `driveRoot`; the current
// drive is `currentDir`. The only place where a drive letter becomes a folder
// and errno becomes an error code.
std::unique_ptr<FileSystem> makePosixFileSystem(const std::string& driveRoot,
                                                const std::string& currentDir);

// The POSIX file system of a running program: drive root $ZORP_DRIVES or the
// working directory, current drive the working directory.
std::unique_ptr<FileSystem> makeDefaultFileSystem();

// The drive letter and the plain name of a suite path ("B:ACME.KEY" -> 'B',
// "ACME.KEY"; "DISKDRVE" -> 0, "DISKDRVE"). Failure(64) for a name that is not a
// plain file name ("/", "\", a control character, "." or ".."), or a malformed drive.
struct SplitPath { char drive; std::string name; };
SplitPath splitPath(const std::string& path);

// The suite's error code for an errno value of a failed file operation.
int errorCodeOfErrno(int errnoValue);

}  // namespace zorp
