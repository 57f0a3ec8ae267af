/*
 * Checks the menu commands from three sides: the key that opens a menu, the row found by menu and
 * item number, and the text the menu shows. Menus and their items count from 1, and item 0 is a
 * menu's title. The shown text lives in a MenuTable that BuildMenuTable has to fill before an item
 * is read. FindMenuItem takes no such table, so an item the user renames keeps its command.
 */
#include "program/command_table.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/keys.h"

namespace albumist {
namespace {

TEST(CommandTable, KeysOpenTheirMenusAndNothingElseDoes) {
  // Menu 0 means that the key opens nothing. Scan code 0 has to give 0 as well, although a title
  // without a function key holds 0 in that field.
  const struct {
    int scanCode;
    int menu;
  } kCases[] = {
      {scan::kAltF, 1}, {scan::kAltA, 2}, {scan::kAltT, 3}, {scan::kAltC, 4},
      {scan::kAltS, 5}, {scan::kAltO, 6}, {scan::kAltH, 7}, {scan::kF1, 7},
      {scan::kAltV, 0}, {scan::kAltD, 0}, {scan::kF2, 0},   {0, 0},
  };
  for (const auto& c : kCases) EXPECT_EQ(MenuForKey(c.scanCode), c.menu) << c.scanCode;
}

TEST(CommandTable, NoKeyOpensTwoMenus) {
  std::set<int> keys;
  for (const CommandRow& row : CommandRows()) {
    if (!IsTitle(row)) continue;
    EXPECT_TRUE(keys.insert(row.altKey).second) << row.text;
    // A 0 here means no function key; inserted, it would clash at the second title without one.
    if (row.functionKey != 0) {
      EXPECT_TRUE(keys.insert(row.functionKey).second) << row.text;
    }
  }
  // Seven Alt keys, one for each menu, and F1 for Help make 8.
  EXPECT_EQ(keys.size(), 8u);
}

TEST(CommandTable, ItemsAreFoundByTheirPlaceInTheirMenu) {
  const struct {
    int menu;
    int item;
    Command command;
    int argument;
    std::string_view text;
  } kCases[] = {
      {1, 1, Command::kLoadWorksheet, 0, "Load File"},
      {1, 4, Command::kNewWorksheet, 0, "New / Clear"},
      {1, 5, Command::kExit, 0, "Exit to DOS"},
      {2, 1, Command::kStatistics, 0, "Statistics"},
      {3, 11, Command::kSetStampType, 0, "User Type #3"},
      {4, 2, Command::kSetCondition, 0, "Mint Avg."},
      {5, 1, Command::kSort, 1, "Catalog Number"},
      {5, 7, Command::kSort, 7, "Current Value"},
      {5, 8, Command::kSort, 8, "Country, Cat. No"},
      {6, 2, Command::kEditOptions, 0, "Edit Options"},
      {7, 5, Command::kHelpTopic, 5, "Editing Configuration Options"},
  };
  for (const auto& c : kCases) {
    const CommandRow* row = FindMenuItem(c.menu, c.item);
    // Stops the test here, since the checks below read through the pointer.
    ASSERT_NE(row, nullptr) << c.menu << "/" << c.item;
    EXPECT_EQ(row->command, c.command) << c.text;
    EXPECT_EQ(row->argument, c.argument) << c.text;
    EXPECT_EQ(row->text, c.text);
  }
  // Item 0 is refused because a title is not a command. The first pair spells out its type so that
  // the bare braces after it can take the same one.
  for (const auto& [menu, item] : {std::pair{1, 0}, {1, 6}, {2, 2}, {6, 3}, {7, 6}, {8, 1}, {0, 1}})
    EXPECT_EQ(FindMenuItem(menu, item), nullptr) << menu << "/" << item;
}

TEST(CommandTable, MenuTableShowsTheRowsAndTheirHotLetters) {
  MenuTable table;
  BuildMenuTable(table, "1.8");
  EXPECT_EQ(table.Item(0, 0), "Album~ist  (1.8)\xB3 Alt:");
  EXPECT_EQ(table.Item(7, 0), "Help (F1)");
  EXPECT_EQ(table.Item(5, 7), "Current Value");
  EXPECT_EQ(table.Item(5, 8), "Country, Cat. No");
  EXPECT_TRUE(table.Item(5, 9).empty());
  EXPECT_EQ(table.HotLetter(1, 5), 'E');
  EXPECT_EQ(table.HotLetter(4, 8), 'N');

  // Lines the user names are picked by the first letter of their name; a blank name has none.
  EXPECT_EQ(table.HotLetter(3, 9), 'U');
  // Item gives a reference to the stored text, and the letter follows whatever that text now is,
  // as a capital.
  table.Item(3, 9) = "airmail";
  EXPECT_EQ(table.HotLetter(3, 9), 'A');
  table.Item(4, 10) = "          ";
  EXPECT_EQ(table.HotLetter(4, 10), 0);
  // A built-in line keeps its letter.
  EXPECT_EQ(table.HotLetter(3, 1), 'S');
}

// The names the user gives are the menus' own items: a name set through the accessor is the
// text the menu shows and the Type or Condition command writes.
TEST(CommandTable, UserNamesAreTheLastItemsOfTheirMenus) {
  MenuTable table;
  BuildMenuTable(table, "1.0");
  EXPECT_EQ(UserName(table, UserNames::kTypes, 0), "User Type #1");
  EXPECT_EQ(UserName(table, UserNames::kTypes, kUserNameCount - 1), "User Type #3");
  EXPECT_EQ(UserName(table, UserNames::kConditions, 0), "Cond #1");
  EXPECT_EQ(UserName(table, UserNames::kConditions, kUserNameCount - 1), "Cond #3");
  // The index counts from 0, so name 1 is the second user name and sits at item 10.
  UserName(table, UserNames::kConditions, 1) = "Faulty";
  EXPECT_EQ(table.Item(kConditionMenu, 10), "Faulty");
  EXPECT_EQ(FindMenuItem(kConditionMenu, 10)->command, Command::kSetCondition);
  EXPECT_EQ(table.HotLetter(kConditionMenu, 10), 'F');  // picked by its own first letter
  // Reads through a const table, and shows that the second type name did not change with the
  // second condition.
  const MenuTable& shown = table;
  EXPECT_EQ(UserName(shown, UserNames::kConditions, 1), "Faulty");
  EXPECT_EQ(UserName(shown, UserNames::kTypes, 1), "User Type #2");
}

}  // namespace
}  // namespace albumist
