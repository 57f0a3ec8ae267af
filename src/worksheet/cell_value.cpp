/*
 * Reads and writes the cell at the current line and column.
 */
#include "worksheet/cell_value.h"

#include "model/column_table.h"

namespace albumist {

std::string FetchCell(Program& p) {
  return FetchColumnText(p.sheet[p.state.currentLine], p.state.currentColumn);
}

void StoreCell(Program& p, const std::string& text) {
  // The change is made on a copy; only ReplaceLine puts it into the sheet.
  StampRecord r = p.sheet[p.state.currentLine];
  StoreColumnText(r, p.state.currentColumn, text);
  p.sheet.ReplaceLine(p.state.currentLine, r, {p.state.currentLine, p.state.currentColumn});
}

}  // namespace albumist
