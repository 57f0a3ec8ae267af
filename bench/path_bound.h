#pragma once
// Lower bounds of the least path from a start through every node to an end, over a dense cost
// matrix: cost[source * m + target], source 0 the start and k + 1 node k, target k node k and
// m - 1 the end (m = nodes + 1). kNeverCost marks what cannot follow.
#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

#include "least_arborescence.h"

namespace albumist::bench {

inline constexpr int kNeverCost = 1 << 20;

// Up to this many runs every order is tried (over subsets: 2^n n^2 steps).
inline constexpr int kExactRuns = 16;

// The least path from the start (source 0) through every run to the cursor (target m - 1),
// cost[source * m + target], source k + 1 being run k's end and target k its first cell.
inline int LeastPath(const std::vector<int>& cost, int m) {
  const int n = m - 1;
  if (n == 0) return cost[static_cast<std::size_t>(m - 1)];
  constexpr int kFar = INT_MAX / 2;
  const std::size_t subsets = std::size_t{1} << n;
  std::vector<int> least(subsets * static_cast<std::size_t>(n), kFar);
  auto at = [&](std::size_t set, int last) -> int& {
    return least[set * static_cast<std::size_t>(n) + static_cast<std::size_t>(last)];
  };
  for (int k = 0; k < n; ++k) at(std::size_t{1} << k, k) = cost[static_cast<std::size_t>(k)];
  for (std::size_t set = 1; set < subsets; ++set)
    for (int last = 0; last < n; ++last) {
      const int here = at(set, last);
      if (here >= kFar || !(set >> last & 1)) continue;
      const int* row = &cost[static_cast<std::size_t>(last + 1) * m];
      for (int next = 0; next < n; ++next)
        if (!(set >> next & 1)) {
          int& there = at(set | std::size_t{1} << next, next);
          there = std::min(there, here + row[next]);
        }
    }
  int best = kFar;
  for (int last = 0; last < n; ++last)
    best = std::min(best,
                    at(subsets - 1, last) + cost[static_cast<std::size_t>(last + 1) * m + m - 1]);
  return best;
}

// The Held-Karp bound: a path is an arborescence from the start in which every node but the end
// has one child. Prices added to each node's outgoing edges (and taken off again) leave every
// path's cost as it is, so the least arborescence under any prices is a lower bound; the prices
// are moved towards one child each (subgradient steps) to raise it.
// Stops once the bound reaches `enough`.
inline long long PathBoundByArborescences(const std::vector<int>& cost, int m,
                                          long long enough = LLONG_MAX / 4) {
  const int n = m - 1;                // nodes between start and end
  const int places = n + 2;           // 0 start, 1..n nodes, n + 1 end
  constexpr long long kScale = 1000;  // prices in thousandths: exact integer sums
  auto edge = [&](int u, int v) -> long long {
    if (v == 0 || u == n + 1 || u == v) return kNoEdge;
    const int c = cost[static_cast<std::size_t>(u) * m + (v - 1)];
    return c >= kNeverCost ? kNoEdge : c * kScale;
  };
  // An upper bound for the step sizes: the nodes in their own order.
  long long upper = cost[0];
  for (int k = 1; k < n; ++k) upper += cost[static_cast<std::size_t>(k) * m + k];
  upper += cost[static_cast<std::size_t>(n) * m + m - 1];
  upper *= kScale;
  std::vector<long long> price(static_cast<std::size_t>(places), 0),
      weight(static_cast<std::size_t>(places) * places);
  long long best = 0;
  double step = 2.0;
  int sinceBetter = 0;
  for (int round = 0; round < 400 && step > 1e-3; ++round) {
    for (int u = 0; u < places; ++u)
      for (int v = 0; v < places; ++v) {
        const long long e = edge(u, v);
        weight[static_cast<std::size_t>(u) * places + v] =
            e >= kNoEdge ? kNoEdge : e + price[static_cast<std::size_t>(u)];
      }
    const std::vector<int> parent = LeastArborescence(weight, places, 0);
    if (parent.empty()) break;
    long long value = 0;
    std::vector<int> children(static_cast<std::size_t>(places), 0);
    for (int v = 1; v < places; ++v) {
      const int u = parent[static_cast<std::size_t>(v)];
      value += weight[static_cast<std::size_t>(u) * places + v];
      ++children[static_cast<std::size_t>(u)];
    }
    for (int u = 0; u <= n; ++u) value -= price[static_cast<std::size_t>(u)];
    if (value > best) {
      best = value;
      if (enough < kNoEdge / kScale && best > (enough - 1) * kScale) break;
      sinceBetter = 0;
    } else if (++sinceBetter >= 10) {
      step /= 2;
      sinceBetter = 0;
    }
    long long squares = 0;
    for (int u = 0; u <= n; ++u)
      squares +=
          (children[static_cast<std::size_t>(u)] - 1) * (children[static_cast<std::size_t>(u)] - 1);
    if (squares == 0) break;  // a path: the bound is the least path itself
    const double size = step * static_cast<double>(std::max<long long>(upper - value, kScale)) /
                        static_cast<double>(squares);
    for (int u = 0; u <= n; ++u)
      price[static_cast<std::size_t>(u)] +=
          std::llround(size * (children[static_cast<std::size_t>(u)] - 1));
  }
  return (best + kScale - 1) / kScale;
}

}  // namespace albumist::bench
