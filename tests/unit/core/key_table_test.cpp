#include "core/key_table.h"

#include <gtest/gtest.h>

#include "core/commands.h"
#include "program/command_table.h"

namespace albumist {
namespace {

TEST(KeyTable, EveryMenuItemsCommandHasAHandler) {
  for (const CommandRow& row : CommandRows()) {
    if (IsTitle(row)) continue;
    EXPECT_TRUE(HasHandler(row.command)) << row.text;
  }
}

// A worksheet key row for a key that opens a menu would take the key from the menu bar.
TEST(KeyTable, NoWorksheetKeyTakesAMenusKey) {
  for (const KeyRow& row : WorksheetKeyRows()) {
    EXPECT_NE(row.handler, nullptr);
    if (row.key.IsExtended()) {
      EXPECT_EQ(MenuForKey(row.key.ScanCode()), 0) << row.key.ScanCode();
    }
  }
}

TEST(KeyTable, PastedKeysAreTextWhereTheirRowSaysSo) {
  const struct {
    Key key;
    bool typedFound;
    bool pastedFound;
  } kCases[] = {
      {CharKey(chr::kTab), true, false},
      {CharKey('/'), true, false},
      {CharKey(chr::kEnter), true, true},  // a pasted line end does nothing either
      {CharKey('a'), false, false},
      {AltKey('F'), false, false},  // opens its menu through the command table
      {ExtendedKey(scan::kDown), true, true},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(FindWorksheetKey(c.key) != nullptr, c.typedFound) << c.key.ScanCode();
    EXPECT_EQ(FindWorksheetKey(c.key.AsPasted()) != nullptr, c.pastedFound) << c.key.ScanCode();
  }
}

}  // namespace
}  // namespace albumist
