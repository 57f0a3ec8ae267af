// The file picker with more names than its grid shows (40 files, 15 cells): wherever the arrow and
// page keys take the highlight, it is drawn on a cell of the grid, on the name it stands for.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/keys.h"
#include "support/scenario.h"

namespace albumist {
namespace {

using testing::Scenario;

constexpr int kFiles = 40;
constexpr int kGridTop = 19;
constexpr int kGridRows = 3;
constexpr int kGridColumns = 5;
constexpr int kCellWidth = 12;
constexpr int kCellStep = 15;  // the cell and the gap after it
constexpr int kHighlight = 112;

std::string FileName(int i) {
  char name[16];
  std::snprintf(name, sizeof name, "F%02d.STM", i);
  return name;
}

// The highlighted cells of the grid on the screen as shown: the names in them.
std::vector<std::string> HighlightedNames(const Scenario& sc) {
  std::vector<std::string> names;
  for (int r = 0; r < kGridRows; ++r)
    for (int k = 0; k < kGridColumns; ++k) {
      const int col = 4 + k * kCellStep;
      if (sc.Attr(kGridTop + r, col) != kHighlight) continue;
      std::string text = sc.Row(kGridTop + r, col, col + kCellWidth - 1);
      text.erase(text.find_last_not_of(' ') + 1);
      names.push_back(text);
    }
  return names;
}

struct Step {
  int key;
  int count;
};

class PickerGrid : public ::testing::Test {
 protected:
  // Opens the picker on F*.STM, takes the steps, then Esc; returns the highlighted names seen
  // after each key of the steps (and before the first), one list per picture.
  std::vector<std::vector<std::string>> HighlightsAfterEachKey(const std::vector<Step>& steps) {
    for (int i = 1; i <= kFiles; ++i) testing::WriteFileBytes(sc.dir.File(FileName(i)), "x");
    std::vector<std::vector<std::string>> seen;
    sc.platform.beforeKey = [&] {
      if (sc.Row(22).find("40 File(s)") != std::string::npos) seen.push_back(HighlightedNames(sc));
    };
    // File / Load File, F2, the path as offered, the pattern typed.
    sc.Alt('F').Type("\r").Key(scan::kF2).Type("\r").Key(scan::kCtrlHome).Type("F*.STM\r");
    for (const Step& step : steps)
      for (int i = 0; i < step.count; ++i) sc.Key(step.key);
    sc.Raw("\x1b");
    sc.Run();
    return seen;
  }

  Scenario sc;
};

TEST_F(PickerGrid, DownAndUpWalkEveryNameWithTheHighlightOnTheGrid) {
  // Down past the last name, then Up past the first.
  const auto seen = HighlightsAfterEachKey({{scan::kDown, kFiles + 2}, {scan::kUp, kFiles + 2}});
  ASSERT_EQ(seen.size(), static_cast<std::size_t>(2 * (kFiles + 2) + 1));
  const int downs = kFiles + 2;
  for (int i = 0; i < static_cast<int>(seen.size()); ++i) {
    // i Downs from the first name, or all the Downs and then i - downs Ups.
    const int expected = i <= downs ? std::min(kFiles, 1 + i) : std::max(1, kFiles - (i - downs));
    ASSERT_EQ(seen[static_cast<std::size_t>(i)], std::vector<std::string>{FileName(expected)})
        << "after key " << i;
  }
}

TEST_F(PickerGrid, SidewaysAndPageKeysKeepTheHighlightOnTheGrid) {
  const auto seen = HighlightsAfterEachKey({{scan::kRight, 16},
                                            {scan::kPgUp, 1},
                                            {scan::kDown, 20},
                                            {scan::kPgDn, 1},
                                            {scan::kLeft, 16},
                                            {scan::kPgDn, 2},
                                            {scan::kRight, 3},
                                            {scan::kEnd, 1},
                                            {scan::kHome, 1}});
  ASSERT_EQ(seen.size(), 62u);
  for (std::size_t i = 0; i < seen.size(); ++i) {
    ASSERT_EQ(seen[i].size(), 1u) << "after key " << i << ": " << seen[i].size()
                                  << " names highlighted";
    EXPECT_EQ(seen[i][0].substr(0, 1), "F") << "after key " << i;
  }
  // Right goes one grid row's worth of names on, to the last name at most.
  EXPECT_EQ(seen[1][0], FileName(4));
  EXPECT_EQ(seen[13][0], FileName(kFiles));
}

}  // namespace
}  // namespace albumist
