#pragma once
// The whole machine in memory, for tests: the screen is an array, keys come from a script, the
// clock, date, free memory and display type are set by the test, and file and printer operations
// go to real files but can be made to fail on request.
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/headless/fault_injector.h"
#include "platform/platform.h"

namespace albumist {

// Printer ports in memory. A port takes bytes until a planned stall, and a job can be made to
// never finish, so that tests can hold the report up for as long as they like.
class HeadlessPrinters : public PrinterPorts {
 public:
  explicit HeadlessPrinters(FaultInjector& faults) : faults_(faults) {}
  int Status(int port) override;
  std::string MissingSetting(int port) override { return missingSetting[port & 3]; }
  std::string DeviceProblem(int port) override { return deviceProblem[port & 3]; }
  int StallLimitSeconds() override { return stallLimitSeconds; }
  void StartJob(int port) override;
  std::size_t Send(int port, std::string_view bytes, int waitMs) override;
  bool FinishJob(int port, int waitMs) override;
  void CancelJob(int port) override;

  // Per port 1..3: the status byte returned (a queue of values, the last one repeats), and
  // everything written, by all jobs.
  std::deque<int> status[4] = {{0x90}, {0x90}, {0x90}, {0x90}};
  std::string output[4];
  // Bytes a job takes before the port stands still for good; how many bytes one Send takes; how
  // many Sends take nothing before the port takes bytes again.
  std::size_t takes[4] = {kAll, kAll, kAll, kAll};
  std::size_t piece[4] = {kAll, kAll, kAll, kAll};
  int stallSends[4] = {0, 0, 0, 0};
  bool finishHangs[4] = {false, false, false, false};
  std::string missingSetting[4];
  std::string deviceProblem[4];
  int stallLimitSeconds = kDefaultStallLimitSeconds;
  // Jobs started, finished well, and given up (cancelled, or failed by a planned fault).
  int started[4] = {0, 0, 0, 0};
  int finished[4] = {0, 0, 0, 0};
  int cancelled[4] = {0, 0, 0, 0};
  int failed[4] = {0, 0, 0, 0};
  bool active[4] = {false, false, false, false};

  static constexpr std::size_t kAll = static_cast<std::size_t>(-1);

 private:
  // A planned fault ends the job, as a real one does.
  void Check(const std::string& op, int port);
  FaultInjector& faults_;
  std::size_t jobBytes_[4] = {0, 0, 0, 0};
};

class HeadlessPlatform : public Platform {
 public:
  HeadlessPlatform();
  ~HeadlessPlatform() override;

  // Script building.
  void PushKey(Key key);
  // One key written as a test writes it: one character, or NUL and the scan code's character.
  void PushKey(std::string_view keyText);
  void PushText(std::string_view text);   // each character one key
  void PushPaste(std::string_view text);  // the same, as pasted text
  void PushExtended(int scanCode);
  void PushMouse(int column, int row, int buttons);
  void PushTicks(long ticks);  // the clock moves on while the program waits
  // The key wait reports a lost session (a hang-up or SIGTERM with that signal number).
  void PushSessionEnd(int signal);
  std::size_t PendingScript() const { return script_.size(); }

  // Platform.
  void Present(const CellArray& cells, const CursorState& cursor) override;
  int DisplayType() override { return displayType; }
  std::optional<Key> NextKey(int timeoutMs) override;
  bool MouseReset() override { return mouseAvailable; }
  void MouseVisible(bool visible) override { mouseShown = visible; }
  MouseStatus MouseState() override { return mouse_; }
  void MouseReporting(bool on) override { mouseReporting = on; }
  void Beep() override { ++beeps; }
  void TellUser(const std::string& line) override { toldUser.push_back(line); }
  long Ticks() override { return ticks_; }
  void WaitUntilTick(long tick) override;
  long long FreeMemory() override { return freeMemory; }
  std::string TodayMmDdYyyy() override { return today; }
  std::string CommandTail() override { return commandTail; }
  std::string StartFile() override { return startFile; }
  std::vector<std::string> LibraryFolders() override { return libraryFolders; }
  bool ReportFilesInUtf8() override { return reportFilesInUtf8; }
  FileSystem& Files() override { return *files_; }
  PrinterPorts& Printers() override { return printers; }

  // Settable machine.
  int displayType = 7;
  long long freeMemory = 64LL << 20;
  std::string today = "12-20-2026";
  std::string commandTail;
  std::string startFile;
  std::vector<std::string> libraryFolders;
  bool reportFilesInUtf8 = false;  // code page 437, as ALBUMIST_REPORT_CHARSET=cp437 keeps them
  bool mouseAvailable = true;
  bool mouseShown = false;
  bool mouseReporting = false;
  int beeps = 0;
  std::vector<std::string> toldUser;  // the lines for standard error
  FaultInjector faults;
  HeadlessPrinters printers{faults};

  // Called before each scripted key is handed out (tests check invariants between keys).
  std::function<void()> beforeKey;
  // Called after each Present, `shown` holding the picture (tests see what reached the screen).
  std::function<void()> onPresent;

  // What was last presented.
  CellArray shown{};
  CursorState shownCursor;
  int presentCount = 0;
  int keysRead = 0;

 private:
  struct ScriptItem {
    enum Kind { kKey, kMouse, kTicks, kSessionEnd } kind;
    Key key;
    MouseStatus mouse;
    long ticks = 0;  // also the signal of kSessionEnd
  };
  std::deque<ScriptItem> script_;
  MouseStatus mouse_;
  long ticks_ = 1000;
  std::unique_ptr<FileSystem> files_;
};

}  // namespace albumist
