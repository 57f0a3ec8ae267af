// "Wait" reaches the screen before the work of a long command starts, and "Ready" after.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/cp437.h"
#include "platform/keys.h"
#include "support/scenario.h"

namespace albumist {
namespace {

using testing::Scenario;

// Reads the five status columns from the picture last sent to the terminal. Rows and columns count
// from 1 but the cells lie in one array from 0, so row 3, column 74 is index 2 * kScreenCols + 73.
std::string StatusShown(const Scenario& sc) {
  std::string status;
  for (int col = 74; col <= 78; ++col)
    status += static_cast<char>(CellChar(sc.platform.shown[(3 - 1) * kScreenCols + col - 1]));
  return status;
}

TEST(WaitOnScreen, LongCommandsShowWaitFirstAndReadyAfter) {
  struct Case {
    const char* name;
    void (*keys)(Scenario&);
  };
  const Case cases[] = {
      {"sort", [](Scenario& sc) { sc.Alt('S').Type("\r"); }},
      {"save", [](Scenario& sc) { sc.SaveAs("WAIT"); }},
      {"load",
       [](Scenario& sc) {
         sc.SaveAs("WAIT");
         sc.LoadFrom("WAIT");
       }},
      {"print",
       [](Scenario& sc) {
         sc.Alt('F').Key(scan::kDown).Key(scan::kDown).Raw("\r");
         sc.Type("A").Type("F").Type("LIST").Raw("\r").Type("N");
       }},
      {"missing-number summary",
       [](Scenario& sc) {
         sc.SaveAs("WAIT");
         sc.Alt('F').Key(scan::kDown).Key(scan::kDown).Raw("\r").Type("MW");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Scenario sc;
    // Two lines with catalogue numbers in falling order, 101 and then 99, give the commands
    // records to work on.
    sc.Type("101").Raw("\r").Key(scan::kRight).Type("Liberty Bell").Raw("\r");
    sc.Key(scan::kDown).Key(scan::kLeft).Type("99").Raw("\r");
    c.keys(sc);
    // What each picture sent to the terminal showed in the status cell.
    std::vector<std::string> shown;
    // Hooked up before Run, since the queued keys send no picture until then.
    sc.platform.onPresent = [&] { shown.push_back(StatusShown(sc)); };
    sc.Run();
    // The blank after "Wait" belongs to the match, as the status is always five characters.
    EXPECT_NE(std::find(shown.begin(), shown.end(), "Wait "), shown.end())
        << "no picture with Wait was sent";
    // back() on an empty vector is undefined, so this check has to end the test rather than go on.
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back(), "Ready");
    EXPECT_EQ(StatusShown(sc), "Ready");
  }
}

}  // namespace
}  // namespace albumist
