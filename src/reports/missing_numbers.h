#pragma once
// The rules of the missing-number summary, apart from its questions and its file.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "model/worksheet.h"

namespace albumist {

// The number a catalogue number starts with, read as a typed number is read: blanks ignored,
// reading stops at the first character that cannot continue it, rounded half to even; 0 without
// digits. Values are not limited to 16 bits.
std::int64_t LeadingNumber(std::string_view catalogNo);

// The number spelled by the digits of a catalogue number (blanks, NUL bytes and characters
// nobody can type skipped); nothing when a point, a letter or typed punctuation makes it
// non-numeric.
std::optional<std::int64_t> DigitValue(std::string_view catalogNo);

// Seven positions, right-aligned, digits grouped by ",", then "."; "%" and the whole number when
// seven positions are too few.
std::string NumberField(std::int64_t n);
// A blank or "-", the digits, a blank.
std::string IntegerInLine(std::int64_t n);

// The whole summary file, lines ended by CR LF, for lines 1..lastUsed.
std::string MissingSummaryText(const Worksheet& sheet, int lastUsed, std::string_view fileName,
                               std::string_view date);
// The same title, then one block for each country (as the statistics group them, in name order),
// headed by its name: the country's catalogue numbers in number order, whatever the worksheet's
// order, with the same entries and rules.
std::string MissingByCountryText(const Worksheet& sheet, int lastUsed, std::string_view fileName,
                                 std::string_view date);

}  // namespace albumist
