// The statistics screen reached from the Add menu, on the whole program.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/keys.h"
#include "support/worksheet_lines.h"

namespace albumist {
namespace {

using testing::LoadLines;
using testing::ReadFileBytes;
using testing::Scenario;
using testing::UsedLine;

const std::string kEnter = "\r";
const std::string kEsc = "\x1b";

struct Fields {
  const char* country;  // nullptr: never assigned
  const char* type;
  const char* condition;
  int issueYear, acqYear, owned;
  double market, purchase;
};

std::vector<StampRecord> MakeLines(const std::vector<Fields>& fields) {
  std::vector<StampRecord> lines;
  for (const Fields& f : fields) {
    StampRecord r = UsedLine(std::to_string(lines.size() + 1));
    if (f.country) r.setCountry(f.country);
    if (f.type) r.setStampType(f.type);
    if (f.condition) r.setCondition(f.condition);
    r.setIssueYear(static_cast<std::int16_t>(f.issueYear));
    r.setAcqYear(static_cast<std::int16_t>(f.acqYear));
    r.setNumberOwned(f.owned);
    r.setMarketValue(f.market);
    r.setPurchasePrice(f.purchase);
    lines.push_back(r);
  }
  return lines;
}

// Values 10, 20, 3, 2, 2; purchases 4, 25, 1, 0, 3.
const std::vector<StampRecord> kFive = MakeLines({
    {"Peru", "Sheet", "Mint Fine", 30, 90, 2, 5, 4},
    {"Chile", "Booklet Pane", "Used Avg.", 35, 91, 1, 20, 25},
    {"peru", "Sheet", nullptr, 52, 0, 3, 1, 1},
    {nullptr, "Coil Attached", "Mint Fine", 0, 91, 1, 2, 0},
    {"Benin", "Airmail", "Used Avg.", 30, 95, 4, 0.5, 3},
});

// The screen each time the program waited for a key, with its cursor.
struct Shown {
  CellArray cells;
  CursorState cursor;
};

// A program that loads a worksheet and opens the statistics; every screen the program waited
// on is kept.
struct Session {
  // Loads the lines, then Add / Statistics; the test's keys follow.
  void Open(const std::vector<StampRecord>& lines) {
    LoadLines(sc, "STATS", lines);
    sc.Alt('A');
    sc.Type(kEnter);
  }
  // Runs the script, with one more key at its end that nothing takes (F10), so that the screen
  // after the test's last key is kept too.
  void Run() {
    sc.Key(scan::kF10);
    sc.platform.beforeKey = [this] {
      shown.push_back({sc.program->screen.cells, sc.program->screen.cursor});
    };
    sc.Run();
  }
  // Row text of a screen that was shown, UTF-8.
  std::string RowOf(std::size_t at, int row, int from = 1, int to = 80) {
    const CellArray keep = sc.program->screen.cells;
    sc.program->screen.cells = shown.at(at).cells;
    std::string text = sc.Row(row, from, to);
    sc.program->screen.cells = keep;
    return text;
  }
  // The names of the groups shown on screen `at`, top to bottom.
  std::vector<std::string> NamesOn(std::size_t at) {
    std::vector<std::string> names;
    for (int row = 5; row <= 21; ++row) {
      std::string name = RowOf(at, row, 1, 12);
      name.erase(name.find_last_not_of(' ') + 1);
      if (!name.empty()) names.push_back(name);
    }
    return names;
  }

  Scenario sc;
  std::vector<Shown> shown;
};

class StatisticsScreen : public ::testing::Test, public Session {
 protected:
  using Session::Run;
};

TEST_F(StatisticsScreen, EachGroupingInValueAndInNameOrder) {
  struct Case {
    const char* keys;  // after the screen opened
    const char* title;
    std::vector<std::string> names;
  };
  const Case cases[] = {
      {"", "Statistics by Country, largest value first", {"Chile", "Peru", "Benin", "(none)"}},
      {"N", "Statistics by Country, in name order", {"Benin", "Chile", "Peru", "(none)"}},
      {"T",
       "Statistics by Type, largest value first",
       {"Booklet Pane", "Sheet", "Airmail", "Coil Attache"}},
      {"TN",
       "Statistics by Type, in name order",
       {"Airmail", "Booklet Pane", "Coil Attache", "Sheet"}},
      {"o", "Statistics by Condition, largest value first", {"Used Avg.", "Mint Fine", "(none)"}},
      {"ON", "Statistics by Condition, in name order", {"Mint Fine", "Used Avg.", "(none)"}},
      {"I", "Statistics by Issue year, largest value first", {"35", "30", "52", "(none)"}},
      {"IN", "Statistics by Issue year, in name order", {"30", "35", "52", "(none)"}},
      {"A", "Statistics by Acquisition year, largest value first", {"91", "90", "(none)", "95"}},
      {"ANV", "Statistics by Acquisition year, largest value first", {"91", "90", "(none)", "95"}},
      {"NA", "Statistics by Acquisition year, in name order", {"90", "91", "95", "(none)"}},
      {"ANC", "Statistics by Country, in name order", {"Benin", "Chile", "Peru", "(none)"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    Session t;
    t.Open(kFive);
    t.sc.Type(c.keys);
    t.Run();
    const std::size_t last = t.shown.size() - 1;
    EXPECT_EQ(t.RowOf(last, 2),
              " " + std::string(c.title) + std::string(79 - std::string(c.title).size(), ' '));
    EXPECT_EQ(t.NamesOn(last), c.names);
  }
}

TEST_F(StatisticsScreen, RowsShowTheSumsTheShareAndTheTotals) {
  Open(kFive);
  Run();
  const std::size_t at = shown.size() - 1;
  EXPECT_EQ(RowOf(at, 3),
            "Country      Lines  Owned     Purchase Market value         Gain Share of value ");
  // Chile: 20 of 37 at market, 54%: five full blocks and a half.
  EXPECT_EQ(RowOf(at, 5),
            "Chile            1      1        25.00        20.00        -5.00 █████▌      54%");
  EXPECT_EQ(RowOf(at, 6),
            "Peru             2      5         5.00        13.00         8.00 ███▌        35%");
  EXPECT_EQ(RowOf(at, 8, 1, 12), "(none)      ");
  EXPECT_EQ(RowOf(at, 23),
            "Total            5     11        33.00        37.00         4.00 ██████████ 100%");
  EXPECT_EQ(RowOf(at, 24, 1, 18), " Groups 1-4 of 4  ");
  EXPECT_EQ(RowOf(at, 25),
            " C=Country T=Type O=Condition I=Issue yr A=Acq yr N=Name V=Value P=Print Esc    ");
}

TEST_F(StatisticsScreen, AWorksheetWithoutLinesShowsZeroTotalsAndNoShare) {
  sc.Alt('A').Type(kEnter);
  Run();
  const std::size_t at = shown.size() - 1;
  EXPECT_TRUE(NamesOn(at).empty());
  EXPECT_EQ(RowOf(at, 23), "Total            0      0         0.00         0.00         0.00" +
                               std::string(16, ' '));
  EXPECT_EQ(RowOf(at, 24, 1, 20), " No lines to count. ");
}

TEST_F(StatisticsScreen, EscGivesTheWorksheetBackAsItWasAndTotalsAgreeWithF9) {
  LoadLines(sc, "STATS", kFive);
  sc.Key(scan::kDown).Key(scan::kRight);  // the cursor somewhere else than line 1
  sc.Alt('A').Type(kEnter).Type("TN").Key(scan::kDown).Type(kEsc);
  sc.Key(scan::kF9);
  Run();
  // The keys: ..., Alt-A, Enter, T, N, Down, Esc, F9, F10.
  const std::size_t beforeAltA = shown.size() - 8;
  const std::size_t afterEsc = shown.size() - 2;
  EXPECT_TRUE(shown[afterEsc].cells == shown[beforeAltA].cells);
  EXPECT_EQ(shown[afterEsc].cursor.row, shown[beforeAltA].cursor.row);
  EXPECT_EQ(shown[afterEsc].cursor.col, shown[beforeAltA].cursor.col);
  EXPECT_EQ(shown[afterEsc].cursor.visible, shown[beforeAltA].cursor.visible);
  EXPECT_EQ(sc.program->state.currentLine, 2);
  EXPECT_FALSE(sc.program->sheet.Changed());
  // The totals row of the screen shows what F9 shows.
  const std::size_t onScreen = shown.size() - 4;
  EXPECT_EQ(RowOf(onScreen, 23, 27, 38), RowOf(shown.size() - 1, 25, 42, 53));
  EXPECT_EQ(RowOf(onScreen, 23, 40, 51), RowOf(shown.size() - 1, 25, 66, 77));
}

// 40 countries, K01 worth most.
std::vector<StampRecord> FortyCountries() {
  std::vector<Fields> fields;
  static std::vector<std::string> names;
  names.clear();
  for (int k = 1; k <= 40; ++k) names.push_back((k < 10 ? "K0" : "K") + std::to_string(k));
  for (int k = 1; k <= 40; ++k)
    fields.push_back({names[static_cast<std::size_t>(k - 1)].c_str(), "Sheet", "Mint Fine", k, k, 1,
                      41.0 - k, 1});
  return MakeLines(fields);
}

TEST_F(StatisticsScreen, UpDownPgUpPgDnHomeAndEndScrollTheGroups) {
  Open(FortyCountries());
  struct Step {
    int scanCode;
    const char* first;  // the group on the first row afterwards
    const char* position;
  };
  const Step steps[] = {
      {scan::kUp, "K01", " Groups 1-17 of 40"},    {scan::kPgDn, "K18", " Groups 18-34 of 40"},
      {scan::kPgDn, "K24", " Groups 24-40 of 40"}, {scan::kDown, "K24", " Groups 24-40 of 40"},
      {scan::kUp, "K23", " Groups 23-39 of 40"},   {scan::kPgUp, "K06", " Groups 6-22 of 40"},
      {scan::kDown, "K07", " Groups 7-23 of 40"},  {scan::kEnd, "K24", " Groups 24-40 of 40"},
      {scan::kHome, "K01", " Groups 1-17 of 40"},
  };
  for (const Step& s : steps) sc.Key(s.scanCode);
  Run();
  const std::size_t first = shown.size() - std::size(steps);
  for (std::size_t k = 0; k < std::size(steps); ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(NamesOn(first + k).front(), steps[k].first);
    EXPECT_EQ(NamesOn(first + k).size(), 17u);
    EXPECT_EQ(RowOf(first + k, 24, 1, static_cast<int>(std::string(steps[k].position).size())),
              steps[k].position);
  }
  // The totals stay below the groups whatever is scrolled.
  EXPECT_EQ(RowOf(shown.size() - 1, 23, 1, 18), "Total           40");
}

TEST_F(StatisticsScreen, YearsTooManyForTwoPagesGoByDecade) {
  Open(FortyCountries());  // issue years 1..40
  sc.Type("IN");
  Run();
  const std::size_t at = shown.size() - 1;
  EXPECT_EQ(RowOf(at, 2, 1, 55), " Statistics by Issue year (by decade), in name order   ");
  EXPECT_EQ(NamesOn(at), (std::vector<std::string>{"0-9", "10-19", "20-29", "30-39", "40-49"}));
  EXPECT_EQ(RowOf(at, 5, 1, 18), "0-9              9");
}

TEST_F(StatisticsScreen, PrintsToAFileAndToAPortAndComesBack) {
  Open(kFive);
  sc.Type("N");
  sc.Type("PF" + kEnter);        // File, the name offered: STATS.Prt
  sc.Type("P1" + kEnter);        // LPT1, ready
  sc.Type("PF" + kEnter + "N");  // the file exists: not replaced
  sc.Type("P" + kEsc);           // cancelled at the first question
  sc.Type(kEsc);                 // back to the worksheet
  Run();
  const std::string file = ReadFileBytes(sc.dir.path() / "STATS.Prt");
  ASSERT_FALSE(file.empty());
  // The active printer's codes first, then the header and the table as on the screen.
  const std::string date = sc.platform.TodayMmDdYyyy();
  const std::string expected =
      "  Albumist (1.8)             File: STATS.Stm       Date: " + date + "    Page: 1\r\n" +
      std::string(80, '=') + "\r\n" +
      "Statistics by Country, in name order\r\n"
      "Country      Lines  Owned     Purchase Market value         Gain Share of value\r\n" +
      std::string(80, '-') + "\r\n" +
      "Benin            1      4         3.00         2.00        -1.00 \xDD            5%\r\n"
      "Chile            1      1        25.00        20.00        -5.00 \xDB\xDB\xDB\xDB\xDB\xDD"
      "      54%\r\n"
      "Peru             2      5         5.00        13.00         8.00 \xDB\xDB\xDB\xDD"
      "        35%\r\n"
      "(none)           1      1         0.00         2.00         2.00 \xDD            5%\r\n" +
      std::string(80, '-') + "\r\n" +
      "Total            5     11        33.00        37.00         4.00 " +
      std::string(10, '\xDB') + " 100%\r\n" + std::string(80, '=') + "\r\n";
  const std::size_t header = file.find("  Albumist (1.8)");
  ASSERT_NE(header, std::string::npos);
  EXPECT_EQ(file.substr(header), expected);
  EXPECT_EQ(sc.platform.printers.output[1], file);
  // Back on the statistics after each printout and each cancelled one, on the worksheet after
  // Esc. Counted from the end: F10, Esc, Esc, P, N, Enter, F, P, Enter, 1, P, Enter, F, P.
  const std::size_t n = shown.size();
  for (const std::size_t before : {n - 2, n - 4, n - 8, n - 11})
    EXPECT_EQ(RowOf(before, 2, 1, 37), " Statistics by Country, in name order") << n - before;
  EXPECT_EQ(RowOf(n - 1, 4, 2, 9), "Catalog/");
  // The file written is named on the worksheet's border when the user is back there.
  EXPECT_NE(RowOf(n - 1, 3).find("Statistics written to STATS.Prt"), std::string::npos)
      << RowOf(n - 1, 3);
}

}  // namespace
}  // namespace albumist
