#pragma once
// The one-line field editor used for every typed input.
#include <string>
#include <string_view>

#include "ui/screen.h"

namespace albumist {

// The 90 characters most callers allow.
inline constexpr std::string_view kFieldCharacters =
    " 1234567890.QWERTYUIOPASDFGHJKLZXCVBNMqwertyuiopasdfghjklzxcvbnm!@#$%^&*()_+=-[]}{';:?><,/";
// The same and every code page 437 character above 127 (accented letters, currency signs...): the
// texts a collector writes (text cells, the search text, the user's type and condition names).
inline constexpr std::string_view kTextCharacters =
    " 1234567890.QWERTYUIOPASDFGHJKLZXCVBNMqwertyuiopasdfghjklzxcvbnm!@#$%^&*()_+=-[]}{';:?><,/"
    "\x80\x81\x82\x83\x84\x85\x86\x87\x88\x89\x8A\x8B\x8C\x8D\x8E\x8F"
    "\x90\x91\x92\x93\x94\x95\x96\x97\x98\x99\x9A\x9B\x9C\x9D\x9E\x9F"
    "\xA0\xA1\xA2\xA3\xA4\xA5\xA6\xA7\xA8\xA9\xAA\xAB\xAC\xAD\xAE\xAF"
    "\xB0\xB1\xB2\xB3\xB4\xB5\xB6\xB7\xB8\xB9\xBA\xBB\xBC\xBD\xBE\xBF"
    "\xC0\xC1\xC2\xC3\xC4\xC5\xC6\xC7\xC8\xC9\xCA\xCB\xCC\xCD\xCE\xCF"
    "\xD0\xD1\xD2\xD3\xD4\xD5\xD6\xD7\xD8\xD9\xDA\xDB\xDC\xDD\xDE\xDF"
    "\xE0\xE1\xE2\xE3\xE4\xE5\xE6\xE7\xE8\xE9\xEA\xEB\xEC\xED\xEE\xEF"
    "\xF0\xF1\xF2\xF3\xF4\xF5\xF6\xF7\xF8\xF9\xFA\xFB\xFC\xFD\xFE\xFF";
// Ctrl-Left / Ctrl-Right word delimiters (31 characters).
inline constexpr std::string_view kWordDelimiters = " !#$%&'`[]{}()*^+,-./\\:;<=>?@\"\xFA";

// Edits `text` at the cursor position. On return: text without trailing pad characters; exitKeys
// the key that ended the edit (13 Enter, 27 Esc, an exit key's character, empty when a
// one-character field was completed by typing); code -13, -27 or the exit key's 1-based position;
// length, editAttr and exitAttr as used.
void EditField(Screen& s, std::string& text, std::string_view allowed, std::string& exitKeys,
               int& length, int& code, int& editAttr, int& exitAttr);

// One-character answer; an empty answer is not echoed.
void AskChar(Screen& s, std::string& answer, std::string_view allowed, std::string& exitKeys,
             int editAttr, int exitAttr);

}  // namespace albumist
