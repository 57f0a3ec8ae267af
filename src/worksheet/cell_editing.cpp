#include "worksheet/cell_editing.h"

#include <algorithm>
#include <string>

#include "model/number_format.h"
#include "model/text.h"
#include "ui/field_editor.h"
#include "ui/message_box.h"
#include "worksheet/navigation.h"
#include "worksheet/render.h"

namespace albumist {
namespace {

constexpr int kMemoryMargin = 400;
constexpr std::string_view kOutOfMemory = "Out of memory!  ";

// A number text without its sign position (a blank for values >= 0).
std::string WithoutLeadingBlank(std::string text) {
  if (!text.empty() && text[0] == ' ') text.erase(0, 1);
  return text;
}

// The editor on the cell line: row 2, column 9, the current column's width.
FieldResult EditOnCellLine(Program& p, std::string_view text) {
  Screen& s = p.screen;
  SetCursorVisible(s, false);
  PlaceCursor(s, 2, 9);
  FieldSpec spec;
  // Text cells take the accented letters too; numbers, dates and the catalogue number do not.
  const int column = p.state.currentColumn;
  const bool textCell = column == 2 || column == 3 || column == 9 || column == 10 || column == 16;
  spec.allowed = textCell ? kTextCharacters : kFieldCharacters;
  // Up, Down and F1 end a cell edit besides Enter and Esc.
  spec.exitKeys = {scan::kUp, scan::kDown, scan::kF1};
  spec.length = p.columns.columnWidth[p.state.currentColumn];
  spec.editAttr = s.attrs.highlightAttr;
  spec.exitAttr = s.attrs.highlightAttr;
  return EditField(s, text, spec);
}

void ShowOutOfMemory(Program& p) {
  Screen& s = p.screen;
  AlertTune(s);
  std::string line = std::string(kOutOfMemory) + std::string(kPressAKey);
  line.resize(50, ' ');
  PutText(s, 2, 9, s.attrs.alertAttr, line);
  GetKeyUpper(s);
}

}  // namespace

void TypeIntoCell(Program& p, const std::string& key) {
  // The old content is not offered: typing replaces it. The key goes in front of any type-ahead,
  // so the rest of a burst (a paste, fast typing) follows it into the field.
  std::string text(static_cast<std::size_t>(p.columns.columnWidth[p.state.currentColumn]), ' ');
  StuffKeys(p.screen, key);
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

void FinishEdit(Program& p, const FieldResult& edit) {
  if (edit.Cancelled()) {
    ShowCellLine(p);
    return;
  }
  const std::string text = TrimBlanks(edit.text);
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

std::string FetchCell(Program& p) {
  const StampRecord& r = p.sheet[p.state.currentLine];
  switch (p.state.currentColumn) {
    case 1:
      return std::string(r.catalogNo());
    case 2:
      return std::string(r.description());
    case 3:
      return std::string(r.country());
    case 9:
      return std::string(r.stampType());
    case 10:
      return std::string(r.condition());
    case 16:
      return std::string(r.comment());
    case 4:
      return WithoutLeadingBlank(IntegerText(r.issueMonth()));
    case 5:
      return WithoutLeadingBlank(IntegerText(r.issueYear()));
    case 7:
      return WithoutLeadingBlank(IntegerText(r.acqMonth()));
    case 8:
      return WithoutLeadingBlank(IntegerText(r.acqYear()));
    case 6:
      return WithoutLeadingBlank(NumberTextSingle(r.faceValue()));
    case 11:
      return WithoutLeadingBlank(IntegerText(r.numberOwned()));
    case 12:
      return WithoutLeadingBlank(NumberText(r.purchasePrice()));
    case 13:
      return WithoutLeadingBlank(NumberText(r.marketValue()));
    default:
      return {};  // the computed columns are never edited
  }
}

void StoreCell(Program& p, const std::string& text) {
  StampRecord r = p.sheet[p.state.currentLine];
  // Numbers are limited to their field's range: an exponent can type a value no field holds.
  switch (p.state.currentColumn) {
    case 1: {
      const std::size_t width = StampRecord::kCatalogNoWidth;
      const std::string_view v(text);
      if (v.size() >= width)
        r.setCatalogNo(v.substr(0, width));
      else
        r.setCatalogNo(std::string(width - v.size(), ' ') + text);
      break;
    }
    case 2:
      r.setDescription(text);
      break;
    case 3:
      r.setCountry(text);
      break;
    case 9:
      r.setStampType(text);
      break;
    case 10:
      r.setCondition(text);
      break;
    case 16:
      r.setComment(text);
      break;
    case 4:
      r.setIssueMonth(ToInt16(ReadNumber(text)));
      break;
    case 5:
      r.setIssueYear(ToInt16(ReadNumber(text)));
      break;
    case 7:
      r.setAcqMonth(ToInt16(ReadNumber(text)));
      break;
    case 8:
      r.setAcqYear(ToInt16(ReadNumber(text)));
      break;
    case 6:
      r.setFaceValue(ToSingle(ReadNumber(text)));
      break;
    case 11:
      r.setNumberOwned(ToInt32(ReadNumber(text)));
      break;
    case 12:
      r.setPurchasePrice(ToFiniteDouble(ReadNumber(text)));
      break;
    case 13:
      r.setMarketValue(ToFiniteDouble(ReadNumber(text)));
      break;
    default:
      break;
  }
  p.sheet.ReplaceLine(p.state.currentLine, r, {p.state.currentLine, p.state.currentColumn});
}

}  // namespace albumist
