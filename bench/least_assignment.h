#pragma once
// The least total cost of giving each of n rows its own column (the Hungarian method with row
// and column potentials, O(n^3)); cost is row-major, n x n. rowOf[c]: the row given column c.
#include <algorithm>
#include <climits>
#include <vector>

namespace albumist::bench {

struct Assignment {
  long long total = 0;
  std::vector<int> rowOf;
};

inline Assignment LeastAssignment(const std::vector<int>& cost, int n) {
  if (n == 0) return {};
  constexpr long long kInf = LLONG_MAX / 4;
  // 1-based; column 0 is the free row's place while a path is grown.
  std::vector<long long> rowPot(n + 1, 0), colPot(n + 1, 0), least(n + 1);
  std::vector<int> rowOfCol(n + 1, 0), previous(n + 1, 0);
  std::vector<bool> used(n + 1);
  for (int row = 1; row <= n; ++row) {
    rowOfCol[0] = row;
    int col = 0;
    std::fill(least.begin(), least.end(), kInf);
    std::fill(used.begin(), used.end(), false);
    do {
      used[col] = true;
      const int r = rowOfCol[col];
      long long delta = kInf;
      int next = 0;
      for (int c = 1; c <= n; ++c) {
        if (used[c]) continue;
        const long long reduced =
            cost[static_cast<std::size_t>(r - 1) * n + (c - 1)] - rowPot[r] - colPot[c];
        if (reduced < least[c]) least[c] = reduced, previous[c] = col;
        if (least[c] < delta) delta = least[c], next = c;
      }
      for (int c = 0; c <= n; ++c) {
        if (used[c]) {
          rowPot[rowOfCol[c]] += delta;
          colPot[c] -= delta;
        } else {
          least[c] -= delta;
        }
      }
      col = next;
    } while (rowOfCol[col] != 0);
    do {
      const int before = previous[col];
      rowOfCol[col] = rowOfCol[before];
      col = before;
    } while (col != 0);
  }
  Assignment a;
  for (int c = 1; c <= n; ++c) {
    a.rowOf.push_back(rowOfCol[c] - 1);
    a.total += cost[static_cast<std::size_t>(rowOfCol[c] - 1) * n + (c - 1)];
  }
  return a;
}

}  // namespace albumist::bench
