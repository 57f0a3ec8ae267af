// What the help screens tell the user about typing, checked against what the program does with
// those keys. The help text is read from the library the build made, so a help screen that
// promises more (or less) than the program does fails here.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "platform/keys.h"
#include "reports/missing_numbers.h"
#include "support/scenario.h"
#include "ui/field_editor.h"
#include "ui/help_viewer.h"

namespace albumist {
namespace {

using testing::Scenario;

// One help screen as it shows on an otherwise blank screen.
class HelpPage {
 public:
  HelpPage(Screen& s, std::string_view name) {
    const CellArray before = s.cells;
    ClearScreen(s, 0);
    const LoadedScreen e = LoadScreen(s, name);
    EXPECT_GT(e.status, 0) << name;
    if (e.status > 0) RestoreArea(s, e.top, e.left, e.bottom, e.right, s.overlayBuffer, 1);
    for (int r = 1; r <= kScreenRows; ++r) {
      rows_.push_back(RowText(s, r));
      std::vector<int> a;
      for (int c = 1; c <= kScreenCols; ++c) a.push_back(AttrAt(s, r, c));
      attrs_.push_back(a);
    }
    s.cells = before;
  }

  // The 0-based row that holds `text`, or -1.
  int RowWith(std::string_view text) const {
    for (std::size_t r = 0; r < rows_.size(); ++r)
      if (rows_[r].find(text) != std::string::npos) return static_cast<int>(r);
    return -1;
  }
  const std::string& Text(int row) const { return rows_[static_cast<std::size_t>(row)]; }

  // The single characters of `row` shown in the colour of the key name `keyWord` (the screens
  // mark keys and typed characters that way), in order.
  std::string MarkedCharacters(int row, std::string_view keyWord) const {
    const std::string& text = Text(row);
    const std::size_t at = text.find(keyWord);
    if (at == std::string::npos) return {};
    const std::vector<int>& a = attrs_[static_cast<std::size_t>(row)];
    const int key = a[at];
    std::string out;
    for (std::size_t c = 0; c < text.size(); ++c) {
      const bool marked = a[c] == key && text[c] != ' ';
      const bool alone = (c == 0 || a[c - 1] != key || text[c - 1] == ' ') &&
                         (c + 1 == text.size() || a[c + 1] != key || text[c + 1] == ' ');
      if (marked && alone) out += text[c];
    }
    return out;
  }

 private:
  std::vector<std::string> rows_;
  std::vector<std::vector<int>> attrs_;
};

// The numbers written in `text` before `until`.
std::vector<int> NumbersBefore(const std::string& text, std::string_view until) {
  std::vector<int> out;
  const std::size_t end = text.find(until);
  int value = -1;
  for (std::size_t c = 0; c < end && c < text.size(); ++c) {
    if (std::isdigit(static_cast<unsigned char>(text[c]))) {
      value = (value < 0 ? 0 : value * 10) + (text[c] - '0');
    } else if (value >= 0) {
      out.push_back(value);
      value = -1;
    }
  }
  return out;
}

// The active printer's codes after the keys were typed into the emptied codes field of
// Options / Edit Options (Up from the first field reaches the codes).
std::string CodesAfterTyping(const std::vector<std::string>& keys) {
  Scenario sc;
  sc.Alt('O').Type("E\r").Key(scan::kUp).Key(scan::kCtrlHome);
  for (const std::string& k : keys) sc.Raw(k);
  sc.Type("\r").Alt('Q');
  sc.Run();
  const PrinterRecord& pr = sc.program->printer;
  const int active = pr.activePrinter() >= 1 && pr.activePrinter() <= 3 ? pr.activePrinter() : 1;
  std::string codes(pr.codes(active));
  while (!codes.empty() && (codes.back() == ' ' || codes.back() == '\0')) codes.pop_back();
  return codes;
}

TEST(HelpClaims, TheCodesFieldTakesExactlyTheSignsTheOptionsHelpSays) {
  Scenario sc;
  HelpPage page(sc.program->screen, "EDITOPT2");
  const int row = page.RowWith("go in as typed, except");
  ASSERT_GE(row, 0);
  const std::string excluded = page.MarkedCharacters(row, "\\");
  EXPECT_FALSE(excluded.empty());

  // The codes field holds 30 characters: the signs go in a field-full at a time.
  for (int first = 33; first <= 126; first += 30) {
    std::vector<std::string> keys;
    std::string typed, expected;
    for (int c = first; c < first + 30 && c <= 126; ++c) {
      keys.emplace_back(1, static_cast<char>(c));
      typed += static_cast<char>(c);
      if (excluded.find(static_cast<char>(c)) == std::string::npos)
        expected += static_cast<char>(c);
    }
    EXPECT_EQ(CodesAfterTyping(keys), expected) << "typed " << typed;
  }
}

TEST(HelpClaims, EveryControlCodeTheOptionsHelpDoesNotRuleOutCanBeTyped) {
  Scenario sc;
  HelpPage page(sc.program->screen, "EDITOPT2");
  const int row = page.RowWith("cannot be entered");
  ASSERT_GE(row, 0);
  const std::vector<int> ruledOut = NumbersBefore(page.Text(row), "cannot be entered");
  ASSERT_FALSE(ruledOut.empty());

  for (int c = 1; c <= 31; ++c) {
    // Ctrl-J reaches the program as a line end, which a terminal's key decoder delivers as Enter.
    const std::string key = c == 10 ? std::string("\r") : std::string(1, static_cast<char>(c));
    const bool typed = CodesAfterTyping({key}).find(static_cast<char>(c)) != std::string::npos;
    const bool promised = std::find(ruledOut.begin(), ruledOut.end(), c) == ruledOut.end();
    EXPECT_EQ(typed, promised) << "control code " << c;
  }
}

TEST(HelpClaims, ThePickersFilesFieldTakesEveryWildcardTheFilesHelpNames) {
  Scenario sc;
  HelpPage page(sc.program->screen, "LOADSVE1");
  const int row = page.RowWith("a pattern with");
  ASSERT_GE(row, 0);
  const std::string wildcards = page.MarkedCharacters(row, "Files");
  ASSERT_FALSE(wildcards.empty());

  for (char w : wildcards) {
    Scenario load;
    std::vector<std::string> patternRows;
    load.platform.beforeKey = [&] { patternRows.push_back(load.Row(17)); };
    // File / Load File, F2 for the directory window, Enter on the path, then the pattern.
    load.Alt('F').Type("\r").Key(scan::kF2).Type("\r").Key(scan::kCtrlHome);
    load.Type(std::string("A") + w + "B").Raw("\x1b");
    load.Run();
    const std::string shown = std::string("Files: A") + w + "B";
    bool seen = false;
    for (const std::string& r : patternRows) seen = seen || r.find(shown) != std::string::npos;
    EXPECT_TRUE(seen) << "the pattern field never showed \"" << shown << "\"";
  }
}

TEST(HelpClaims, TheMissingHelpNamesEveryKindOfCharacterThatMakesANumberNonNumeric) {
  Scenario sc;
  HelpPage page(sc.program->screen, "PRINT2");
  const int row = page.RowWith("every catalog number");
  ASSERT_GE(row, 0);
  const std::string claim = page.Text(row);

  for (char ch : kFieldCharacters) {
    if (ch == ' ' || (ch >= '0' && ch <= '9')) continue;
    const std::string catalogNo = std::string("1") + ch + "2";
    ASSERT_FALSE(DigitValue(catalogNo).has_value()) << catalogNo << " counts as a number";
    const char* kind = std::isalpha(static_cast<unsigned char>(ch)) ? "letter"
                       : ch == '.'                                  ? "point"
                                                                    : "sign";
    EXPECT_NE(claim.find(kind), std::string::npos)
        << catalogNo << " is reported as non-numeric, but the help names no " << kind;
  }
}

TEST(HelpClaims, LeavingTellsOfTheQuestionUnsavedChangesAsk) {
  Scenario sc;
  HelpPage page(sc.program->screen, "GENERAL2");
  const int row = page.RowWith("Save changes to");
  ASSERT_GE(row, 0);
  const std::string& text = page.Text(row);
  const std::size_t open = text.find('"');
  const std::size_t close = text.find('"', open + 1);
  ASSERT_NE(close, std::string::npos) << text;
  std::string quoted = text.substr(open + 1, close - open - 1);
  quoted.replace(quoted.find("NAME"), 4, "STAMPS");
  EXPECT_EQ(page.RowWith("Nothing is saved"), -1);

  // A change after a save, then Esc on the worksheet: the question as the help quotes it.
  Scenario leave;
  leave.SaveAs("STAMPS").Type("Penny\r").Raw("\x1b");
  leave.Run();
  EXPECT_NE(leave.Picture().find(quoted), std::string::npos) << leave.Picture();
}

}  // namespace
}  // namespace albumist
