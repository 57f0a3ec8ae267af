#include "worksheet/store.h"

#include <algorithm>
#include <cstring>

#include "ui/message_box.h"

namespace albumist {
namespace {

// A record range [first, first + count] is moved by one record; keep every touched record inside
// the array whatever the caller passes.
int ClampedCount(const Worksheet& sheet, int first, int count) {
  if (first < 0 || count <= 0) return 0;
  return std::max(0, std::min(count, sheet.UpperBound() - first));
}

void ShowWorksheetFull(Program& p) {
  ShowNotice(p.screen, "Worksheet is full.", "Options/Edit lets you increase size.", true);
}

// Steps shared by the blank and the copy insertion, after the conditions hold.
void OpenBlankLine(Program& p, int cur, int last) {
  ShiftRecordsDown(p.sheet, cur, StampRecord::kSize, last - cur + 1);
  // The last spare record is never written, so it is the all-zero template of a new line.
  p.sheet[cur] = p.sheet[p.sheet.UpperBound()];
  // Eight blanks make the catalogue number assigned; the description stays NUL until typed.
  p.sheet[cur].setCatalogNo("        ");
}

}  // namespace

void NewWorksheet(Program& p) {
  p.sheet = Worksheet(p.StampCount());
  p.state.currentColumn = 1;
  p.state.currentLine = 1;
  p.state.topLine = 1;
  p.state.firstPaneColumn = 1;
}

int FindLastUsedLine(const Worksheet& sheet) {
  for (int line = sheet.LastLine(); line >= 1; --line) {
    if (sheet[line].IsUsed()) return line;
  }
  return 0;
}

void ShiftRecordsUp(Worksheet& sheet, int first, int size, int count) {
  // The array holds 128-byte records only; any other record size names no records of it.
  count = ClampedCount(sheet, first, count);
  if (count == 0 || size != StampRecord::kSize) return;
  // Records are contiguous, so one overlapping move does what the piecewise copy did.
  auto* base = reinterpret_cast<unsigned char*>(sheet.data());
  std::memmove(base + static_cast<std::size_t>(first) * StampRecord::kSize,
               base + static_cast<std::size_t>(first + 1) * StampRecord::kSize,
               static_cast<std::size_t>(count) * StampRecord::kSize);
}

void ShiftRecordsDown(Worksheet& sheet, int first, int size, int count) {
  count = ClampedCount(sheet, first, count);
  if (count == 0 || size != StampRecord::kSize) return;
  auto* base = reinterpret_cast<unsigned char*>(sheet.data());
  std::memmove(base + static_cast<std::size_t>(first + 1) * StampRecord::kSize,
               base + static_cast<std::size_t>(first) * StampRecord::kSize,
               static_cast<std::size_t>(count) * StampRecord::kSize);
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
  ShiftRecordsUp(p.sheet, cur, StampRecord::kSize, last - cur + 1);
  return true;
}

bool InsertBlankLine(Program& p) {
  if (!CanInsertLine(p)) {
    ShowWorksheetFull(p);
    return false;
  }
  OpenBlankLine(p, p.state.currentLine, FindLastUsedLine(p.sheet));
  return true;
}

bool InsertCopyLine(Program& p) {
  if (!CanInsertLine(p)) {
    ShowWorksheetFull(p);
    return false;
  }
  const int cur = p.state.currentLine;
  OpenBlankLine(p, cur, FindLastUsedLine(p.sheet));
  p.sheet[cur] = p.sheet[cur + 1];
  return true;
}

}  // namespace albumist
