#include "worksheet/store.h"

#include <algorithm>

#include "ui/message_box.h"

namespace albumist {
namespace {

void ShowWorksheetFull(Program& p) {
  ShowNotice(p.screen, "Worksheet is full.", "Options/Edit lets you increase size.", true);
}

ChangePlace CursorPlace(const Program& p) {
  return {p.state.currentLine, p.state.currentColumn};
}

}  // namespace

void NewWorksheet(Program& p) {
  p.sheet = Worksheet(p.StampCount());
  p.state.currentColumn = kFirstColumn;
  p.state.currentLine = 1;
  p.state.topLine = 1;
  p.state.firstPaneColumn = kFirstColumn;
  p.state.rescuedSlot = 0;
  p.state.grownStampCount = 0;
}

bool GrowWorksheet(Program& p) {
  const int added = std::min(kGrowthStep, kMostLines - p.sheet.LastLine());
  if (added <= 0) return false;
  if (p.platform.FreeMemory() < static_cast<long long>(added) * StampRecord::kSize) return false;
  p.sheet.AddLines(added);
  p.state.grownStampCount = p.sheet.LastLine();
  return true;
}

bool CanDeleteLine(const Program& p) {
  const int last = FindLastUsedLine(p.sheet);
  return last > 1 && p.state.currentLine <= last;
}

bool CanInsertLine(const Program& p) {
  const int last = FindLastUsedLine(p.sheet);
  const int cur = p.state.currentLine;
  const int limit = p.sheet.UpperBound() - 2;
  return cur < limit && last + 1 < limit && last > 1 && cur <= last;
}

bool DeleteLine(Program& p) {
  if (!CanDeleteLine(p)) return false;
  const int cur = p.state.currentLine;
  const int last = FindLastUsedLine(p.sheet);
  // Line last + 1 stays as it was, so its content now also stands at line last.
  p.sheet.RemoveLine(cur, last, CursorPlace(p));
  return true;
}

bool InsertBlankLine(Program& p) {
  if (!CanInsertLine(p)) {
    ShowWorksheetFull(p);
    return false;
  }
  // The last spare record is never written, so it is the all-zero template of a new line.
  StampRecord blank = p.sheet[p.sheet.UpperBound()];
  // Eight blanks make the catalogue number assigned; the description stays NUL until typed.
  blank.setCatalogNo("        ");
  p.sheet.OpenLine(p.state.currentLine, FindLastUsedLine(p.sheet), blank, CursorPlace(p));
  return true;
}

bool InsertCopyLine(Program& p) {
  if (!CanInsertLine(p)) {
    ShowWorksheetFull(p);
    return false;
  }
  // A whole-record copy of the line the cursor is on; it then stands below its copy.
  const StampRecord copy = p.sheet[p.state.currentLine];
  p.sheet.OpenLine(p.state.currentLine, FindLastUsedLine(p.sheet), copy, CursorPlace(p));
  return true;
}

}  // namespace albumist
