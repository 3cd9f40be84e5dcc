#pragma once
// Runs of a whole program on a seeded random key stream: the keys, the check
// that the run ended as programs end, and the practice's files read back
// through the file modules afterwards.

#include <gtest/gtest.h>

#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "frame/errors.h"
#include "tests/support/test_support.h"

namespace zorp::test {

// What a program's random runs are made of: the opening typed before the
// random keys (one of `openings`, chosen by the seed; "" types none), the
// program's own letters and the words it asks for (names, dates), which the
// stream mixes in with RETURN, digits, "/", "?", backspace, a few others and
// now and then a reply longer than any field.
struct KeyMix {
  std::vector<std::string> openings = {""};
  std::string ownLetters;
  std::vector<std::string> words;
  std::size_t length = 200;  // random keys after the opening (or ZORP_RANDOM_KEY_LENGTH)
};

// The keys of one run: the same for the same seed and mix.
std::vector<int> randomKeys(std::uint32_t seed, const KeyMix& mix);
// The keys as a readable line for a failure message (control keys as <13>).
std::string describeKeys(const std::vector<int>& keys);

// The seeds of a random-key test: `count` of them from 1, or as many as
// ZORP_RANDOM_KEY_SEEDS says (from ZORP_RANDOM_KEY_FIRST_SEED on), for long runs.
std::vector<std::uint32_t> randomKeySeeds(int count);

// Reads back DISKDRVE (a drive A to L), FILENAME and every data file of
// practice `name` on `drive` that exists (name, address, ageing, code table
// and category files, and the bill and narrative files of the drive) as the
// programs read them, after the next program's taking of the practice;
// returns what refused ("" when every file read).
std::string unreadableFiles(TestBench& bench, char drive, const std::string& name);

// One run of Program on `keys`: "" when it ended as programs end (its own
// end, a program started, or the keys used up), otherwise what it ended with.
template <class Program>
std::string unexpectedEnd(TestBench& bench, const std::vector<int>& keys) {
  for (int key : keys) bench.keys.press(key);
  try {
    bench.run<Program>();
    return "";
  } catch (const Failure& failure) {
    return "Failure " + std::to_string(failure.code()) + " at " +
           std::to_string(failure.location()) + " " + failure.detail();
  } catch (const std::exception& e) {
    return std::string("exception: ") + e.what();
  } catch (...) {
    return "an exception of another type";
  }
}

// Aborts the test run, naming the seed, when one run takes longer than a
// bounded key stream can: a program looping without reading keys.
class HangWatch {
 public:
  explicit HangWatch(int seconds = 60);
  ~HangWatch();
  void start(std::uint32_t seed);  // a run of `seed` begins
 private:
  struct State;
  std::unique_ptr<State> state_;
};

// Runs Program on the keys of every seed, each on a practice of its own that
// `setUp` writes on a fresh bench; expects every run to end as programs end and
// the practice `name` on `drive` to read back whole before and after.
template <class Program, class SetUp>
void expectRandomKeysBreakNothing(const KeyMix& mix, int seeds, SetUp setUp, char drive = 'B',
                                  const std::string& name = "ACME") {
  HangWatch watch;
  for (std::uint32_t seed : randomKeySeeds(seeds)) {
    watch.start(seed);
    TestBench bench;
    setUp(bench);
    ASSERT_EQ(unreadableFiles(bench, drive, name), "") << "the practice as set up";
    const std::vector<int> keys = randomKeys(seed, mix);
    const std::string end = unexpectedEnd<Program>(bench, keys);
    const std::string refused = unreadableFiles(bench, drive, name);
    EXPECT_EQ(end, "") << "seed " << seed << ", keys " << describeKeys(keys);
    EXPECT_EQ(refused, "") << "seed " << seed << ", keys " << describeKeys(keys);
    if (!end.empty() || !refused.empty()) return;
  }
}

}  // namespace zorp::test
