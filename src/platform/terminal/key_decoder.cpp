#include "platform/terminal/key_decoder.h"

#include <charconv>
#include <vector>

#include "platform/cp437.h"
#include "platform/keys.h"

namespace albumist {
namespace {

constexpr unsigned char kEsc = 0x1b;
constexpr std::string_view kPasteEnd = "\x1b[201~";
constexpr std::size_t kMaxCsiLength = 64;   // a longer "sequence" is noise, not a key
constexpr std::size_t kMaxMouseQueue = 64;  // button changes nobody polls for are not kept for ever

// Modifier bits of the xterm "1;m" parameter (m - 1).
constexpr int kShift = 1;
constexpr int kAlt = 2;
constexpr int kCtrl = 4;

bool IsLetter(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// The PC scan codes of one key in its plain, Shift, Ctrl and Alt forms (0: no such key; the plain
// code is used instead).
struct KeyCodes {
  int plain, shift, ctrl, alt;
};

int PickCode(const KeyCodes& k, int mods) {
  if ((mods & kCtrl) && k.ctrl) return k.ctrl;
  if ((mods & kAlt) && k.alt) return k.alt;
  if ((mods & kShift) && k.shift) return k.shift;
  return k.plain;
}

constexpr KeyCodes kUpCodes{scan::kUp, 0, 141, 152};
constexpr KeyCodes kDownCodes{scan::kDown, 0, 145, 160};
constexpr KeyCodes kLeftCodes{scan::kLeft, 0, scan::kCtrlLeft, 155};
constexpr KeyCodes kRightCodes{scan::kRight, 0, scan::kCtrlRight, 157};
constexpr KeyCodes kHomeCodes{scan::kHome, 0, scan::kCtrlHome, 151};
constexpr KeyCodes kEndCodes{scan::kEnd, 0, scan::kCtrlEnd, 159};
constexpr KeyCodes kPgUpCodes{scan::kPgUp, 0, 132, 153};
constexpr KeyCodes kPgDnCodes{scan::kPgDn, 0, 118, 161};
constexpr KeyCodes kInsertCodes{scan::kInsert, 0, 146, 162};
constexpr KeyCodes kDeleteCodes{scan::kDelete, 0, 147, 163};

// F1..F12: F1-F10 are 59-68 (Shift 84-93, Ctrl 94-103, Alt 104-113); F11 and F12 133/134.
KeyCodes FunctionKeyCodes(int n) {
  if (n <= 10) return {58 + n, 83 + n, 93 + n, 103 + n};
  return {122 + n, 124 + n, 126 + n, 128 + n};
}

const KeyCodes* LetterKey(char final) {
  switch (final) {
    case 'A':
      return &kUpCodes;
    case 'B':
      return &kDownCodes;
    case 'C':
      return &kRightCodes;
    case 'D':
      return &kLeftCodes;
    case 'H':
      return &kHomeCodes;
    case 'F':
      return &kEndCodes;
    default:
      return nullptr;
  }
}

// CSI n ~ (and the rxvt spellings with ^ $ @): the key numbered n.
std::optional<KeyCodes> TildeKey(int n) {
  switch (n) {
    case 1:
    case 7:
      return kHomeCodes;
    case 2:
      return kInsertCodes;
    case 3:
      return kDeleteCodes;
    case 4:
    case 8:
      return kEndCodes;
    case 5:
      return kPgUpCodes;
    case 6:
      return kPgDnCodes;
    case 11:
    case 12:
    case 13:
    case 14:
    case 15:
      return FunctionKeyCodes(n - 10);
    case 17:
    case 18:
    case 19:
    case 20:
    case 21:
      return FunctionKeyCodes(n - 11);
    case 23:
    case 24:
      return FunctionKeyCodes(n - 12);
    default:
      return std::nullopt;
  }
}

// "a;b;c" into numbers; nullopt when anything but digits and semicolons is there.
std::optional<std::vector<int>> ParseNumbers(std::string_view s) {
  std::vector<int> out;
  if (s.empty()) return out;
  std::size_t start = 0;
  for (;;) {
    std::size_t end = s.find(';', start);
    std::string_view part = s.substr(start, end == std::string_view::npos ? s.npos : end - start);
    int value = 0;
    if (!part.empty()) {
      auto [ptr, ec] = std::from_chars(part.data(), part.data() + part.size(), value);
      if (ec != std::errc() || ptr != part.data() + part.size()) return std::nullopt;
    }
    out.push_back(value);
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return out;
}

bool AllDigits(std::string_view s) {
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

}  // namespace

void KeyDecoder::AddSequence(const std::string& bytes, Key key) {
  if (bytes.size() < 2 || static_cast<unsigned char>(bytes[0]) != kEsc) return;
  table_[bytes] = key;
}

void KeyDecoder::Feed(std::string_view bytes, long long nowMs) {
  if (bytes.empty()) return;
  // Whatever was waiting is only judged together with what came after it: bytes that were
  // already readable are no silence, however late they are read.
  buf_.append(bytes);
  lastFeed_ = nowMs;
  Decode(false);
}

void KeyDecoder::Advance(long long nowMs) {
  if (inPaste_) {
    if (nowMs - lastFeed_ >= kPasteTimeoutMs) {
      Decode(true);
      inPaste_ = false;
    }
    return;
  }
  if (pos_ < buf_.size() && nowMs - lastFeed_ >= kEscTimeoutMs) Decode(true);
}

std::optional<long long> KeyDecoder::Deadline() const {
  if (inPaste_) return lastFeed_ + kPasteTimeoutMs;
  if (pos_ < buf_.size()) return lastFeed_ + kEscTimeoutMs;
  return std::nullopt;
}

std::optional<Key> KeyDecoder::PopKey() {
  if (keys_.empty()) return std::nullopt;
  const Key key = keys_.front();
  keys_.pop_front();
  return key;
}

void KeyDecoder::Push(Key key) {
  keys_.push_back(inPaste_ ? key.AsPasted() : key);
}

MouseStatus KeyDecoder::TakeMouse() {
  if (!mouseQueue_.empty()) {
    taken_ = mouseQueue_.front().status;
    mouseQueue_.pop_front();
    if (!mouseQueue_.empty()) mouseChanged_ = true;
  }
  return taken_;
}

void KeyDecoder::ResetMouse() {
  mouseQueue_.clear();
  mouse_.buttons = 0;
  taken_ = mouse_;
  mouseChanged_ = false;
}

bool KeyDecoder::TakeMouseChanged() {
  bool changed = mouseChanged_;
  mouseChanged_ = false;
  return changed;
}

void KeyDecoder::Decode(bool settle) {
  while (pos_ < buf_.size())
    if (DecodeOne(settle) == Step::kNeedMore) break;
  buf_.erase(0, pos_);
  pos_ = 0;
}

void KeyDecoder::EmitScan(int scanCode) {
  Push(ExtendedKey(scanCode));
}

KeyDecoder::Step KeyDecoder::DecodeOne(bool settle) {
  if (inPaste_) return DecodePaste(settle);
  const auto c = static_cast<unsigned char>(Rest()[0]);
  if (c == kEsc) return DecodeEscape(settle);
  if (c >= 0x80) {
    if (utf8_) return DecodeUtf8(settle);
    // Meta bit: Alt + the character without it. Only letters make Alt keys.
    Consume(1);
    if (IsLetter(c & 0x7F)) Push(AltKey(static_cast<char>(c & 0x7F)));
    return Step::kDone;
  }
  Consume(1);
  switch (c) {
    case 10:
    case 13:
      EmitChar(13);
      break;
    case 8:
    case 127:
      EmitChar(8);
      break;
    case 0:
      break;  // Ctrl-Space: no key string can carry a lone NUL
    default:
      EmitChar(c);
  }
  return Step::kDone;
}

KeyDecoder::Step KeyDecoder::DecodePaste(bool settle) {
  std::string_view rest = Rest();
  const auto c = static_cast<unsigned char>(rest[0]);
  if (c == kEsc) {
    if (rest.substr(0, kPasteEnd.size()) == kPasteEnd) {
      Consume(kPasteEnd.size());
      inPaste_ = false;
      return Step::kDone;
    }
    if (rest.size() < kPasteEnd.size() && kPasteEnd.substr(0, rest.size()) == rest && !settle)
      return Step::kNeedMore;
    Consume(1);  // an Esc inside pasted text is never the Esc key
    lastWasCr_ = false;
    return Step::kDone;
  }
  if (c >= 0x80) {
    lastWasCr_ = false;
    if (utf8_) return DecodeUtf8(settle);
    Consume(1);
    if (auto b = UnicodeToCp437(c)) EmitChar(*b);  // a non-UTF-8 paste is taken as Latin-1
    return Step::kDone;
  }
  Consume(1);
  if (c == 13) {
    EmitChar(13);
    lastWasCr_ = true;
    return Step::kDone;
  }
  if (c == 10) {
    if (!lastWasCr_) EmitChar(13);
    lastWasCr_ = false;
    return Step::kDone;
  }
  lastWasCr_ = false;
  // Pasted control codes are not commands; a tab stays a tab.
  if (c == 9 || (c >= 32 && c < 127)) EmitChar(c);
  return Step::kDone;
}

bool KeyDecoder::MatchTable(bool settle, Step& step) {
  std::string_view rest = Rest();
  const Key* best = nullptr;
  std::size_t bestLength = 0;
  bool longerPossible = false;
  for (const auto& [bytes, key] : table_) {
    if (rest.size() >= bytes.size()) {
      if (rest.substr(0, bytes.size()) == bytes && bytes.size() > bestLength) {
        best = &key;
        bestLength = bytes.size();
      }
    } else if (std::string_view(bytes).substr(0, rest.size()) == rest) {
      longerPossible = true;
    }
  }
  if (longerPossible && !settle) {
    step = Step::kNeedMore;
    return true;
  }
  if (best) {
    Push(*best);
    Consume(bestLength);
    step = Step::kDone;
    return true;
  }
  return false;
}

KeyDecoder::Step KeyDecoder::DecodeEscape(bool settle) {
  Step step;
  if (MatchTable(settle, step)) return step;
  std::string_view rest = Rest();
  if (rest.size() == 1) {
    if (!settle) return Step::kNeedMore;
    EmitChar(kEsc);
    Consume(1);
    return Step::kDone;
  }
  const auto c1 = static_cast<unsigned char>(rest[1]);
  if (c1 == '[') return DecodeCsi(settle);
  if (c1 == 'O') return DecodeSs3(settle);
  if (IsLetter(c1)) {
    Push(AltKey(static_cast<char>(c1)));
    Consume(2);
    return Step::kDone;
  }
  // Esc followed by anything else (another Esc, a digit, a UTF-8 character): the Esc key, and the
  // rest decoded on its own.
  EmitChar(kEsc);
  Consume(1);
  return Step::kDone;
}

KeyDecoder::Step KeyDecoder::DecodeSs3(bool settle) {
  std::string_view rest = Rest();
  if (rest.size() < 3) {
    if (!settle) return Step::kNeedMore;
    Push(AltKey('O'));
    Consume(2);
    return Step::kDone;
  }
  const char c = rest[2];
  int code = 0;
  char ch = 0;
  switch (c) {
    case 'P':
    case 'Q':
    case 'R':
    case 'S':
      code = scan::kF1 + (c - 'P');
      break;
    case 'A':
      code = scan::kUp;
      break;
    case 'B':
      code = scan::kDown;
      break;
    case 'C':
      code = scan::kRight;
      break;
    case 'D':
      code = scan::kLeft;
      break;
    case 'H':
      code = scan::kHome;
      break;
    case 'F':
      code = scan::kEnd;
      break;
    case 'a':
      code = kUpCodes.ctrl;
      break;  // rxvt's Ctrl + arrows
    case 'b':
      code = kDownCodes.ctrl;
      break;
    case 'c':
      code = scan::kCtrlRight;
      break;
    case 'd':
      code = scan::kCtrlLeft;
      break;
    case 'M':
      ch = 13;
      break;  // keypad Enter in application mode
    case 'X':
      ch = '=';
      break;
    default:
      // Keypad characters in application mode: j * k + l , m - n . o / p..y 0..9.
      if (c >= 'j' && c <= 'y') ch = "*+,-./0123456789"[c - 'j'];
  }
  if (code == 0 && ch == 0) {
    // Not a key we know: Alt-O, and the next character on its own.
    Push(AltKey('O'));
    Consume(2);
    return Step::kDone;
  }
  Consume(3);
  if (code)
    EmitScan(code);
  else
    EmitChar(static_cast<unsigned char>(ch));
  return Step::kDone;
}

KeyDecoder::Step KeyDecoder::DecodeCsi(bool settle) {
  std::string_view rest = Rest();
  auto incomplete = [&]() {
    if (!settle) return Step::kNeedMore;
    // Left unfinished: the Esc key, then the rest as the characters they are.
    EmitChar(kEsc);
    Consume(1);
    return Step::kDone;
  };
  if (rest.size() < 3) return incomplete();
  const char c2 = rest[2];
  if (c2 == 'M') {  // classic mouse report: ESC [ M b x y, each byte + 32
    if (rest.size() < 6) {
      if (!settle) return Step::kNeedMore;
      Consume(rest.size());  // a torn report is noise
      return Step::kDone;
    }
    X10Mouse(static_cast<unsigned char>(rest[3]) - 32, static_cast<unsigned char>(rest[4]) - 32,
             static_cast<unsigned char>(rest[5]) - 32);
    Consume(6);
    return Step::kDone;
  }
  if (c2 == '[') {  // Linux console F1-F5: ESC [ [ A..E
    if (rest.size() < 4) return incomplete();
    const char c3 = rest[3];
    Consume(4);
    if (c3 >= 'A' && c3 <= 'E') EmitScan(scan::kF1 + (c3 - 'A'));
    return Step::kDone;
  }
  std::size_t i = 2;
  while (i < rest.size() && rest[i] >= 0x30 && rest[i] <= 0x3F) ++i;
  const std::size_t paramsEnd = i;
  std::string_view params = rest.substr(2, paramsEnd - 2);
  // rxvt ends Shift + key with '$', which is otherwise an intermediate byte.
  if (i < rest.size() && rest[i] == '$' && AllDigits(params) && !params.empty()) {
    Consume(i + 1);
    CsiKey(params, '$');
    return Step::kDone;
  }
  while (i < rest.size() && rest[i] >= 0x20 && rest[i] <= 0x2F) ++i;
  if (i >= rest.size()) {
    if (i > kMaxCsiLength) {
      Consume(rest.size());
      return Step::kDone;
    }
    return incomplete();
  }
  const auto final = static_cast<unsigned char>(rest[i]);
  if (final < 0x40 || final > 0x7E) {
    Consume(i);  // malformed: drop it, and decode the odd byte on its own
    return Step::kDone;
  }
  const bool hasIntermediates = i > paramsEnd;
  Consume(i + 1);
  if (!params.empty() && params[0] == '<' && (final == 'M' || final == 'm')) {
    SgrMouse(params.substr(1), static_cast<char>(final));
  } else if (final == '~' && params == "200") {
    inPaste_ = true;
    lastWasCr_ = false;
  } else if (!hasIntermediates) {
    CsiKey(params, static_cast<char>(final));
  }
  return Step::kDone;
}

void KeyDecoder::CsiKey(std::string_view params, char final) {
  auto numbers = ParseNumbers(params);
  if (!numbers) return;  // private replies (ESC [ ? ...) and the like are not keys
  const std::vector<int>& n = *numbers;
  int mods = n.size() >= 2 && n[1] > 1 ? n[1] - 1 : 0;
  if (final == 'Z') {
    EmitScan(scan::kShiftTab);
    return;
  }
  if (const KeyCodes* k = LetterKey(final)) {
    EmitScan(PickCode(*k, mods));
    return;
  }
  if (final >= 'P' && final <= 'S') {  // modified F1-F4: ESC [ 1 ; m P
    EmitScan(PickCode(FunctionKeyCodes(final - 'P' + 1), mods));
    return;
  }
  if (final == '~' || final == '^' || final == '$' || final == '@') {
    if (n.empty()) return;
    if (final == '^') mods |= kCtrl;
    if (final == '$') mods |= kShift;
    if (final == '@') mods |= kCtrl | kShift;
    if (auto k = TildeKey(n[0])) EmitScan(PickCode(*k, mods));
  }
}

void KeyDecoder::SgrMouse(std::string_view params, char final) {
  auto numbers = ParseNumbers(params);
  if (!numbers || numbers->size() != 3) return;
  const int b = (*numbers)[0];
  if (b & 64) return;                           // the wheel
  static constexpr int kBit[4] = {1, 4, 2, 0};  // left, middle, right, none
  const int bit = kBit[b & 3];
  int buttons = mouse_.buttons;
  if (final == 'm') {
    buttons &= ~bit;
  } else if ((b & 32) && bit == 0) {
    buttons = 0;  // moving with no button held
  } else {
    buttons |= bit;
  }
  SetMouse((*numbers)[1], (*numbers)[2], buttons);
}

void KeyDecoder::X10Mouse(int b, int x, int y) {
  if (b < 0 || (b & 64)) return;
  static constexpr int kBit[4] = {1, 4, 2, 0};
  const int bit = kBit[b & 3];
  // The classic report does not say which button went up: a release lets go of all of them.
  SetMouse(x, y, bit == 0 ? 0 : mouse_.buttons | bit);
}

void KeyDecoder::SetMouse(int column, int row, int buttons) {
  if (column < 1 || row < 1) return;
  if (column == mouse_.column && row == mouse_.row && buttons == mouse_.buttons) return;
  const bool motion = buttons == mouse_.buttons;
  mouse_ = {column, row, buttons};
  mouseChanged_ = true;
  // Moves in a row with the same buttons keep only the latest place; presses and releases are
  // each kept.
  if (motion && !mouseQueue_.empty() && mouseQueue_.back().motion) {
    mouseQueue_.back().status = mouse_;
    return;
  }
  if (mouseQueue_.size() >= kMaxMouseQueue) mouseQueue_.pop_front();
  mouseQueue_.push_back({mouse_, motion});
}

KeyDecoder::Step KeyDecoder::DecodeUtf8(bool settle) {
  std::string_view rest = Rest();
  const auto lead = static_cast<unsigned char>(rest[0]);
  std::size_t length = 0;
  char32_t cp = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    cp = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    cp = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    cp = lead & 0x07;
  } else {
    Consume(1);  // a stray continuation byte or an impossible lead
    return Step::kDone;
  }
  for (std::size_t k = 1; k < length; ++k) {
    if (k >= rest.size()) {
      if (!settle) return Step::kNeedMore;
      Consume(rest.size());  // torn character: dropped
      return Step::kDone;
    }
    const auto c = static_cast<unsigned char>(rest[k]);
    if ((c & 0xC0) != 0x80) {
      Consume(k);  // broken character: dropped, the byte that broke it decoded on its own
      return Step::kDone;
    }
    cp = (cp << 6) | (c & 0x3F);
  }
  Consume(length);
  const bool overlong = (length == 3 && cp < 0x800) || (length == 4 && cp < 0x10000);
  if (overlong || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return Step::kDone;
  // Characters code page 437 lacks have no key: they are refused, and counted for the alert.
  if (auto b = UnicodeToCp437(cp))
    EmitChar(*b);
  else
    ++refused_;
  return Step::kDone;
}

}  // namespace albumist
