#pragma once
// Picture-driven number formatting, the number texts it reads, and the rounding of typed values
// into the record fields; shared by the program and albumist-csv.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "model/number_digits.h"

namespace albumist {

// What a picture such as "######.##" asks for, read once so that many numbers can be laid into it.
struct NumberPicture {
  int length = 0;
  int decimals = 0;       // "#" after the "."
  int integerPlaces = 0;  // "+"/"$"/"*"/"," and "#" left of the "." as counted for the "0" rule
  bool point = false;
  bool grouping = false;
  bool plusSign = false;
  bool currency = false;
  char fill = ' ';
};

constexpr NumberPicture ReadPicture(std::string_view picture) {
  NumberPicture layout;
  layout.length = static_cast<int>(picture.size());
  std::size_t at = 0;
  if (at < picture.size() && picture[at] == '+') {
    layout.plusSign = true;
    ++at;
  }
  if (picture.substr(at, 2) == "$$") {
    layout.currency = true;
    layout.integerPlaces += 1;
    at += 2;
  } else if (picture.substr(at, 2) == "**") {
    layout.fill = '*';
    layout.integerPlaces += 2;
    at += 2;
    if (at < picture.size() && picture[at] == '$') {
      layout.currency = true;
      ++at;
    }
  }
  int commas = 0;
  for (; at < picture.size(); ++at) {
    if (picture[at] == '.') {
      layout.point = true;
    } else if (picture[at] == ',') {
      ++commas;
      ++layout.integerPlaces;
    } else if (picture[at] == '#') {
      ++(layout.point ? layout.decimals : layout.integerPlaces);
    }  // anything else is not part of the grammar and is ignored
  }
  layout.grouping = commas == 1;
  return layout;
}

// The digits of any number text as ReadNumber accepts it.
NumberDigits TextDigits(std::string_view numberText);

// Lays a number into a picture: writes exactly picture.length characters to `out`, the first of
// them "%" when the number does not fit.
void FormatDigits(const NumberDigits& number, const NumberPicture& picture, char* out);

// Lays a number text into a picture such as "######.##"; the result has the picture's length and
// starts with "%" when the number does not fit.
std::string FormatNumber(std::string_view numberText, std::string_view picture);

// Number texts: a sign position (blank or "-"), then the digits.
std::string NumberText(double value);       // 16 significant digits, "D" exponent
std::string NumberTextSingle(float value);  // 7 significant digits, "E" exponent
std::string IntegerText(long long value);   // " 12", "-3"
// The number text of digits with at most `significant` of them before an exponent is needed.
std::string NumberTextOf(const NumberDigits& number, int significant, char exponentLetter);

// Reads a number: leading blanks, sign, digits with one point, optional E or D exponent; stops at
// the first character that cannot continue it; no number reads as 0.
double ReadNumber(std::string_view text);

// The shortest decimal text that reads back to the same value ("0.1", "1e+20", "-3"): numbers as
// other programs exchange them, without the sign position or digit limits of number texts.
std::string ShortestText(double value);
std::string ShortestText(float value);

}  // namespace albumist
