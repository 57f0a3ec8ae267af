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
// Ctrl-Left / Ctrl-Right word delimiters (31 characters).
inline constexpr std::string_view kWordDelimiters = " !#$%&'`[]{}()*^+,-./\\:;<=>?@\"\xFA";

// How a field edit is set up. The field starts at the cursor position.
struct FieldSpec {
  std::string_view allowed = kFieldCharacters;
  ExitKeys exitKeys;      // keys that end the edit besides Enter and Esc
  int length = 1;         // 1-80 characters
  char pad = ' ';         // shown in the empty places of the field
  bool capitals = false;  // letters typed are taken as capitals
  int editAttr = 7;       // while editing; below 1 means 7
  int exitAttr = 7;       // drawn once more in this when the edit ends; below 1 means 7
  bool echo = true;       // false: a one-character field that shows nothing typed into it
};

enum class FieldEnd {
  kEnter,
  kEsc,
  kExitKey,  // one of the spec's exit keys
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
FieldResult EditField(Screen& s, std::string_view text, const FieldSpec& spec);

// One-character answer in capitals, padded with blanks; an empty answer is not echoed.
FieldResult AskChar(Screen& s, std::string_view answer, std::string_view allowed, int editAttr,
                    int exitAttr);

}  // namespace albumist
