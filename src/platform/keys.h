#pragma once
// Key strings: one character, or character 0 followed by the character of the key's PC scan code.
// Every key the program tests for has a name here; code compares against the names, never against
// bare numbers.
#include <initializer_list>
#include <string>
#include <string_view>

namespace albumist {

// Character keys.
namespace chr {
inline constexpr char kBackspace = 8;
inline constexpr char kTab = 9;
inline constexpr char kEnter = 13;
inline constexpr char kEsc = 27;
}  // namespace chr

// Scan codes of extended keys.
namespace scan {
inline constexpr int kShiftTab = 15;
inline constexpr int kAltQ = 16;
inline constexpr int kAltW = 17;
inline constexpr int kAltE = 18;
inline constexpr int kAltR = 19;
inline constexpr int kAltT = 20;
inline constexpr int kAltY = 21;
inline constexpr int kAltU = 22;
inline constexpr int kAltI = 23;
inline constexpr int kAltO = 24;
inline constexpr int kAltP = 25;
inline constexpr int kAltA = 30;
inline constexpr int kAltS = 31;
inline constexpr int kAltD = 32;
inline constexpr int kAltF = 33;
inline constexpr int kAltG = 34;
inline constexpr int kAltH = 35;
inline constexpr int kAltJ = 36;
inline constexpr int kAltK = 37;
inline constexpr int kAltL = 38;
inline constexpr int kAltZ = 44;
inline constexpr int kAltX = 45;
inline constexpr int kAltC = 46;
inline constexpr int kAltV = 47;
inline constexpr int kAltB = 48;
inline constexpr int kAltN = 49;
inline constexpr int kAltM = 50;
inline constexpr int kF1 = 59;  // F1..F10 are 59..68
inline constexpr int kF2 = 60;
inline constexpr int kF3 = 61;
inline constexpr int kF4 = 62;
inline constexpr int kF5 = 63;
inline constexpr int kF6 = 64;
inline constexpr int kF7 = 65;
inline constexpr int kF8 = 66;
inline constexpr int kF9 = 67;
inline constexpr int kF10 = 68;
inline constexpr int kHome = 71;
inline constexpr int kUp = 72;
inline constexpr int kPgUp = 73;
inline constexpr int kLeft = 75;
inline constexpr int kRight = 77;
inline constexpr int kEnd = 79;
inline constexpr int kDown = 80;
inline constexpr int kPgDn = 81;
inline constexpr int kInsert = 82;
inline constexpr int kDelete = 83;
inline constexpr int kCtrlLeft = 115;
inline constexpr int kCtrlRight = 116;
inline constexpr int kCtrlEnd = 117;
inline constexpr int kCtrlHome = 119;
}  // namespace scan

inline std::string ExtendedKey(int scanCode) {
  return std::string{'\0', static_cast<char>(scanCode)};
}

inline std::string CharKey(char ch) {
  return std::string(1, ch);
}

// Whether the key string is an extended key (character 0 and a scan code).
inline bool IsExtendedKey(std::string_view key) {
  return key.size() >= 2 && key[0] == '\0';
}

// The scan code of an extended key, 0 for a character key.
inline int ScanCodeOf(std::string_view key) {
  return IsExtendedKey(key) ? static_cast<unsigned char>(key[1]) : 0;
}

// Whether the key is the one character `ch`.
inline bool IsCharKey(std::string_view key, char ch) {
  return key.size() == 1 && key[0] == ch;
}

// PC scan code of Alt + letter (either case); 0 for anything that is not a letter.
inline constexpr int AltScanCode(char letter) {
  constexpr int kCodes[26] = {
      scan::kAltA, scan::kAltB, scan::kAltC, scan::kAltD, scan::kAltE, scan::kAltF, scan::kAltG,
      scan::kAltH, scan::kAltI, scan::kAltJ, scan::kAltK, scan::kAltL, scan::kAltM, scan::kAltN,
      scan::kAltO, scan::kAltP, scan::kAltQ, scan::kAltR, scan::kAltS, scan::kAltT, scan::kAltU,
      scan::kAltV, scan::kAltW, scan::kAltX, scan::kAltY, scan::kAltZ};
  if (letter >= 'a' && letter <= 'z') return kCodes[letter - 'a'];
  if (letter >= 'A' && letter <= 'Z') return kCodes[letter - 'A'];
  return 0;
}

inline std::string AltKey(char letter) {
  return ExtendedKey(AltScanCode(letter));
}

// The keys that end a field edit besides Enter and Esc, named by scan code. The field editor
// reports which of them ended the edit by its place in the list, from 1. A control character whose
// code equals a listed scan code ends the edit as that key does.
class ExitKeys {
 public:
  ExitKeys() = default;
  ExitKeys(std::initializer_list<int> scanCodes) {
    for (int code : scanCodes) Add(code);
  }

  void Add(int scanCode) { codes_ += static_cast<char>(scanCode); }
  bool empty() const { return codes_.empty(); }
  // 1-based place of the scan code in the list; 0 when it is not listed.
  int Place(int scanCode) const {
    const std::size_t at = codes_.find(static_cast<char>(scanCode));
    return at == std::string::npos ? 0 : static_cast<int>(at) + 1;
  }
  bool Contains(int scanCode) const { return Place(scanCode) != 0; }

 private:
  std::string codes_;  // one character per scan code, in order
};

}  // namespace albumist
