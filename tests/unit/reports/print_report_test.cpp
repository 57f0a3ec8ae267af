// The report writer: output columns, control codes, page breaks and the place of the totals.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless/headless_platform.h"
#include "reports/report_output.h"
#include "reports/report_writer.h"
#include "worksheet/frame.h"

namespace albumist {
namespace {

class StringSink : public ReportSink {
 public:
  void Put(std::string_view bytes) override {
    text += bytes;
    ++puts;
  }
  void Close() override { ++closes; }
  std::string text;
  int puts = 0;
  int closes = 0;
};

TEST(PrintColumnWriter, StartAtPadsOrBreaksTheLine) {
  struct Case {
    std::string before;
    int column;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"", 3, "  "},            // from the start of a line
      {"ab", 3, "ab"},          // already there: nothing written
      {"abc", 3, "abc\r\n  "},  // past it: a new line, then the blanks
      {std::string(30, '\0'), 3, std::string(30, '\0') + "  "},  // NUL bytes take no room
      {"\x1b"
       "E" +
           std::string(28, ' '),
       3,
       "\x1b"
       "E" +
           std::string(28, ' ') + "\r\n  "},
      {"\x1b"
       "E" +
           std::string(28, '\0'),
       3,
       "\x1b"
       "E" +
           std::string(28, '\0') + " "},
      {"\xC4\xC4", 4, "\xC4\xC4 "},  // bytes above 127 take a position each
  };
  for (const Case& c : cases) {
    StringSink sink;
    ColumnWriter out(sink);
    out.Write(c.before);
    out.StartAt(c.column);
    out.Flush();
    EXPECT_EQ(sink.text, c.expected) << "column " << c.column;
  }
}

TEST(PrintColumnWriter, LineEndStartsTheCountAgain) {
  StringSink sink;
  ColumnWriter out(sink);
  out.Write("abcdef");
  out.LineEnd();
  EXPECT_EQ(out.count(), 0);
  out.StartAt(4);
  out.Write("\f");
  EXPECT_EQ(out.count(), 3);
  out.Flush();
  EXPECT_EQ(sink.text, "abcdef\r\n   \f");
}

TEST(PrintColumnWriter, HandsLargeOutputToTheSinkInPiecesWithoutLosingBytes) {
  StringSink sink;
  std::string expected;
  {
    ColumnWriter out(sink);
    for (int i = 0; i < 5000; ++i) {
      const std::string line = "line " + std::to_string(i);
      out.Line(line);
      expected += line + "\r\n";
    }
    out.Flush();
  }
  EXPECT_EQ(sink.text, expected);
  EXPECT_GT(sink.puts, 1);
}

class PrintReport : public ::testing::Test {
 protected:
  PrintReport() {
    p.sheet = Worksheet(300);
    p.state.currentFileName = "PAGES";
  }
  void FillLines(int count) {
    for (int n = 1; n <= count; ++n) {
      std::string number = std::to_string(n);
      p.sheet[n].setCatalogNo(std::string(8 - number.size(), ' ') + number);
      p.sheet[n].setDescription("Stamp " + std::to_string(n));
      p.sheet[n].setNumberOwned(1);
      p.sheet[n].setMarketValue(2);
      p.sheet[n].setPurchasePrice(1);
    }
  }
  std::string Report(int first, int last, bool totals) {
    StringSink sink;
    ColumnWriter out(sink);
    WriteReport(p, out, {first, last, totals});
    return sink.text;
  }
  // The pages of a report (split at the form feeds) and the stamp lines on each.
  static std::vector<std::string> Pages(const std::string& text) {
    std::vector<std::string> pages;
    std::size_t start = 0;
    for (;;) {
      const std::size_t ff = text.find('\f', start);
      pages.push_back(text.substr(start, ff == std::string::npos ? ff : ff - start));
      if (ff == std::string::npos) return pages;
      start = ff;
      ++start;
    }
  }
  static int StampLines(const std::string& page) {
    int count = 0;
    for (std::size_t at = page.find(" Stamp "); at != std::string::npos;
         at = page.find(" Stamp ", at + 1))
      ++count;
    return count;
  }

  HeadlessPlatform platform;
  Program p{platform};
};

TEST_F(PrintReport, PagesHoldFiftyOneStampLinesAndTotalsMoveFromFortyTwo) {
  struct Case {
    int lines;
    bool totals;
    std::vector<int> stampLinesPerPage;
    bool totalsOnAPageOfTheirOwn;
  };
  const std::vector<Case> cases = {
      {0, false, {0}, false},        {0, true, {0}, false},
      {51, false, {51}, false},      {52, false, {51, 1}, false},
      {102, false, {51, 51}, false}, {103, false, {51, 51, 1}, false},
      {41, true, {41}, false},       {42, true, {42, 0}, true},
      {51, true, {51, 0}, true},     {93, true, {51, 42, 0}, true},
      {92, true, {51, 41}, false},
  };
  for (const Case& c : cases) {
    p.sheet = Worksheet(300);
    FillLines(c.lines);
    const std::string text = Report(1, c.lines, c.totals);
    const std::vector<std::string> pages = Pages(text);
    ASSERT_EQ(pages.size(), c.stampLinesPerPage.size()) << c.lines << " lines";
    for (std::size_t i = 0; i < pages.size(); ++i) {
      EXPECT_EQ(StampLines(pages[i]), c.stampLinesPerPage[i])
          << c.lines << " lines, page " << i + 1;
      const std::string pageMark = "Page: " + std::to_string(i + 1) + " \r\n";
      EXPECT_NE(pages[i].find(pageMark), std::string::npos) << c.lines << " lines, page " << i + 1;
      if (i > 0) {
        EXPECT_EQ(pages[i].substr(0, 7), "\r\n\r\n  A");  // form feed line, empty line
      }
    }
    const std::string& lastPage = pages.back();
    EXPECT_EQ(lastPage.find("Grand Totals:") != std::string::npos, c.totals) << c.lines;
    if (c.totalsOnAPageOfTheirOwn) {
      // The new page's header, then an empty line of its own before the totals.
      EXPECT_NE(lastPage.find("\r\n\r\n\r\nGrand Totals:"), std::string::npos) << c.lines;
    }
  }
}

// Fields never filled in hold NUL bytes; on paper they are blanks, as on the screen, so the columns
// after them stay where they belong and the report is plain text.
TEST_F(PrintReport, NeverFilledFieldsPrintAsBlanks) {
  p.sheet[1].setDescription("Unnumbered");
  p.sheet[2].setCatalogNo("       2");
  p.sheet[2].setDescription("Numbered");
  p.sheet[2].setComment("Kept");
  const std::string text = Report(1, 2, false);
  EXPECT_EQ(text.find('\0'), std::string::npos);
  // Catalogue number, country, type, condition and comment never filled in.
  const std::string unnumbered =
      std::string(8, ' ') + " " + "Unnumbered          " + " " + std::string(7, ' ') + " ";
  const std::string numbered = "       2 Numbered             " + std::string(7, ' ') + " ";
  const std::size_t first = text.find("\r\n" + unnumbered);
  const std::size_t second = text.find("\r\n" + numbered);
  ASSERT_NE(first, std::string::npos);
  ASSERT_NE(second, std::string::npos);
  // Both lines are 128 columns, the second with its comment after them.
  EXPECT_EQ(second - first, 2u + 128u);
  EXPECT_EQ(text.substr(second + 2 + 128, 4 + 2), "Kept\r\n");
}

TEST_F(PrintReport, StartsWithTheActivePrintersCodesAsSet) {
  struct Case {
    int active;
    std::string codes;
    std::string expectedStart;
  };
  const std::string header = "Albumist (1.8)";
  const std::vector<Case> cases = {
      {1, "", "  " + header},  // an entry never filled in sends no codes
      {2,
       "\x1b"
       "E",
       "\x1b"
       "E" +
           std::string(28, ' ') + "\r\n  " + header},
      {3, "\x0f", "\x0f" + std::string(29, ' ') + "\r\n  " + header},
      {0, "", "  " + header},  // out of range: the first entry
  };
  for (const Case& c : cases) {
    p.printer = PrinterRecord{};
    p.printer.setActivePrinter(static_cast<std::int16_t>(c.active));
    const int used = c.active >= 1 && c.active <= 3 ? c.active : 1;
    for (int entry = 1; entry <= 3; ++entry)
      if (entry != used) p.printer.setCodes(entry, "WRONG ENTRY");
    if (!c.codes.empty()) p.printer.setCodes(used, c.codes);
    const std::string text = Report(1, 0, false);
    EXPECT_EQ(text.substr(0, c.expectedStart.size()), c.expectedStart) << "printer " << c.active;
    EXPECT_EQ(text.find('\0'), std::string::npos) << "printer " << c.active;
    if (!c.codes.empty()) {
      EXPECT_EQ(text.find(c.codes, 1), std::string::npos) << "codes sent more than once";
    }
  }
}

// A file from elsewhere may hold codes followed by NUL bytes: the NULs were never set.
TEST_F(PrintReport, NulBytesAmongTheCodesAreNotSent) {
  p.printer = PrinterRecord{};
  p.printer.setActivePrinter(1);
  const int codesOfEntry1 = 10;
  p.printer.bytes[codesOfEntry1] = 0x1b;
  p.printer.bytes[codesOfEntry1 + 1] = '@';
  p.printer.bytes[codesOfEntry1 + 5] = 0x0f;
  const std::string text = Report(1, 0, false);
  EXPECT_EQ(text.substr(0, 3 + 1 + 14),
            "\x1b"
            "@\x0f Albumist (1.8)");
  EXPECT_EQ(text.find('\0'), std::string::npos);
}

TEST_F(PrintReport, GivesBackThePanePageAndRefreshesTotalValues) {
  FillLines(3);
  p.sheet[2].setTotalValue(99);  // stale
  p.sheet[3].setTotalValue(99);
  p.state.firstPaneColumn = Column::kComment;
  Report(2, 2, false);
  EXPECT_EQ(p.state.firstPaneColumn, Column::kComment);
  EXPECT_EQ(p.sheet[2].totalValue(), 2);   // printed
  EXPECT_EQ(p.sheet[3].totalValue(), 99);  // neither printed nor totalled
  Report(2, 2, true);
  EXPECT_EQ(p.sheet[3].totalValue(), 2);  // the totals cover the whole worksheet
  EXPECT_EQ(p.state.purchaseTotal, 3);
}

TEST_F(PrintReport, HeadingLinesAreTheWorksheetScreensHeadings) {
  auto screenRow = [&](int row, int col, int length) {
    std::string text = RowText(p.screen, row, col, length);
    for (char& c : text)
      if (c == '\xB3') c = '|';
    return text;
  };
  DrawHeadings(p, 1);
  const std::string page1Top = screenRow(4, 2, 78), page1Bottom = screenRow(5, 2, 78);
  DrawHeadings(p, 2);
  const std::string page2Top = screenRow(4, 32, 48), page2Bottom = screenRow(5, 32, 48);
  EXPECT_EQ(ReportHeadingLine(1), page1Top + "|" + page2Top + "|");
  EXPECT_EQ(ReportHeadingLine(2), page1Bottom + "|" + page2Bottom + "|Comment");
}

}  // namespace
}  // namespace albumist
