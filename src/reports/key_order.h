#pragma once
// The sort's order worked out from drawn-out keys: each line's key as an unsigned number that
// orders as the key does (smaller first) and is equal exactly where the keys are equal. Lines with
// equal keys go where the sort's partitioning scheme leaves them.
#include <cstdint>
#include <vector>

namespace albumist {

using WideKey = unsigned __int128;

// keys[i]: the key of line i. Entry k of the result is the index of the line that goes to place k.
std::vector<int> OrderOfKeys(std::vector<std::uint32_t> keys);
std::vector<int> OrderOfKeys(std::vector<std::uint64_t> keys);
std::vector<int> OrderOfKeys(std::vector<WideKey> keys);

}  // namespace albumist
