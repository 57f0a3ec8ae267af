#include "platform/terminal/visit_order.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <numeric>
#include <random>
#include <vector>

namespace albumist {
namespace {

// Costs from a table: rows are the places and then the start, columns the places and then the
// end.
struct Table {
  int n;
  std::vector<int> cost;
  int Step(int a, int b) const { return cost[static_cast<std::size_t>(a * (n + 2) + b)]; }
  int OrderCost(const std::vector<int>& order) const {
    int sum = 0, from = n;
    for (int place : order) sum += Step(from, place), from = place;
    return sum + Step(from, n + 1);
  }
  VisitCosts Costs(std::function<void(int, std::vector<int>&)> near = nullptr) const {
    VisitCosts c;
    c.step = [this](int a, int b) { return Step(a, b); };
    c.near = near ? near : [this](int a, std::vector<int>& out) {
      for (int b = 0; b < n; ++b)
        if (b != a) out.push_back(b);
    };
    return c;
  }
};

Table RandomTable(std::mt19937& random, int n, int most) {
  Table t{n, std::vector<int>(static_cast<std::size_t>((n + 1) * (n + 2)))};
  for (int& c : t.cost) c = static_cast<int>(random() % static_cast<unsigned>(most + 1));
  return t;
}

bool EachOnce(std::vector<int> order, int n) {
  std::sort(order.begin(), order.end());
  std::vector<int> all(static_cast<std::size_t>(n));
  std::iota(all.begin(), all.end(), 0);
  return order == all;
}

TEST(VisitOrder, FewPlacesGetTheCheapestOrder) {
  std::mt19937 random(20261221);
  for (int trial = 0; trial < 200; ++trial) {
    const int n = 1 + trial % 7;
    const Table t = RandomTable(random, n, trial % 2 ? 5 : 60);
    std::vector<int> order(static_cast<std::size_t>(n));
    std::iota(order.begin(), order.end(), 0);
    int best = INT_MAX;
    do best = std::min(best, t.OrderCost(order));
    while (std::next_permutation(order.begin(), order.end()));
    const std::vector<int> found = OrderVisits(n, t.Costs());
    ASSERT_TRUE(EachOnce(found, n)) << trial;
    EXPECT_EQ(t.OrderCost(found), best) << trial;
  }
}

TEST(VisitOrder, ManyPlacesAreEachVisitedOnce) {
  std::mt19937 random(20261222);
  for (const int n : {9, 20, 40, 41, 150, 600}) {
    const Table t = RandomTable(random, n, 40);
    // With few neighbours named, most pieces are joined at the end.
    const auto near = [n](int a, std::vector<int>& out) {
      if (a + 3 < n) out.push_back(a + 3);
    };
    EXPECT_TRUE(EachOnce(OrderVisits(n, t.Costs()), n)) << n;
    EXPECT_TRUE(EachOnce(OrderVisits(n, t.Costs(near)), n)) << n;
  }
}

// Places in a grid, a step down a column cheap, along a row dearer, any other step dearer
// still: as cells that change in columns, a line number and a value in each row. Going down
// the columns one after another is far cheaper than row by row, and the order found is no
// dearer than that.
TEST(VisitOrder, FindsTheCheapColumnsOfAGrid) {
  for (const int rows : {5, 19}) {
    constexpr int kCols = 4;
    const int n = rows * kCols;
    Table t{n, std::vector<int>(static_cast<std::size_t>((n + 1) * (n + 2)), 8)};
    // Place p is row p / kCols, column p % kCols, numbered row by row.
    for (int a = 0; a < n; ++a) {
      if (a + kCols < n) t.cost[static_cast<std::size_t>(a * (n + 2) + a + kCols)] = 1;
      if (a % kCols + 1 < kCols) t.cost[static_cast<std::size_t>(a * (n + 2) + a + 1)] = 5;
      t.cost[static_cast<std::size_t>(a * (n + 2) + n + 1)] = 3;
    }
    std::vector<int> byColumns, byRows(static_cast<std::size_t>(n));
    for (int c = 0; c < kCols; ++c)
      for (int r = 0; r < rows; ++r) byColumns.push_back(r * kCols + c);
    std::iota(byRows.begin(), byRows.end(), 0);
    const auto near = [&](int a, std::vector<int>& out) {
      if (a + kCols < n) out.push_back(a + kCols);
      if (a >= kCols) out.push_back(a - kCols);
    };
    const std::vector<int> found = OrderVisits(n, t.Costs(near));
    ASSERT_TRUE(EachOnce(found, n));
    EXPECT_LT(t.OrderCost(byColumns), t.OrderCost(byRows) / 2);
    EXPECT_LE(t.OrderCost(found), t.OrderCost(byColumns)) << rows;
  }
}

}  // namespace
}  // namespace albumist
