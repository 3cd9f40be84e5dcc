#include "datafiles/name_sort.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace zorp {

namespace {

// Boundaries are kept in half units: 2 x position, plus 1 for the half mark
// that says the segment starting there is in order.
constexpr int kLargeSegment = 2 * 31;

class NameSorter {
 public:
  NameSorter(std::vector<NameEntry>& entries, int capacity, const std::function<void()>& reordered)
      : entries_(entries), n_(static_cast<int>(entries.size())), capacity_(capacity),
        reordered_(reordered) {}

  NameSortStats run() {
    if (n_ == 0) return stats_;
    bounds_ = {2, 2 * n_};
    noteLength();
    std::size_t j = 0;
    while (true) {
      sortSegment(j);
      ++j;
      if (j + 1 >= bounds_.size()) return stats_;
      if (bounds_[j] > bounds_[j + 1]) {
        reorderBounds();
        j = 0;
      }
    }
  }

 private:
  const std::string& name(int position) const { return entries_[position - 1].name; }
  bool greater(int a, int b) const { return keyLess(name(b), name(a)); }
  void exchange(int a, int b) { std::swap(entries_[a - 1], entries_[b - 1]); }
  void noteLength() {
    stats_.mostBoundaries = std::max(stats_.mostBoundaries, static_cast<int>(bounds_.size()) + 1);
  }

  void sortSegment(std::size_t j) {
    if (bounds_[j] % 2 == 1) return;
    const int lo = bounds_[j] / 2;
    const int hi = bounds_[j + 1] / 2;
    if (bounds_[j + 1] - bounds_[j] < kLargeSegment) {
      exchangeSort(lo, hi);
      bounds_[j] += 1;
    } else if (foundInOrder(lo, hi)) {
      bounds_[j] += 1;
    } else if (!split(lo, hi)) {
      exchangeSort(lo, hi);
      bounds_[j] += 1;
      ++stats_.exchangeFinishes;
    }
  }

  // The order test of a large segment: each entry against the next, from lo up
  // to hi, never past the last pair of the table.
  bool foundInOrder(int lo, int hi) const {
    for (int k = lo; k <= hi && k < n_; ++k) {
      if (greater(k, k + 1)) return false;
    }
    return true;
  }

  // Partitions lo..hi around its middle entry and adds the split position to
  // the boundary list. False when the list is full or the split would not
  // make the segment smaller: the caller finishes it by neighbour exchange.
  bool split(int lo, int hi) {
    if (static_cast<int>(bounds_.size()) + 2 > capacity_) return false;
    const int i = partition(lo, hi);
    if (i <= lo || i >= hi) return false;
    bounds_.push_back(2 * i);
    ++stats_.partitions;
    noteLength();
    return true;
  }

  int partition(int lo, int hi) {
    const std::string pivot = name((lo + hi) / 2);
    int i = lo;
    int u = hi;
    while (i < u) {
      if (keyLess(name(i), pivot)) {
        ++i;
        continue;
      }
      while (keyLess(pivot, name(u))) {
        --u;
        if (i >= u) return i;
      }
      exchange(i, u);
      --u;
      if (i < u) ++i;
    }
    return i;
  }

  // Neighbour exchange: each entry is moved down past the greater ones before
  // it, so equal names keep their order.
  void exchangeSort(int lo, int hi) {
    for (int i = lo; i < hi; ++i) {
      for (int k = i; k >= lo && greater(k, k + 1); --k) exchange(k, k + 1);
    }
  }

  void reorderBounds() {
    for (std::size_t i = 0; i + 1 < bounds_.size(); ++i) {
      for (std::size_t k = i + 1; k > 0 && bounds_[k - 1] > bounds_[k]; --k) {
        std::swap(bounds_[k - 1], bounds_[k]);
      }
    }
    ++stats_.reorders;
    if (reordered_) reordered_();
  }

  std::vector<NameEntry>& entries_;
  int n_;
  int capacity_;
  const std::function<void()>& reordered_;
  std::vector<int> bounds_;
  NameSortStats stats_;
};

}  // namespace

NameSortStats sortNameEntries(std::vector<NameEntry>& entries, int boundaryCapacity,
                              const std::function<void()>& reordered) {
  return NameSorter(entries, boundaryCapacity, reordered).run();
}

NameSortStats sortNameIndex(NameIndex& index, Console& console, const NameSortStyle& style) {
  if (style.announce) console.at15(" --- SORTING ---");
  const NameSortStats stats = sortNameEntries(index.entries(), style.boundaryCapacity,
                                              [&console] { console.print("*", Sep::kNone); });
  if (style.announce) console.clear();
  index.orderFlag = 'S';
  return stats;
}

}  // namespace zorp
