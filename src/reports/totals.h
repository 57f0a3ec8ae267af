/*
 * Recomputes, formats and shows the worksheet's purchase and value totals.
 */
#pragma once
#include <string>

#include "program/program.h"

namespace albumist {

void RecomputeTotals(Program& p);
std::string FormatTotal(double total);
void ShowTotals(Program& p);

}  // namespace albumist
