#pragma once
// The one program object: program-wide state, the worksheet, the configuration records, the menu
// table and the screen. Passed by reference to the code that needs it; tests make as many as they
// like, each on its own platform.
#include <algorithm>
#include <optional>
#include <string>

#include "model/column_table.h"
#include "model/config_records.h"
#include "model/worksheet.h"
#include "platform/platform.h"
#include "ui/menu_table.h"
#include "ui/screen.h"

namespace albumist {

struct ProgramState {
  std::string printerDevice = "LPT1:BIN";
  int currentLine = 1;
  int topLine = 1;
  Column currentColumn = kFirstColumn;
  Column firstPaneColumn = kFirstColumn;
  int currentMenu = 1;
  int menuChoice = 0;
  std::string currentFileName;  // up to 8 characters, capitals, no extension
  std::string currentFilePath;  // empty, or a directory prefix ending in a separator
  char escapeKey = chr::kEsc;
  std::string controlChars;  // 1-7, 9-12, 14-31
  // The remembered cursor highlight.
  int highlightRow = 0;
  int highlightCol = 0;
  std::optional<Column> highlightColumn;
  // Totals of the last computation.
  double purchaseTotal = 0;
  double valueTotal = 0;
  // The search text, kept from one search to the next.
  std::string searchText;
  // The worksheet's number of lines once it grew past the configured one at its end; 0 while it
  // has the size it was made with.
  int grownStampCount = 0;
  // The rescue slot (from 1) the worksheet was taken back from, 0 for none: its first save
  // removes that rescue.
  int rescuedSlot = 0;
  // The worksheet file as this program last loaded or saved it: a save over it asks first when
  // another program has changed it since.
  std::string knownFilePath;
  std::optional<FileIdentity> knownFile;
  // Said on the top border after a command that wrote a file, until the next key.
  std::string notice;
};

struct Program {
  explicit Program(Platform& p) : platform(p), screen(p), columns(MakeColumnTable()) {}
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  // The configured number of worksheet lines lives in the settings record.
  int StampCount() const { return settings.stampCount(); }
  void SetStampCount(int n) { settings.setStampCount(static_cast<std::int16_t>(n)); }
  // The number of lines the worksheet's file states: the configured one, or the one the
  // worksheet grew to.
  int WorksheetStampCount() const { return std::max(StampCount(), state.grownStampCount); }

  Platform& platform;
  Screen screen;
  ProgramState state;
  Worksheet sheet;
  SettingsRecord settings;
  PrinterRecord printer;
  MenuTable menus;
  ColumnTable columns;
};

}  // namespace albumist
