#pragma once
// The shadowed message box used for every notice and question.
#include <string>
#include <string_view>

#include "ui/screen.h"

namespace albumist {

inline constexpr std::string_view kPressAKey = "Press a key to continue.";
inline constexpr std::string_view kEscCancel = "Esc] = Cancel";
inline constexpr std::string_view kF2Directory = "F2] = Directory  [";
inline constexpr std::string_view kAreYouSure = "  Are you sure?";
// "Press [Y]es or [N]o " followed by two horizontal lines and a right-pointing triangle.
inline const std::string kYesNoLine = std::string("Press [Y]es or [N]o ") + "\xC4\xC4\x10";

// The texts of one box: the question or notice, the line the answer goes after, and the key hint
// on the bottom edge (cut to 36 characters and bracketed; none when empty).
struct Message {
  std::string_view line1;
  std::string_view line2;
  std::string_view hint;
};

// Draws the box and places the cursor after line 2.
void DrawMessageBox(Screen& s, const Message& message);
// SaveWorkArea, then DrawMessageBox.
void MessageBox(Screen& s, const Message& message);

// Notice pattern: the box with "Press a key to continue.", the alert tune when `alert`, one key,
// rows 2-25 restored. Returns the key (upper-cased).
Key ShowNotice(Screen& s, std::string_view line1, std::string_view line2, bool alert);

}  // namespace albumist
