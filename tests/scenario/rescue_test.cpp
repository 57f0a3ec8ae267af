#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/keys.h"
#include "support/scenario.h"

namespace albumist {
namespace {

namespace fs = std::filesystem;
using testing::ReadFileBytes;
using testing::Scenario;
using testing::WriteFileBytes;

const std::string kEnter = "\r";
constexpr int kSigHup = 1;
constexpr int kSigTerm = 15;

// Two lines typed, then saved as ALBUM.Stm.
void MakeAlbum(Scenario& sc) {
  sc.Type("1" + kEnter).Key(scan::kRight).Type("Penny Black" + kEnter);
  sc.Key(scan::kDown).Key(scan::kLeft);
  sc.Type("2" + kEnter).Key(scan::kRight).Type("Basel Dove" + kEnter);
  sc.SaveAs("ALBUM");
}

std::string Rescued(const Scenario& sc) {
  return ReadFileBytes(sc.dir.path() / "Rescued" / "Rescued.Stm");
}

TEST(Rescue, ALostSessionWritesUnsavedWorkWithItsNameForEitherSignal) {
  for (int signal : {kSigHup, kSigTerm}) {
    Scenario sc;
    MakeAlbum(sc);
    sc.Key(scan::kUp).Type("Inverted Jenny" + kEnter);  // line 1 edited after the save
    sc.platform.PushSessionEnd(signal);
    EXPECT_EQ(sc.Run(), 128 + signal);
    const std::string rescued = Rescued(sc);
    ASSERT_EQ(rescued.size(), 128u * 4) << "signal " << signal;
    EXPECT_EQ(rescued.substr(2 * 128 + 8, 20), "Inverted Jenny      ");
    EXPECT_EQ(rescued.substr(3 * 128 + 8, 20), "Basel Dove          ");
    // The configuration records are those a save writes.
    EXPECT_EQ(rescued.substr(0, 256), ReadFileBytes(sc.dir.path() / "ALBUM.Stm").substr(0, 256));
    EXPECT_EQ(ReadFileBytes(sc.dir.path() / "Rescued" / "Rescued.nam"), "ALBUM\n\n");
    EXPECT_FALSE(fs::exists(sc.dir.path() / "Rescued" / "Rescued.Stm.tmp"));
  }
}

TEST(Rescue, NothingIsRescuedWithoutUnsavedChanges) {
  Scenario saved;
  MakeAlbum(saved);
  saved.platform.PushSessionEnd(kSigHup);
  saved.Run();
  EXPECT_FALSE(fs::exists(saved.dir.path() / "Rescued" / "Rescued.Stm"));

  // Undone back to what was loaded: nothing differs from the file.
  Scenario undone;
  const std::string album = [] {
    Scenario make;
    MakeAlbum(make);
    make.Run();
    return ReadFileBytes(make.dir.path() / "ALBUM.Stm");
  }();
  WriteFileBytes(undone.dir.path() / "ALBUM.Stm", album);
  undone.LoadFrom("ALBUM");
  undone.Key(scan::kRight).Type("Changed" + kEnter).Alt('U');
  undone.platform.PushSessionEnd(kSigTerm);
  undone.Run();
  EXPECT_FALSE(fs::exists(undone.dir.path() / "Rescued" / "Rescued.Stm"));
}

// Rescued work as a lost session leaves it (line 1 edited to "Inverted Jenny" after ALBUM.Stm
// was saved), put into the folder of `sc` with ALBUM.Stm beside it.
void PutRescuedWork(Scenario& sc, const std::string& name) {
  Scenario before;
  MakeAlbum(before);
  before.Key(scan::kUp).Type("Inverted Jenny" + kEnter);
  before.platform.PushSessionEnd(kSigHup);
  before.Run();
  fs::create_directory(sc.dir.path() / "Rescued");
  WriteFileBytes(sc.dir.path() / "Rescued" / "Rescued.Stm", Rescued(before));
  WriteFileBytes(sc.dir.path() / "Rescued" / "Rescued.nam", name + "\n\n");
  WriteFileBytes(sc.dir.path() / "ALBUM.Stm", ReadFileBytes(before.dir.path() / "ALBUM.Stm"));
}

// The screen at the first key the program reads.
struct FirstQuestion {
  void Watch(Scenario& sc) {
    sc.platform.beforeKey = [this, &sc] {
      if (seen) return;
      seen = true;
      line1 = sc.RawRow(9, 22, 59);
      line2 = sc.RawRow(12, 22, 59);
      bottom = sc.RawRow(14, 20, 60);
      row6 = sc.RawRow(6, 1, 1);
    };
  }
  bool seen = false;
  std::string line1, line2, bottom, row6;
};

std::string Padded(const std::string& text) {
  return text + std::string(38 - text.size(), ' ');
}

TEST(Rescue, TheNextStartOffersItAndYLoadsItUnsavedUnderItsName) {
  Scenario sc;
  PutRescuedWork(sc, "ALBUM");
  FirstQuestion q;
  q.Watch(sc);
  sc.Type("x");  // not an answer: asked again
  sc.Type("y");
  sc.Run();
  EXPECT_EQ(q.line1, Padded("Unsaved work was rescued: ALBUM.Stm"));
  EXPECT_EQ(q.line2, Padded("Load it?  Press [Y]es or [N]o \xC4\xC4\x10"));
  EXPECT_EQ(q.bottom, "\xC0" + std::string(39, '\xC4') + "\xD9");  // no key hint
  EXPECT_EQ(q.row6, "\xB3");  // the worksheet frame stands behind the box
  EXPECT_EQ(sc.RawRow(6, 2, 30), "       1 Inverted Jenny      ");
  EXPECT_EQ(sc.program->state.currentFileName, "ALBUM");
  EXPECT_TRUE(sc.program->sheet.Changed());
  EXPECT_TRUE(fs::exists(sc.dir.path() / "Rescued" / "Rescued.Stm"));  // until it is saved
}

TEST(Rescue, SavingTheRescuedWorksheetRemovesTheRescueFile) {
  Scenario sc;
  PutRescuedWork(sc, "ALBUM");
  sc.Type("Y");
  sc.SaveAs("ALBUM").Type("Y");  // replace the old ALBUM.Stm
  sc.Run();
  EXPECT_EQ(ReadFileBytes(sc.dir.path() / "ALBUM.Stm").substr(2 * 128 + 8, 20),
            "Inverted Jenny      ");
  EXPECT_FALSE(fs::exists(sc.dir.path() / "Rescued" / "Rescued.Stm"));
  EXPECT_FALSE(fs::exists(sc.dir.path() / "Rescued" / "Rescued.nam"));
  EXPECT_FALSE(sc.program->sheet.Changed());
}

TEST(Rescue, NKeepsItForTheNextStartAndAnotherSaveLeavesItAlone) {
  Scenario sc;
  PutRescuedWork(sc, "ALBUM");
  sc.Type("N");
  sc.Type("9" + kEnter);
  sc.SaveAs("OTHER");
  sc.Run();
  EXPECT_EQ(sc.RawRow(6, 2, 10), "       9 ");  // an empty worksheet was kept, then typed
  EXPECT_TRUE(fs::exists(sc.dir.path() / "Rescued" / "Rescued.Stm"));

  FirstQuestion q;
  Scenario again;
  fs::create_directory(again.dir.path() / "Rescued");
  for (const char* file : {"Rescued.Stm", "Rescued.nam"})
    WriteFileBytes(again.dir.path() / "Rescued" / file,
                   ReadFileBytes(sc.dir.path() / "Rescued" / file));
  q.Watch(again);
  again.Type("N");
  again.Run();
  EXPECT_EQ(q.line1, Padded("Unsaved work was rescued: ALBUM.Stm"));
}

// Work declined at the start is not lost to the next rescue: that one goes beside it, and the
// next start offers both in turn.
TEST(Rescue, ANewRescueKeepsAnEarlierOneThatWasNotTakenBack) {
  Scenario declined;
  PutRescuedWork(declined, "ALBUM");
  declined.Type("N");
  declined.Type("5" + kEnter).Key(scan::kRight).Type("Newer work" + kEnter);
  declined.platform.PushSessionEnd(kSigTerm);
  declined.Run();
  const fs::path folder = declined.dir.path() / "Rescued";
  EXPECT_EQ(ReadFileBytes(folder / "Rescued.Stm").substr(2 * 128 + 8, 20), "Inverted Jenny      ");
  EXPECT_EQ(ReadFileBytes(folder / "Rescued2.Stm").substr(2 * 128 + 8, 20), "Newer work          ");
  EXPECT_EQ(ReadFileBytes(folder / "Rescued2.nam"), "\n\n");

  Scenario next;
  fs::create_directory(next.dir.path() / "Rescued");
  for (const char* file : {"Rescued.Stm", "Rescued.nam", "Rescued2.Stm", "Rescued2.nam"})
    WriteFileBytes(next.dir.path() / "Rescued" / file, ReadFileBytes(folder / file));
  std::vector<std::string> questions;
  next.platform.beforeKey = [&] { questions.push_back(next.RawRow(9, 22, 59)); };
  next.Type("N").Type("Y");
  // Lost again: the worksheet taken back goes into its own slot, the other one stays.
  next.Key(scan::kRight).Type("Newest" + kEnter);
  next.platform.PushSessionEnd(kSigHup);
  next.Run();
  ASSERT_GE(questions.size(), 2u);
  EXPECT_EQ(questions[0], Padded("Unsaved work was rescued: ALBUM.Stm"));
  EXPECT_EQ(questions[1], Padded("Unsaved work was rescued."));
  const fs::path after = next.dir.path() / "Rescued";
  EXPECT_EQ(ReadFileBytes(after / "Rescued.Stm").substr(2 * 128 + 8, 20), "Inverted Jenny      ");
  EXPECT_EQ(ReadFileBytes(after / "Rescued2.Stm").substr(2 * 128 + 8, 20), "Newest              ");
  EXPECT_FALSE(fs::exists(after / "Rescued3.Stm"));
}

// Rescues not taken back are never overwritten, however many there are: past the ninth the
// numbers go on, and a slot freed in between is used again.
TEST(Rescue, RescuesKeepTheirPlacePastTheNinth) {
  struct Case {
    const char* what;
    std::vector<int> taken;
    int expected;
  };
  const Case cases[] = {
      {"ten taken", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 11},
      {"a gap", {1, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12}, 3},
  };
  const auto slotPath = [](const fs::path& folder, int slot) {
    return folder / (slot == 1 ? "Rescued.Stm" : "Rescued" + std::to_string(slot) + ".Stm");
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Scenario sc;
    PutRescuedWork(sc, "ALBUM");
    const fs::path folder = sc.dir.path() / "Rescued";
    const std::string rescued = ReadFileBytes(folder / "Rescued.Stm");
    for (int slot : c.taken) WriteFileBytes(slotPath(folder, slot), rescued);
    // Declined one by one at the start, in the order of their numbers.
    int offers = 0;
    sc.platform.beforeKey = [&] {
      if (sc.RawRow(9, 22, 59).starts_with("Unsaved work was rescued")) ++offers;
    };
    for (std::size_t i = 0; i < c.taken.size(); ++i) sc.Type("N");
    sc.Type("5" + kEnter).Key(scan::kRight).Type("Newer work" + kEnter);
    sc.platform.PushSessionEnd(kSigTerm);
    sc.Run();
    EXPECT_EQ(offers, static_cast<int>(c.taken.size()));
    for (int slot : c.taken) EXPECT_EQ(ReadFileBytes(slotPath(folder, slot)), rescued) << slot;
    EXPECT_EQ(ReadFileBytes(slotPath(folder, c.expected)).substr(2 * 128 + 8, 20),
              "Newer work          ");
  }
}

TEST(Rescue, TheOfferFitsTheNameIntoTheBoxAndNamesNoFileForAnUnnamedWorksheet) {
  const struct {
    std::string name;
    std::string line1;
  } cases[] = {
      {"VERYLONGNAME", "Unsaved work was rescued: VERYLONG.Stm"},
      {"", "Unsaved work was rescued."},
  };
  for (const auto& c : cases) {
    Scenario sc;
    PutRescuedWork(sc, c.name);
    FirstQuestion q;
    q.Watch(sc);
    sc.Type("Y");
    sc.Run();
    EXPECT_EQ(q.line1, Padded(c.line1)) << c.name;
    EXPECT_EQ(sc.program->state.currentFileName, c.name);
  }
}

}  // namespace
}  // namespace albumist
