#include "ui/question.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/headless/headless_platform.h"
#include "ui/screen.h"

namespace albumist {
namespace {

class QuestionTest : public ::testing::Test {
 protected:
  HeadlessPlatform platform;
  Screen s{platform};

  void SetUp() override {
    s.attrs.highlightAttr = 112;
    for (int r = 1; r <= kScreenRows; ++r)
      for (int c = 1; c <= kScreenCols; ++c) s.At(r, c) = MakeCell('a' + (r + c) % 26, 7);
  }
  static Question Box(std::string_view answers) {
    return {.box = {"Go on?", kYesNoLine, kEscCancel}, .answers = answers};
  }
};

TEST_F(QuestionTest, KeysThatAreNoAnswerArePassedOverAndLettersCountAsCapitals) {
  const struct {
    const char* name;
    std::string_view answers;
    std::string typed;  // the keys before the last one all ask again
    char answer;
  } kCases[] = {
      {"lower-case answer", "YN", "xy", 'Y'},
      {"Esc not taken", "CQ", "\x1b\rq", 'Q'},
      {"Esc taken", "YN\x1b", "a\x1b", chr::kEsc},
      {"digit", "F123", "92", '2'},
  };
  for (const auto& c : kCases) {
    platform.PushExtended(scan::kUp);  // an extended key never answers
    platform.PushText(c.typed);
    const Answer a = Ask(s, Box(c.answers));
    EXPECT_EQ(a.key(), c.answer) << c.name;
    EXPECT_EQ(a.Cancelled(), c.answer == chr::kEsc) << c.name;
    EXPECT_EQ(platform.PendingScript(), 0u) << c.name;
  }
}

TEST_F(QuestionTest, TheBoxIsDrawnBeforeEachKey) {
  int shown = 0;
  platform.beforeKey = [&] {
    if (RowText(s, 9, 22, 6) == "Go on?") ++shown;
    PutText(s, 9, 22, 7, "xxxxxx");  // whatever a key does to the box, the next one sees it whole
  };
  platform.PushText("abn");
  EXPECT_EQ(Ask(s, Box("YN")), 'N');
  EXPECT_EQ(shown, 3);
}

TEST_F(QuestionTest, EachBackdropLeavesTheScreenItsOwnWay) {
  const CellArray start = s.cells;

  platform.PushText("y");
  Ask(s, Box("YN"));
  EXPECT_EQ(s.cells, start) << "saved and restored";

  // The caller saved the screen and drew a box of its own: the answer brings back what was saved.
  SaveWorkArea(s);
  DrawMessageBox(s, {"an earlier box", {}, {}});
  platform.PushText("y");
  Ask(s, {.box = {"Go on?", kYesNoLine, {}}, .answers = "YN", .backdrop = Backdrop::kRestore});
  EXPECT_EQ(s.cells, start) << "restored from the caller's save";

  platform.PushText("y");
  Ask(s, {.box = {"Go on?", kYesNoLine, {}}, .answers = "YN", .backdrop = Backdrop::kLeave});
  EXPECT_EQ(RowText(s, 9, 22, 6), "Go on?") << "left for the caller";

  // No box at all: the question was shown by the caller.
  s.cells = start;
  platform.PushText("c");
  EXPECT_EQ(Ask(s, {.box = {}, .answers = "CQ", .backdrop = Backdrop::kLeave}), 'C');
  EXPECT_EQ(s.cells, start);
}

TEST_F(QuestionTest, AFieldShowsTheKeyAndEnterTakesTheAnswerShown) {
  const Question q{.box = {"Where to?", "Press <F>ile, <1>, <2> or <3> -> ", kEscCancel},
                   .answers = "F123\x1b",
                   .backdrop = Backdrop::kLeave,
                   .inField = true,
                   .shownAnswer = "2",
                   .fieldRow = 12,
                   .fieldCol = 55};
  platform.PushText("\r");
  EXPECT_EQ(Ask(s, q), '2');
  EXPECT_EQ(RowText(s, 12, 55, 1), "2");

  platform.PushText("f");
  EXPECT_EQ(Ask(s, q), 'F');
  EXPECT_EQ(RowText(s, 12, 55, 1), "F");

  platform.PushText("\x1b");
  EXPECT_TRUE(Ask(s, q).Cancelled());

  // A blank field: Enter on it is no answer; a letter the field does not take is not typed.
  Question blank = q;
  blank.shownAnswer = " ";
  blank.answers = "YN\x1b";
  platform.PushText("\rxn");
  EXPECT_EQ(Ask(s, blank), 'N');
  EXPECT_EQ(platform.PendingScript(), 0u);
}

}  // namespace
}  // namespace albumist
