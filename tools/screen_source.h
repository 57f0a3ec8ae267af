#pragma once
// A help screen as written under help/: a few "key: value" header lines, a line "%%", then the
// rows of the screen in UTF-8.
//
//   name: GENERAL3                 index name (at most 8 characters)
//   description: Getting started   kept in the index (at most 15 characters)
//   rectangle: 3 3 24 78           top left bottom right, rows 2-25 and columns 1-80
//   colours: text=31 frame=19 key=30 title=112     (optional; these are the defaults)
//   frame: single                  optional: none (default), single or double border
//   title: General Instructions    optional, centred in the top border
//   footer: Esc = leave help       optional, at the right of the bottom border
//   %%
//   rows...
//
// Rows are laid inside the border when there is one. Box-drawing and block characters take the
// frame colour, text between { and } the key colour, text between ^ and ^ the title colour, the
// rest the text colour; "{{", "}}" and "^^" stand for the characters themselves. A row that is
// exactly "---" is a rule across the screen, joined to the border. Short rows and missing rows
// are filled with blanks; a row or a row count that does not fit is an error.
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"

namespace albumist::screenc {

struct ScreenSource {
  std::string name;
  std::string description;
  int top = 0, left = 0, bottom = 0, right = 0;
  std::vector<Cell> cells;  // row after row, (right - left + 1) a row
};

// Thrown with "origin:line: what is wrong".
class SourceError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

ScreenSource ParseScreenSource(std::string_view text, const std::string& origin);

}  // namespace albumist::screenc
