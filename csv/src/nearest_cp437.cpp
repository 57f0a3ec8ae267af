/*
 * Maps a character in three steps: a combining accent becomes empty text, U+00C0 to U+017F goes to
 * the two-letter table and then by position into the letter strings, and the rest is searched in
 * kStands. An empty view tells the caller to drop the character, while nullopt says that nothing
 * is near. The views point into string literals, so they stay valid for the whole run.
 */
#include "nearest_cp437.h"

#include <algorithm>
#include <iterator>

namespace albumist::exchange {
namespace {

struct Stand {
  char32_t ch;
  std::string_view text;
};

// Sorted by character. Latin letters with accents are the two tables below.
constexpr Stand kStands[] = {
    {0x00A6, "|"},   {0x00A8, "\""},  {0x00A9, "(C)"}, {0x00AD, ""},   {0x00AE, "(R)"},
    {0x00AF, "-"},   {0x00B3, "3"},   {0x00B4, "'"},   {0x00B8, ","},  {0x00B9, "1"},
    {0x00BE, "3/4"}, {0x02B9, "'"},   {0x02BA, "\""},  {0x02BC, "'"},  {0x02C6, "^"},
    {0x02DC, "~"},   {0x2002, " "},   {0x2003, " "},   {0x2009, " "},  {0x200A, " "},
    {0x2010, "-"},   {0x2011, "-"},   {0x2012, "-"},   {0x2013, "-"},  {0x2014, "-"},
    {0x2015, "-"},   {0x2018, "'"},   {0x2019, "'"},   {0x201A, "'"},  {0x201B, "'"},
    {0x201C, "\""},  {0x201D, "\""},  {0x201E, "\""},  {0x201F, "\""}, {0x2026, "..."},
    {0x202F, " "},   {0x2032, "'"},   {0x2033, "\""},  {0x2039, "<"},  {0x203A, ">"},
    {0x2044, "/"},   {0x20AC, "EUR"}, {0x2122, "TM"},  {0x2212, "-"},
};

// U+00C0 to U+00FF and U+0100 to U+017F: the letter without its accent ("*" where it takes two).
// Code page 437 has many of these letters itself; they never get here.
constexpr std::string_view kLatin1Letters =
    "AAAAAAACEEEEIIIIDNOOOOOxOUUUUY*s"
    "aaaaaaaceeeeiiiidnooooo/ouuuuy*y";
constexpr std::string_view kLatinExtendedLetters =
    "AaAaAaCcCcCcCcDdDdEeEeEeEeEeGgGg"
    "GgGgHhHhIiIiIiIiIi**JjKkkLlLlLlL"
    "lLlNnNnNnnNnOoOoOo**RrRrRrSsSsSs"
    "SsTtTtTtUuUuUuUuUuUuWwYyYZzZzZzs";
// The strings are indexed by position, so a missing or extra letter would shift those after it.
static_assert(kLatin1Letters.size() == 0x40 && kLatinExtendedLetters.size() == 0x80);

constexpr Stand kTwoLetters[] = {
    {0x00DE, "TH"}, {0x00FE, "th"}, {0x0132, "IJ"}, {0x0133, "ij"}, {0x0152, "OE"}, {0x0153, "oe"},
};

constexpr bool Sorted(const auto& table) {
  return std::is_sorted(std::begin(table), std::end(table),
                        [](const Stand& a, const Stand& b) { return a.ch < b.ch; });
}
// Find searches by halves, so an entry out of order could be missed.
static_assert(Sorted(kStands) && Sorted(kTwoLetters));

std::optional<std::string_view> Find(const Stand* first, const Stand* last, char32_t ch) {
  const Stand* found =
      std::lower_bound(first, last, ch, [](const Stand& s, char32_t c) { return s.ch < c; });
  // lower_bound stops at the first entry not below ch, which may be the end or a later character:
  // U+2016 lands on U+2018 and finds nothing.
  if (found == last || found->ch != ch) return std::nullopt;
  return found->text;
}

bool IsCombiningAccent(char32_t ch) {
  return ch >= 0x0300 && ch <= 0x036F;
}

}  // namespace

std::optional<std::string_view> NearestCp437(char32_t ch) {
  if (IsCombiningAccent(ch)) return std::string_view();
  if (ch >= 0x00C0 && ch <= 0x017F) {
    // Must come before the letter strings, which hold "*" for these: U+0152 gives "OE" here.
    if (auto two = Find(std::begin(kTwoLetters), std::end(kTwoLetters), ch)) return two;
    const std::string_view letters = ch < 0x0100 ? kLatin1Letters : kLatinExtendedLetters;
    const std::size_t at = ch < 0x0100 ? ch - 0x00C0 : ch - 0x0100;
    // U+0160 is at 0x60, the first letter of the fourth row: "S".
    return letters.substr(at, 1);
  }
  return Find(std::begin(kStands), std::end(kStands), ch);
}

}  // namespace albumist::exchange
