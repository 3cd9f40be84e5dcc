/*
 * Finds an error code's text by a walk through a fixed table, and builds a Failure's whole message
 * once, in the constructor, so that what() has nothing left to do that could throw.
 */
#include "frame/errors.h"

#include <utility>

namespace zorp {

namespace {

struct CodeText {
  int code;
  const char* text;
};

constexpr CodeText kCodeTexts[] = {
    {5, "Illegal function call"},
    {6, "Overflow"},
    {7, "Out of memory"},
    {9, "Subscript out of range"},
    {11, "Division by zero"},
    {15, "String too long"},
    {24, "Device Timeout"},
    {25, "Device Fault"},
    {27, "Out of Paper"},
    {51, "Internal error"},
    {52, "Bad file number"},
    {53, "File not found"},
    {54, "Bad file mode"},
    {55, "File already open"},
    {57, "Device I/O Error"},
    {58, "File already exists"},
    {61, "Disk full"},
    {62, "Input past end"},
    {63, "Bad record number"},
    {64, "Bad file name"},
    {67, "Too many files"},
    {68, "Device Unavailable"},
    {69, "Communication buffer overflow"},
    {70, "Disk Write Protect"},
    {71, "Disk not Ready"},
    {72, "Disk Media Error"},
};

}  // namespace

// The result points at a string literal, so it stays valid for the whole run.
const char* errorText(int code) {
  for (const CodeText& entry : kCodeTexts) {
    if (entry.code == code) return entry.text;
  }
  return "Unprintable error";
}

Failure::Failure(int code, int location, std::string detail)
    : code_(code), location_(location), detail_(std::move(detail)) {
  // Code 53 with detail B:X gives "File not found (53): B:X"; an empty detail adds no colon. The
  // location stays out, so a later setLocation() cannot make the message stale.
  what_ = std::string(errorText(code_)) + " (" + std::to_string(code_) + ")";
  if (!detail_.empty()) what_ += ": " + detail_;
}

const char* Failure::what() const noexcept { return what_.c_str(); }

}  // namespace zorp
