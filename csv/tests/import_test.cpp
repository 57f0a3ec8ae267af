// Importing CSV files as spreadsheets write them.
#include <gtest/gtest.h>

#include <cmath>

#include "csv_test_support.h"

namespace albumist::csvtest {
namespace {

std::vector<StampRecord> Import(ScratchDir& dir, const std::string& csv, RunResult* run = nullptr) {
  WriteBytes(dir / "in.csv", csv);
  RunResult result = RunCsvTool(dir.path(), {"import", "in.csv", "-o", "OUT.Stm"});
  EXPECT_EQ(result.exitCode, 0) << result.err;
  if (run) *run = result;
  return LinesOf(ReadBytes(dir / "OUT.Stm"));
}

TEST(CsvImport, SpreadsheetExport) {
  // A byte-order mark, CRLF line ends, columns in another order with other letter case and blanks
  // around the names, quoted commas, quotes and line breaks, accented letters, a trailing empty
  // line; Issue Year and the others are missing.
  const std::string csv =
      "\xEF\xBB\xBF"
      "Comment, CATALOG NO ,description,Country,Face Value,Number Owned,market value,Total Value,"
      "Type,Issue Month\r\n"
      "\"Mint, never hinged\",12a,\"Penny \"\"Black\"\"\",\xC3\x96sterr,0.01,2,125.5,0,"
      "D\xC3\xA9\x66initive,5\r\n"
      "\"Two\r\nlines\",  7 ,\"Z\xC3\xBCrich, Gare\",,,,,,,\r\n"
      "\r\n";
  ScratchDir dir;
  RunResult run;
  std::vector<StampRecord> lines = Import(dir, csv, &run);
  EXPECT_EQ(run.err, "");
  ASSERT_EQ(lines.size(), 2u);

  StampRecord first = TypedLine("12a", "Penny \"Black\"");
  first.setComment("Mint, never hinged");
  first.setCountry("\x99sterr");
  first.setFaceValue(0.01f);
  first.setNumberOwned(2);
  first.setMarketValue(125.5);
  first.setTotalValue(251);  // recomputed, whatever the cell said
  first.setStampType(
      "D\x82"
      "finitive");
  first.setIssueMonth(5);
  EXPECT_EQ(lines[0], first);

  StampRecord second = TypedLine("7", "Z\x81rich, Gare");
  second.setComment("Two lines");
  EXPECT_EQ(lines[1], second);  // the empty cells stay never assigned (NUL)
}

TEST(CsvImport, NumberCellsReadAsTyped) {
  struct Case {
    const char* faceValue;
    const char* numberOwned;
    const char* market;
    float face;
    std::int32_t owned;
    double value;
  };
  const Case cases[] = {
      {"+1.5", " 2 ", " 2.50 ", 1.5f, 2, 2.5},
      {".5", "2.5", "5.", 0.5f, 2, 5.0},  // halves to the even neighbour
      {"1e3", "3.5", "1.5D+02", 1000.0f, 4, 150.0},
      {"0.1", "-7", "-0.125", 0.1f, -7, -0.125},
      {"", "", "1.7976931348623157e308", 0.0f, 0, 1.7976931348623157e308},
  };
  std::string csv = "Catalog No,Description,Face Value,Number Owned,Market Value\n";
  for (const Case& c : cases)
    csv += "1,x,\"" + std::string(c.faceValue) + "\"," + c.numberOwned + "," + c.market + "\n";
  ScratchDir dir;
  std::vector<StampRecord> lines = Import(dir, csv);
  ASSERT_EQ(lines.size(), std::size(cases));
  for (std::size_t i = 0; i < lines.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(lines[i].faceValue(), cases[i].face);
    EXPECT_EQ(lines[i].numberOwned(), cases[i].owned);
    EXPECT_EQ(lines[i].marketValue(), cases[i].value);
    EXPECT_EQ(lines[i].totalValue(), cases[i].owned * cases[i].value);
  }
}

TEST(CsvImport, LongTextIsCutWithAWarning) {
  ScratchDir dir;
  RunResult run;
  std::vector<StampRecord> lines =
      Import(dir, "Catalog No,Description\n123456789,A description that is too long\n", &run);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].catalogNo(), "12345678");
  EXPECT_EQ(lines[0].description(), "A description that i");
  EXPECT_NE(run.err.find("warning: in.csv: row 2, column \"Catalog No\": text cut to 8 characters"),
            std::string::npos)
      << run.err;
  EXPECT_NE(run.err.find("row 2, column \"Description\": text cut to 20 characters"),
            std::string::npos)
      << run.err;
}

TEST(CsvImport, ControlPicturesAndBlankTextsStayApart) {
  // An empty quoted text is an assigned field (blanks); an empty unquoted cell is never assigned.
  ScratchDir dir;
  std::vector<StampRecord> lines =
      Import(dir, "Catalog No,Description,Country\n\"\",\"  \",\n,\xE2\x98\xBA\xE2\x8C\x82,\n");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].catalogNo(), std::string(8, ' '));
  EXPECT_EQ(lines[0].description(), std::string(20, ' '));
  EXPECT_EQ(lines[0].country(), std::string(7, '\0'));
  EXPECT_EQ(lines[1].catalogNo(), std::string(8, '\0'));
  EXPECT_EQ(lines[1].description().substr(0, 3), "\x01\x7F ");
}

TEST(CsvImport, ShortRowsAndEmptyRowsAtTheEnd) {
  // A row with fewer cells than the header leaves the rest never assigned; rows with every cell
  // empty at the end add no lines, those between others stay as empty lines.
  ScratchDir dir;
  std::vector<StampRecord> lines = Import(dir, "Catalog No,Description\n1\n,\n2,y\n,\n,\n");
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].catalogNo(), "       1");
  EXPECT_EQ(lines[0].description(), std::string(20, '\0'));
  EXPECT_EQ(lines[1], StampRecord{});
  EXPECT_EQ(lines[2], TypedLine("2", "y"));
}

TEST(CsvImport, MonthsAndYearsTheWorksheetCannotShowComeInWithAWarning) {
  struct Case {
    const char* month;
    const char* year;
    std::int16_t storedMonth, storedYear;
    std::string warning;  // empty: none
  };
  const Case cases[] = {
      {"12", "99", 12, 99, ""},
      {"0", "-5", 0, -5, ""},
      {"-3", "40", -3, 40,
       "row 4, column \"Issue Month\": \"-3\" is not a month (0-12); imported as it is"},
      {"13", "1840", 13, 1840,
       "row 5, column \"Issue Month\": \"13\" is not a month (0-12); imported as it is"},
      {"-32768", "32767", -32768, 32767,
       "row 6, column \"Issue Year\": \"32767\" has more digits than a year shows (0-99); "
       "imported as it is"},
  };
  std::string csv = "Catalog No,Description,Issue Month,Issue Year\n";
  for (const Case& c : cases) csv += std::string("1,x,") + c.month + "," + c.year + "\n";
  ScratchDir dir;
  RunResult run;
  std::vector<StampRecord> lines = Import(dir, csv, &run);
  ASSERT_EQ(lines.size(), std::size(cases));
  for (std::size_t i = 0; i < lines.size(); ++i) {
    SCOPED_TRACE(cases[i].month);
    EXPECT_EQ(lines[i].issueMonth(), cases[i].storedMonth);
    EXPECT_EQ(lines[i].issueYear(), cases[i].storedYear);
    if (!cases[i].warning.empty()) {
      EXPECT_NE(run.err.find("albumist-csv: warning: in.csv: " + cases[i].warning + "\n"),
                std::string::npos)
          << run.err;
    }
  }
  EXPECT_EQ(run.err.find("row 2"), std::string::npos) << run.err;
  EXPECT_EQ(run.err.find("row 3"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("row 5, column \"Issue Year\": \"1840\""), std::string::npos);
  EXPECT_NE(run.err.find("row 6, column \"Issue Month\": \"-32768\""), std::string::npos);
}

TEST(CsvImport, SemicolonAndTabFilesFromSpreadsheetsAreRecognised) {
  // As spreadsheets save them where the comma is the decimal mark: semicolons between cells,
  // decimal commas, a byte-order mark, CR LF.
  const std::string semicolons =
      "\xEF\xBB\xBF"
      "Catalog No;Description;Country;Face Value;Number Owned;Market Value;Purchase Price\r\n"
      "12a;\"Penny Black; mint\";GB;0,01;2;125,5;1.5\r\n"
      "7;Z\xC3\xBCrich;;;;;\r\n";
  const std::string tabs =
      "Catalog No\tDescription\tCountry\tFace Value\tNumber Owned\tMarket Value\tPurchase "
      "Price\n"
      "12a\t\"Penny Black; mint\"\tGB\t0.01\t2\t125,5\t1.5\n"
      "7\tZ\xC3\xBCrich\n";
  StampRecord first = TypedLine("12a", "Penny Black; mint");
  first.setCountry("GB");
  first.setFaceValue(0.01f);
  first.setNumberOwned(2);
  first.setMarketValue(125.5);
  first.setPurchasePrice(1.5);
  first.setTotalValue(251);
  for (const std::string& csv : {semicolons, tabs}) {
    SCOPED_TRACE(csv.substr(0, 16));
    ScratchDir dir;
    RunResult run;
    std::vector<StampRecord> lines = Import(dir, csv, &run);
    // The tab file's last row stops after its second cell: the rest are left empty, and said so.
    EXPECT_EQ(run.err, csv == tabs ? "albumist-csv: warning: in.csv: row 3 has 2 cells, the header "
                                     "7; the missing cells are left empty\n"
                                   : "");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], first);
    EXPECT_EQ(lines[1], TypedLine("7", "Z\x81rich"));
  }
}

TEST(CsvImport, ANamedDelimiterIsUsedAsNamed) {
  ScratchDir dir;
  WriteBytes(dir / "in.csv", "Catalog No,Description\n1,x\n");
  RunResult run =
      RunCsvTool(dir.path(), {"import", "in.csv", "-o", "OUT.Stm", "--delimiter", "semicolon"});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.err.find("unknown column \"Catalog No,Description\""), std::string::npos)
      << run.err;
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"in.csv"});
}

}  // namespace
}  // namespace albumist::csvtest
