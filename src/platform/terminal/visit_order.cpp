#include "platform/terminal/visit_order.h"

#include <algorithm>
#include <array>
#include <climits>
#include <numeric>

namespace albumist {

namespace {

// Up to this many places every order is weighed (2^n n^2 steps from a table of the costs).
constexpr int kExactUpTo = 7;

// Up to this many the cost of every step is worked out once, and the order found is improved by
// moving pieces of it elsewhere.
constexpr int kTableUpTo = 40;

// Every step's cost: from the start or a place (rows) to a place or the end (columns).
std::vector<int> CostTable(int n, const VisitCosts& costs) {
  const int stride = n + 2;
  std::vector<int> cost(static_cast<std::size_t>((n + 1) * stride));
  for (int a = 0; a <= n; ++a) {
    for (int b = 0; b < n; ++b)
      if (a != b) cost[static_cast<std::size_t>(a * stride + b)] = costs.step(a, b);
    if (a < n) cost[static_cast<std::size_t>(a * stride + n + 1)] = costs.step(a, n + 1);
  }
  return cost;
}

std::vector<int> ExactOrder(int n, const std::vector<int>& cost) {
  const int start = n, end = n + 1;
  const int stride = n + 2;
  const int full = (1 << n) - 1;
  std::vector<int> best(static_cast<std::size_t>((full + 1) * n), INT_MAX);
  std::vector<signed char> before(best.size(), -1);
  for (int b = 0; b < n; ++b) best[(1 << b) * n + b] = cost[start * stride + b];
  for (int seen = 1; seen <= full; ++seen) {
    for (int a = 0; a < n; ++a) {
      const int here = best[seen * n + a];
      if (!(seen & (1 << a)) || here == INT_MAX) continue;
      for (int b = 0; b < n; ++b) {
        if (seen & (1 << b)) continue;
        const int next = (seen | (1 << b)) * n + b;
        const int total = here + cost[a * stride + b];
        if (total < best[next]) best[next] = total, before[next] = static_cast<signed char>(a);
      }
    }
  }
  int last = 0, least = INT_MAX;
  for (int a = 0; a < n; ++a) {
    const int total = best[full * n + a] + cost[a * stride + end];
    if (total < least) least = total, last = a;
  }
  std::vector<int> order(static_cast<std::size_t>(n));
  for (int seen = full, at = last, k = n - 1; k >= 0; --k) {
    order[static_cast<std::size_t>(k)] = at;
    const int previous = before[seen * n + at];
    seen &= ~(1 << at);
    at = previous;
  }
  return order;
}

// The cheapest steps first, each taken while it leaves every place one step in and one out and
// closes no loop (the end counts as tied to the start); the pieces that remain are then joined,
// each time to the piece whose first place is cheapest to reach.
std::vector<int> GreedyOrder(int n, const VisitCosts& costs) {
  const int start = n, end = n + 1;
  struct Step {
    int from, to, cost;
  };
  std::vector<Step> steps;
  steps.reserve(static_cast<std::size_t>(n) * 8);
  std::vector<int> near;
  for (int a = 0; a < n; ++a) {
    near.clear();
    if (a + 1 < n) near.push_back(a + 1);
    costs.near(a, near);
    for (std::size_t k = 0; k < near.size(); ++k) {
      const int b = near[k];
      if (b == a || std::find(near.begin(), near.begin() + static_cast<long>(k), b) !=
                        near.begin() + static_cast<long>(k))
        continue;
      steps.push_back({a, b, costs.step(a, b)});
    }
  }
  near.clear();
  costs.near(start, near);
  for (const int b : near) steps.push_back({start, b, costs.step(start, b)});
  // By cost, in a counting sort: costs are small, and equal ones keep the places' order.
  constexpr int kBuckets = 64;
  std::array<int, kBuckets + 1> first{};
  const auto bucket = [](int cost) { return std::min(std::max(cost, 0), kBuckets - 1); };
  for (const Step& s : steps) ++first[static_cast<std::size_t>(bucket(s.cost)) + 1];
  std::partial_sum(first.begin(), first.end(), first.begin());
  std::vector<Step> sorted(steps.size());
  for (const Step& s : steps) sorted[static_cast<std::size_t>(first[bucket(s.cost)]++)] = s;

  std::vector<int> next(static_cast<std::size_t>(n + 2), -1), previous(next), group(next);
  std::iota(group.begin(), group.end(), 0);
  group[end] = start;
  const auto root = [&](int x) {
    while (group[x] != x) x = group[x] = group[group[x]];
    return x;
  };
  for (const Step& s : sorted) {
    if (next[s.from] >= 0 || previous[s.to] >= 0) continue;
    const int a = root(s.from), b = root(s.to);
    if (a == b) continue;
    group[b] = a;
    next[s.from] = s.to;
    previous[s.to] = s.from;
  }

  std::vector<int> order;
  order.reserve(static_cast<std::size_t>(n));
  int tail = start;
  const auto append = [&](int head) {
    for (int x = head; x >= 0 && x != end; x = next[x]) order.push_back(tail = x);
  };
  append(next[start]);
  // The piece that leads into the end comes last.
  int lastHead = -1;
  if (previous[end] >= 0)
    for (lastHead = previous[end]; previous[lastHead] >= 0;) lastHead = previous[lastHead];
  std::vector<int> heads;
  for (int x = 0; x < n; ++x)
    if (previous[x] < 0 && x != lastHead) heads.push_back(x);
  constexpr int kAllUpTo = 24, kAround = 8;
  while (!heads.empty()) {
    // Among many pieces only those starting near the last place in the places' order are
    // weighed.
    auto from = heads.begin(), to = heads.end();
    if (heads.size() > kAllUpTo && tail != start) {
      const auto at = std::lower_bound(heads.begin(), heads.end(), tail);
      from = at - std::min<long>(kAround, at - heads.begin());
      to = at + std::min<long>(kAround, heads.end() - at);
    }
    auto chosen = from;
    int least = INT_MAX;
    for (auto h = from; h != to; ++h) {
      const int cost = costs.step(tail, *h);
      if (cost < least) least = cost, chosen = h;
    }
    const int head = *chosen;
    heads.erase(chosen);
    append(head);
  }
  if (lastHead >= 0) append(lastHead);
  return order;
}

// Moves pieces of one to three places elsewhere in the order while that makes it cheaper.
void Improve(std::vector<int>& order, const std::vector<int>& cost) {
  const int n = static_cast<int>(order.size());
  const int stride = n + 2;
  // Positions -1 and n stand for the start and the end.
  const auto at = [&](int k, bool asTarget) {
    if (k < 0) return n;
    if (k >= n) return asTarget ? n + 1 : n;
    return order[static_cast<std::size_t>(k)];
  };
  const auto c = [&](int a, int b) { return cost[static_cast<std::size_t>(a * stride + b)]; };
  constexpr int kPasses = 8;
  for (int pass = 0; pass < kPasses; ++pass) {
    bool better = false;
    for (int length = 1; length <= 3; ++length) {
      for (int i = 0; i + length <= n; ++i) {
        const int first = at(i, true), last = at(i + length - 1, true);
        const int before = at(i - 1, false), after = at(i + length, true);
        const int removed = c(before, first) + c(last, after) - c(before, after);
        // Between positions j and j + 1, outside the piece.
        for (int j = -1; j < n; ++j) {
          if (j >= i - 1 && j < i + length) continue;
          const int a = at(j, false), b = at(j + 1, true);
          const int added = c(a, first) + c(last, b) - c(a, b);
          if (added >= removed) continue;
          std::vector<int> piece(order.begin() + i, order.begin() + i + length);
          order.erase(order.begin() + i, order.begin() + i + length);
          const int into = j < i ? j + 1 : j + 1 - length;
          order.insert(order.begin() + into, piece.begin(), piece.end());
          better = true;
          break;
        }
      }
    }
    if (!better) break;
  }
}

}  // namespace

std::vector<int> OrderVisits(int count, const VisitCosts& costs) {
  if (count <= 0) return {};
  if (count > kTableUpTo) return GreedyOrder(count, costs);
  const std::vector<int> cost = CostTable(count, costs);
  if (count <= kExactUpTo) return ExactOrder(count, cost);
  const int stride = count + 2;
  VisitCosts fromTable;
  fromTable.step = [&](int a, int b) { return cost[static_cast<std::size_t>(a * stride + b)]; };
  fromTable.near = [&](int a, std::vector<int>& out) {
    for (int b = 0; b < count; ++b)
      if (b != a) out.push_back(b);
    if (a < count) out.push_back(count + 1);
  };
  std::vector<int> order = GreedyOrder(count, fromTable);
  Improve(order, cost);
  return order;
}

}  // namespace albumist
