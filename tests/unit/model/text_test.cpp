/*
 * Pins down the text helpers byte by byte: capitals change only a to z, fitting cuts or pads to a
 * width, and trimming takes only blanks off the ends.
 */
#include "model/text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace albumist {
namespace {

TEST(TextCapitals, OnlyTheLettersAToZChange) {
  for (int b = 0; b < 256; ++b) {
    const auto byte = static_cast<std::uint8_t>(b);
    const bool small = b >= 'a' && b <= 'z';
    const std::uint8_t expected = small ? static_cast<std::uint8_t>(b - 32) : byte;
    EXPECT_EQ(CapitalLetter(byte), expected) << b;
    // A plain char may be signed, so the result is cast back to an unsigned byte before comparing.
    EXPECT_EQ(static_cast<std::uint8_t>(CapitalLetter(static_cast<char>(byte))), expected) << b;
  }
  // Code page 437's accented small letters stay as they are.
  EXPECT_EQ(Capitals("z\x81\xA4{`@a"), "Z\x81\xA4{`@A");
  EXPECT_EQ(Capitals(std::string("a\0b", 3)), std::string("A\0B", 3));
}

TEST(TextFitAndTrim, KeepEveryByteButTheBlanksTheyHandle) {
  EXPECT_EQ(FitText("Norway", 3), "Nor");
  EXPECT_EQ(FitText("CH", 5), "CH   ");
  EXPECT_EQ(TrimBlanks("  a b  "), "a b");
  EXPECT_EQ(TrimBlanks("   "), "");
  EXPECT_EQ(TrimBlanks(std::string(" \0 ", 3)), std::string("\0", 1));
}

}  // namespace
}  // namespace albumist
