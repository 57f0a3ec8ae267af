#pragma once
// The one-line field editor used for every typed input.
#include <string>
#include <string_view>

#include "platform/keys.h"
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

// How a field edit is set up. The field starts at the cursor position.
struct FieldSetup {
  std::string_view allowed = kFieldCharacters;
  ExitKeys exitKeys;      // keys that end the edit besides Enter and Esc
  int length = 1;         // 1-80 characters
  char pad = ' ';         // shown in the empty places of the field
  bool capitals = false;  // letters typed are taken as capitals
  int editAttr = 7;       // while editing; below 1 means 7
  int exitAttr = 7;       // drawn once more in this when the edit ends; below 1 means 7
  bool echo = true;       // false: a one-character field that shows nothing typed into it
  // The text is offered as a default: the first allowed character typed replaces it whole, as
  // a selected default does; any other key first keeps it for editing.
  bool replaceOffered = false;
};

enum class FieldEnd {
  kEnter,
  kEsc,
  kExitKey,  // one of the setup's exit keys
  kTyped,    // a one-character field took the character typed
};

struct FieldResult {
  std::string text;  // without trailing pad characters
  FieldEnd end = FieldEnd::kEnter;
  int exitKey = 0;   // kExitKey: the key's place in the exit list, from 1
  int exitScan = 0;  // kExitKey: the key's scan code

  bool Cancelled() const { return end == FieldEnd::kEsc; }
};

// Edits `text` (cut to the field's length; trailing blanks dropped) at the cursor position.
FieldResult EditField(Screen& s, std::string_view text, const FieldSetup& setup);

// One-character answer in capitals, padded with blanks; an empty answer is not echoed.
FieldResult AskChar(Screen& s, std::string_view answer, std::string_view allowed, int editAttr,
                    int exitAttr);

}  // namespace albumist
