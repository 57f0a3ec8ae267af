#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "model/worksheet.h"

namespace albumist {
namespace {

std::vector<StampRecord> Lines(const Worksheet& sheet) {
  std::vector<StampRecord> all;
  for (int i = 0; i <= sheet.UpperBound(); ++i) all.push_back(sheet[i]);
  return all;
}

StampRecord Line(const std::string& catalogNo, const std::string& description) {
  StampRecord r;
  r.setCatalogNo(catalogNo);
  r.setDescription(description);
  return r;
}

// Every kind of change, made at random, is taken back one by one to each earlier state, and made
// again one by one to the last.
TEST(WorksheetJournal, RandomChangesUndoToEveryEarlierStateAndRedoToTheLast) {
  std::mt19937 random(17);
  Worksheet sheet(100);
  for (int n = 1; n <= 40; ++n) sheet[n] = Line(std::to_string(n), "line " + std::to_string(n));
  std::vector<std::vector<StampRecord>> states{Lines(sheet)};
  for (int step = 0; step < 300; ++step) {
    const int last = 40 + static_cast<int>(random() % 20);
    const int line = 1 + static_cast<int>(random() % static_cast<unsigned>(last));
    const ChangePlace place{line, ColumnNumbered(1 + static_cast<int>(random() % 16))};
    switch (random() % 4) {
      case 0:
        sheet.ReplaceLine(line, Line("r" + std::to_string(step), "replaced"), place);
        break;
      case 1:
        sheet.RemoveLine(line, last, place);
        break;
      case 2:
        sheet.OpenLine(line, last, Line("o" + std::to_string(step), "opened"), place);
        break;
      default: {
        std::vector<std::int32_t> order(static_cast<std::size_t>(last));
        std::iota(order.begin(), order.end(), 1);
        std::shuffle(order.begin(), order.end(), random);
        sheet.ReorderLines(order, {1, Column::kCatalogNumber});
        break;
      }
    }
    states.push_back(Lines(sheet));
    EXPECT_TRUE(sheet.Changed());
  }
  for (std::size_t k = states.size() - 1; k > 0; --k) {
    ASSERT_TRUE(sheet.Undo().has_value()) << "step " << k;
    ASSERT_EQ(Lines(sheet), states[k - 1]) << "after undoing step " << k;
  }
  EXPECT_FALSE(sheet.Undo().has_value());
  EXPECT_FALSE(sheet.Changed());  // back where it started
  for (std::size_t k = 1; k < states.size(); ++k) {
    ASSERT_TRUE(sheet.Redo().has_value());
    ASSERT_EQ(Lines(sheet), states[k]) << "after redoing step " << k;
  }
  EXPECT_FALSE(sheet.Redo().has_value());
}

TEST(WorksheetJournal, UndoReportsWhereTheChangeWasMade) {
  Worksheet sheet(100);
  sheet.ReplaceLine(7, Line("7", "seven"), {7, Column::kPurchasePrice});
  sheet.RemoveLine(3, 7, {3, Column::kDescription});
  const auto removal = sheet.Undo();
  ASSERT_TRUE(removal.has_value());
  EXPECT_EQ(removal->line, 3);
  EXPECT_EQ(removal->column, Column::kDescription);
  const auto replacement = sheet.Undo();
  ASSERT_TRUE(replacement.has_value());
  EXPECT_EQ(replacement->line, 7);
  EXPECT_EQ(replacement->column, Column::kPurchasePrice);
  const auto redone = sheet.Redo();
  ASSERT_TRUE(redone.has_value());
  EXPECT_EQ(redone->line, 7);
}

TEST(WorksheetJournal, ChangedFollowsSavesUndoAndNewChanges) {
  Worksheet sheet(100);
  EXPECT_FALSE(sheet.Changed());
  // Storing what is already there, or a sort that moves nothing, is no change.
  sheet.ReplaceLine(1, sheet[1], {1, Column::kCatalogNumber});
  sheet.ReorderLines({1, 2, 3}, {1, Column::kCatalogNumber});
  EXPECT_FALSE(sheet.Changed());
  EXPECT_FALSE(sheet.CanUndo());

  sheet.ReplaceLine(1, Line("1", "a"), {1, Column::kCatalogNumber});
  sheet.MarkSaved();
  EXPECT_FALSE(sheet.Changed());
  sheet.ReplaceLine(2, Line("2", "b"), {2, Column::kCatalogNumber});
  EXPECT_TRUE(sheet.Changed());
  sheet.Undo();  // back to what was saved
  EXPECT_FALSE(sheet.Changed());
  sheet.Undo();  // before the save: differs from the file again
  EXPECT_TRUE(sheet.Changed());
  sheet.Redo();
  EXPECT_FALSE(sheet.Changed());
  sheet.Undo();
  // A new change after an undo ends the redo, and the saved state cannot come back by redo.
  sheet.ReplaceLine(3, Line("3", "c"), {3, Column::kCatalogNumber});
  EXPECT_FALSE(sheet.Redo().has_value());
  EXPECT_TRUE(sheet.Changed());

  sheet.MarkSaved();
  sheet.MarkUnsaved();  // rescued work differs from every file
  EXPECT_TRUE(sheet.Changed());
}

TEST(WorksheetJournal, MemoryStaysBoundedAndAtLeastAHundredStepsAreKept) {
  // Sorts of a full worksheet are the largest steps.
  Worksheet sheet(3000);
  std::mt19937 random(3);
  std::vector<std::int32_t> order(3000);
  std::iota(order.begin(), order.end(), 1);
  for (int k = 0; k < 600; ++k) {
    std::shuffle(order.begin(), order.end(), random);
    sheet[1 + k % 3000].setComment(std::to_string(k));  // records that differ, so order shows
    sheet.ReorderLines(order, {1, Column::kCatalogNumber});
  }
  EXPECT_LE(sheet.journal().BytesHeld(), WorksheetJournal::kByteBudget);
  EXPECT_GE(sheet.journal().StepCount(), WorksheetJournal::kKeptSteps);
  EXPECT_LT(sheet.journal().StepCount(), 600u);

  // Small steps are limited in number.
  Worksheet small(100);
  for (int k = 0; k < 1500; ++k)
    small.ReplaceLine(1 + k % 100, Line(std::to_string(k), "x"), {1, Column::kCatalogNumber});
  EXPECT_EQ(small.journal().StepCount(), WorksheetJournal::kMaxSteps);
  int undone = 0;
  while (small.Undo()) ++undone;
  EXPECT_EQ(undone, static_cast<int>(WorksheetJournal::kMaxSteps));
  EXPECT_TRUE(small.Changed());  // the oldest steps are gone: the loaded state is out of reach
}

}  // namespace
}  // namespace albumist
