#pragma once
// What the benchmarks need to run a whole program in-process: keys from a
// string (the end of input ends the run) and a launcher that finds every program.

#include <deque>
#include <string>

#include "frame/console.h"
#include "frame/errors.h"
#include "frame/launcher.h"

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

}  // namespace zorp::bench
