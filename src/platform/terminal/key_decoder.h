#pragma once
// Turns the bytes a terminal sends into keys and mouse reports into a polled mouse state. No curses
// here: the binding feeds it what read() returned, with the time, so that tests can feed it
// strings.
#include <cstddef>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/platform.h"

namespace albumist {

class KeyDecoder {
 public:
  // A lone Esc becomes a key of its own when nothing follows it within this time.
  static constexpr long long kEscTimeoutMs = 40;
  // A paste whose end marker never comes stops being a paste after this much silence.
  static constexpr long long kPasteTimeoutMs = 1000;

  // utf8: the locale is UTF-8, so bytes from 128 up are parts of characters; otherwise a byte
  // with the top bit set is Alt + the byte without it (meta bit).
  explicit KeyDecoder(bool utf8 = true) : utf8_(utf8) {}

  // An extra byte sequence for a key, as terminfo names it; checked before the built-in xterm
  // and VT decoding. Sequences that do not start with Esc are ignored.
  void AddSequence(const std::string& bytes, Key key);

  // Bytes read at time nowMs, appended to any sequence left incomplete by the last read: a cut-off
  // sequence is never settled here, only by Advance, once the terminal has been found silent.
  void Feed(std::string_view bytes, long long nowMs);
  // The terminal has been silent (nothing readable) until nowMs: settles what has waited long
  // enough (a lone Esc is the Esc key). The clock is the binding's: it counts only time spent
  // waiting for input, never time the program spent on the keys.
  void Advance(long long nowMs);
  // When Advance should next be called (nullopt: nothing is waiting for more bytes).
  std::optional<long long> Deadline() const;

  bool HasKey() const { return !keys_.empty(); }
  std::optional<Key> PopKey();
  std::size_t QueuedKeys() const { return keys_.size(); }

  // The state the last report gave (what the mouse is doing now).
  MouseStatus Mouse() const { return mouse_; }
  // The states in the order they came, one a call: a press and its release that arrived together
  // are both seen by a program that polls. When none is waiting, the current state again.
  MouseStatus TakeMouse();
  // Forgets the states not yet taken and lets go of every button (reporting switched on or off).
  void ResetMouse();
  // True once after each mouse report that changed the position or the buttons, and again after
  // a TakeMouse that left more states waiting.
  bool TakeMouseChanged();
  bool InPaste() const { return inPaste_; }
  // How many typed characters had no place in code page 437 since the last call (they make no
  // key; the binding sounds the alert for them).
  int TakeRefused() {
    const int n = refused_;
    refused_ = 0;
    return n;
  }

 private:
  enum class Step { kDone, kNeedMore };
  std::string_view Rest() const { return std::string_view(buf_).substr(pos_); }
  void Consume(std::size_t n) { pos_ += n; }
  void Decode(bool settle);
  Step DecodeOne(bool settle);
  Step DecodePaste(bool settle);
  Step DecodeEscape(bool settle);
  Step DecodeSs3(bool settle);
  Step DecodeCsi(bool settle);
  Step DecodeUtf8(bool settle);
  bool MatchTable(bool settle, Step& step);
  void CsiKey(std::string_view params, char final);
  void SgrMouse(std::string_view params, char final);
  void X10Mouse(int b, int x, int y);
  void SetMouse(int column, int row, int buttons);
  void EmitScan(int scanCode);
  void EmitChar(unsigned char c) { Push(Key::Char(static_cast<char>(c))); }
  void Push(Key key);

  bool utf8_;
  std::string buf_;  // bytes not yet decoded start at pos_
  std::size_t pos_ = 0;
  std::deque<Key> keys_;
  std::map<std::string, Key> table_;
  long long lastFeed_ = 0;
  bool inPaste_ = false;
  bool lastWasCr_ = false;  // in a paste, CR LF is one line end
  MouseStatus mouse_;
  MouseStatus taken_;  // the state TakeMouse returned last
  struct QueuedMouse {
    MouseStatus status;
    bool motion;  // moved with the same buttons: a later move may replace it
  };
  std::deque<QueuedMouse> mouseQueue_;
  bool mouseChanged_ = false;
  int refused_ = 0;
};

}  // namespace albumist
