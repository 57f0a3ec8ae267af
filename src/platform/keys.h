#pragma once
// Keys: one character, or an extended key named by its PC scan code. Every key the program tests
// for has a name here; code compares against the names, never against bare numbers.
#include <initializer_list>
#include <string>

namespace albumist {

// Character keys.
namespace chr {
inline constexpr char kBackspace = 8;
inline constexpr char kTab = 9;
inline constexpr char kEnter = 13;
inline constexpr char kCtrlS = 19;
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

// One key as the decoder made it: a character (code page 437) or an extended key named by its
// scan code, and whether it came in a paste (a paste is text, never a command). A key pushed back
// and read again is this same value.
class Key {
 public:
  constexpr Key() = default;  // the character NUL

  static constexpr Key Char(char ch, bool pasted = false) { return Key(ch, 0, pasted); }
  static constexpr Key Extended(int scanCode, bool pasted = false) {
    return Key(0, scanCode, pasted);
  }

  constexpr bool IsExtended() const { return scanCode_ != 0; }
  // The character of a character key, NUL for an extended key.
  constexpr char Character() const { return ch_; }
  // The scan code of an extended key, 0 for a character key.
  constexpr int ScanCode() const { return scanCode_; }
  constexpr bool Pasted() const { return pasted_; }

  // Whether this is the character `ch` / the extended key `scanCode`, pasted or not.
  constexpr bool Is(char ch) const { return !IsExtended() && ch_ == ch; }
  constexpr bool IsScan(int scanCode) const { return IsExtended() && scanCode_ == scanCode; }
  // Whether both are the same key, pasted or not.
  constexpr bool SameKey(const Key& other) const {
    return ch_ == other.ch_ && scanCode_ == other.scanCode_;
  }

  // The same key, as part of a paste.
  constexpr Key AsPasted() const { return Key(ch_, scanCode_, true); }
  // The same key with a-z made capitals.
  constexpr Key Upper() const {
    const char up = ch_ >= 'a' && ch_ <= 'z' ? static_cast<char>(ch_ - 'a' + 'A') : ch_;
    return Key(up, scanCode_, pasted_);
  }

  friend constexpr bool operator==(const Key&, const Key&) = default;

 private:
  constexpr Key(char ch, int scanCode, bool pasted)
      : ch_(scanCode != 0 ? '\0' : ch), scanCode_(scanCode), pasted_(pasted) {}

  char ch_ = 0;
  int scanCode_ = 0;  // 0: a character key
  bool pasted_ = false;
};

inline constexpr Key CharKey(char ch) {
  return Key::Char(ch);
}
inline constexpr Key ExtendedKey(int scanCode) {
  return Key::Extended(scanCode);
}
inline constexpr Key AltKey(char letter) {
  return Key::Extended(AltScanCode(letter));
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
