#pragma once
// The menu table: row 0 holds the title cell (menu 0) and the seven menu titles, rows 1-11 the
// items of each menu; column 8 stays empty. The texts are the ones shown; some lines are renamed
// by the configuration.
#include <array>
#include <string>

#include "model/text.h"

namespace albumist {

inline constexpr int kMenuRows = 12;
inline constexpr int kMenuColumns = 9;
inline constexpr int kLastMenu = 7;

struct MenuTable {
  // text[row][menu]
  std::array<std::array<std::string, kMenuColumns>, kMenuRows> text;
  // The letter that picks an item; 0: the first letter of its text as shown, none when that is a
  // blank.
  std::array<std::array<char, kMenuColumns>, kMenuRows> hotLetters{};

  std::string& Item(int menu, int row) { return text[row][menu]; }
  const std::string& Item(int menu, int row) const { return text[row][menu]; }
  // The capital letter that picks the item, 0 when none does.
  char HotLetter(int menu, int row) const {
    char letter = hotLetters[row][menu];
    if (letter == 0) letter = Item(menu, row).empty() ? '\0' : Item(menu, row)[0];
    if (letter == ' ') return 0;
    return CapitalLetter(letter);
  }
};

}  // namespace albumist
