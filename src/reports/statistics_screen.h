#pragma once
// The statistics screen (Add / Statistics): over rows 2-25, one row per group of the used lines
// with its sums and a bar of its share of the market value, the totals below. Keys named on its
// bottom line switch the grouping and the order; Up, Down, PgUp, PgDn, Home and End scroll; P
// prints; Esc gives the worksheet back exactly as it was.
#include "program/program.h"

namespace albumist {

void ShowStatistics(Program& p);

}  // namespace albumist
