#pragma once
// The menu table: row 0 holds the title cell (menu 0) and the seven menu titles, rows 1-11 the
// items of each menu; column 8 stays empty.
#include <array>
#include <string>
#include <string_view>

namespace albumist {

inline constexpr int kMenuRows = 12;
inline constexpr int kMenuColumns = 9;
inline constexpr int kLastMenu = 7;

struct MenuTable {
  // text[row][menu]
  std::array<std::array<std::string, kMenuColumns>, kMenuRows> text;
  std::string& Item(int menu, int row) { return text[row][menu]; }
  const std::string& Item(int menu, int row) const { return text[row][menu]; }
};

// Fills the table from the built-in menu data and sets the title cell with the version text.
void BuildMenuTable(MenuTable& table, std::string_view versionText);

}  // namespace albumist
