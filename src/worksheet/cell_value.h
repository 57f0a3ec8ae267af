#pragma once
#include <string>

#include "program/program.h"

namespace albumist {

// The current cell's stored value as the cell line and the cell editor show it.
std::string FetchCell(Program& p);
// Stores a typed text (already trimmed) into the current cell, as one change of the journal.
void StoreCell(Program& p, const std::string& text);

}  // namespace albumist
