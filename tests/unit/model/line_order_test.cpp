#include "model/line_order.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <string>
#include <vector>

namespace albumist {
namespace {

// Records 0 .. n + 1, each tagged with its index: 0 and n + 1 stand outside the lines.
std::vector<StampRecord> Tagged(int n) {
  std::vector<StampRecord> records(static_cast<std::size_t>(n) + 2);
  for (std::size_t i = 0; i < records.size(); ++i) records[i].setCatalogNo(std::to_string(i));
  return records;
}

std::vector<std::int32_t> Shuffled(int n, unsigned seed) {
  std::vector<std::int32_t> order(static_cast<std::size_t>(n));
  std::iota(order.begin(), order.end(), 1);
  std::mt19937 random(seed);
  std::shuffle(order.begin(), order.end(), random);
  return order;
}

// Orders with every shape of cycle: none moved, one cycle through all, pairs exchanged, a turn
// by one, and random ones (many cycles of mixed lengths).
TEST(LineOrder, PutsEachLineWhereTheOrderSaysAndTakesItBack) {
  std::vector<std::vector<std::int32_t>> orders = {
      {1}, {1, 2, 3, 4}, {2, 3, 4, 5, 1}, {2, 1, 4, 3, 6, 5}, {5, 1, 2, 3, 4}, {3, 2, 1}};
  for (unsigned seed = 1; seed <= 20; ++seed) orders.push_back(Shuffled(1 + seed * 37, seed));
  for (const auto& order : orders) {
    const int n = static_cast<int>(order.size());
    const std::vector<StampRecord> before = Tagged(n);
    std::vector<StampRecord> records = before;
    PutInOrder(records, order);
    for (int k = 1; k <= n; ++k)
      ASSERT_EQ(records[static_cast<std::size_t>(k)],
                before[static_cast<std::size_t>(order[k - 1])])
          << "place " << k << " of " << n;
    EXPECT_EQ(records.front(), before.front());
    EXPECT_EQ(records.back(), before.back());
    TakeBackOrder(records, order);
    EXPECT_EQ(records, before) << n << " lines";
  }
}

}  // namespace
}  // namespace albumist
