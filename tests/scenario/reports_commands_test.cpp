#include <gtest/gtest.h>

#include <string>

#include "platform/keys.h"
#include "support/scenario.h"

namespace albumist {
namespace {

using testing::Scenario;

const std::string kEnter = "\r";

// Two lines typed in, then Sort / Catalog Number, F9 and Alt-L through the main loop.
TEST(ReportsCommands, SortTotalsAndSearchFromTheKeyboard) {
  Scenario sc;
  sc.Type("100" + kEnter).Key(scan::kRight).Type("bee" + kEnter);
  sc.Key(scan::kDown).Key(scan::kLeft).Type("99" + kEnter).Key(scan::kRight).Type("ant" + kEnter);
  sc.Alt('S').Type(kEnter);  // the first item: Catalog Number
  sc.Key(scan::kF9);
  sc.Alt('L').Type("bee" + kEnter);
  sc.Run();
  const Program& p = *sc.program;
  EXPECT_EQ(p.sheet[1].catalogNo(), "      99");
  EXPECT_EQ(p.sheet[2].catalogNo(), "     100");
  EXPECT_EQ(sc.Row(25, 42, 53), "        0.00");
  EXPECT_EQ(sc.Row(25, 66, 77), "        0.00");
  EXPECT_EQ(sc.Attr(25, 42), 112);
  EXPECT_EQ(p.state.searchText, "BEE");
  EXPECT_EQ(p.state.currentLine, 2);
  EXPECT_EQ(p.state.topLine, 2);
}

}  // namespace
}  // namespace albumist
