#include "reports/search.h"

#include <algorithm>
#include <cstdint>

#include "model/text.h"
#include "ui/field_editor.h"
#include "ui/message_box.h"
#include "worksheet/window_geometry.h"

namespace albumist {

namespace {

constexpr int kSearchLength = 8;

bool RecordContains(const std::uint8_t* record, int recordSize, const std::string& text) {
  const int n = static_cast<int>(text.size());
  for (int s = 0; s + n <= recordSize; ++s) {
    int i = 0;
    while (i < n && (text[static_cast<std::size_t>(i)] == '?' ||
                     static_cast<std::uint8_t>(text[static_cast<std::size_t>(i)]) ==
                         CapitalLetter(record[s + i]))) {
      ++i;
    }
    if (i == n) return true;
  }
  return false;
}

// Asks for the search text in the message box; false when the user pressed Esc. The kept text
// is offered and, Esc or not, keeps what was typed.
bool AskSearchText(Program& p) {
  Screen& s = p.screen;
  const Message question{"Search for what?", {}, kEscCancel};
  bool saved = false;
  FieldSetup setup;
  setup.allowed = kTextCharacters;
  setup.length = kSearchLength;
  setup.capitals = true;
  setup.editAttr = 15;
  setup.exitAttr = 15;
  FieldResult edit;
  do {
    // Rows 2-25 are saved once: saving again would keep the box itself as the screen to restore.
    if (saved) {
      DrawMessageBox(s, question);
    } else {
      MessageBox(s, question);
      saved = true;
    }
    PlaceCursor(s, 12, 22);
    edit = EditField(s, p.state.searchText, setup);
    p.state.searchText = edit.text;
  } while (p.state.searchText.empty() && !edit.Cancelled());
  RestoreWorkArea(s);
  return !edit.Cancelled();
}

}  // namespace

int SearchRecords(const void* records, int recordSize, int count, std::string& text) {
  for (char& c : text) c = CapitalLetter(c);
  const auto* bytes = static_cast<const std::uint8_t*>(records);
  for (int k = 0; k < count; ++k) {
    if (RecordContains(bytes + static_cast<std::ptrdiff_t>(k) * recordSize, recordSize, text)) {
      return k;
    }
  }
  return -1;
}

Redraw SearchCommand(Program& p) {
  if (!AskSearchText(p)) return Redraw::kNothing;
  const int last = FindLastUsedLine(p.sheet);
  const int start = p.state.currentLine + 1;
  // From the worksheet's last line the next record is a spare one: there is nothing to find
  // there, and the cursor must not go beyond the last line.
  const int lastLine = std::min(p.sheet.LastLine(), p.WorksheetStampCount());
  if (start > lastLine) {
    AlertTune(p.screen);
    return Redraw::kNothing;
  }
  const int count = std::max(last - start + 1, 1);
  const int k = SearchRecords(&p.sheet[start], StampRecord::kSize, count, p.state.searchText);
  if (k < 0) {
    AlertTune(p.screen);
    return Redraw::kNothing;
  }
  p.state.currentLine = start + k;
  p.state.topLine = start + k;
  // The window is drawn again from the line found, which goes to its top row; rows past the
  // worksheet's end stay blank.
  ScrollUp(p.screen, kWindowFirstRow, kLeftPaneFirstCol, kWindowLastRow, kLeftPaneLastCol,
           kWindowLines - 1);
  ScrollUp(p.screen, kWindowFirstRow, kRightPaneFirstCol, kWindowLastRow, kRightPaneLastCol,
           kWindowLines - 1);
  return Redraw::kWindow;
}

}  // namespace albumist
