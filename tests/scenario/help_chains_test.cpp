// The Help menu's chains of screens, with the screen library the build made.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/keys.h"
#include "support/scenario.h"
#include "ui/help_viewer.h"
#include "ui/screen_library.h"

namespace albumist {
namespace {

using testing::Scenario;

// What the screen showed each time a key was read, and the clock at that moment.
struct Seen {
  std::string picture;
  long tick;
};

class HelpChains : public ::testing::Test {
 protected:
  HelpChains() {
    sc.platform.beforeKey = [this] {
      std::string picture;
      for (int r = 1; r <= kScreenRows; ++r) picture += sc.Row(r) + "\n";
      seen.push_back({picture, sc.platform.Ticks()});
    };
    ClearScreen(screen(), 0x1A);
    PutText(screen(), 1, 1, 112, "menu bar stays");
    PutText(screen(), 14, 30, 0x1A, "worksheet underneath");
  }
  Screen& screen() { return sc.program->screen; }
  void Keys(std::initializer_list<const char*> keys) {
    for (const char* k : keys) sc.platform.PushKey(k);
  }
  // Runs the Help item and checks that rows 2-25 come back as they were.
  void RunItem(int item) {
    CellArray before = screen().cells;
    ShowHelpTopic(screen(), item);
    EXPECT_EQ(screen().cells, before) << "the help screens are restored away";
  }
  static bool Shows(const Seen& s, const std::string& text) {
    return s.picture.find(text) != std::string::npos;
  }

  Scenario sc;
  std::vector<Seen> seen;
};

TEST_F(HelpChains, TheBuiltLibraryHoldsEveryHelpScreenInsideRows2To25) {
  for (std::string_view name : HelpScreenNames()) {
    LoadedScreen e = LoadScreen(screen(), name);
    EXPECT_GT(e.status, 0) << name;
    EXPECT_GE(e.top, 2) << name << " would cover the menu bar, which help does not restore";
  }
}

struct ChainCase {
  int item;
  std::vector<std::string> titles;  // one for each key read
};

TEST_F(HelpChains, EachItemShowsItsScreensOneKeyEach) {
  const std::vector<ChainCase> cases = {
      {1,
       {"General Instructions  1 of 3", "General Instructions  2 of 3",
        "General Instructions  3 of 3"}},
      {2, {"Editing Lines  1 of 2", "Editing Lines  2 of 2"}},
      {3, {"Loading or Saving Files"}},
      {4, {"Printing  1 of 2", "Printing  2 of 2"}},
      {5, {"Configuration Options  1 of 3", "Configuration Options  2 of 3", "LaserJet (PCL)"}},
  };
  for (const ChainCase& c : cases) {
    SCOPED_TRACE(c.item);
    seen.clear();
    for (std::size_t i = 0; i < c.titles.size(); ++i) sc.platform.PushKey("n");
    sc.platform.PushKey("l");
    RunItem(c.item);
    ASSERT_EQ(seen.size(), c.titles.size());
    for (std::size_t i = 0; i < seen.size(); ++i) {
      EXPECT_TRUE(Shows(seen[i], c.titles[i])) << seen[i].picture;
      EXPECT_TRUE(Shows(seen[i], "menu bar stays"));
      EXPECT_FALSE(Shows(seen[i], "Sorry.")) << seen[i].picture;
    }
    EXPECT_EQ(sc.platform.PendingScript(), 1u);
    sc.platform.PushKey("d");  // the left-over key is read here, as the next key after help
    ASSERT_EQ(GetKey(screen()), CharKey('l'));
    GetKey(screen());
  }
}

TEST_F(HelpChains, EscEndsAChainAtOnce) {
  Keys({"\x1b", "unread"});
  RunItem(1);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_TRUE(Shows(seen[0], "General Instructions  1 of 3"));
  EXPECT_EQ(sc.platform.PendingScript(), 1u);
  GetKey(screen());

  // On the second screen of the options chain: the timed screens never come.
  seen.clear();
  long start = sc.platform.Ticks();
  Keys({"a", "\x1b", "unread"});
  RunItem(5);
  EXPECT_EQ(seen.size(), 2u);
  EXPECT_EQ(sc.platform.Ticks(), start) << "no timed screen was shown";
  EXPECT_EQ(sc.platform.PendingScript(), 1u);
}

TEST_F(HelpChains, OtherKeysGoOnEvenUpperCasedOnes) {
  Keys({"q", "\x1b"});
  RunItem(1);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_TRUE(Shows(seen[1], "General Instructions  2 of 3"));
  EXPECT_EQ(screen().answerKey, CharKey(chr::kEsc));
  Keys({"q"});
  ShowHelp(screen(), "GENERAL1");
  EXPECT_EQ(screen().answerKey, CharKey('Q'));
}

TEST_F(HelpChains, TheOptionsChainLaysThreeTimedScreensBeforeTheLastKey) {
  Keys({"1", "2", "3"});
  RunItem(5);
  ASSERT_EQ(seen.size(), 3u);
  // The last picture holds the page and all three printer boxes, laid over one another.
  for (const char* part : {"Configuration Options  3 of 3", "Epson ESC/P", "Toshiba",
                           "LaserJet (PCL)", "Ctrl-O", "(s16.66H"}) {
    EXPECT_TRUE(Shows(seen[2], part)) << part << "\n" << seen[2].picture;
  }
  EXPECT_EQ(seen[2].tick - seen[1].tick, 3 * 8) << "EDITOPT3, Epson and Toshiba 8 ticks each";
  EXPECT_TRUE(screen().helpWaitsForKey);
}

TEST_F(HelpChains, AMissingTimedScreenWaitsForKeysFromThereOn) {
  // Rename the Epson entry so that it cannot be found.
  std::string bytes = testing::ReadFileBytes(sc.dir.path() / "ALBUMIST.ALB");
  bool renamed = false;
  for (std::size_t r = 1; r <= 100 && (r + 1) * kLibraryRecordSize <= bytes.size(); ++r) {
    if (bytes.compare(r * kLibraryRecordSize, 8, "Epson   ") == 0) {
      bytes.replace(r * kLibraryRecordSize, 8, "Epsilon ");
      renamed = true;
    }
  }
  ASSERT_TRUE(renamed);
  testing::WriteFileBytes(sc.dir.path() / "ALBUMIST.ALB", bytes);

  Keys({"1", "2", "error", "toshiba", "laserjet", "unread"});
  RunItem(5);
  ASSERT_EQ(seen.size(), 5u);
  EXPECT_TRUE(Shows(seen[2], "Sorry.  Error loading help.")) << seen[2].picture;
  EXPECT_TRUE(Shows(seen[2], "Configuration Options  3 of 3")) << "the box lies over EDITOPT3";
  EXPECT_EQ(seen[2].tick - seen[1].tick, 8) << "EDITOPT3 alone was timed";
  EXPECT_TRUE(Shows(seen[3], "Toshiba"));
  EXPECT_TRUE(Shows(seen[4], "LaserJet (PCL)"));
  EXPECT_EQ(seen[4].tick, seen[2].tick) << "Toshiba waited for a key, not for the clock";
  EXPECT_EQ(sc.platform.PendingScript(), 1u);
}

TEST_F(HelpChains, WithoutALibraryEveryScreenIsTheErrorBox) {
  std::filesystem::remove(sc.dir.path() / "ALBUMIST.ALB");
  Keys({"a", "b"});
  RunItem(4);
  ASSERT_EQ(seen.size(), 2u);
  for (const Seen& s : seen) EXPECT_TRUE(Shows(s, "Sorry.  Error loading help."));
}

TEST_F(HelpChains, TheHelpMenuRunsTheChosenItem) {
  // F1 opens the Help menu on its first item; Down three times and Enter choose "Printing".
  sc.Key(scan::kF1).Key(scan::kDown).Key(scan::kDown).Key(scan::kDown).Raw("\r");
  sc.Type("ab");
  seen.clear();
  sc.Run();
  bool printing = false;
  for (const Seen& s : seen) printing = printing || Shows(s, "Printing  1 of 2");
  EXPECT_TRUE(printing);
  ASSERT_FALSE(seen.empty());
  EXPECT_TRUE(Shows(seen.back(), "Printing  2 of 2")) << seen.back().picture;
}

}  // namespace
}  // namespace albumist
