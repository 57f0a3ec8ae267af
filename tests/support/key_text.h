#pragma once
// A key written as the tests write keys: its character, or NUL and the scan code's character.
// Only for comparing and showing keys in tests; the program never turns text back into keys.
#include <string>

#include "platform/keys.h"

namespace albumist {

inline std::string KeyText(Key key) {
  if (!key.IsExtended()) return std::string(1, key.Character());
  return std::string{'\0', static_cast<char>(key.ScanCode())};
}

}  // namespace albumist
