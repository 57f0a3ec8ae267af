/*
 * Keeps the worksheet's two sums current: RecomputeTotals refreshes each used line's total value
 * and stores the sums in the program state, and ShowTotals recomputes before drawing them, so the
 * figures shown match the sheet.
 */
#include "reports/totals.h"

#include "model/number_format.h"
#include "model/statistics.h"
#include "worksheet/window_geometry.h"

namespace albumist {

void RecomputeTotals(Program& p) {
  ShowWait(p.screen);
  double purchaseTotal = 0;
  double valueTotal = 0;
  const int last = FindLastUsedLine(p.sheet);
  for (int line = 1; line <= last; ++line) {
    StampRecord& record = p.sheet[line];
    // Stored first, because the sum below reads the value back from the record.
    record.setTotalValue(LineValue(record));
    // One NaN field must not blank out the whole sum; the statistics count the same way.
    valueTotal += CountedAmount(record.totalValue());
    purchaseTotal += CountedAmount(record.purchasePrice());
  }
  p.state.purchaseTotal = purchaseTotal;
  p.state.valueTotal = valueTotal;
}

// Statistics lines use this too, so a changed picture width also shifts their columns.
std::string FormatTotal(double total) {
  return FormatNumber(NumberText(total), MakeColumnTable().totalsPicture);
}

void ShowTotals(Program& p) {
  RecomputeTotals(p);
  const int attr = p.screen.attrs.highlightAttr;
  PutText(p.screen, kTotalsRow, kPurchaseTotalCol, attr, FormatTotal(p.state.purchaseTotal));
  PutText(p.screen, kTotalsRow, kValueTotalCol, attr, FormatTotal(p.state.valueTotal));
}

}  // namespace albumist
