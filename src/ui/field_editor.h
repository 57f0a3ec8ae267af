#pragma once
// The one-line field editor used for every typed input.
#include <string>
#include <string_view>

#include "ui/screen.h"

namespace albumist {

// The 90 characters most callers allow.
inline constexpr std::string_view kFieldCharacters =
    " 1234567890.QWERTYUIOPASDFGHJKLZXCVBNMqwertyuiopasdfghjklzxcvbnm!@#$%^&*()_+=-[]}{';:?><,/";
// Ctrl-Left / Ctrl-Right word delimiters (31 characters).
inline constexpr std::string_view kWordDelimiters = " !#$%&'`[]{}()*^+,-./\\:;<=>?@\"\xFA";

// Edits `text` at the cursor position. On return: text without trailing pad characters; exitKeys
// the key that ended the edit (13 Enter, 27 Esc, an exit key's character, empty when a one-character
// field was completed by typing); code -13, -27 or the exit key's 1-based position; length, editAttr
// and exitAttr as used.
void EditField(Screen& s, std::string& text, std::string_view allowed, std::string& exitKeys,
               int& length, int& code, int& editAttr, int& exitAttr);

// One-character answer; an empty answer is not echoed.
void AskChar(Screen& s, std::string& answer, std::string_view allowed, std::string& exitKeys,
             int editAttr, int exitAttr);

}  // namespace albumist
