#pragma once
#include <string>

#include "program/program.h"
#include "program/redraw.h"

namespace albumist {

Redraw SearchCommand(Program& p);

// Index (from 0) of the first of `count` records of `recordSize` bytes that holds `text` anywhere
// in its bytes, "?" matching any byte and a-z matching A-Z; -1 when none does. `text` is changed
// to capitals first.
int SearchRecords(const void* records, int recordSize, int count, std::string& text);

}  // namespace albumist
