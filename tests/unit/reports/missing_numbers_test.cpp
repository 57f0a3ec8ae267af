// The rules of the missing-number summary: the two readings of a catalogue number, the number
// fields, and the entries they lead to.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "reports/missing_numbers.h"

namespace albumist {
namespace {

// A catalogue number field that was never assigned. It is built by count because a string made
// from a literal would end at the first NUL.
const std::string kNul8(8, '\0');

TEST(MissingLeadingNumber, ReadsTheNumberACatalogueNumberStartsWith) {
  struct Case {
    std::string catalogNo;
    std::int64_t expected;
  };
  // Blanks are dropped, then the longest numeric start is read as a real number and rounded.
  // "1.2.3" stops at its second point, so 1.2 gives 1, and "12-3" stops at the minus. Both E and D
  // mark an exponent: "1d2" is 100. Text without a number gives 0.
  const std::vector<Case> cases = {
      {"       5", 5},     {"     12a", 12},    {"    1 2 ", 12},  // blanks ignored
      {"        ", 0},     {kNul8, 0},          {"abc     ", 0},
      {"     2.5", 2},     {"     3.5", 4},     {"      .5", 0},  // halves to even
      {"     1.6", 2},     {"   -5   ", -5},    {"  +7    ", 7},
      {"   1E3  ", 1000},  {"  1d2   ", 100},   {"   12E  ", 12},  // exponent needs digits
      {"   40000", 40000}, {"   32768", 32768}, {"99999999", 99999999},
      {"  12-3  ", 12},    {"1.2.3   ", 1},
  };
  for (const Case& c : cases) EXPECT_EQ(LeadingNumber(c.catalogNo), c.expected) << c.catalogNo;
}

TEST(MissingDigitValue, SpellsTheDigitsOrFindsTheNumberNonNumeric) {
  struct Case {
    std::string catalogNo;
    std::optional<std::int64_t> expected;
  };
  // No value and 0 are different answers: a field without digits is 0, while a letter or
  // punctuation gives no value. So "12a" has none here, though LeadingNumber reads 12 from it. The
  // split literals keep the digit after an escape from becoming part of it, and the length of 8
  // keeps the NUL bytes.
  const std::vector<Case> cases = {
      {"     123", 123},
      {"    1 2 ", 12},  // a blank between digits is skipped
      {kNul8, 0},        // never assigned: no digits
      {"        ", 0},
      {"   40000", 40000},
      {"99999999", 99999999},
      {"     12a", std::nullopt},
      {"     1.5", std::nullopt},  // the point makes it non-numeric
      {"   12-3 ", std::nullopt},  // typed punctuation too
      {"  #12   ", std::nullopt},
      {"   12~3 ", 123},  // a character no field accepts is skipped
      {std::string("  \x9B"
                   "12   ",
                   8),
       12},
      {std::string("1\0"
                   "2\0\0\0\0\0",
                   8),
       12},
  };
  for (const Case& c : cases) EXPECT_EQ(DigitValue(c.catalogNo), c.expected) << c.catalogNo;
}

TEST(MissingNumberField, SevenPositionsGroupedThenAPoint) {
  struct Case {
    std::int64_t n;
    std::string expected;
  };
  // Commas and a minus sign use up some of the seven positions. 1,000,000 needs nine, so it is
  // written in full behind a percent sign and the field grows wider instead of losing digits.
  const std::vector<Case> cases = {
      {12, "     12."},     {1234, "  1,234."},       {0, "      0."},
      {999999, "999,999."}, {1000000, "%1,000,000."}, {99999998, "%99,999,998."},
      {32768, " 32,768."},  {-5, "     -5."},         {-1234, " -1,234."},
  };
  for (const Case& c : cases) EXPECT_EQ(NumberField(c.n), c.expected) << c.n;
  // No grouping here: the sign position is a blank or a minus, and a blank always follows.
  EXPECT_EQ(IntegerInLine(5), " 5 ");
  EXPECT_EQ(IntegerInLine(40000), " 40000 ");
  EXPECT_EQ(IntegerInLine(-3), "-3 ");
}

// Fill sets up the worksheet, and Entries runs the summary and returns only its middle part. The
// title and closing rule are thus checked in each test that calls Entries, and the expected text
// can be written from Gap alone where no other entry occurs.
class MissingSummary : public ::testing::Test {
 protected:
  // Lines with the given catalogue numbers, each with a description.
  int Fill(const std::vector<std::string>& numbers) {
    for (std::size_t i = 0; i < numbers.size(); ++i) {
      // Worksheet lines count from 1, the vector from 0.
      const int n = static_cast<int>(i) + 1;
      // An empty string stands for a number never assigned, so the field keeps its NUL bytes.
      if (!numbers[i].empty()) sheet[n].setCatalogNo(numbers[i]);
      sheet[n].setDescription("stamp");
    }
    return static_cast<int>(numbers.size());
  }
  // The entries after the title block, without the closing rule.
  std::string Entries(int last) {
    const std::string text = MissingSummaryText(sheet, last, "X", "01-02-2027");
    // The title's rules are 78 wide, but the closing rule below is 80.
    const std::string title = "\r\n" + std::string(78, '=') + "\r\n" +
                              "  Summary of catalog numbers missing from Albumist file X on " +
                              "01-02-2027\r\n" + std::string(78, '=') + "\r\n";
    const std::string end = "\r\n" + std::string(80, '=') + "\r\n";
    EXPECT_EQ(text.substr(0, title.size()), title);
    EXPECT_EQ(text.substr(text.size() - end.size()), end);
    return text.substr(title.size(), text.size() - title.size() - end.size());
  }
  // The arguments are finished number fields, seven positions and a point. A single missing number
  // appears as both ends of the range.
  static std::string Gap(const std::string& found, const std::string& from, const std::string& to) {
    return "\r\n  Found:" + found + "          Missing are: " + from + "    Through" + to + "\r\n";
  }

  Worksheet sheet{200};
};

TEST_F(MissingSummary, EmptyWorksheetGivesTitleAndClosingRuleOnly) {
  EXPECT_EQ(Entries(0), "");
}

TEST_F(MissingSummary, GapsAreReportedFromTheLastNumberAccepted) {
  // From 3 to 5 only 4 is missing; from 5 to 9 it is 6 to 8.
  EXPECT_EQ(Entries(Fill({"1", "2", "3", "5", "9"})),
            Gap("      3.", "      4.", "      4.") + Gap("      5.", "      6.", "      8."));
  // Equal neighbours give nothing; a falling number becomes the new previous one.
  sheet = Worksheet(200);
  // After the fall to 3, the step to 7 lacks 4 to 6. Had 5 stayed the previous number, only 6
  // would be listed.
  EXPECT_EQ(Entries(Fill({"1", "5", "5", "3", "7"})),
            Gap("      1.", "      2.", "      4.") + Gap("      3.", "      4.", "      6."));
}

TEST_F(MissingSummary, TopBlockUsesTheLeadingNumberWhileTheWalkFindsItNonNumeric) {
  const std::string top12 =
      "\r\n  Starting with # 12 --- 1 to 11 are missing at top of worksheet.\r\n\r\n";
  // The walk starts from the leading number 12, so the gap before 15 is 13 to 14 even though "12a"
  // itself gets the non-numeric line.
  EXPECT_EQ(Entries(Fill({"     12a", "      15"})),
            top12 + "\r\n       12a -- Non-numeric catalog number.  Check a-z.\r\n" +
                Gap("     12.", "     13.", "     14."));
}

// A skipped line leaves the previous number alone: 1 still counts when 12 arrives, so 2 to 11 are
// missing.
TEST_F(MissingSummary, FirstNumberOneGivesNoTopBlockAndBlankNumbersAreSkipped) {
  // Line 2 blank, line 3 never assigned (NUL bytes), line 4 with a blank inside: 12.
  EXPECT_EQ(Entries(Fill({"       1", "        ", "", "    1 2 "})),
            Gap("      1.", "      2.", "     11."));
}

TEST_F(MissingSummary, TopBlockLooksPastLinesWithoutANumber) {
  EXPECT_EQ(Entries(Fill({"        ", "", "   40000"})),
            "\r\n  Starting with # 40000 --- 1 to 39999 are missing at top of worksheet.\r\n\r\n");
}

// Each country's block holds the entries the whole summary gives for a worksheet of that
// country's lines alone, in number order.
TEST_F(MissingSummary, EachCountryGetsItsOwnBlockInNumberOrder) {
  struct Line {
    const char* country;  // nullptr: never assigned
    const char* number;
  };
  // Spellings that differ only in case belong to one country, and the lines are out of number
  // order on purpose.
  const Line lines[] = {
      {"Austria", "5"}, {"GB", "5"},  {"austria", "2"}, {"GB", "3"},  {"Austria", "1"},
      {"GB", "2"},      {"GB", "1"},  {"usa", "12a"},   {"USA", "7"}, {nullptr, "3"},
      {"Austria", "9"}, {"GB", "12"}, {"usa", "  13"},
  };
  int n = 0;
  for (const Line& l : lines) {
    ++n;
    // Right-aligns the number in its eight positions. No entry may be longer than 8, or the
    // unsigned subtraction would wrap.
    sheet[n].setCatalogNo(std::string(8 - std::string(l.number).size(), ' ') + l.number);
    sheet[n].setDescription("stamp");
    if (l.country) sheet[n].setCountry(l.country);
  }
  const std::string text = MissingByCountryText(sheet, n, "X", "01-02-2027");
  const std::string whole = MissingSummaryText(sheet, n, "X", "01-02-2027");
  // The first rule's last "=" is at offset 79, so a search from 80 finds the end of the second
  // rule; adding 3 keeps the match itself in the title.
  const std::string title = whole.substr(0, whole.find("=\r\n", 80) + 3);
  const std::string end = "\r\n" + std::string(80, '=') + "\r\n";
  auto head = [](const std::string& name) {
    return "\r\n  " + name + "\r\n  " + std::string(name.size(), '-') + "\r\n";
  };
  // The second argument is the first less one, given as text.
  auto top = [](const std::string& first, const std::string& below) {
    return "\r\n  Starting with # " + first + " --- 1 to " + below +
           " are missing at top of worksheet.\r\n\r\n";
  };
  // Austria sorts to 1, 2, 5, 9 and GB to 1, 2, 3, 5, 12. For "usa", 7 comes before 12a and 13;
  // 12a does not become the previous number, so the gap runs from 8 to 12. The line without a
  // country goes under "(none)" at the end.
  EXPECT_EQ(text, title + head("Austria") + Gap("      2.", "      3.", "      4.") +
                      Gap("      5.", "      6.", "      8.") + head("GB") +
                      Gap("      3.", "      4.", "      4.") +
                      Gap("      5.", "      6.", "     11.") + head("usa") + top("7", "6") +
                      "\r\n       12a -- Non-numeric catalog number.  Check a-z.\r\n" +
                      Gap("      7.", "      8.", "     12.") + head("(none)") + top("3", "2") +
                      end);
}

}  // namespace
}  // namespace albumist
