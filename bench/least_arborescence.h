#pragma once
// The least spanning arborescence of a dense directed graph (Chu-Liu/Edmonds: each node takes
// its cheapest incoming edge, cycles are contracted and their edges priced by what leaving the
// cycle's own edge saves, until none is left), with the parent of every node.
#include <climits>
#include <vector>

namespace albumist::bench {

// weight[u * n + v]: the edge u -> v, kNoEdge where there is none. Returns each node's parent
// (-1 for the root), or an empty vector when some node cannot be reached.
inline constexpr long long kNoEdge = LLONG_MAX / 4;

inline std::vector<int> LeastArborescence(const std::vector<long long>& weight, int n, int root) {
  std::vector<int> parent(static_cast<std::size_t>(n), -1);
  for (int v = 0; v < n; ++v) {
    if (v == root) continue;
    long long best = kNoEdge;
    for (int u = 0; u < n; ++u)
      if (u != v && weight[static_cast<std::size_t>(u) * n + v] < best)
        best = weight[static_cast<std::size_t>(u) * n + v], parent[static_cast<std::size_t>(v)] = u;
    if (best >= kNoEdge) return {};
  }
  // A cycle among the chosen edges, if any.
  std::vector<int> cycleOf(static_cast<std::size_t>(n), -1), seen(static_cast<std::size_t>(n), -1);
  int cycles = 0;
  for (int start = 0; start < n; ++start) {
    int v = start;
    while (v != root && seen[static_cast<std::size_t>(v)] == -1 &&
           cycleOf[static_cast<std::size_t>(v)] == -1) {
      seen[static_cast<std::size_t>(v)] = start;
      v = parent[static_cast<std::size_t>(v)];
    }
    if (v != root && seen[static_cast<std::size_t>(v)] == start &&
        cycleOf[static_cast<std::size_t>(v)] == -1) {
      for (int u = v; cycleOf[static_cast<std::size_t>(u)] == -1;
           u = parent[static_cast<std::size_t>(u)])
        cycleOf[static_cast<std::size_t>(u)] = cycles;
      ++cycles;
    }
  }
  if (cycles == 0) return parent;
  // Contract: each cycle becomes one node; the others keep a node each.
  std::vector<int> node(static_cast<std::size_t>(n));
  int m = cycles;
  for (int v = 0; v < n; ++v)
    node[static_cast<std::size_t>(v)] =
        cycleOf[static_cast<std::size_t>(v)] >= 0 ? cycleOf[static_cast<std::size_t>(v)] : m++;
  std::vector<long long> contracted(static_cast<std::size_t>(m) * m, kNoEdge);
  std::vector<int> fromOf(static_cast<std::size_t>(m) * m, -1),
      toOf(static_cast<std::size_t>(m) * m, -1);
  for (int u = 0; u < n; ++u)
    for (int v = 0; v < n; ++v) {
      const long long w = weight[static_cast<std::size_t>(u) * n + v];
      const int a = node[static_cast<std::size_t>(u)], b = node[static_cast<std::size_t>(v)];
      if (w >= kNoEdge || a == b || v == root) continue;
      const long long priced =
          cycleOf[static_cast<std::size_t>(v)] >= 0
              ? w - weight[static_cast<std::size_t>(parent[static_cast<std::size_t>(v)]) * n + v]
              : w;
      const std::size_t e = static_cast<std::size_t>(a) * m + b;
      if (priced < contracted[e]) contracted[e] = priced, fromOf[e] = u, toOf[e] = v;
    }
  const std::vector<int> inner =
      LeastArborescence(contracted, m, node[static_cast<std::size_t>(root)]);
  if (inner.empty()) return {};
  // Expand: each contracted edge stands for one original edge; a cycle keeps its own edges but
  // the one into the node its chosen edge enters.
  std::vector<int> result = parent;
  for (int b = 0; b < m; ++b) {
    const int a = inner[static_cast<std::size_t>(b)];
    if (a < 0) continue;
    const std::size_t e = static_cast<std::size_t>(a) * m + b;
    result[static_cast<std::size_t>(toOf[e])] = fromOf[e];
  }
  result[static_cast<std::size_t>(root)] = -1;
  return result;
}

}  // namespace albumist::bench
