#pragma once
// The order the sort's fixed partitioning scheme leaves a sequence of ranked elements in, worked
// out without its quadratic stalls.
#include <vector>

namespace albumist {

// Elements ranked by their keys: ranks from 0 (smallest) to distinct - 1, equal keys sharing a
// rank.
struct RankedElements {
  std::vector<int> rank;    // rank[e]: the rank of element e
  std::vector<int> sorted;  // the elements in the order of their ranks (equal ones in any order)
  std::vector<int> rankAt;  // rankAt[k]: the rank of sorted[k]
  std::vector<int> first;   // first[r]: the first place of rank r in `sorted`; first[distinct] is
                            // the number of elements
};

// For each place, the element that the scheme moves there.
std::vector<int> PartitionOrder(RankedElements elements);
// The same when all `count` keys are equal.
std::vector<int> EqualKeysOrder(int count);

}  // namespace albumist
