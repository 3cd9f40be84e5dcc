/*
 * Feeds programs long random key sequences and judges what they leave behind. A seed fixes the
 * sequence, so a failing run can be repeated from its number, and describeKeys makes the keys
 * readable in a message. HangWatch ends the whole process when one run takes too long, naming its
 * seed. Afterwards unreadableFiles opens the data files through the file modules and gathers the
 * complaints as text, empty when everything could be read.
 */
#include "tests/support/random_keys.h"

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <random>
#include <stdexcept>
#include <thread>

#include "datafiles/address_file.h"
#include "datafiles/ageing_file.h"
#include "datafiles/bill_file.h"
#include "datafiles/category_file.h"
#include "datafiles/code_table.h"
#include "datafiles/name_file.h"
#include "frame/drive.h"
#include "frame/keys.h"
#include "tests/support/practice.h"

namespace zorp::test {
namespace {
using namespace key;

// The keys every program acts on somewhere, RETURN and the menu letters most often.
// clang-format off
const std::vector<int> kCommonKeys = {
    kReturn, kReturn, kReturn, kReturn, kReturn, kReturn,
    'Y', 'N', 'X', 'E', 'A', 'B', 'C', 'D', 'F', 'G', 'I', 'L', 'P', 'R', 'S', 'T', 'M',
    '0', '1', '2', '3', '4', '5', '6', '7', '8', '9',
    '-', '.', '/', '?', '*', ' ', ',', '$', '\'', 'a', 'z',
    kBackspace, kBackspace, kDelete, kEsc, kLeft, kRight, kHome, kEnd, kInsert, kUp, kDown};
// clang-format on

long environmentNumber(const char* name, long otherwise) {
  const char* text = std::getenv(name);
  // An unset or empty variable gives the default, but text that does not start with a number gives
  // 0.
  return text && *text ? std::strtol(text, nullptr, 10) : otherwise;
}

// Runs `read`; the failure it throws as text, "" when none.
std::string refusal(const std::string& what, const std::function<void()>& read) {
  try {
    read();
    return "";
  } catch (const Failure& failure) {
    // Turning the failure into text lets the caller go on to the next file, so one run reports
    // every refusal. Exceptions of other kinds pass through.
    return what + ": Failure " + std::to_string(failure.code()) + " " + failure.detail() + "\n";
  } catch (const std::exception& e) {
    return what + ": " + e.what() + "\n";
  }
}

}  // namespace

// The same seed, mix and environment give the same keys. The length counts the keys after the
// opening and is tested only between picks, so a word or long reply begun near the end is kept
// whole and may run past it.
std::vector<int> randomKeys(std::uint32_t seed, const KeyMix& mix) {
  std::mt19937 random(seed);
  const std::size_t length = static_cast<std::size_t>(
      environmentNumber("ZORP_RANDOM_KEY_LENGTH", static_cast<long>(mix.length)));
  auto below = [&random](std::size_t n) {
    return static_cast<std::size_t>(std::uniform_int_distribution<std::size_t>(0, n - 1)(random));
  };
  std::vector<int> keys;
  // Seeds that follow one another take the openings in turn: with 3 openings, seeds 3, 4 and 5
  // take the first, second and third. The mix must have at least one.
  const std::string& opening = mix.openings[seed % mix.openings.size()];
  for (char c : opening) keys.push_back(static_cast<unsigned char>(c));
  while (keys.size() < opening.size() + length) {
    // The pick shares out the steps in percent: 1 for a long reply, 19 for own letters, 10 for
    // words, 10 for any printable character and 60 for common keys. An empty list passes its share
    // to the next branch: without own letters, words get 29.
    const std::size_t pick = below(100);
    if (pick == 0) {
      // A reply longer than any field, digits or letters, then RETURN.
      const int first = below(2) ? '0' : 'A';
      for (std::size_t n = 20 + below(80); n > 0; --n)
        keys.push_back(first + static_cast<int>(below(10)));
      keys.push_back(kReturn);
    } else if (pick < 20 && !mix.ownLetters.empty()) {
      keys.push_back(static_cast<unsigned char>(mix.ownLetters[below(mix.ownLetters.size())]));
    } else if (pick < 30 && !mix.words.empty()) {
      for (char c : mix.words[below(mix.words.size())])
        keys.push_back(static_cast<unsigned char>(c));
    } else if (pick < 40) {
      keys.push_back(static_cast<int>(' ' + below(95)));  // any printable character
    } else {
      keys.push_back(kCommonKeys[below(kCommonKeys.size())]);
    }
  }
  return keys;
}

std::string describeKeys(const std::vector<int>& keys) {
  std::string text;
  for (int key : keys) {
    // The character '<' is itself written as its code, <60>, so that a '<' in the text always
    // opens a key number.
    if (key >= ' ' && key < 127 && key != '<') {
      text += static_cast<char>(key);
    } else {
      text += "<" + std::to_string(key) + ">";
    }
  }
  return text;
}

// The mutex guards seed, runs and done, which the test's thread and the watching thread share.
struct HangWatch::State {
  std::mutex mutex;
  std::condition_variable changed;
  std::uint32_t seed = 0;
  long runs = 0;
  bool done = false;
  std::thread thread;
};

HangWatch::HangWatch(int seconds) : state_(std::make_unique<State>()) {
  State& state = *state_;
  state.thread = std::thread([&state, seconds] {
    std::unique_lock<std::mutex> lock(state.mutex);
    while (!state.done) {
      const long runs = state.runs;
      // The wait gives up the mutex while it sleeps and takes it again before looking. A changed
      // run count starts a new wait with the full time. The time also runs before the first start
      // and after the last run, so the watch should live no longer than the runs it guards.
      if (!state.changed.wait_for(lock, std::chrono::seconds(seconds),
                                  [&] { return state.done || state.runs != runs; })) {
        std::fprintf(stderr, "the run of seed %u has not ended after %d seconds\n", state.seed,
                     seconds);
        std::abort();
      }
    }
  });
}

HangWatch::~HangWatch() {
  {
    // done is set under the mutex so that the change cannot fall between the watcher's test and
    // its sleep, where the notice would be lost. The lock must be gone before the join, as the
    // watcher needs it to wake and leave.
    std::lock_guard<std::mutex> lock(state_->mutex);
    state_->done = true;
  }
  state_->changed.notify_all();
  state_->thread.join();
}

void HangWatch::start(std::uint32_t seed) {
  {
    std::lock_guard<std::mutex> lock(state_->mutex);
    state_->seed = seed;
    // Counting runs instead of comparing seeds lets the same seed run twice in a row and still
    // restart the time.
    ++state_->runs;
  }
  state_->changed.notify_all();
}

// To repeat seed 42 alone, set the first seed to 42 and the number of seeds to 1.
std::vector<std::uint32_t> randomKeySeeds(int count) {
  const long first = environmentNumber("ZORP_RANDOM_KEY_FIRST_SEED", 1);
  const long n = environmentNumber("ZORP_RANDOM_KEY_SEEDS", count);
  std::vector<std::uint32_t> seeds;
  for (long i = 0; i < n; ++i) seeds.push_back(static_cast<std::uint32_t>(first + i));
  return seeds;
}

std::string unreadableFiles(TestBench& bench, char drive, const std::string& name) {
  FileSystem& fs = *bench.posix;
  const std::string d(1, drive);
  const std::string prefix = d + ":" + name;
  std::string refused;
  // This comes before any reading because it finishes saves still waiting in their journals. It is
  // done for B and ACME only, the one practice the helper takes.
  if (d == "B" && name == "ACME" && !takeAsTheNextProgram(bench))
    refused += "the practice is still held\n";
  if (fs.exists(kDriveFile)) {
    refused += refusal(kDriveFile, [&] {
      const std::string letter = readDataDrive(fs);
      if (letter.size() != 1 || letter[0] < 'A' || letter[0] > 'L') {
        throw std::runtime_error("names drive \"" + letter + "\"");
      }
    });
  }
  if (fs.exists("FILENAME")) refused += refusal("FILENAME", [&] { readHandOff(fs); });
  if (fs.exists(prefix + ".KEY")) {
    refused += refusal(name + ".KEY", [&] {
      NameFile names(fs, prefix + ".KEY", OpenMode::kInput);
      NameIndex index;
      index.load(names.readAll());
    });
  }
  if (fs.exists(prefix + ".ADD")) {
    refused += refusal(name + ".ADD", [&] {
      AddressFile addresses(fs, prefix + ".ADD");
      const AddressHeader header = addresses.readHeader();
      // Reading each record up to the last one the header names also shows a header that promises
      // more than the file can give.
      for (int r = 2; r <= header.lastRecord; ++r) addresses.read(r);
    });
  }
  if (fs.exists(prefix + ".AGE")) {
    refused += refusal(name + ".AGE", [&] {
      AgeingFile ageing(fs, d, name, OpenMode::kInput);
      ageing.readHeader();
      ageing.readDates();
      ageing.readBalances();
    });
  }
  if (fs.exists(codeTablePath(d, name))) {
    for (const std::string& file : fs.list(drive, kRateSuffix)) {
      // The rate file's name must be the practice name plus five characters, the first of which
      // picks the table: for ACME, nine characters in all, with the fifth handed to loadCodeTable.
      if (file.size() != name.size() + 5 || file.rfind(name, 0) != 0) continue;
      refused += refusal(file, [&] { loadCodeTable(fs, d, name, file[name.size()]); });
    }
  }
  refused += refusal(name + " categories", [&] { loadCategories(fs, d, name); });
  for (const std::string& file : fs.list(drive, ".BIL")) {
    const std::string designation = d + ":" + file.substr(0, file.size() - 4);
    refused += refusal(file, [&] {
      BillFile bills(fs, designation, OpenMode::kInput);
      const int last = bills.lastEntry();
      // Entries are read up to the last one named, but not past the records present; a narrative
      // number beyond the narrative records is likewise passed over without a complaint.
      for (int n = bill::kFirstEntry; n <= last && n < bills.recordCount(); ++n) {
        const BillEntry entry = bills.readEntry(n);
        if (entry.hasNarrative() && entry.narrative() < bills.narrativeRecordCount()) {
          bills.readNarrative(entry.narrative());
        }
      }
    });
  }
  return refused;
}

}  // namespace zorp::test
