/*
 * Checks DOS-style file name handling on a file system that tells upper from lower case. The first
 * test runs the pattern matcher alone on a table of cases. The others share a small tree of
 * mixed-case files and resolve, count, list and read through the fixture's file system. Missing
 * paths and injected faults must come back as plain values such as nullopt, 0 or -1, not as
 * exceptions.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "files/directory_listing.h"
#include "platform/dos_error.h"
#include "platform/quiet_files.h"
#include "support/scenario.h"
#include "unit/files/files_fixture.h"

namespace albumist {
namespace {

namespace fs = std::filesystem;
using testing::FilesFixture;
using testing::WriteFileBytes;

TEST(FilesPatterns, MatchEightThreeStyleIgnoringCase) {
  struct Case {
    const char* pattern;
    const char* name;
    bool matches;
  };
  // The extension starts at the last point, so "my.album.stm" fits "*.STM" but "stamps.stm.bak"
  // does not. A pattern without a point accepts only names without an extension, yet a lone "*"
  // accepts everything. In "AB?.ST?" against "ABX.ST" the first "?" takes the X and the last one
  // takes nothing.
  const Case cases[] = {
      {"*.*", "anything.at.all", true},
      {"*.*", "README", true},
      {"*", "notes.txt", true},
      {"*.STM", "stamps.Stm", true},
      {"*.Stm", "STAMPS.STM", true},
      {"*.STM", "stamps.stm.bak", false},
      {"*.STM", "my.album.stm", true},
      {"ST*.STM", "Stamps.stm", true},
      {"ST*.STM", "ASTAMPS.STM", false},
      {"A?C.STM", "ABC.STM", true},
      {"A?C.STM", "AC.STM", false},  // "?" stands for nothing only at the end of a part
      {"AB??.STM", "AB.STM", true},
      {"AB?.ST?", "ABX.ST", true},
      {"STAMPS", "stamps", true},  // no point: the name must have no extension
      {"STAMPS", "stamps.stm", false},
      {"STAMPS.STM", "stamps.stm", true},
      {"*.", "README", true},
      {"*.", "notes.txt", false},
      {"*.TXT", ".txt", false},  // a leading point does not start an extension
      {"", "x", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MatchesPattern(c.pattern, c.name), c.matches) << c.pattern << " vs " << c.name;
  }
}

// GoogleTest builds a new fixture for each test, so an injected fault or a created file cannot
// leak into the next one.
class FilesResolving : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(f.dir.path() / "Data" / "Old");
    WriteFileBytes(f.dir.path() / "Data" / "Old" / "Mixed.stm", "x");
    WriteFileBytes(f.dir.path() / "lower.stm", "y");
    WriteFileBytes(f.dir.path() / "Both.Stm", "exact");
    // Needs a case-sensitive file system: elsewhere this would overwrite Both.Stm, and the count
    // of three matches below would fail.
    WriteFileBytes(f.dir.path() / "BOTH.STM", "other");
    // A directory whose name fits "*.STM", so the tests can tell a match by name from a match by
    // kind.
    fs::create_directories(f.dir.path() / "Folder.Stm");
  }
  FileSystem& Files() { return f.platform.Files(); }
  FilesFixture f;
};

TEST_F(FilesResolving, FindsEachComponentWhateverItsCase) {
  EXPECT_EQ(ResolvePath(Files(), "DATA\\OLD\\MIXED.STM"), "Data/Old/Mixed.stm");
  EXPECT_EQ(ResolvePath(Files(), "data/old/mixed.STM"), "Data/Old/Mixed.stm");
  EXPECT_EQ(ResolvePath(Files(), "LOWER.STM"), "lower.stm");
  // An exact spelling wins over another spelling that differs only in case.
  EXPECT_EQ(ResolvePath(Files(), "BOTH.STM"), "BOTH.STM");
  EXPECT_EQ(ResolvePath(Files(), "Both.Stm"), "Both.Stm");
  // Absolute paths, with the separators of either kind.
  const std::string abs = f.dir.path().string();
  EXPECT_EQ(ResolvePath(Files(), abs + "\\DATA\\OLD\\"), abs + "/Data/Old/");
  EXPECT_EQ(ResolvePath(Files(), "DATA/MISSING/MIXED.STM"), std::nullopt);
  EXPECT_EQ(ResolvePath(Files(), ""), std::nullopt);
  // A file cannot stand where a folder is needed.
  EXPECT_EQ(ResolvePath(Files(), "LOWER.STM/X"), std::nullopt);
}

TEST_F(FilesResolving, CreatesNewFilesWithTheGivenSpellingInTheRealFolder) {
  EXPECT_EQ(ResolveForCreate(Files(), "DATA\\OLD\\NEW.Stm"), "Data/Old/NEW.Stm");
  // A name already there in another case yields its stored spelling, so creating it reuses that
  // file instead of adding a twin.
  EXPECT_EQ(ResolveForCreate(Files(), "DATA/OLD/MIXED.STM"), "Data/Old/Mixed.stm");
  EXPECT_EQ(ResolveForCreate(Files(), "NAME.Stm"), "NAME.Stm");
  // A folder that does not exist is left as typed, so the open fails on it.
  EXPECT_EQ(ResolveForCreate(Files(), "NOWHERE\\NAME.Stm"), "NOWHERE/NAME.Stm");
}

TEST_F(FilesResolving, ExistenceTestCountsOrdinaryFilesOnly) {
  EXPECT_TRUE(FileExists(Files(), "LOWER.STM"));
  EXPECT_TRUE(FileExists(Files(), "data\\OLD\\MIXED.stm"));
  EXPECT_TRUE(FileExists(Files(), "DATA/OLD/M*.STM"));
  EXPECT_TRUE(FileExists(Files(), "L?WER.STM"));
  EXPECT_FALSE(FileExists(Files(), "FOLDER.STM"));  // a directory is not a file
  EXPECT_FALSE(FileExists(Files(), "DATA"));
  EXPECT_FALSE(FileExists(Files(), "DATA/"));
  EXPECT_FALSE(FileExists(Files(), "NOTHERE.STM"));
  EXPECT_FALSE(FileExists(Files(), "NOWHERE/*.*"));
  EXPECT_FALSE(FileExists(Files(), ""));
  // Far beyond the 255 bytes Linux file systems usually allow for a name; the answer must still be
  // a plain false.
  EXPECT_FALSE(FileExists(Files(), std::string(5000, 'A')));
}

TEST_F(FilesResolving, DirectoryServicesCountAndListWithoutOverrunning) {
  EXPECT_EQ(CountMatchingFiles(Files(), "*.STM"), 3);  // the folder Folder.Stm is left out
  EXPECT_EQ(CountMatchingFiles(Files(), "data/old/*.*"), 1);
  EXPECT_EQ(CountMatchingFiles(Files(), "NOWHERE/*.*"), 0);
  EXPECT_EQ(CountMatchingFiles(Files(), ""), 0);
  auto all = ListMatchingFiles(Files(), "*.STM", 10);
  // Listing order is not relied on. Byte order puts "BOTH.STM" before "Both.Stm", since 'O' sorts
  // before 'o'.
  std::sort(all.begin(), all.end());
  EXPECT_EQ(all, (std::vector<std::string>{"BOTH.STM", "Both.Stm", "lower.stm"}));
  // The last argument caps the result: three files match, two are returned.
  EXPECT_EQ(ListMatchingFiles(Files(), "*.STM", 2).size(), 2u);
  EXPECT_TRUE(ListMatchingFiles(Files(), "*.STM", 0).empty());
  // A listing failure is quiet too.
  f.platform.faults.Fail("list", err::kDiskNotReady);
  EXPECT_EQ(CountMatchingFiles(Files(), "*.*"), 0);
  EXPECT_EQ(CurrentDirectory(Files(), ""), fs::current_path().string());
  EXPECT_EQ(CurrentDrive(Files()), "");
}

TEST_F(FilesResolving, RawReadIsQuiet) {
  auto file = Files().Open("lower.stm", OpenMode::kRead);
  char buffer[8] = {};
  // A zero-length request gives -1 and leaves the buffer alone.
  EXPECT_EQ(ReadFileBytes(*file, 0, buffer, 0), -1);
  EXPECT_EQ(buffer[0], 0);
  EXPECT_EQ(ReadFileBytes(*file, 0, buffer, sizeof buffer), 1);
  EXPECT_EQ(buffer[0], 'y');
  // Offset 5 lies past the end of this one-byte file: that gives 0, distinct from the -1 of a
  // failed read.
  EXPECT_EQ(ReadFileBytes(*file, 5, buffer, sizeof buffer), 0);
  f.platform.faults.Fail("read", err::kDeviceIo);
  EXPECT_EQ(ReadFileBytes(*file, 0, buffer, sizeof buffer), -1);
}

}  // namespace
}  // namespace albumist
