// Test doubles: scripted keys, a recording launcher and a temporary drive root.

#include "tests/support/test_support.h"

#include <stdlib.h>

#include <fstream>
#include <iterator>
#include <stdexcept>

#include "frame/errors.h"

namespace zorp::test {

// Only Failure is caught; any other exception passes through to the caller.
int failureCode(const std::function<void()>& fn) {
  try {
    fn();
  } catch (const Failure& failure) {
    return failure.code();
  }
  return 0;
}

void ScriptedKeyboard::type(const std::string& text) {
  // The cast keeps bytes above 127 positive: 0x82 becomes key 130, not -126 where char is signed.
  for (char c : text) keys_.push_back(static_cast<unsigned char>(c));
}

void ScriptedKeyboard::press(int key) { keys_.push_back(key); }

int ScriptedKeyboard::readKey() {
  // Checked first because front() on an empty deque is undefined.
  if (keys_.empty()) throw ScriptUsedUp{};
  int key = keys_.front();
  keys_.pop_front();
  return key;
}

RecordingLauncher::RecordingLauncher()
    : programs{"ZORP",    "ZORPIN",   "ZORPADR", "ZORPCODE", "ZORPSUB", "ZORPAGE",
               "ZORPMRG", "ZORPSORT", "ZORPRPT", "ZORPRPTP", "ZORPEDG"} {}

TempDriveRoot::TempDriveRoot() {
  std::string pattern = (std::filesystem::temp_directory_path() / "zorp-test-XXXXXX").string();
  // mkdtemp replaces the six X's in place, so pattern holds the real folder name afterwards.
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  root_ = pattern;
  drive('A');
  drive('B');
}

TempDriveRoot::~TempDriveRoot() {
  // The error code overloads keep a failed cleanup from throwing out of the destructor, which
  // would end the program.
  std::error_code ignored;
  // Deleting entries needs write permission on their folder, which a test may have taken from the
  // root.
  std::filesystem::permissions(root_, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add, ignored);
  std::filesystem::remove_all(root_, ignored);
}

std::filesystem::path TempDriveRoot::drive(char letter) {
  std::filesystem::path folder = root_ / std::string(1, letter);
  std::filesystem::create_directories(folder);
  return folder;
}

std::filesystem::path TempDriveRoot::file(char drive, const std::string& name) const {
  return root_ / std::string(1, drive) / name;
}

namespace {

std::string readWhole(const std::filesystem::path& path) {
  // Binary mode keeps CR LF and byte 26 as stored; a file that cannot be opened reads as empty.
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeWhole(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace

std::string TempDriveRoot::read(char drive, const std::string& name) const {
  return readWhole(file(drive, name));
}

std::string TempDriveRoot::read(const std::string& name) const { return readWhole(file(name)); }

void TempDriveRoot::write(char drive, const std::string& name, const std::string& bytes) {
  // The parameter hides the method, hence this->; a first write to drive C creates its folder
  // here.
  this->drive(drive);
  writeWhole(file(drive, name), bytes);
}

void TempDriveRoot::write(const std::string& name, const std::string& bytes) {
  writeWhole(file(name), bytes);
}

bool TempDriveRoot::exists(char drive, const std::string& name) const {
  return std::filesystem::exists(file(drive, name));
}

void TempDriveRoot::setDataDrive(char letter) {
  // For 'B' the file holds four bytes: B, CR, LF and 26. The folder of the drive is not created
  // here.
  write("DISKDRVE", std::string(1, letter) + "\r\n\x1a");
}

}  // namespace zorp::test
