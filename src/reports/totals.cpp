#include "reports/totals.h"

#include <cmath>

#include "model/number_format.h"
#include "worksheet/window_geometry.h"

namespace albumist {
namespace {

// A field holding NaN (possible only in a file from elsewhere) shows as a blank cell, and like
// a blank cell it adds nothing: one such line must not blank out the whole sum.
double CountedValue(double value) {
  return std::isnan(value) ? 0.0 : value;
}

}  // namespace

void RecomputeTotals(Program& p) {
  ShowWait(p.screen);
  double purchaseTotal = 0;
  double valueTotal = 0;
  const int last = FindLastUsedLine(p.sheet);
  for (int line = 1; line <= last; ++line) {
    StampRecord& record = p.sheet[line];
    record.setTotalValue(static_cast<double>(record.numberOwned()) * record.marketValue());
    valueTotal += CountedValue(record.totalValue());
    purchaseTotal += CountedValue(record.purchasePrice());
  }
  p.state.purchaseTotal = purchaseTotal;
  p.state.valueTotal = valueTotal;
}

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
