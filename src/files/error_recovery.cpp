#include "files/error_recovery.h"
#include "model/number_format.h"

#include <string>
#include <vector>

#include "ui/question.h"

namespace albumist {
namespace {

enum class ErrorGroup { kDevice, kDiskSpace, kFile, kOther };

// The numbers the handler treats specially; every other number is fatal. A file error says what
// is wrong with the file.
struct ErrorClass {
  int number;
  ErrorGroup group;
  const char* fileProblem;
};
constexpr const char* kPathOrMissing = "Path error or can't find file.";
constexpr ErrorClass kErrorClasses[] = {
    {24, ErrorGroup::kDevice, nullptr},
    {25, ErrorGroup::kDevice, nullptr},
    {27, ErrorGroup::kDevice, nullptr},
    {57, ErrorGroup::kDevice, nullptr},
    {68, ErrorGroup::kDevice, nullptr},
    {70, ErrorGroup::kDevice, nullptr},
    {71, ErrorGroup::kDevice, nullptr},
    {72, ErrorGroup::kDevice, nullptr},
    {61, ErrorGroup::kDiskSpace, nullptr},
    {67, ErrorGroup::kDiskSpace, nullptr},
    {53, ErrorGroup::kFile, kPathOrMissing},
    {54, ErrorGroup::kFile, "Not a file (folder, device or pipe)."},
    {55, ErrorGroup::kFile, "File is being saved by another program."},
    {64, ErrorGroup::kFile, kPathOrMissing},
    {75, ErrorGroup::kFile, kPathOrMissing},
    {76, ErrorGroup::kFile, kPathOrMissing},
};

ErrorClass ClassOf(int number) {
  for (const ErrorClass& c : kErrorClasses)
    if (c.number == number) return c;
  return {number, ErrorGroup::kOther, nullptr};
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

  const ErrorClass errorClass = ClassOf(number);
  const ErrorGroup group = errorClass.group;
  switch (group) {
    case ErrorGroup::kDevice: {
      std::string what = (number == 70 || number == 71) ? " (Disk not ready)." : " (Printer/Disk).";
      if (!device.empty()) what = " (Printer " + std::string(device) + ").";
      ShowErrorLine(p, std::string(kBar) + "Error:" + IntegerText(number) + what +
                           "  Check it out.  Press: [C]ontinue or [Q]uit");
      // The question is on the bottom line already; no box.
      if (Ask(s, {.box = {}, .answers = "CQ", .backdrop = Backdrop::kLeave}) == 'C') {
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
      ShowErrorLine(p, std::string(kBar) + "FILE Error.  " + errorClass.fileProblem +
                           "  Press a key to continue.");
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
