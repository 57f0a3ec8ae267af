#pragma once
#include "program/program.h"

namespace albumist {

// The numbers missing from the whole worksheet in its line order, or from each country in
// number order.
enum class MissingScope { kWhole, kEachCountry };

void MissingNumberSummary(Program& p, MissingScope scope = MissingScope::kWhole);

}  // namespace albumist
