#pragma once
// The order the sort's fixed partitioning scheme leaves a sequence of ranks in, worked out
// without its quadratic stalls.
#include <vector>

namespace albumist {

// ranks[k]: the rank of element k (0 .. distinct-1, smaller first; equal keys share a rank).
// Returns, for each place, the element that the scheme moves there.
std::vector<int> PartitionOrder(const std::vector<int>& ranks);

}  // namespace albumist
