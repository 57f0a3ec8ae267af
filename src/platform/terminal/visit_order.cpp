#include "platform/terminal/visit_order.h"

#include <algorithm>
#include <array>
#include <climits>
#include <numeric>

namespace albumist {

namespace {

// Up to this many places every order is weighed (2^n n^2 steps from a table of the costs).
constexpr int kExactUpTo = 8;

std::vector<int> ExactOrder(int n, const VisitCosts& costs) {
  const int start = n, end = n + 1;
  const int stride = n + 2;
  std::vector<int> cost(static_cast<std::size_t>((n + 1) * stride));
  for (int a = 0; a <= n; ++a) {
    for (int b = 0; b < n; ++b)
      if (a != b) cost[a * stride + b] = costs.step(a, b);
    if (a < n) cost[a * stride + end] = costs.step(a, end);
  }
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
    near.push_back(end);
    for (std::size_t k = 0; k < near.size(); ++k) {
      const int b = near[k];
      if (b == a || std::find(near.begin(), near.begin() + static_cast<long>(k), b) !=
                        near.begin() + static_cast<long>(k))
        continue;
      steps.push_back({a, b, costs.step(a, b)});
    }
  }
  for (int b = 0; b < n; ++b) steps.push_back({start, b, costs.step(start, b)});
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

}  // namespace

std::vector<int> OrderVisits(int count, const VisitCosts& costs) {
  if (count <= 0) return {};
  if (count <= kExactUpTo) return ExactOrder(count, costs);
  return GreedyOrder(count, costs);
}

}  // namespace albumist
