// The benchmark's byte floor must never rise above what some sequence of codes achieves: its
// pieces against brute force on small instances, and the whole floor against the writer's bytes.
#include "byte_floor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <vector>

#include "cursor_paths.h"
#include "least_arborescence.h"
#include "least_assignment.h"
#include "path_bound.h"
#include "platform/terminal/terminal_output.h"

namespace albumist::bench {
namespace {

std::vector<int> RandomCosts(std::mt19937& random, int m, int most) {
  std::vector<int> cost(static_cast<std::size_t>(m) * m);
  for (int& c : cost) c = static_cast<int>(random() % static_cast<unsigned>(most + 1));
  return cost;
}

// Every order of the nodes, from the start to the end.
int BruteForcePath(const std::vector<int>& cost, int m) {
  std::vector<int> order(static_cast<std::size_t>(m - 1));
  std::iota(order.begin(), order.end(), 0);
  int best = INT_MAX;
  do {
    int sum = 0, source = 0;
    for (int node : order)
      sum += cost[static_cast<std::size_t>(source) * m + node], source = node + 1;
    best = std::min(best, sum + cost[static_cast<std::size_t>(source) * m + m - 1]);
  } while (std::next_permutation(order.begin(), order.end()));
  return best;
}

TEST(ByteFloorPieces, AgreeWithBruteForceOnSmallInstances) {
  std::mt19937 random(20261221);
  for (int trial = 0; trial < 300; ++trial) {
    const int m = 2 + trial % 6;  // 1 to 6 nodes
    std::vector<int> cost = RandomCosts(random, m, trial % 3 == 0 ? 3 : 40);
    // As the floor builds it: nothing follows itself, the start leads to the end only alone.
    for (int k = 1; k < m; ++k) cost[static_cast<std::size_t>(k) * m + k - 1] = kNeverCost;
    if (m > 1) cost[static_cast<std::size_t>(m - 1)] = kNeverCost;
    const int exact = BruteForcePath(cost, m);
    EXPECT_EQ(LeastPath(cost, m), exact) << trial;
    EXPECT_LE(PathBoundByArborescences(cost, m), exact) << trial;
    // The assignment: the least over all permutations, never above a path.
    std::vector<int> columns(static_cast<std::size_t>(m));
    std::iota(columns.begin(), columns.end(), 0);
    long long least = LLONG_MAX;
    do {
      long long sum = 0;
      for (int r = 0; r < m; ++r) sum += cost[static_cast<std::size_t>(r) * m + columns[r]];
      least = std::min(least, sum);
    } while (std::next_permutation(columns.begin(), columns.end()));
    EXPECT_EQ(LeastAssignment(cost, m).total, least) << trial;
    EXPECT_LE(least, exact) << trial;
  }
}

TEST(ByteFloorPieces, LeastArborescenceAgreesWithEveryChoiceOfParents) {
  std::mt19937 random(20261222);
  for (int trial = 0; trial < 200; ++trial) {
    const int n = 2 + trial % 4;  // 2 to 5 nodes, root 0
    std::vector<long long> weight(static_cast<std::size_t>(n) * n);
    for (auto& w : weight) w = random() % 7 == 0 ? kNoEdge : static_cast<long long>(random() % 20);
    long long least = kNoEdge;
    std::vector<int> parent(static_cast<std::size_t>(n), 0);
    for (;;) {  // every parent for every node but the root; keep those that reach the root
      bool tree = true;
      long long sum = 0;
      for (int v = 1; v < n && tree; ++v) {
        const long long w = weight[static_cast<std::size_t>(parent[v]) * n + v];
        tree = parent[v] != v && w < kNoEdge;
        sum += w;
        int u = v;
        for (int steps = 0; tree && u != 0; ++steps) tree = steps < n, u = parent[u];
      }
      if (tree) least = std::min(least, sum);
      int v = 1;
      while (v < n && ++parent[v] == n) parent[v++] = 0;
      if (v == n) break;
    }
    const std::vector<int> found = LeastArborescence(weight, n, 0);
    if (least >= kNoEdge) {
      EXPECT_TRUE(found.empty()) << trial;
      continue;
    }
    ASSERT_EQ(found.size(), static_cast<std::size_t>(n)) << trial;
    long long sum = 0;
    for (int v = 1; v < n; ++v) sum += weight[static_cast<std::size_t>(found[v]) * n + v];
    EXPECT_EQ(sum, least) << trial;
  }
}

// Shortest cursor paths without the search's short cut (moves only after a glyph): every edge
// relaxed from every place until nothing changes.
TEST(ByteFloorPieces, CursorPathsAreTheShortestOverEveryEdge) {
  std::mt19937 random(20261223);
  CellArray picture{};
  for (Cell& c : picture) c = MakeCell(random() % 3 == 0 ? 0xC4 : 'a' + random() % 26, 0x17);
  OutputOptions options;
  options.writeLastCell = false;
  CursorPaths paths(picture, options);
  for (const int source :
       {0, 79, 85, 1000, 1999, CursorPaths::kPending + 3, CursorPaths::kUnknown}) {
    std::vector<int> dist(CursorPaths::kPlaces, 1 << 20);
    dist[static_cast<std::size_t>(source)] = 0;
    for (bool changed = true; changed;) {
      changed = false;
      for (int u = 0; u < CursorPaths::kPlaces; ++u) {
        if (dist[u] >= 1 << 20) continue;
        auto relax = [&](int v, int d) {
          if (d < dist[v]) dist[v] = d, changed = true;
        };
        for (int v = 0; v < kScreenCells; ++v) relax(v, dist[u] + paths.Move(u, v));
        const int cell = u < kScreenCells ? u
                         : u < CursorPaths::kUnknown && u - CursorPaths::kPending + 1 < kScreenRows
                             ? (u - CursorPaths::kPending + 1) * kScreenCols
                             : -1;
        if (cell >= 0 && cell != kScreenCells - 1)
          relax(
              CursorPaths::After(cell),
              dist[u] +
                  static_cast<int>(
                      GlyphFor(static_cast<unsigned char>(CellChar(picture[cell])), true).size()));
      }
    }
    for (int v = 0; v < kScreenCells; ++v)
      ASSERT_EQ(paths.ToStand(source, v), dist[v]) << source << " to " << v;
  }
}

// On random changes to random pictures the writer's bytes are one sequence that does the job, so
// the floor may never exceed them.
TEST(ByteFloor, NeverAboveTheWriter) {
  std::mt19937 random(20261224);
  const int attrs[] = {0x07, 0x17, 0x1F, 0x70, 0x4E, 0x30};
  for (int trial = 0; trial < 16; ++trial) {
    CellArray before{};
    for (Cell& c : before) c = MakeCell('a' + random() % 26, attrs[random() % 6]);
    CellArray after = before;
    const int changes = 1 + static_cast<int>(random() % (trial % 2 ? 12 : 60));
    for (int k = 0; k < changes; ++k) {
      const int at = static_cast<int>(random() % kScreenCells);
      const int length = 1 + static_cast<int>(random() % 6);
      const int attr = attrs[random() % 6];
      for (int i = at; i < std::min(at + length, kScreenCells); ++i)
        after[i] = MakeCell(random() % 4 == 0 ? 0xB3 : 'A' + random() % 26, attr);
    }
    CursorState cursor;
    cursor.row = 1 + static_cast<int>(random() % kScreenRows);
    cursor.col = 1 + static_cast<int>(random() % kScreenCols);
    cursor.visible = true;
    ScreenWriter writer{OutputOptions{}};
    const std::string first = writer.Render(before, cursor);
    const std::string out = writer.Render(after, cursor);
    FloorState from;
    from.cells = before;
    from.known.fill(true);
    from.row = cursor.row;
    from.col = cursor.col;
    from.styleKnown = true;
    from.style = StyleAfter(first, CellStyle{});
    const ByteFloor floor = FloorCalculator(OutputOptions{}).Compute(from, after, cursor);
    EXPECT_LE(floor.Total(), static_cast<int>(out.size())) << trial;
  }
}

}  // namespace
}  // namespace albumist::bench
