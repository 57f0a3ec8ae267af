#include "reports/partition_order.h"

#include <algorithm>
#include <cstddef>
#include <span>
#include <utility>

namespace albumist {

namespace {

// Where the scheme leaves equal keys: entry q of `order` becomes the offset of the element that
// goes to place q. Every scan stops where it starts, so each step exchanges the range end for end
// (an odd one's middle stays) and goes on with its two halves, which are of one size: the halves'
// order, worked out once, gives the whole one's, in a time that grows with the length.
void PlaceOfEqualKeys(std::span<int> order) {
  const int size = static_cast<int>(order.size());
  if (size < 2) {
    if (size == 1) order[0] = 0;
    return;
  }
  const int half = size / 2;
  PlaceOfEqualKeys(order.first(static_cast<std::size_t>(half)));
  // Place q of a half holds what its step left at its offset order[q]; before the exchanges that
  // was the element at size - 1 - order[q] for the first half, and half - 1 - order[q] for the
  // second.
  for (int q = 0; q < half; ++q)
    order[static_cast<std::size_t>(size - half + q)] =
        half - 1 - order[static_cast<std::size_t>(q)];
  if (size % 2 == 1) order[static_cast<std::size_t>(half)] = half;
  for (int q = 0; q < half; ++q)
    order[static_cast<std::size_t>(q)] = size - 1 - order[static_cast<std::size_t>(q)];
}

// Only the places of equal keys depend on the scheme: where a range of the recursion holds
// distinct ranks, their order is the sorted one whatever the scheme does. Where it does not, the
// scheme runs as written, its scans and exchanges unchanged. A scan that crosses a long stretch
// is the one thing that makes it quadratic (keys that rise to the middle and fall again give it
// pivots near the ends). A range holds exactly the ranks of its places in the sorted order, so
// how many of its elements rank at or above the pivot (or at or below it) is known at once; when
// few do, their places are looked up and the scan on that side goes from one to the next. Where
// that does not apply (one rank with many elements), below a range that split badly the scans
// jump over the stretch with a tree of range maxima and minima, which finds the same stopping
// place in a few steps. A range of one rank needs no comparisons at all.
class SchemeRun {
 public:
  explicit SchemeRun(RankedElements elements)
      : n_(static_cast<int>(elements.rank.size())),
        rank_(std::move(elements.rank)),
        element_(rank_.size()),
        first_(std::move(elements.first)),
        rankAt_(std::move(elements.rankAt)),
        byRank_(std::move(elements.sorted)) {
    for (int k = 0; k < n_; ++k) element_[static_cast<std::size_t>(k)] = k;
    place_ = element_;
  }

  std::vector<int> Run() {
    struct Range {
      int lo, hi;
      bool jumping;  // the tree holds this range's ranks as they stand
      bool located;  // place_ holds where this range's elements stand
    };
    std::vector<Range> pending;
    // Only ranges that need a partitioning step wait; the others are placed at once.
    const auto add = [&](Range range) {
      if (range.lo < range.hi && !Settle(range.lo, range.hi)) pending.push_back(range);
    };
    add({0, n_ - 1, false, true});
    // The ranges are disjoint, so the order they are done in does not matter.
    while (!pending.empty()) {
      const Range range = pending.back();
      pending.pop_back();
      const int lo = range.lo, hi = range.hi;
      const int size = hi - lo + 1;
      // The pivot record is followed wherever it is exchanged to, so its key stays the one at
      // the middle place at the start.
      const int pivot = rank_[static_cast<std::size_t>(lo + (hi - lo) / 2)];
      const int top = rankAt_[static_cast<std::size_t>(hi)];
      const int bottom = rankAt_[static_cast<std::size_t>(lo)];
      // Elements of these ranks, in the range or not, that a look-up would go through.
      const int above = Starts(top + 1) - Starts(pivot);
      const int beneath = Starts(pivot + 1) - Starts(bottom);
      std::pair<int, int> split;
      bool tracked = range.jumping;
      bool located = true;
      if (std::min(above, beneath) * kFewRatio <= size) {
        if (!range.located) {
          for (int k = lo; k <= hi; ++k)
            place_[static_cast<std::size_t>(element_[static_cast<std::size_t>(k)])] = k;
        }
        split = above <= beneath ? PartitionFewAbove(lo, hi, pivot, top, tracked)
                                 : PartitionFewBelow(lo, hi, pivot, bottom, tracked);
      } else {
        tracked = range.jumping && size >= kJumpFrom;
        located = false;
        split = Partition(lo, hi, pivot, tracked);
        if (!tracked && size >= kStallSize) {
          const int smaller =
              std::min(std::max(split.first - lo + 1, 0), std::max(hi - split.second + 1, 0));
          if (smaller * kStallRatio < size) {
            BuildTree(lo, hi);
            tracked = true;
          }
        }
      }
      const auto [j, i] = split;
      Range left{lo, j, tracked, located}, right{i, hi, tracked, located};
      if (j - lo < hi - i) std::swap(left, right);
      add(left);  // the larger waits
      add(right);
    }
    return std::move(element_);
  }

 private:
  static constexpr int kStallSize = 256;  // ranges at least this long are watched for stalls
  static constexpr int kStallRatio = 16;  // a split whose smaller side is under 1/16 stalls
  static constexpr int kJumpFrom = 64;    // shorter ranges scan step by step again
  static constexpr int kSteps = 8;        // steps taken before a scan jumps
  static constexpr int kFewRatio = 16;    // a side this much smaller than its range is looked up

  int Starts(int rank) const { return first_[static_cast<std::size_t>(rank)]; }

  // A range of distinct ranks or of one rank is placed without the scheme's steps.
  bool Settle(int lo, int hi) {
    if (!HasEqualKeys(lo, hi)) {
      PlaceDistinct(lo, hi);
      return true;
    }
    if (rankAt_[static_cast<std::size_t>(lo)] == rankAt_[static_cast<std::size_t>(hi)]) {
      PlaceEqual(lo, hi);
      return true;
    }
    return false;
  }

  // A range holds the ranks of its places in the sorted order: as many as its places when they are
  // all distinct.
  bool HasEqualKeys(int lo, int hi) const {
    return rankAt_[static_cast<std::size_t>(hi)] - rankAt_[static_cast<std::size_t>(lo)] < hi - lo;
  }

  // Distinct ranks: each goes to the first place of its rank in the sorted order, or to lo when
  // that rank's other elements lie before the range.
  void PlaceDistinct(int lo, int hi) {
    std::vector<int> placed(static_cast<std::size_t>(hi - lo + 1));
    for (int k = lo; k <= hi; ++k) {
      const int r = rank_[static_cast<std::size_t>(k)];
      placed[static_cast<std::size_t>(std::max(first_[static_cast<std::size_t>(r)], lo) - lo)] =
          element_[static_cast<std::size_t>(k)];
    }
    for (int k = lo; k <= hi; ++k)
      element_[static_cast<std::size_t>(k)] = placed[static_cast<std::size_t>(k - lo)];
  }

  // All ranks equal: the elements go where EqualKeysOrder puts them.
  void PlaceEqual(int lo, int hi) {
    const auto from = element_.begin() + lo;
    if (hi - lo <= 2) {
      std::iter_swap(from, element_.begin() + hi);  // two or three: the ends exchanged
      return;
    }
    equal_.resize(static_cast<std::size_t>(hi - lo + 1));
    PlaceOfEqualKeys(equal_);
    for (int& offset : equal_) offset = from[offset];
    std::copy(equal_.begin(), equal_.end(), from);
  }

  // One partitioning step of the scheme on [lo, hi], however its scans find where they stop:
  // scanUp(i) and scanDown(j) give those places, exchange(i, j) exchanges. Returns the final j
  // and i.
  template <typename ScanUpTo, typename ScanDownTo, typename Exchanges>
  static std::pair<int, int> Step(int lo, int hi, ScanUpTo scanUp, ScanDownTo scanDown,
                                  Exchanges exchange) {
    int i = lo, j = hi;
    do {
      i = scanUp(i);
      j = scanDown(j);
      if (i > j) break;
      if (i < j) exchange(i, j);
      ++i;
      --j;
    } while (i <= j);
    return {j, i};
  }

  std::pair<int, int> Partition(int lo, int hi, int pivot, bool jumping) {
    return Step(
        lo, hi, [&](int i) { return ScanUp(i, hi, pivot, jumping); },
        [&](int j) { return ScanDown(j, lo, pivot, jumping); },
        [&](int i, int j) { Exchange(i, j, jumping); });
  }

  // While the key at i precedes the pivot and i < hi: i + 1.
  int ScanUp(int i, int hi, int pivot, bool jumping) const {
    for (int step = 0; step < kSteps || !jumping; ++step) {
      if (i >= hi || rank_[static_cast<std::size_t>(i)] >= pivot) return i;
      ++i;
    }
    const int at = FirstAtLeast(1, 0, leaves_ - 1, i, hi - 1, pivot);
    return at < 0 ? hi : at;
  }
  // While the key at j follows the pivot and j > lo: j - 1.
  int ScanDown(int j, int lo, int pivot, bool jumping) const {
    for (int step = 0; step < kSteps || !jumping; ++step) {
      if (j <= lo || rank_[static_cast<std::size_t>(j)] <= pivot) return j;
      --j;
    }
    const int at = LastAtMost(1, 0, leaves_ - 1, lo + 1, j, pivot);
    return at < 0 ? lo : at;
  }

  // The same step when few elements of [lo, hi] rank at or above the pivot (up to top, the
  // range's largest). The scan up stops at the first place holding such a rank: one of those
  // places as they were at the start, or one that an exchange has since filled from below (the
  // latest of those is the nearest). The scan down passes only elements above the pivot, each
  // once, so it stays a plain scan.
  std::pair<int, int> PartitionFewAbove(int lo, int hi, int pivot, int top, bool tracked) {
    GatherPlaces(lo, hi, pivot, top);
    std::size_t next = 0;
    int filled = hi;  // the nearest place an exchange filled (none yet: the scan's end)
    return Step(
        lo, hi,
        [&](int i) {
          while (next < marks_.size() && marks_[next] < i) ++next;
          return std::min(next < marks_.size() ? marks_[next] : hi, filled);
        },
        [&](int j) {
          while (j > lo && rank_[static_cast<std::size_t>(j)] > pivot) --j;
          return j;
        },
        [&](int i, int j) {
          ExchangeFollowed(i, j, tracked);
          filled = j;
        });
  }

  // The mirror image: few elements rank at or below the pivot (down to bottom, the smallest).
  std::pair<int, int> PartitionFewBelow(int lo, int hi, int pivot, int bottom, bool tracked) {
    GatherPlaces(lo, hi, bottom, pivot);
    std::size_t next = marks_.size();
    int filled = lo;
    return Step(
        lo, hi,
        [&](int i) {
          while (i < hi && rank_[static_cast<std::size_t>(i)] < pivot) ++i;
          return i;
        },
        [&](int j) {
          while (next > 0 && marks_[next - 1] > j) --next;
          return std::max(next > 0 ? marks_[next - 1] : lo, filled);
        },
        [&](int i, int j) {
          ExchangeFollowed(i, j, tracked);
          filled = i;
        });
  }

  // marks_: the places in [lo, hi] that hold ranks from..to, in order. Elements outside the
  // range may have moved since place_ last heard of them: the element at the place tells.
  void GatherPlaces(int lo, int hi, int from, int to) {
    marks_.clear();
    for (int k = Starts(from); k < Starts(to + 1); ++k) {
      const int e = byRank_[static_cast<std::size_t>(k)];
      const int at = place_[static_cast<std::size_t>(e)];
      if (at >= lo && at <= hi && element_[static_cast<std::size_t>(at)] == e) marks_.push_back(at);
    }
    // Mostly a handful (the organ pipe's steps find two or three): put in order by insertion.
    if (marks_.size() > 16) {
      std::sort(marks_.begin(), marks_.end());
      return;
    }
    for (std::size_t k = 1; k < marks_.size(); ++k) {
      const int mark = marks_[k];
      std::size_t at = k;
      for (; at > 0 && marks_[at - 1] > mark; --at) marks_[at] = marks_[at - 1];
      marks_[at] = mark;
    }
  }

  void ExchangeFollowed(int i, int j, bool jumping) {
    Exchange(i, j, jumping);
    place_[static_cast<std::size_t>(element_[static_cast<std::size_t>(i)])] = i;
    place_[static_cast<std::size_t>(element_[static_cast<std::size_t>(j)])] = j;
  }
  void Exchange(int i, int j, bool jumping) {
    std::swap(rank_[static_cast<std::size_t>(i)], rank_[static_cast<std::size_t>(j)]);
    std::swap(element_[static_cast<std::size_t>(i)], element_[static_cast<std::size_t>(j)]);
    if (jumping) {
      SetLeaf(i);
      SetLeaf(j);
    }
  }

  // The tree: node 1 covers places 0 .. leaves_-1, node k's children are 2k and 2k+1.
  void BuildTree(int lo, int hi) {
    if (leaves_ == 0) {
      leaves_ = 1;
      while (leaves_ < n_) leaves_ *= 2;
      max_.assign(static_cast<std::size_t>(2 * leaves_), -1);
      min_.assign(static_cast<std::size_t>(2 * leaves_), n_);
    }
    int from = lo + leaves_, to = hi + leaves_;
    for (int k = lo; k <= hi; ++k) {
      max_[static_cast<std::size_t>(k + leaves_)] = rank_[static_cast<std::size_t>(k)];
      min_[static_cast<std::size_t>(k + leaves_)] = rank_[static_cast<std::size_t>(k)];
    }
    while (from > 1) {
      from /= 2;
      to /= 2;
      for (int node = from; node <= to; ++node) Pull(node);
    }
  }
  void SetLeaf(int k) {
    int node = k + leaves_;
    max_[static_cast<std::size_t>(node)] = min_[static_cast<std::size_t>(node)] =
        rank_[static_cast<std::size_t>(k)];
    for (node /= 2; node >= 1; node /= 2) Pull(node);
  }
  void Pull(int node) {
    const auto k = static_cast<std::size_t>(node);
    max_[k] = std::max(max_[2 * k], max_[2 * k + 1]);
    min_[k] = std::min(min_[2 * k], min_[2 * k + 1]);
  }
  // The first place in [l, r] whose rank is at least v, or -1.
  int FirstAtLeast(int node, int nodeLo, int nodeHi, int l, int r, int v) const {
    if (nodeHi < l || nodeLo > r || max_[static_cast<std::size_t>(node)] < v) return -1;
    if (nodeLo == nodeHi) return nodeLo;
    const int mid = nodeLo + (nodeHi - nodeLo) / 2;
    const int at = FirstAtLeast(2 * node, nodeLo, mid, l, r, v);
    return at >= 0 ? at : FirstAtLeast(2 * node + 1, mid + 1, nodeHi, l, r, v);
  }
  // The last place in [l, r] whose rank is at most v, or -1.
  int LastAtMost(int node, int nodeLo, int nodeHi, int l, int r, int v) const {
    if (nodeHi < l || nodeLo > r || min_[static_cast<std::size_t>(node)] > v) return -1;
    if (nodeLo == nodeHi) return nodeLo;
    const int mid = nodeLo + (nodeHi - nodeLo) / 2;
    const int at = LastAtMost(2 * node + 1, mid + 1, nodeHi, l, r, v);
    return at >= 0 ? at : LastAtMost(2 * node, nodeLo, mid, l, r, v);
  }

  int n_;
  std::vector<int> rank_;     // the rank at each place, as the scheme has moved them
  std::vector<int> element_;  // the element at each place
  std::vector<int> first_;    // first_[r]: where rank r starts in the sorted order
  std::vector<int> rankAt_;   // the rank at each place of the sorted order
  std::vector<int> byRank_;   // the elements, rank by rank: byRank_[first_[r]..] have rank r
  std::vector<int> place_;    // where each element stands, as far as it is followed
  std::vector<int> marks_;    // the places a partition's look-up found
  std::vector<int> equal_;    // the order of a range of equal keys
  int leaves_ = 0;
  std::vector<int> max_, min_;
};

}  // namespace

std::vector<int> PartitionOrder(RankedElements elements) {
  if (elements.rank.size() < 2) {
    std::vector<int> order(elements.rank.size());
    for (std::size_t k = 0; k < order.size(); ++k) order[k] = static_cast<int>(k);
    return order;
  }
  return SchemeRun(std::move(elements)).Run();
}

std::vector<int> EqualKeysOrder(int count) {
  std::vector<int> order(static_cast<std::size_t>(std::max(count, 0)));
  PlaceOfEqualKeys(order);
  return order;
}

}  // namespace albumist
