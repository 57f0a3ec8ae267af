#include "platform/terminal/terminal_platform.h"

#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "platform/posix/posix_file_system.h"
#include "platform/posix/posix_free_memory.h"
#include "platform/posix/posix_printer_ports.h"
#include "platform/report_charset.h"
#include "platform/terminal/key_decoder.h"
#include "platform/terminal/terminal_output.h"
#include "platform/terminal/terminfo_caps.h"
#include "platform/terminal/tty_guard.h"

namespace albumist {
namespace {

// Mouse: button presses and releases, motion while a button is held, in the SGR form.
constexpr const char* kMouseOn = "\x1b[?1000h\x1b[?1002h\x1b[?1006h";
constexpr const char* kMouseOff = "\x1b[?1006l\x1b[?1002l\x1b[?1000l";
constexpr const char* kPasteOn = "\x1b[?2004h";
constexpr const char* kPasteOff = "\x1b[?2004l";

long long MonotonicNs() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<long long>(ts.tv_sec) * 1'000'000'000LL + ts.tv_nsec;
}

long long MonotonicMs() {
  return MonotonicNs() / 1'000'000;
}

// Asks what the user's locale is without making it the program's: number formatting and character
// classes elsewhere stay those of the "C" locale.
bool LocaleIsUtf8() {
  locale_t user = newlocale(LC_CTYPE_MASK, "", static_cast<locale_t>(0));
  if (user == static_cast<locale_t>(0)) return false;
  const char* codeset = nl_langinfo_l(CODESET, user);
  const bool utf8 =
      codeset && (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0);
  freelocale(user);
  return utf8;
}

bool StartsWith(const std::string& s, const char* prefix) {
  return s.rfind(prefix, 0) == 0;
}

class TerminalPlatform : public Platform {
 public:
  TerminalPlatform(int fd, std::string term, TerminfoCaps caps, bool utf8, std::string tail,
                   std::string startFile)
      : fd_(fd),
        term_(std::move(term)),
        caps_(std::move(caps)),
        tail_(std::move(tail)),
        startFile_(std::move(startFile)),
        utf8_(utf8),
        decoder_(utf8),
        writer_(MakeOutputOptions(caps_, term_, utf8)) {
    for (const auto& [bytes, key] : caps_.keys) decoder_.AddSequence(bytes, key);
  }

  ~TerminalPlatform() override {
    Leave(false);
    if (fd_ >= 0) close(fd_);
  }

  bool Enter();

  // A picture is written when the program is about to wait for input: while keys typed ahead
  // wait, the next key replaces it anyway, so a burst of keys costs one frame, not one each.
  void Present(const CellArray& cells, const CursorState& cursor) override {
    Keep(cells, cursor);
    if (KeysWaiting()) {
      pictureOwed_ = true;
      return;
    }
    Show();
  }
  void PresentNow(const CellArray& cells, const CursorState& cursor) override {
    Keep(cells, cursor);
    Show();
  }

  int DisplayType() override { return ColourModeOf(caps_) == ColourMode::kMono ? 1 : 7; }

  std::optional<Key> NextKey(int timeoutMs) override;

  bool MouseReset() override {
    return caps_.mouse || StartsWith(term_, "xterm") || StartsWith(term_, "tmux") ||
           StartsWith(term_, "screen") || StartsWith(term_, "rxvt");
  }
  // The terminal draws its own pointer.
  void MouseVisible(bool) override {}
  // Reported positions are the terminal's; the picture may sit inside a larger window.
  MouseStatus MouseState() override {
    MouseStatus m = decoder_.TakeMouse();
    if (m.column > 0) m.column -= colOffset_;
    if (m.row > 0) m.row -= rowOffset_;
    return m;
  }
  void MouseReporting(bool on) override {
    decoder_.ResetMouse();
    if (on == mouseReporting_) return;
    mouseReporting_ = on;
    if (entered_) Write(on ? kMouseOn : kMouseOff);
  }

  void Beep() override { Write(caps_.bellBytes.empty() ? std::string("\a") : caps_.bellBytes); }

  // 18.2 a second, counted from the start of the program.
  long Ticks() override {
    return static_cast<long>((MonotonicNs() - startNs_) / 1000 * 182 / 10'000'000);
  }
  void WaitUntilTick(long tick) override;

  long long FreeMemory() override;
  std::string TodayMmDdYyyy() override;
  std::string CommandTail() override { return tail_; }
  std::string StartFile() override { return startFile_; }
  std::vector<std::string> LibraryFolders() override;
  // Read when each file is written, as the printer settings are when each report starts.
  bool ReportFilesInUtf8() override {
    const char* setting = std::getenv("ALBUMIST_REPORT_CHARSET");
    return albumist::ReportFilesInUtf8(utf8_, setting ? setting : "");
  }
  FileSystem& Files() override { return files_; }
  PrinterPorts& Printers() override { return printers_; }

  void TellUser(const std::string& line) override { toldUser_.push_back(line); }

  void Shutdown(bool keepPicture) override {
    Leave(keepPicture);
    // The window never grew large enough to show the program: the notice goes where it stays.
    if (tooSmall_ && !pictureShown_)
      std::fprintf(stderr, "albumist: %s\n", TooSmallText(cols_, rows_).c_str());
    for (const std::string& line : toldUser_) std::fprintf(stderr, "albumist: %s\n", line.c_str());
    toldUser_.clear();
    if (endSignal_ != 0) EndBySignal(endSignal_);
  }

 private:
  static ColourMode ColourModeOf(const TerminfoCaps& caps) {
    if (caps.colours < 8 || !caps.setsForeground) return ColourMode::kMono;
    return caps.colours >= 16 ? ColourMode::kSixteen : ColourMode::kEight;
  }
  static OutputOptions MakeOutputOptions(const TerminfoCaps& caps, const std::string& term,
                                         bool utf8) {
    OutputOptions o;
    o.colours = ColourModeOf(caps);
    o.utf8 = utf8;
    // DECSCUSR where terminfo names it, and in the terminals known to take or ignore it.
    o.cursorShape = caps.cursorShape || StartsWith(term, "xterm") || StartsWith(term, "tmux") ||
                    StartsWith(term, "screen");
    o.writeLastCell = !caps.autoMarginScrolls;
    o.autoMargins = caps.autoMargins;
    o.scrollRegions = caps.scrollRegion;
    // Hiding and showing the cursor around each update: the plain DEC private mode where the
    // terminal has it, since terminfo's cnorm may also reset the blinking DECSCUSR has just set.
    if (caps.hideCursor.find("\x1b[?25l") == std::string::npos) {
      if (!caps.hideCursor.empty()) o.hideCursor = caps.hideCursor;
      if (!caps.showCursor.empty()) o.showCursor = caps.showCursor;
    }
    return o;
  }

  std::string ResetShape() const {
    if (!caps_.resetShape.empty()) return caps_.resetShape;
    return MakeOutputOptions(caps_, term_, true).cursorShape ? "\x1b[0 q" : "";
  }
  std::string EnterBytes() const {
    return caps_.enterAltScreen + "\x1b[0m\x1b[H\x1b[2J" + kPasteOn;
  }
  // Everything the program switched on, switched off; the shell's screen back.
  std::string LeaveBytes() const {
    return std::string("\x1b[0m") + kMouseOff + kPasteOff + ResetShape() +
           (caps_.showCursor.empty() ? "\x1b[?25h" : caps_.showCursor) + caps_.leaveAltScreen;
  }

  // The decoder's clock: milliseconds spent waiting for input. The time between one NextKey and the
  // next is the program's work on the keys, which is no silence of the terminal.
  long long InputClock() const { return MonotonicMs() - busyMs_; }
  std::optional<Key> WaitForKey(int timeoutMs);

  void Write(const std::string& bytes);
  void Keep(const CellArray& cells, const CursorState& cursor) {
    cells_ = cells;
    cursor_ = cursor;
    havePicture_ = true;
    if (entered_) Drain();  // a resize during a long operation shows at once
  }
  bool KeysWaiting();
  void Show();
  void CheckSize();
  void Leave(bool keepPicture);
  void Drain();

  int fd_;
  long long busyMs_ = 0;
  long long leftNextKeyMs_ = -1;  // when NextKey last returned; -1 before the first call
  long long startNs_ = MonotonicNs();
  std::string term_;
  TerminfoCaps caps_;
  std::string tail_;
  std::string startFile_;
  bool utf8_;
  std::vector<std::string> toldUser_;
  KeyDecoder decoder_;
  ScreenWriter writer_;
  termios original_{};
  bool entered_ = false;
  int wakeFd_ = -1;
  int rows_ = 0;
  int cols_ = 0;
  int rowOffset_ = 0;  // where the picture sits in a larger window
  int colOffset_ = 0;
  bool tooSmall_ = false;
  bool pictureShown_ = false;  // the program's picture was on the terminal at least once
  bool mouseReporting_ = false;
  CellArray cells_{};
  CursorState cursor_;
  bool havePicture_ = false;
  bool pictureOwed_ = false;  // kept while keys waited, not written yet
  int endSignal_ = 0;         // the signal that ended the session
  PosixFileSystem files_;
  PosixPrinterPorts printers_;
};

bool TerminalPlatform::Enter() {
  if (tcgetattr(fd_, &original_) != 0) return false;
  termios raw = original_;
  // Raw: every key arrives as it is, Ctrl-C/S/Q/Z included; no echo, no signals, no flow control.
  raw.c_iflag &= ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL |
                                        IXON | IXOFF);
  raw.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
  raw.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB);
  raw.c_cflag |= CS8;
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;

  TtyGuardSetup guard;
  guard.fd = fd_;
  guard.original = original_;
  guard.raw = raw;
  guard.enterBytes = EnterBytes();
  guard.restoreBytes = LeaveBytes();
  wakeFd_ = InstallTtyGuard(guard);
  if (wakeFd_ < 0) return false;
  // TCSANOW: keys typed before the start are kept, not flushed.
  if (tcsetattr(fd_, TCSANOW, &raw) != 0) {
    RemoveTtyGuard();
    return false;
  }
  entered_ = true;
  Write(EnterBytes());
  writer_.Invalidate();
  CheckSize();
  return true;
}

void TerminalPlatform::Write(const std::string& bytes) {
  const char* p = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    ssize_t n = write(fd_, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      if (errno == EAGAIN) {
        pollfd pfd{fd_, POLLOUT, 0};
        poll(&pfd, 1, 100);
        continue;
      }
      return;  // the terminal is gone
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
}

void TerminalPlatform::CheckSize() {
  winsize ws{};
  if (ioctl(fd_, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0) {
    rows_ = ws.ws_row;
    cols_ = ws.ws_col;
  } else {
    rows_ = kScreenRows;  // no size known: assume the picture fits
    cols_ = kScreenCols;
  }
  tooSmall_ = rows_ < kScreenRows || cols_ < kScreenCols;
  // A larger window shows the picture in its middle.
  rowOffset_ = tooSmall_ ? 0 : (rows_ - kScreenRows) / 2;
  colOffset_ = tooSmall_ ? 0 : (cols_ - kScreenCols) / 2;
  writer_.SetOrigin(rowOffset_, colOffset_, cols_);
  // Start from a clean screen and send the picture again, or the notice.
  Write(tooSmall_ ? writer_.Notice(cols_, rows_) : writer_.Clear());
  if (!tooSmall_ && havePicture_) Show();
}

void TerminalPlatform::Show() {
  pictureOwed_ = false;
  if (!entered_ || tooSmall_) return;
  Write(writer_.Render(cells_, cursor_));
  pictureShown_ = true;
}

// A whole key decoded, or bytes in the terminal's queue that the next read will take.
bool TerminalPlatform::KeysWaiting() {
  if (!entered_) return false;
  if (decoder_.HasKey()) return true;
  pollfd pfd{fd_, POLLIN, 0};
  return poll(&pfd, 1, 0) > 0 && (pfd.revents & POLLIN) != 0;
}

// Picks up resizes and resumptions that the signal handlers reported.
void TerminalPlatform::Drain() {
  TtyEvents events = TakeTtyEvents();
  if (events.resumed) {
    writer_.Invalidate();
    if (mouseReporting_) Write(kMouseOn);  // the shell's programs may have switched it off
  }
  if (events.resized || events.resumed) CheckSize();
}

std::optional<Key> TerminalPlatform::NextKey(int timeoutMs) {
  if (leftNextKeyMs_ >= 0) busyMs_ += MonotonicMs() - leftNextKeyMs_;
  auto key = WaitForKey(timeoutMs);
  leftNextKeyMs_ = MonotonicMs();
  return key;
}

std::optional<Key> TerminalPlatform::WaitForKey(int timeoutMs) {
  const long long start = InputClock();
  bool dropped = false;
  for (;;) {
    // Told to end: the program rescues what it must and ends, before any further key.
    if (const int sig = PendingEndSignal(); sig != 0) {
      endSignal_ = sig;
      throw SessionEnded(sig);
    }
    Drain();
    // While the window is too small nobody sees the screen the keys would act on: they are
    // refused, with one bell for a burst of them.
    if (auto key = decoder_.PopKey()) {
      if (!tooSmall_) return key;
      dropped = true;
      continue;
    }
    // No key to act on at once: the picture held back for the keys typed ahead is due now.
    if (pictureOwed_) Show();
    if (dropped || decoder_.TakeRefused() > 0) {
      Beep();
      dropped = false;
    }
    if (decoder_.TakeMouseChanged()) {
      if (!tooSmall_) return std::nullopt;
      decoder_.ResetMouse();
    }
    const long long now = InputClock();
    long long wait = timeoutMs < 0 ? -1 : std::max(0LL, start + timeoutMs - now);
    if (auto deadline = decoder_.Deadline()) {
      long long untilDeadline = std::max(0LL, *deadline - now);
      wait = wait < 0 ? untilDeadline : std::min(wait, untilDeadline);
    }
    pollfd fds[2] = {{fd_, POLLIN, 0}, {wakeFd_, POLLIN, 0}};
    int ready = poll(fds, 2, static_cast<int>(std::min<long long>(wait, 1'000'000'000LL)));
    if (ready < 0) {
      if (errno != EINTR) throw SessionEnded(0);
      continue;  // interrupted: whether bytes are waiting is not known yet
    }
    if (ready > 0 && (fds[0].revents & (POLLIN | POLLHUP | POLLERR))) {
      char buffer[4096];
      ssize_t n = read(fd_, buffer, sizeof buffer);
      if (n > 0) {
        decoder_.Feed(std::string_view(buffer, static_cast<std::size_t>(n)), InputClock());
        continue;
      }
      if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
        // The terminal has gone away: no key will ever come, so the program ends.
        throw SessionEnded(0);
      }
    }
    // Nothing readable (or only a wake-up): the terminal has been silent until now.
    decoder_.Advance(InputClock());
    if (decoder_.HasKey()) continue;
    if (timeoutMs >= 0 && InputClock() - start >= timeoutMs) return std::nullopt;
  }
}

void TerminalPlatform::WaitUntilTick(long tick) {
  // Tick t begins at t / 18.2 seconds. The wait paces a tone the terminal cannot sound; keys
  // already typed, or typed meanwhile, end it, so a burst of alerts never holds the input up.
  const long long targetNs =
      startNs_ + (static_cast<long long>(tick) * 10'000'000'000LL + 181) / 182;
  while (Ticks() < tick && !decoder_.HasKey()) {
    const long long leftMs = (targetNs - MonotonicNs() + 999'999) / 1'000'000;
    if (leftMs <= 0) break;
    pollfd pfd{fd_, POLLIN, 0};
    const int ready = poll(&pfd, 1, static_cast<int>(std::min(leftMs, 1'000'000LL)));
    if (ready > 0) break;
    if (ready < 0 && errno != EINTR) break;
  }
}

long long TerminalPlatform::FreeMemory() {
  return AvailableMemory();
}

std::string TerminalPlatform::TodayMmDdYyyy() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[16];
  std::strftime(text, sizeof text, "%m-%d-%Y", &local);
  return text;
}

std::vector<std::string> TerminalPlatform::LibraryFolders() {
  std::vector<std::string> folders;
  const char* home = std::getenv("ALBUMIST_HOME");
  if (home && *home) folders.emplace_back(home);
#ifdef ALBUMIST_DATA_DIR
  folders.emplace_back(ALBUMIST_DATA_DIR);
#endif
  // The program's own folder: an installed copy moved elsewhere finds its data folder beside
  // its bin folder, a build folder holds the library itself.
  char exe[4096];
  const ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
  if (n > 0) {
    std::string dir(exe, static_cast<std::size_t>(n));
    dir.erase(dir.find_last_of('/') == std::string::npos ? 0 : dir.find_last_of('/'));
    if (dir.empty()) dir = "/";
#ifdef ALBUMIST_DATA_FROM_BIN
    folders.push_back(dir + "/" + ALBUMIST_DATA_FROM_BIN);
#endif
    folders.push_back(dir);
  }
  return folders;
}

void TerminalPlatform::Leave(bool keepPicture) {
  if (!entered_) return;
  if (pictureOwed_ && keepPicture) Show();
  entered_ = false;
  const bool altScreen = !caps_.leaveAltScreen.empty();
  std::string out = LeaveBytes();
  if (keepPicture && havePicture_ && !tooSmall_) {
    // The last picture stays for the shell, with the cursor where the program put it: drawn once
    // more on the ordinary screen when the alternate screen held it.
    CursorState cursor = cursor_;
    cursor.visible = true;
    if (altScreen) {
      ScreenWriter plain(MakeOutputOptions(caps_, term_, utf8_));
      plain.SetOrigin(0, 0, cols_);
      out += plain.Clear() + plain.Render(cells_, cursor);
    } else {
      out += "\x1b[" + std::to_string(cursor.row) + ';' + std::to_string(cursor.col) + 'H';
    }
    out += "\x1b[0m" + ResetShape();
  } else if (!altScreen) {
    out += "\x1b[0m\x1b[H\x1b[2J";  // no alternate screen to leave: a clean one at least
  }
  Write(out);
  tcsetattr(fd_, TCSADRAIN, &original_);
  RemoveTtyGuard();
}

}  // namespace

std::unique_ptr<Platform> MakeTerminalPlatform(const std::string& commandTail,
                                               const std::string& startFile, std::string* problem) {
  const char* termEnv = std::getenv("TERM");
  std::string term = termEnv ? termEnv : "";
  auto refuse = [&](const std::string& why) -> std::unique_ptr<Platform> {
    if (problem) *problem = (term.empty() ? "TERM is not set" : "TERM=" + term) + ": " + why;
    return nullptr;
  };
  const bool utf8 = LocaleIsUtf8();
  const int fd = open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    return refuse("no terminal to run in, /dev/tty: " + std::string(std::strerror(errno)) +
                  "; start it in a terminal window, or over ssh -t");
  }
  if (term.empty()) {
    close(fd);
    return refuse("set TERM to the terminal's type, e.g. TERM=xterm-256color");
  }
  std::string terminfoProblem;
  auto caps = LoadTerminfo(term, fd, &terminfoProblem);
  if (!caps || !caps->addressable) {
    close(fd);
    return refuse(caps ? "the terminal cannot place the cursor, which a full-screen program needs"
                       : terminfoProblem);
  }
  auto platform =
      std::make_unique<TerminalPlatform>(fd, term, std::move(*caps), utf8, commandTail, startFile);
  if (!platform->Enter()) return refuse("/dev/tty cannot be set to take single keys");
  return platform;
}

}  // namespace albumist
