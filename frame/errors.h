#pragma once
// The one failure type of the suite: every failing operation throws a
// Failure carrying the error code and the statement location of the step.

#include <exception>
#include <string>

namespace zorp {

// Error codes the programs single out.
namespace err {
constexpr int kIllegalCall = 5;
constexpr int kOverflow = 6;
constexpr int kOutOfMemory = 7;
constexpr int kSubscript = 9;
constexpr int kDivisionByZero = 11;
constexpr int kStringTooLong = 15;
constexpr int kDeviceTimeout = 24;
constexpr int kDeviceFault = 25;
constexpr int kOutOfPaper = 27;
constexpr int kInternal = 51;
constexpr int kBadFileNumber = 52;
constexpr int kFileNotFound = 53;
constexpr int kBadFileMode = 54;
constexpr int kFileAlreadyOpen = 55;
constexpr int kDeviceIo = 57;
constexpr int kFileExists = 58;
constexpr int kDiskFull = 61;
constexpr int kInputPastEnd = 62;
constexpr int kBadRecordNumber = 63;
constexpr int kBadFileName = 64;
constexpr int kTooManyFiles = 67;
constexpr int kDeviceUnavailable = 68;
constexpr int kWriteProtect = 70;
constexpr int kDiskNotReady = 71;
constexpr int kMediaError = 72;
}  // namespace err

// The standard text of an error code; "Unprintable error" for codes not in the table.
const char* errorText(int code);

class Failure : public std::exception {
 public:
  // location 0 means "not yet known": the step that catches it assigns one (see at()).
  explicit Failure(int code, int location = 0, std::string detail = {});
  int code() const { return code_; }
  int location() const { return location_; }
  // A file name or other context, for debugging only; never shown on the screen.
  const std::string& detail() const { return detail_; }
  void setLocation(int location) { location_ = location; }
  const char* what() const noexcept override;

 private:
  int code_;
  int location_;
  std::string detail_;
  std::string what_;
};

// Runs fn as the step numbered `location`: a Failure that leaves fn without a
// location gets this one. A location set deeper in stays.
template <class Fn>
decltype(auto) at(int location, Fn&& fn) {
  try {
    return fn();
  } catch (Failure& failure) {
    if (failure.location() == 0) failure.setLocation(location);
    throw;
  }
}

// Thrown when the keyboard has no more keys to give (end of standard input, or
// a test script used up). Not a Failure: no trap catches it; the program ends.
struct InputEnded {};

// Thrown to end the running program: `next` names the program to start in its
// place (empty to return to the operating system). Unwinding closes every file.
struct ProgramEnd {
  std::string next;
  int status = 0;
};

}  // namespace zorp
