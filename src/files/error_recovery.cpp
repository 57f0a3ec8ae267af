#include "files/error_recovery.h"
#include "model/number_format.h"

#include <string>
#include <vector>

namespace albumist {
namespace {

enum class ErrorGroup { kDevice, kDiskSpace, kFile, kOther };

ErrorGroup GroupOf(int number) {
  switch (number) {
    case 24:
    case 25:
    case 27:
    case 57:
    case 68:
    case 70:
    case 71:
    case 72:
      return ErrorGroup::kDevice;
    case 61:
    case 67:
      return ErrorGroup::kDiskSpace;
    case 53:
    case 64:
    case 75:
    case 76:
      return ErrorGroup::kFile;
    default:
      return ErrorGroup::kOther;
  }
}

void ShowErrorLine(Program& p, const std::string& text) {
  std::string line = text + std::string(40, ' ');
  if (line.size() > 80) line.resize(80);
  PutText(p.screen, 25, 1, p.screen.attrs.highlightAttr, line);
}

constexpr const char* kBar = "\xB3";

// The command is given up with the worksheet as it was: row 25 gets its old picture back and the
// main loop redraws the rest around the worksheet.
[[noreturn]] void Abandon(Program& p, const std::vector<Cell>& row25) {
  for (int c = 1; c <= kScreenCols; ++c)
    p.screen.At(25, c) = row25[static_cast<std::size_t>(c - 1)];
  throw AbandonCommand{};
}

}  // namespace

void RecoverFromError(Program& p, int number, OnFailure mode, std::string_view device) {
  Screen& s = p.screen;
  AlertTune(s);
  const int cursorRow = s.cursor.row;
  const int cursorCol = s.cursor.col;
  std::vector<Cell> row25;
  for (int c = 1; c <= kScreenCols; ++c) row25.push_back(s.At(25, c));

  const ErrorGroup group = GroupOf(number);
  switch (group) {
    case ErrorGroup::kDevice: {
      std::string what = (number == 70 || number == 71) ? " (Disk not ready)." : " (Printer/Disk).";
      if (!device.empty()) what = " (Printer " + std::string(device) + ").";
      ShowErrorLine(p, std::string(kBar) + "Error:" + IntegerText(number) + what +
                           "  Check it out.  Press: [C]ontinue or [Q]uit");
      std::string key;
      do {
        key = GetKeyUpper(s);
      } while (key != "C" && key != "Q");
      if (key == "C") {
        PlaceCursor(s, cursorRow, cursorCol);
        return;
      }
      break;
    }
    case ErrorGroup::kDiskSpace:
      ShowErrorLine(p, std::string(kBar) +
                           "Disk Error (Full or Too Many Files/Directory Entries). "
                           "Press a key to continue.");
      GetKey(s);
      break;
    case ErrorGroup::kFile:
      ShowErrorLine(p, std::string(kBar) +
                           "FILE Error.  Path error or can't find file.  Press a key to continue.");
      GetKey(s);
      break;
    case ErrorGroup::kOther:
      break;
  }
  if (mode == OnFailure::kAbandon && group != ErrorGroup::kOther) Abandon(p, row25);

  ShowErrorLine(p, std::string(kBar) + " Error" + IntegerText(number) +
                       ".  Can't continue.  Press a key; I'll try to restart.");
  GetKey(s);
  if (mode == OnFailure::kAbandon) Abandon(p, row25);
  // Open files belong to the frames being unwound and close as they go.
  ClearScreen(s, 0 << 4 | 7);
  throw RestartProgram{};
}

}  // namespace albumist
