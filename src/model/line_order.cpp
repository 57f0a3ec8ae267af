#include "model/line_order.h"

#include <cstddef>
#include <utility>
#include <vector>

namespace albumist {

void PutInOrder(std::span<StampRecord> records, std::span<const std::int32_t> order) {
  const std::size_t n = order.size();
  std::vector<bool> placed(n + 1);
  for (std::size_t start = 1; start <= n; ++start) {
    if (placed[start] || order[start - 1] == static_cast<std::int32_t>(start)) continue;
    // Along the cycle through `start`: each place takes the line that goes there, and the line
    // first standing at `start` closes the cycle.
    const StampRecord first = records[start];
    std::size_t place = start;
    for (;;) {
      placed[place] = true;
      const auto from = static_cast<std::size_t>(order[place - 1]);
      if (from == start) break;
      records[place] = records[from];
      place = from;
    }
    records[place] = first;
  }
}

void TakeBackOrder(std::span<StampRecord> records, std::span<const std::int32_t> order) {
  const std::size_t n = order.size();
  std::vector<bool> placed(n + 1);
  for (std::size_t start = 1; start <= n; ++start) {
    if (placed[start] || order[start - 1] == static_cast<std::int32_t>(start)) continue;
    // The same cycles walked the other way: the line at `place` came from order[place - 1].
    StampRecord carried = records[start];
    std::size_t place = start;
    for (;;) {
      placed[place] = true;
      const auto to = static_cast<std::size_t>(order[place - 1]);
      if (to == start) break;
      std::swap(carried, records[to]);
      place = to;
    }
    records[start] = carried;
  }
}

}  // namespace albumist
