// The name sort against a reference model of its algorithm, kept because the
// screen shows one "*" per reordering of the list: the count of stars depends
// on the algorithm itself, not only on the sorted result. The model follows
// the sort step by step: boundaries as reals with half marks, the order test
// of a large segment reaching into the next entry, the list reordered (one
// star) whenever a boundary stands above the next. With room enough in the
// list, every order must end with the same entries in the same places (equal
// names included) and the same number of stars.

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "datafiles/name_sort.h"

namespace zorp {
namespace {

struct Outcome {
  std::vector<NameEntry> entries;
  int stars = 0;
};

// Entries and boundaries are numbered from 1; b holds B(1) .. B(C) with B(C) = 0.
class PlainSort {
 public:
  explicit PlainSort(std::vector<NameEntry> entries) : e_(std::move(entries)) {}

  Outcome run() {
    const int n = static_cast<int>(e_.size());
    if (n == 0) return {e_, 0};
    b_ = {0.0, 1.0, static_cast<double>(n), 0.0};
    int c = 3;
    int j = 1;
    for (;;) {
      if (!half(b_[j])) segment(j, n, c);  // steps a to d
      ++j;                                 // step f
      if (j + 1 >= c) return {e_, stars_};
      if (b_[j] > b_[j + 1]) {
        reorder(c);  // step g, then step a for segment 1
        j = 1;
      }
    }
  }

 private:
  static bool half(double v) { return v != std::floor(v); }
  const std::string& name(int p) const { return e_[p - 1].name; }
  bool above(int a, int b) const { return keyLess(name(b), name(a)); }

  void segment(int j, int n, int& c) {
    const int lo = static_cast<int>(std::floor(b_[j]));
    const int hi = static_cast<int>(std::floor(b_[j + 1]));
    if (b_[j + 1] - b_[j] >= 31) {
      for (int k = lo; k <= hi; ++k) {
        if (above(k, k + 1)) {
          partition(lo, hi, c);
          return;
        }
        if (k == n - 1) break;
      }
      b_[j] += 0.5;
      return;
    }
    for (int i = lo;;) {
      if (i == hi) {
        b_[j] += 0.5;
        return;
      }
      const int resume = i + 1;
      while (above(i, i + 1)) {
        std::swap(e_[i - 1], e_[i]);
        if (i == lo) break;
        --i;
      }
      i = resume;
    }
  }

  void partition(int lo, int hi, int& c) {
    const std::string pivot = name((lo + hi) / 2);
    int i = lo;
    int u = hi;
    while (i < u) {
      if (keyLess(name(i), pivot)) {
        ++i;
        continue;
      }
      bool stop = false;
      while (keyLess(pivot, name(u))) {
        --u;
        if (!(i < u)) {
          stop = true;
          break;
        }
      }
      if (stop) break;
      std::swap(e_[i - 1], e_[u - 1]);
      --u;
      if (i < u) ++i;
    }
    b_[c] = i;
    ++c;
    b_.resize(c + 1);
    b_[c] = 0;
  }

  void reorder(int c) {
    for (int i = 1; i < c - 1;) {
      const int resume = i + 1;
      while (b_[i] > b_[i + 1]) {
        std::swap(b_[i], b_[i + 1]);
        if (i == 1) break;
        --i;
      }
      i = resume;
    }
    ++stars_;
    b_[c] = 0;
  }

  std::vector<NameEntry> e_;
  std::vector<double> b_;
  int stars_ = 0;
};

std::vector<NameEntry> randomEntries(std::mt19937& random, int n) {
  const int alphabet = std::uniform_int_distribution<int>(2, 60)(random);
  std::vector<NameEntry> entries;
  for (int i = 0; i < n; ++i) {
    const int pick = std::uniform_int_distribution<int>(0, alphabet)(random);
    std::string name = pick == alphabet ? std::string(kDeletedMark)
                                        : std::string(1, static_cast<char>('A' + pick % 26)) +
                                              std::to_string(pick);
    entries.push_back(NameEntry{billingKey(name), i + 2});
  }
  return entries;
}

void expectSameAsPlainSort(std::vector<NameEntry> entries, const std::string& what) {
  const Outcome plain = PlainSort(entries).run();
  int stars = 0;
  sortNameEntries(entries, 100000, [&] { ++stars; });
  ASSERT_EQ(stars, plain.stars) << what;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    ASSERT_EQ(entries[i].name, plain.entries[i].name) << what << " position " << i + 1;
    ASSERT_EQ(entries[i].record, plain.entries[i].record) << what << " position " << i + 1;
  }
}

TEST(NameSortStars, EveryOrderEndsAsThePlainSortWithTheSameStars) {
  std::mt19937 random(19840101);
  for (int round = 0; round < 400; ++round) {
    const int n = round < 80 ? round : std::uniform_int_distribution<int>(1, 500)(random);
    expectSameAsPlainSort(randomEntries(random, n), "round " + std::to_string(round));
  }
}

TEST(NameSortStars, ReverseAndRunOrdersGiveThePlainSortsStars) {
  for (int n : {31, 32, 62, 100, 200, 500}) {
    std::vector<NameEntry> reverse;
    for (int i = 0; i < n; ++i) {
      reverse.push_back(NameEntry{billingKey("N" + std::to_string(1000 + n - i)), i + 2});
    }
    expectSameAsPlainSort(reverse, "reverse " + std::to_string(n));
  }
}

}  // namespace
}  // namespace zorp
