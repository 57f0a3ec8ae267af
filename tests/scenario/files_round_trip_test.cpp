#include <gtest/gtest.h>

#include <filesystem>

#include "files/error_recovery.h"
#include "platform/dos_error.h"
#include "platform/keys.h"
#include "support/scenario.h"

namespace albumist {
namespace {

namespace fs = std::filesystem;
using testing::ReadFileBytes;
using testing::Scenario;
using testing::WriteFileBytes;

// Three lines typed cell by cell: catalogue number, description, country, then market value.
void TypeWorksheet(Scenario& sc) {
  const char* lines[][3] = {
      {"1", "Penny Black", "GB"}, {"2", "Inverted Jenny", "USA"}, {"3B", "Basel Dove", "CH"}};
  for (const auto& line : lines) {
    sc.Type(std::string(line[0]) + "\r").Key(scan::kRight);
    sc.Type(std::string(line[1]) + "\r").Key(scan::kRight);
    sc.Type(std::string(line[2]) + "\r");
    sc.Key(scan::kDown).Key(scan::kCtrlHome);
  }
}

TEST(FilesRoundTrip, TypedWorksheetSavesAndLoadsIntoAFreshProgramUnchanged) {
  Scenario first;
  TypeWorksheet(first);
  first.SaveAs("album");
  first.Run();
  const fs::path saved = first.dir.path() / "ALBUM.Stm";
  ASSERT_TRUE(fs::exists(saved)) << first.Picture();
  const std::string bytes = ReadFileBytes(saved);
  EXPECT_EQ(bytes.size(), 128u * 5);

  Scenario second;
  WriteFileBytes(second.dir.path() / "album.stm", bytes);
  second.LoadFrom("ALBUM");
  second.SaveAs("COPY");
  second.Run();
  EXPECT_EQ(ReadFileBytes(second.dir.path() / "COPY.Stm"), bytes);
  EXPECT_EQ(second.RawRow(6, 2, 30), "       1 Penny Black         ") << second.Picture();
  EXPECT_EQ(second.RawRow(8, 2, 38),
            "      3B Basel Dove          \xB3"
            "CH     ");
  EXPECT_EQ(second.program->state.currentFileName, "COPY");
}

TEST(FilesRoundTrip, FailedSaveLeavesTheOldFileAndTheWorksheetOnScreen) {
  Scenario sc;
  TypeWorksheet(sc);
  sc.SaveAs("KEEP");
  sc.Type("4\r");  // a fourth line, then the second save runs into a full disk
  sc.SaveAs("KEEP").Type("Y");
  sc.Type(" ");       // the key the disk-space message waits for
  sc.Key(scan::kUp);  // the worksheet is live again
  // The first save writes five records; the second one fails on its first.
  sc.platform.faults.Fail("write", err::kDiskFull, 5, 1, "KEEP");
  std::vector<std::string> row25;
  sc.platform.beforeKey = [&] { row25.push_back(RowText(sc.program->screen, 25)); };
  sc.Run();
  const std::string bytes = ReadFileBytes(sc.dir.path() / "KEEP.Stm");
  EXPECT_EQ(bytes.size(), 128u * 5);
  EXPECT_EQ(sc.platform.faults.Injected(), 1);
  ASSERT_GE(row25.size(), 2u);
  EXPECT_EQ(row25[row25.size() - 2].substr(0, 56),
            "\xB3"
            "Disk Error (Full or Too Many Files/Directory Entries). ");
  EXPECT_EQ(sc.RawRow(25, 1, 10), "\xC0 F1 Help ");
  EXPECT_EQ(sc.Row(3, 74, 78), "Ready");
  EXPECT_EQ(sc.RawRow(9, 2, 10), "       4 ") << sc.Picture();
  EXPECT_EQ(sc.RawRow(6, 2, 10), "       1 ");
  EXPECT_EQ(sc.program->state.currentFileName, "KEEP");
  EXPECT_EQ(sc.program->state.currentLine, 3);
  std::size_t files = 0;
  for (const auto& e : fs::directory_iterator(sc.dir.path())) files += e.is_regular_file();
  EXPECT_EQ(files, 3u);  // the worksheet, the configuration file and the screen library
}

TEST(FilesRoundTrip, ReadFailureWhileLoadingRestartsWithAnEmptyWorksheet) {
  Scenario sc;
  TypeWorksheet(sc);
  sc.SaveAs("BAD");
  sc.LoadFrom("BAD");
  sc.Type("q");  // the device error offers Continue or Quit
  sc.Type(" ");  // the fatal line
  sc.Key(scan::kDown);
  sc.platform.faults.Fail("read", err::kDeviceIo, 1, 1, "BAD.Stm");  // after record 1
  sc.Run();
  EXPECT_EQ(sc.program->state.currentFileName, "BAD");
  EXPECT_EQ(sc.program->sheet[1], StampRecord{});
  EXPECT_EQ(sc.RawRow(6, 2, 30), std::string(29, ' ')) << sc.Picture();
  EXPECT_EQ(sc.Row(3, 74, 78), "Ready");
  EXPECT_EQ(sc.program->state.currentLine, 2);
  EXPECT_EQ(ReadFileBytes(sc.dir.path() / "BAD.Stm").size(), 128u * 5);
}

}  // namespace
}  // namespace albumist
