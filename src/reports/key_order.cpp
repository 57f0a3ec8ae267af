#include "reports/key_order.h"

#include <array>
#include <cstddef>
#include <span>
#include <utility>

#include "reports/partition_order.h"

namespace albumist {

namespace {

template <typename Key>
int ByteOf(Key key, int d) {
  return static_cast<int>((key >> (8 * d)) & 0xFF);
}

// The line indexes ordered by key, equal keys in the order of their lines: a stable sort a byte
// at a time from the lowest, skipping the bytes every key shares (`varying` has the bits that
// differ somewhere). No comparisons, so nothing for the processor to guess wrong.
// `spare` is the second array the passes use, kept for the caller.
template <typename Key>
std::vector<int> ByteByByte(std::span<const Key> keys, Key varying, std::vector<int>& spare) {
  constexpr int kBytes = sizeof(Key);
  const std::size_t n = keys.size();
  std::array<bool, kBytes> used{};
  int passes = 0;
  for (int d = 0; d < kBytes; ++d) {
    used[static_cast<std::size_t>(d)] = ByteOf(varying, d) != 0;
    passes += used[static_cast<std::size_t>(d)] ? 1 : 0;
  }
  std::array<std::array<int, 256>, kBytes> starts{};
  for (const Key key : keys)
    for (int d = 0; d < kBytes; ++d)
      if (used[static_cast<std::size_t>(d)])
        ++starts[static_cast<std::size_t>(d)][static_cast<std::size_t>(ByteOf(key, d))];
  // The passes go back and forth between two arrays; the last one writes the result.
  std::vector<int> order(n);
  spare.resize(passes > 1 ? n : 0);
  int* from = nullptr;  // the first pass reads the lines in their order
  int* to = passes % 2 == 1 ? order.data() : spare.data();
  for (int d = 0; d < kBytes; ++d) {
    if (!used[static_cast<std::size_t>(d)]) continue;
    std::array<int, 256>& next = starts[static_cast<std::size_t>(d)];
    int sum = 0;
    for (int& count : next) sum += std::exchange(count, sum);
    if (from == nullptr) {
      for (std::size_t k = 0; k < n; ++k)
        to[next[static_cast<std::size_t>(ByteOf(keys[k], d))]++] = static_cast<int>(k);
    } else {
      for (std::size_t k = 0; k < n; ++k) {
        const int line = from[k];
        to[next[static_cast<std::size_t>(ByteOf(keys[static_cast<std::size_t>(line)], d))]++] =
            line;
      }
    }
    from = to;
    to = to == order.data() ? spare.data() : order.data();
  }
  return order;
}

// The keys ranked, then the equal ones placed as the scheme places them; all keys alike need only
// the second step.
template <typename Key>
std::vector<int> OrderOf(std::vector<Key> keys) {
  const std::size_t n = keys.size();
  bool rising = true, falling = true;
  Key all = ~Key{0}, any = 0;
  for (std::size_t k = 0; k < n; ++k) {
    all &= keys[k];
    any |= keys[k];
    if (k > 0) {
      rising = rising && keys[k - 1] <= keys[k];
      falling = falling && keys[k - 1] >= keys[k];
    }
  }
  if (all == any) return EqualKeysOrder(static_cast<int>(n));
  // Keys already in order, or in the reverse order, are ranked without a sort (the ranks do not
  // depend on how equal keys lie among themselves).
  std::vector<int> order, spare;
  if (rising || falling) {
    order.resize(n);
    for (std::size_t k = 0; k < n; ++k) order[k] = static_cast<int>(rising ? k : n - 1 - k);
  } else {
    order = ByteByByte(std::span<const Key>(keys), static_cast<Key>(all ^ any), spare);
  }
  // Sorted, a key equal to its neighbour is one the scheme places.
  const auto keyAt = [&](std::size_t place) {
    return keys[static_cast<std::size_t>(order[place])];
  };
  std::size_t equal = 1;
  while (equal < n && keyAt(equal - 1) != keyAt(equal)) ++equal;
  if (equal >= n) return order;
  RankedElements ranked;
  ranked.rank.resize(n);
  ranked.rankAt = std::move(spare);  // memory already in use serves again
  ranked.rankAt.resize(n);
  int rank = 0;
  for (std::size_t k = 0; k < n; ++k) {
    if (k > 0 && keyAt(k - 1) != keyAt(k)) ++rank;
    ranked.rank[static_cast<std::size_t>(order[k])] = rank;
    ranked.rankAt[k] = rank;
  }
  // The keys are done with: their memory can serve the placing.
  keys = {};
  ranked.first.resize(static_cast<std::size_t>(rank) + 2);
  for (std::size_t k = 1; k < n; ++k)
    if (ranked.rankAt[k - 1] != ranked.rankAt[k])
      ranked.first[static_cast<std::size_t>(ranked.rankAt[k])] = static_cast<int>(k);
  ranked.first.back() = static_cast<int>(n);
  ranked.sorted = std::move(order);
  return PartitionOrder(std::move(ranked));
}

}  // namespace

std::vector<int> OrderOfKeys(std::vector<std::uint32_t> keys) {
  return OrderOf(std::move(keys));
}
std::vector<int> OrderOfKeys(std::vector<std::uint64_t> keys) {
  return OrderOf(std::move(keys));
}
std::vector<int> OrderOfKeys(std::vector<WideKey> keys) {
  return OrderOf(std::move(keys));
}

}  // namespace albumist
