#pragma once
// Lines put into a new order in place, record by record along the order's cycles: a sort or its
// undo moves each line once and needs no copy of the worksheet.
#include <cstdint>
#include <span>

#include "model/stamp_record.h"

namespace albumist {

// `order` is a permutation of 1 .. order.size(). PutInOrder makes new line k the old line
// order[k - 1]; TakeBackOrder turns that back. records[0] and the records after the order's
// lines are left alone.
void PutInOrder(std::span<StampRecord> records, std::span<const std::int32_t> order);
void TakeBackOrder(std::span<StampRecord> records, std::span<const std::int32_t> order);

}  // namespace albumist
