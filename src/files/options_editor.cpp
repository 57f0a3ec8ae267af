// Options / Edit Options: the number of worksheet lines, the user type and condition names and
// the printer entries, edited in memory; F2 writes them to the configuration file.
#include <algorithm>
#include <cmath>
#include <string>

#include "files/configuration.h"
#include "model/number_format.h"
#include "model/number_limits.h"
#include "program/command_table.h"
#include "ui/field_editor.h"
#include "ui/message_box.h"
#include "worksheet/window_geometry.h"

namespace albumist {
namespace {

constexpr int kBoxAttr = 112;

struct OptionField {
  int row;
  int col;
  int width;
};

// Fields are numbered from 1 in the order Down visits them, so field n is kFields[n - 1]. The
// numbers in FieldText and StoreField must follow the same order: 1 the stamp count, 2-4 types,
// 5-7 conditions, 8 and 9 the active printer's label and codes.
constexpr OptionField kFields[9] = {{7, 28, 4},   {9, 28, 13}, {10, 28, 13},
                                    {11, 28, 13}, {13, 28, 9}, {14, 28, 9},
                                    {15, 28, 9},  {18, 13, 8}, {18, 28, 30}};

// The entry the printer fields edit; a record never loaded counts as printer 1.
int ActivePrinter(const Program& p) {
  const int a = p.printer.activePrinter();
  return (a >= 1 && a <= 3) ? a : 1;
}

void ShowStampCount(Program& p) {
  PutText(p.screen, 7, 15, kBoxAttr,
          "# Stamps" + std::string(4, ' ') + IntegerText(p.StampCount()) + std::string(10, ' ') +
              "Minimum:  100  Maximum:  3000");
}

void DrawOptionsScreen(Program& p) {
  Screen& s = p.screen;
  DrawBox(s, "", ' ', 4, 9, 23, 71, 1, kBoxAttr);
  PutText(s, 5, 11, 15,
          std::string("\x18/\x19 = change fields") + std::string(28, ' ') + "Alt-Q = Quit");
  PutText(s, 6, 10, kBoxAttr, std::string(61, '\xC4'));
  PutText(s, 19, 10, kBoxAttr, std::string(61, '\xC4'));
  PutText(s, 20, 11, 15, "F2 = Save config. to Albumist.Stm     F3 = Change Printer #");
  PutText(s, 21, 11, kBoxAttr, "Printer codes:  to enter Escape, press Esc. For ASCII codes");
  PutText(s, 22, 11, kBoxAttr, "1-31, hold down the ALT key, enter # on numeric keypad.");
  for (int i = 1; i <= 3; ++i) {
    std::string type = std::string(5, ' ') + "Type" + IntegerText(i) + std::string(5, ' ') +
                       UserName(p.menus, UserNames::kTypes, i - 1) + std::string(10, ' ');
    std::string condition = "Condition" + IntegerText(i) + std::string(5, ' ') +
                            UserName(p.menus, UserNames::kConditions, i - 1) + std::string(10, ' ');
    PutText(s, 8 + i, 12, kBoxAttr, type.substr(0, 40));
    PutText(s, 12 + i, 12, kBoxAttr, condition.substr(0, 40));
  }
  ShowActivePrinter(p);
  ShowStampCount(p);
}

// The text is taken from memory at each turn of the editor, so a field shows what was last stored,
// including a count reset to 100 or the entry of a newly chosen printer.
std::string FieldText(const Program& p, int field) {
  switch (field) {
    case 1:
      return std::to_string(p.StampCount());
    case 2:
    case 3:
    case 4:
      return UserName(p.menus, UserNames::kTypes, field - 2);
    case 5:
    case 6:
    case 7:
      return UserName(p.menus, UserNames::kConditions, field - 5);
    case 8:
      return std::string(p.printer.label(ActivePrinter(p)));
    default:
      return std::string(p.printer.codes(ActivePrinter(p)));
  }
}

enum class StampCountCheck { kAccepted, kNoMemory, kOutOfRange };

// Each refusal also sets the count to 100, so the program is left with a usable count whatever was
// typed.
StampCountCheck StoreStampCount(Program& p, const std::string& text) {
  // Far beyond any 16-bit count; keeps the arithmetic below finite. A text that is no number is
  // out of range.
  const double read = ReadNumber(text);
  // NaN has to be replaced before the cast to an integer, which is undefined for it. It becomes
  // -1e9, which passes the memory test below as a negative need and is then refused as out of
  // range.
  const double value = std::isnan(read) ? -1e9 : std::clamp(RoundHalfEven(read), -1e9, 1e9);
  const long long count = static_cast<long long>(value);
  // Memory is tested before the range, at 128 bytes a stamp plus 3000: a count of 3000 needs
  // 387000 bytes. A count above 3000 can therefore be reported as lack of memory instead of out of
  // range.
  if (p.platform.FreeMemory() < count * 128 + 3000) {
    p.SetStampCount(100);
    return StampCountCheck::kNoMemory;
  }
  if (count < 100 || count > 3000) {
    p.SetStampCount(100);
    return StampCountCheck::kOutOfRange;
  }
  p.SetStampCount(static_cast<int>(count));
  return StampCountCheck::kAccepted;
}

// Field 1 is not stored here because its text must first pass StoreStampCount.
void StoreField(Program& p, int field, const std::string& text) {
  switch (field) {
    case 2:
    case 3:
    case 4:
      UserName(p.menus, UserNames::kTypes, field - 2) = text;
      break;
    case 5:
    case 6:
    case 7:
      UserName(p.menus, UserNames::kConditions, field - 5) = text;
      break;
    case 8:
      p.printer.setLabel(ActivePrinter(p), text);
      break;
    case 9:
      p.printer.setCodes(ActivePrinter(p), text);
      break;
    default:
      break;
  }
}

// This puts back the saved work area and so wipes the options screen; the caller has to save the
// area and draw the screen again before editing goes on.
void ShowNoMemory(Program& p) {
  Screen& s = p.screen;
  RestoreWorkArea(s);
  MessageBox(s, {"Not enough memory!", kPressAKey, {}});
  GetKeyUpper(s);
  RestoreWorkArea(s);
}

}  // namespace

void ShowActivePrinter(Program& p) {
  const int a = ActivePrinter(p);
  // A label of 8 characters and 7 blanks put the codes at column 13 + 15 = 28, where field 9 edits
  // them.
  PutText(p.screen, 18, 13, kBoxAttr,
          std::string(p.printer.label(a)) + std::string(7, ' ') + std::string(p.printer.codes(a)));
  PutText(p.screen, 17, 28, kBoxAttr, "Active Printer: " + IntegerText(p.printer.activePrinter()));
}

// Each turn edits one field, stores its text at once and only then acts on the key that ended it.
// Nothing is undone on leaving: Alt-Q keeps the changes in memory.
void EditOptions(Program& p) {
  Screen& s = p.screen;
  for (;;) {  // a refused stamp count starts the editor afresh
    SaveWorkArea(s);
    DrawOptionsScreen(p);
    int field = 1;
    bool again = false;
    while (!again) {
      const OptionField& f = kFields[field - 1];
      PlaceCursor(s, f.row, f.col);
      // The user's type and condition names (fields 2-7) take accented letters.
      std::string allowed(field >= 2 && field <= 7 ? kTextCharacters : kFieldCharacters);
      if (field == 9) allowed += p.state.controlChars;
      FieldSetup setup;
      setup.allowed = allowed;
      // F2 saves, F3 changes the active printer, Alt-Q leaves.
      setup.exitKeys = {scan::kF2, scan::kF3, scan::kUp, scan::kDown, scan::kAltQ};
      setup.length = f.width;
      setup.editAttr = 15;
      setup.exitAttr = kBoxAttr;
      const FieldResult edit = EditField(s, FieldText(p, field), setup);
      const std::string& text = edit.text;
      DrawBox(s, "", 0, f.row, 10, f.row, 65, 255, kBoxAttr);

      // The count is checked whichever key ended the field, so with a refused count F2 does not
      // save and Alt-Q does not leave.
      if (field == 1) {
        StampCountCheck check = StoreStampCount(p, text);
        if (check == StampCountCheck::kNoMemory) {
          ShowNoMemory(p);
          again = true;
          continue;
        }
        if (check == StampCountCheck::kOutOfRange) {
          AlertTune(s);
          ShowStampCount(p);
          // The field number is still 1, so the count is asked for again, now offering 100.
          continue;
        }
      } else {
        StoreField(p, field, text);
      }

      // The text was already stored above, so Esc does not bring back the earlier value here.
      if (edit.end == FieldEnd::kEsc) continue;  // the same field again
      // An end without an exit key, such as Enter, is treated as Down.
      switch (edit.end == FieldEnd::kExitKey ? edit.exitScan : scan::kDown) {
        case scan::kF2:
          // The edited field has been stored by now, so the saved configuration includes it.
          SaveConfiguration(p);
          // The box leaves the frame's top border in sight.
          ShowUntilNextKey(s, kTopBorderRow, kBorderNoticeCol, s.attrs.highlightAttr,
                           " Configuration saved ");
          break;
        case scan::kF3:
          // Steps 1, 2, 3 and back to 1: 3 % 3 + 1 = 1. A number outside 1-3 counts as 1 and so
          // moves to 2.
          p.printer.setActivePrinter(static_cast<std::int16_t>(ActivePrinter(p) % 3 + 1));
          ShowActivePrinter(p);
          break;
        case scan::kUp:
          field = field == 1 ? 9 : field - 1;
          break;
        case scan::kDown:  // and Enter
          field = field == 9 ? 1 : field + 1;
          break;
        case scan::kAltQ:
          RestoreWorkArea(s);
          return;
        default:
          break;
      }
    }
  }
}

}  // namespace albumist
