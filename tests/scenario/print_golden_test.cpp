// The printed report of a small worksheet, byte for byte, through the command's own questions.
#include "unit/reports/print_fixture.h"

namespace albumist::testing {
namespace {

class PrintGolden : public PrintTest {
 protected:
  PrintGolden() { FillSmallWorksheet(p()); }
};

TEST_F(PrintGolden, AllLinesWithoutTotals) {
  Keys({"A", "F", kEnter, "N"});
  RunPrint();
  ExpectMatchesGolden(FileBytes("SMALL.Prt"), "small_all.Prt");
}

TEST_F(PrintGolden, AllLinesWithTotalsAfterPrinterCodes) {
  p().printer.setActivePrinter(2);
  p().printer.setCodes(1, "\x1b(s10H");
  p().printer.setCodes(2,
                       "\x1b"
                       "E");  // padded with 28 blanks: the header starts a new line
  Keys({"a", "f", kEnter, "y"});
  RunPrint();
  ExpectMatchesGolden(FileBytes("SMALL.Prt"), "small_all_totals.Prt");
}

TEST_F(PrintGolden, RangeWithTotalsOfTheWholeWorksheet) {
  Keys({"R", "F", kEnter, "2", kEnter, "4", kEnter, "Y"});
  RunPrint();
  ExpectMatchesGolden(FileBytes("SMALL.Prt"), "small_range_totals.Prt");
}

TEST_F(PrintGolden, RangeEndingBeyondTheLastUsedLineStopsThere) {
  Keys({"R", "F", kEnter, "4", kEnter, "9", "9", kEnter, "N"});
  RunPrint();
  ExpectMatchesGolden(FileBytes("SMALL.Prt"), "small_range.Prt");
}

}  // namespace
}  // namespace albumist::testing
