// Sort / "Country, Cat. No" from the keyboard, and Alt-U taking it back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/keys.h"
#include "support/worksheet_lines.h"

namespace albumist {
namespace {

using testing::LoadLines;
using testing::Scenario;
using testing::UsedLine;

// Writes each line as country initial plus catalogue digit, case kept, so "P5" and "p1" stay
// distinct.
std::string Order(const Scenario& sc, int lines) {
  std::string order;
  for (int n = 1; n <= lines; ++n) {
    const StampRecord& r = sc.program->sheet[n];
    // The number is right-aligned in eight characters, so index 7 holds its last digit.
    order += std::string(r.country().substr(0, 1)) + std::string(r.catalogNo().substr(7, 1)) + " ";
  }
  return order;
}

TEST(SortCountryThenNumberMenu, TheEighthItemSortsAndAltUTakesItBack) {
  std::vector<StampRecord> lines;
  // Both repeated countries come with the higher number first, and Peru in two cases: a sort that
  // told P from p would leave P5 ahead of p1.
  for (const auto& [country, number] : std::vector<std::pair<const char*, const char*>>{
           {"Peru", "5"}, {"Chile", "3"}, {"peru", "1"}, {"Chile", "2"}, {"Austria", "9"}}) {
    lines.push_back(UsedLine(number));
    lines.back().setCountry(country);
  }
  // A new program each round, so the undo round sorts the unsorted lines itself.
  for (const bool undo : {false, true}) {
    Scenario sc;
    LoadLines(sc, "SORTED", lines);
    sc.Alt('S').Key(scan::kUp);  // from the first item round to the last
    sc.Type("\r");
    if (undo) sc.Alt('U');
    sc.Run();
    EXPECT_EQ(sc.program->menus.Item(5, 8), "Country, Cat. No");
    EXPECT_EQ(Order(sc, 5), undo ? "P5 C3 p1 C2 A9 " : "A9 C2 C3 p1 P5 ");
  }
}

}  // namespace
}  // namespace albumist
