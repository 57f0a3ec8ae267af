#pragma once
// The order in which to visit a set of places, each once, from a start to an end, when every step
// from one place to another has its own cost: the best order for a few places, a short one for
// many. The screen writer orders the runs of cells it sends with it.
#include <functional>
#include <vector>

namespace albumist {

struct VisitCosts {
  // The cost of the step from place a to place b; a == count is the start, b == count + 1 the
  // end.
  std::function<int(int a, int b)> step;
  // Places worth trying right after place a besides a + 1, the next in the places' own order:
  // the few near it, and count + 1 where ending there may pay; a == count: those worth trying
  // first. Appended to `out`.
  std::function<void(int a, std::vector<int>& out)> near;
};

// Every place of 0..count-1 once, in the order to visit them.
std::vector<int> OrderVisits(int count, const VisitCosts& costs);

}  // namespace albumist
