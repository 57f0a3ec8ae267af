// File / Print reached through the menus of the running program.
#include "unit/reports/print_fixture.h"

namespace albumist::testing {
namespace {

TEST(PrintMenu, FileMenuPrintsTheTypedWorksheetToAFile) {
  Scenario sc;
  sc.Type("101").Raw("\r").Key(scan::kRight).Type("Liberty Bell").Raw("\r");
  sc.Alt('F').Key(scan::kDown).Key(scan::kDown).Raw("\r");  // File / Print
  sc.Type("A").Type("F").Type("TEST").Raw("\r").Type("N");
  sc.Run();
  const std::string report = ReadFileBytes(sc.dir.path() / "TEST");
  EXPECT_NE(report.find("\r\n     101 Liberty Bell         "), std::string::npos);
  EXPECT_NE(report.find("File: .Stm"), std::string::npos);
  // Back in the worksheet with the line still there.
  EXPECT_EQ(sc.Row(6, 2, 30), "     101 Liberty Bell        ");
  EXPECT_EQ(sc.Row(3, 74, 78), "Ready");
}

TEST(PrintMenu, FullDiskDuringTheReportReturnsToTheWorksheetAsItWas) {
  Scenario sc;
  sc.platform.faults.Fail("write", 61, 0, 1, "TEST");
  sc.Type("101").Raw("\r").Key(scan::kRight).Type("Liberty Bell").Raw("\r");
  sc.Alt('F').Key(scan::kDown).Key(scan::kDown).Raw("\r");
  sc.Type("A").Type("F").Type("TEST").Raw("\r").Type("N").Type(" ");  // a key for the message
  sc.Run();
  EXPECT_EQ(sc.platform.faults.Injected(), 1);
  EXPECT_EQ(sc.Row(6, 2, 30), "     101 Liberty Bell        ");
  EXPECT_EQ(sc.Row(25).find("Error"), std::string::npos);  // the totals line is back
}

}  // namespace
}  // namespace albumist::testing
