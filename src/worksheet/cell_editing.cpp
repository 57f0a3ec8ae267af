#include "worksheet/cell_editing.h"

#include <algorithm>
#include <optional>
#include <string>

#include "model/column_table.h"
#include "model/number_entry.h"
#include "model/text.h"
#include "ui/field_editor.h"
#include "ui/message_box.h"
#include "worksheet/cell_value.h"
#include "worksheet/navigation.h"
#include "worksheet/render.h"
#include "worksheet/window_geometry.h"

namespace albumist {
namespace {

constexpr int kMemoryMargin = 400;
constexpr std::string_view kOutOfMemory = "Out of memory!  ";
constexpr std::string_view kNotANumber = "Not a number: ";

// Text cells take the accented letters too; numbers, dates and the catalogue number do not.
std::string_view CellCharacters(const Program& p) {
  const bool textCell = RowOf(p.state.currentColumn).kind == ColumnKind::kText;
  return textCell ? kTextCharacters : kFieldCharacters;
}

// The editor on the cell line, as wide as the current column.
FieldResult EditOnCellLine(Program& p, std::string_view text) {
  Screen& s = p.screen;
  SetCursorVisible(s, false);
  PlaceCursor(s, kCellLineRow, kCellTextCol);
  FieldSetup setup;
  setup.allowed = CellCharacters(p);
  // Up, Down and F1 end a cell edit besides Enter and Esc.
  setup.exitKeys = {scan::kUp, scan::kDown, scan::kF1};
  setup.length = p.columns.columnWidth[p.state.currentColumn];
  setup.editAttr = s.attrs.highlightAttr;
  setup.exitAttr = s.attrs.highlightAttr;
  return EditField(s, text, setup);
}

void ShowOutOfMemory(Program& p) {
  Screen& s = p.screen;
  AlertTune(s);
  std::string line = std::string(kOutOfMemory) + std::string(kPressAKey);
  line.resize(50, ' ');
  PutText(s, kCellLineRow, kCellTextCol, s.attrs.alertAttr, line);
  GetKeyUpper(s);
}

// The alert, and after the field on the cell line what was refused, until the next key.
void RefuseNumber(Program& p, const std::string& text) {
  Screen& s = p.screen;
  AlertTune(s);
  const int col = kCellTextCol + p.columns.columnWidth[p.state.currentColumn] + 1;
  ShowUntilNextKey(s, kCellLineRow, col, s.attrs.alertAttr, std::string(kNotANumber) + text);
}

}  // namespace

void TypeIntoCell(Program& p, Key key) {
  // A key the cell does not take (a control key, a stray Ctrl-C) would open an empty edit that
  // the next arrow key stores: it is refused instead, and nothing changes.
  const char ch = key.Character();
  if (ch != chr::kTab && CellCharacters(p).find(ch) == std::string_view::npos) {
    AlertTune(p.screen);
    return;
  }
  // The old content is not offered: typing replaces it. The key goes in front of any type-ahead,
  // so the rest of a burst (a paste, fast typing) follows it into the field.
  std::string text(static_cast<std::size_t>(p.columns.columnWidth[p.state.currentColumn]), ' ');
  StuffKey(p.screen, key);
  FinishEdit(p, EditOnCellLine(p, text));
}

void EditCell(Program& p) {
  PutText(p.screen, 3, 74, p.screen.attrs.frameAttr, "Edit ");
  // A field never filled in holds NUL bytes; to the editor they are blanks, so what is typed
  // over them is stored as if typed into an empty cell (trimmed, a catalogue number
  // right-justified).
  std::string text = FetchCell(p);
  std::replace(text.begin(), text.end(), '\0', ' ');
  FinishEdit(p, EditOnCellLine(p, text));
}

void FinishEdit(Program& p, FieldResult edit) {
  // A number cell takes only a number: anything else goes back to the editor to be mended.
  const bool numberCell = !IsTextKind(RowOf(p.state.currentColumn).kind);
  std::string text;
  for (;;) {
    if (edit.Cancelled()) {
      ShowCellLine(p);
      return;
    }
    text = TrimBlanks(edit.text);
    if (!numberCell) break;
    if (const std::optional<std::string> number = TypedNumber(text)) {
      text = *number;
      break;
    }
    RefuseNumber(p, text);
    edit = EditOnCellLine(p, edit.text);
  }
  if (p.platform.FreeMemory() < static_cast<long long>(text.size()) + kMemoryMargin) {
    ShowOutOfMemory(p);
  } else {
    StoreCell(p, text);
    ShowCellLine(p);
    DrawLine(p);
  }
  if (edit.end != FieldEnd::kExitKey) return;
  if (edit.exitScan == scan::kUp) MoveUp(p);
  if (edit.exitScan == scan::kDown) MoveDown(p);
}

}  // namespace albumist
