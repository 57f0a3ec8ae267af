// Report and summary files in the character set the platform asks for: UTF-8 in a UTF-8 locale,
// every character where the screen shows it; printer ports keep code page 437.
#include "platform/cp437.h"
#include "unit/reports/print_fixture.h"

namespace albumist::testing {
namespace {

// The lines of a text, split at CR LF.
std::vector<std::string> LinesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
    lines.push_back(text.substr(start, end - start));
  lines.push_back(text.substr(start));
  return lines;
}

// The characters of a UTF-8 line, or nothing when it is not UTF-8.
std::optional<std::u32string> Decode(const std::string& utf8) {
  std::u32string out;
  for (std::size_t i = 0; i < utf8.size();) {
    const auto b = static_cast<unsigned char>(utf8[i]);
    const int extra = b < 0x80 ? 0 : (b & 0xE0) == 0xC0 ? 1 : (b & 0xF0) == 0xE0 ? 2 : -1;
    if (extra < 0 || i + extra >= utf8.size()) return std::nullopt;
    char32_t ch = extra == 0 ? b : extra == 1 ? (b & 0x1F) : (b & 0x0F);
    for (int k = 1; k <= extra; ++k) {
      const auto c = static_cast<unsigned char>(utf8[i + k]);
      if ((c & 0xC0) != 0x80) return std::nullopt;
      ch = ch << 6 | (c & 0x3F);
    }
    out += ch;
    i += static_cast<std::size_t>(extra) + 1;
  }
  return out;
}

class PrintCharset : public PrintTest {
 protected:
  PrintCharset() {
    FillSmallWorksheet(p());
    // Letters with accents, a currency sign and line drawing in the texts of the report.
    p().sheet[1].setDescription("C\x82r\x8As \x85 Z\x81rich");
    p().sheet[1].setCountry(
        "Espa\xA4"
        "a");
    p().sheet[2].setComment(
        "\x9C"
        "5 \xAB \xC4\xC4 \xB0\xB1\xB2 \xDB");
    p().sheet[4].setCatalogNo("    12\x83");
  }
  // Prints all lines with the grand totals to SMALL.Prt and gives the file's bytes (the file
  // itself is removed, so that the next report is asked no question about it).
  std::string ReportFile(bool utf8) {
    platform().reportFilesInUtf8 = utf8;
    Keys({"A", "F", kEnter, "Y"});
    RunPrint();
    const std::string bytes = FileBytes("SMALL.Prt");
    std::filesystem::remove(sc.dir.path() / "SMALL.Prt");
    return bytes;
  }
};

TEST_F(PrintCharset, AUtf8ReportHasEveryCharacterInTheColumnOfTheCodePage437One) {
  const std::string cp437 = ReportFile(false);
  const std::string utf8 = ReportFile(true);
  ASSERT_NE(cp437, utf8);
  EXPECT_NE(utf8.find("C\xC3\xA9r\xC3\xA8s \xC3\xA0 Z\xC3\xBCrich"), std::string::npos);
  EXPECT_NE(utf8.find("Espa\xC3\xB1"
                      "a"),
            std::string::npos);
  const std::vector<std::string> before = LinesOf(cp437);
  const std::vector<std::string> after = LinesOf(utf8);
  ASSERT_EQ(after.size(), before.size());
  int stampLines = 0;
  for (std::size_t i = 0; i < before.size(); ++i) {
    SCOPED_TRACE("line " + std::to_string(i + 1) + ": " + after[i]);
    std::optional<std::u32string> chars = Decode(after[i]);
    ASSERT_TRUE(chars);
    // As wide in characters as the code page 437 line is in bytes, and the same characters.
    ASSERT_EQ(chars->size(), before[i].size());
    for (std::size_t k = 0; k < chars->size(); ++k) {
      const auto byte = static_cast<std::uint8_t>(before[i][k]);
      EXPECT_EQ((*chars)[k], byte < 0x80 ? char32_t{byte} : Cp437ToUnicode(byte))
          << "column " << k + 1;
    }
    // The accented line: its description from column 10, its country from column 31.
    if (chars->size() > 36 && chars->substr(9, 14) == U"C\u00E9r\u00E8s \u00E0 Z\u00FCrich") {
      ++stampLines;
      EXPECT_EQ(chars->substr(30, 6), U"Espa\u00F1a");
      EXPECT_EQ(chars->substr(0, 8), U"     101");
    }
  }
  EXPECT_EQ(stampLines, 1);
}

TEST_F(PrintCharset, PrinterPortsGetCodePage437Whatever) {
  platform().reportFilesInUtf8 = true;
  Keys({"A", "2", kEnter, "N"});
  RunPrint();
  const std::string& sent = platform().printers.output[2];
  EXPECT_NE(sent.find("C\x82r\x8As \x85 Z\x81rich"), std::string::npos);
  EXPECT_EQ(sent.find("\xC3\xA9"), std::string::npos);
}

TEST_F(PrintCharset, PrinterCodesInAUtf8FileStayAsSet) {
  p().printer.setCodes(1, "\x1b(s\x9Bx");
  const std::string utf8 = ReportFile(true);
  EXPECT_EQ(utf8.substr(0, 5), "\x1b(s\x9Bx");
}

TEST_F(PrintCharset, ASummaryFileIsUtf8TooAndItsNameIsNotEncodedTwice) {
  platform().reportFilesInUtf8 = true;
  p().state.currentFileName = "M\xC3\xBCNZE";  // the name as Linux spells it
  p().sheet[1].setCatalogNo("       5");
  p().sheet[2].setCatalogNo("      \x82t");
  Keys({"M", "W"});
  RunPrint();
  const std::string summary = FileBytes("M\xC3\xBCNZE.Mis");
  EXPECT_NE(summary.find("Albumist file M\xC3\xBCNZE on"), std::string::npos) << summary;
  EXPECT_NE(summary.find("\xC3\xA9t -- Non-numeric"), std::string::npos) << summary;
  for (const std::string& line : LinesOf(summary)) EXPECT_TRUE(Decode(line)) << line;
}

}  // namespace
}  // namespace albumist::testing
