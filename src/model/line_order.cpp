#include "model/line_order.h"

#include <cstddef>
#include <utility>
#include <vector>

namespace albumist {

namespace {

// A cycle's next lines are known long before they are moved, and a sort's cycles jump about the
// worksheet: the processor is asked for each line this many steps ahead, so that its two or
// three cache lines are on their way while the lines before it move.
constexpr int kAhead = 8;

void Prefetch(const StampRecord& record) {
  const auto* bytes = record.bytes.data();
  __builtin_prefetch(bytes);
  __builtin_prefetch(bytes + 64);
  __builtin_prefetch(bytes + StampRecord::kSize - 1);
}

// Follows a cycle of `next` (a place's successor: next[place - 1]) ahead of the moves along it,
// up to its end.
class LookAhead {
 public:
  LookAhead(std::span<const StampRecord> records, std::span<const std::int32_t> next,
            std::size_t start)
      : records_(records), next_(next), start_(start), at_(start) {
    for (int k = 0; k < kAhead; ++k) Step();
  }
  void Step() {
    if (at_ == 0) return;
    at_ = static_cast<std::size_t>(next_[at_ - 1]);
    if (at_ == start_) {
      at_ = 0;
      return;
    }
    Prefetch(records_[at_]);
  }

 private:
  std::span<const StampRecord> records_;
  std::span<const std::int32_t> next_;
  std::size_t start_;
  std::size_t at_;  // 0 once the cycle's end is reached
};

}  // namespace

void PutInOrder(std::span<StampRecord> records, std::span<const std::int32_t> order) {
  const std::size_t n = order.size();
  std::vector<std::uint8_t> placed(n + 1);  // a byte a line: cheaper to test and set than bits
  for (std::size_t start = 1; start <= n; ++start) {
    if (placed[start] || order[start - 1] == static_cast<std::int32_t>(start)) continue;
    // Along the cycle through `start`: each place takes the line that goes there, and the line
    // first standing at `start` closes the cycle.
    const StampRecord first = records[start];
    LookAhead ahead(records, order, start);
    std::size_t place = start;
    for (;;) {
      placed[place] = 1;
      const auto from = static_cast<std::size_t>(order[place - 1]);
      if (from == start) break;
      ahead.Step();
      records[place] = records[from];
      place = from;
    }
    records[place] = first;
  }
}

void TakeBackOrder(std::span<StampRecord> records, std::span<const std::int32_t> order) {
  const std::size_t n = order.size();
  std::vector<std::uint8_t> placed(n + 1);  // a byte a line: cheaper to test and set than bits
  for (std::size_t start = 1; start <= n; ++start) {
    if (placed[start] || order[start - 1] == static_cast<std::int32_t>(start)) continue;
    // The same cycles walked the other way: the line at `place` came from order[place - 1].
    StampRecord carried = records[start];
    LookAhead ahead(records, order, start);
    std::size_t place = start;
    for (;;) {
      placed[place] = 1;
      const auto to = static_cast<std::size_t>(order[place - 1]);
      if (to == start) break;
      ahead.Step();
      std::swap(carried, records[to]);
      place = to;
    }
    records[start] = carried;
  }
}

}  // namespace albumist
