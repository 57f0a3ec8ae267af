#pragma once
#include <cstddef>
#include <vector>

#include "program/program.h"
#include "program/redraw.h"

namespace albumist {

// keyKind: n > 0 a text key of n bytes, or one of these.
inline constexpr int kKeyInt16 = -1;
inline constexpr int kKeyInt32 = -2;
inline constexpr int kKeyFloat32 = -3;
inline constexpr int kKeyFloat64 = -4;

void SortRecords(void* records, int count, int recordSize, int keyOffset, int keyKind,
                 bool descending);
// The order SortRecords would give, without moving anything: entry k is the index (from 0) of
// the record that goes to place k.
std::vector<int> SortedOrder(const void* records, int count, int recordSize, int keyOffset,
                             int keyKind, bool descending);
// The order of the Sort menu's "Country, Cat. No": the country compared as the Country sort
// compares it, then the catalogue number as the Catalog Number sort does; lines equal in both go
// where the partitioning scheme leaves them.
std::vector<int> CountryThenNumberOrder(const void* records, int count, int recordSize);
// item: the Sort menu's item, 1-8 (0: the menu was left without a choice).
Redraw SortWorksheet(Program& p, int item);

}  // namespace albumist
