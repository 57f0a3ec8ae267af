// "SAMPLE" loads the sample worksheet that comes with the program when the data folder has none
// of its own, and saving it writes into the data folder, never over the shipped one.
#include <gtest/gtest.h>

#include <filesystem>

#include "model/stamp_record.h"
#include "support/scenario.h"

namespace albumist {
namespace {

using testing::Scenario;

// A worksheet file of one line: the two configuration records, then the line.
std::string OneLineWorksheet(std::string_view description) {
  StampRecord line;
  line.setCatalogNo("       1");
  line.setDescription(description);
  return std::string(2 * 128, '\0') + std::string(line.bytes.begin(), line.bytes.end());
}

class FilesSample : public ::testing::Test {
 protected:
  FilesSample() {
    std::filesystem::create_directory(shipped);
    testing::WriteFileBytes(shipped / "SAMPLE.Stm", OneLineWorksheet("Shipped sample"));
    sc.platform.libraryFolders = {"", (sc.dir.path() / "nothing-here").string(), shipped.string()};
  }
  Scenario sc;
  const std::filesystem::path shipped = sc.dir.path() / "share";
};

TEST_F(FilesSample, LoadsTheShippedSampleAndSavesIntoTheDataFolder) {
  sc.LoadFrom("sample").SaveAs("SAMPLE");
  sc.Run();
  EXPECT_EQ(sc.program->sheet[1].description(), "Shipped sample      ");
  EXPECT_EQ(testing::ReadFileBytes(sc.dir.path() / "SAMPLE.Stm").substr(256, 128),
            OneLineWorksheet("Shipped sample").substr(256));
  EXPECT_EQ(testing::ReadFileBytes(shipped / "SAMPLE.Stm"), OneLineWorksheet("Shipped sample"));
}

TEST_F(FilesSample, TheDataFoldersOwnSampleComesFirst) {
  testing::WriteFileBytes(sc.dir.path() / "Sample.stm", OneLineWorksheet("My own sample"));
  sc.LoadFrom("SAMPLE");
  sc.Run();
  EXPECT_EQ(sc.program->sheet[1].description(), "My own sample       ");
}

TEST_F(FilesSample, OnlyTheNameSampleInTheDataFolderFallsBack) {
  for (const char* name : {"SUB/SAMPLE", "SAMPLE2"}) {
    SCOPED_TRACE(name);
    Scenario other;
    other.platform.libraryFolders = {shipped.string()};
    other.LoadFrom(name);
    other.Run();
    EXPECT_TRUE(other.Picture().find("wasn't found.") != std::string::npos) << other.Picture();
  }
}

}  // namespace
}  // namespace albumist
