/*
 * Runs the program against scripted input, in-memory printers and real files, with one shared list
 * of planned faults. The file wrappers and the printers consult that list before they act, so an
 * injected failure leaves the real file or the printer output untouched by that call. Input waits
 * in a single queue, where keys, mouse changes, clock steps and a session end keep the order in
 * which they were pushed. NextKey takes one item a call and is what moves the mouse state and most
 * clock steps forward.
 */
#include "platform/headless/headless_platform.h"

#include <algorithm>

#include "platform/dos_error.h"
#include "platform/posix/posix_file_system.h"

namespace albumist {
namespace {

// Wraps an open file and asks the injector before passing a call on. The injector is held by
// reference and must outlive the file. The path is kept because later checks match faults against
// it.
class FaultingFile : public File {
 public:
  FaultingFile(std::unique_ptr<File> inner, FaultInjector& faults, std::string path)
      : inner_(std::move(inner)), faults_(faults), path_(std::move(path)) {}
  std::size_t ReadAt(std::uint64_t offset, void* buffer, std::size_t n) override {
    faults_.Check("read", path_);
    return inner_->ReadAt(offset, buffer, n);
  }
  void WriteAt(std::uint64_t offset, const void* buffer, std::size_t n) override {
    faults_.Check("write", path_);
    inner_->WriteAt(offset, buffer, n);
  }
  std::uint64_t Size() override { return inner_->Size(); }
  void Sync() override {
    faults_.Check("sync", path_);
    inner_->Sync();
  }
  void Close() override {
    // An injected failure throws before the inner file is closed, so this call leaves it open.
    faults_.Check("close", path_);
    inner_->Close();
  }

 private:
  std::unique_ptr<File> inner_;
  FaultInjector& faults_;
  std::string path_;
};

// The steps of a replacement fail as the same steps of plain files do: "open" when it starts,
// "write", and "sync", "close" and "rename" as it is committed.
class FaultingReplacement : public FileReplacement {
 public:
  FaultingReplacement(std::unique_ptr<FileReplacement> inner, FaultInjector& faults,
                      std::string path)
      : inner_(std::move(inner)), faults_(faults), path_(std::move(path)) {}
  void WriteAt(std::uint64_t offset, const void* buffer, std::size_t n) override {
    faults_.Check("write", path_);
    inner_->WriteAt(offset, buffer, n);
  }
  // All three steps are checked before the real commit begins, so a fault at "rename" also leaves
  // the commit undone. A fault at "sync" throws first, and the counts of planned "close" and
  // "rename" faults do not move.
  void Commit() override {
    faults_.Check("sync", path_);
    faults_.Check("close", path_);
    faults_.Check("rename", path_);
    inner_->Commit();
  }
  bool BackupKept() const override { return inner_->BackupKept(); }

 private:
  std::unique_ptr<FileReplacement> inner_;
  FaultInjector& faults_;
  std::string path_;
};

class FaultingFileSystem : public FileSystem {
 public:
  explicit FaultingFileSystem(FaultInjector& faults) : faults_(faults) {}
  std::unique_ptr<File> Open(const std::string& path, OpenMode mode) override {
    faults_.Check("open", path);
    return std::make_unique<FaultingFile>(real_.Open(path, mode), faults_, path);
  }
  std::unique_ptr<FileReplacement> Replace(const std::string& path,
                                           const ReplaceOptions& options) override {
    // Uses the same operation name as Open, so a fault with a skip count counts plain opens and
    // replacements together.
    faults_.Check("open", path);
    return std::make_unique<FaultingReplacement>(real_.Replace(path, options), faults_, path);
  }
  void FinishInterruptedSave(const std::string& path) override {
    real_.FinishInterruptedSave(path);
  }
  std::optional<FileIdentity> Identify(const std::string& path) override {
    return real_.Identify(path);
  }
  void Rename(const std::string& from, const std::string& to) override {
    // Faults match on the new name; a pathPart found only in the old name does not trigger.
    faults_.Check("rename", to);
    real_.Rename(from, to);
  }
  void Remove(const std::string& path) override {
    faults_.Check("remove", path);
    real_.Remove(path);
  }
  void CreateDirectory(const std::string& path) override {
    faults_.Check("mkdir", path);
    real_.CreateDirectory(path);
  }
  std::vector<DirEntry> ListDirectory(const std::string& directory) override {
    faults_.Check("list", directory);
    return real_.ListDirectory(directory);
  }
  std::string CurrentDirectory() override { return real_.CurrentDirectory(); }
  bool IsDirectory(const std::string& path) override { return real_.IsDirectory(path); }
  bool IsRegularFile(const std::string& path) override { return real_.IsRegularFile(path); }
  bool IsWritableDirectory(const std::string& path) override {
    return real_.IsWritableDirectory(path);
  }

 private:
  FaultInjector& faults_;
  PosixFileSystem real_;
};

}  // namespace

// Masking with 3 leaves ports 1 to 3 as they are and keeps other numbers inside the arrays. The
// last value is never popped, so a queue of 1, 2 gives 1, 2, 2 and so on. A test that replaces the
// queue must leave at least one value in it.
int HeadlessPrinters::Status(int port) {
  auto& q = status[port & 3];
  int s = q.front();
  if (q.size() > 1) q.pop_front();
  return s;
}

// Ends the running job before passing the fault on, so a later CancelJob finds nothing to do and
// the job is not counted as cancelled too. A fault with no job running is not counted in `failed`.
void HeadlessPrinters::Check(const std::string& op, int port) {
  try {
    faults_.Check(op, "LPT" + std::to_string(port));
  } catch (const DosError&) {
    if (active[port & 3]) ++failed[port & 3];
    active[port & 3] = false;
    throw;
  }
}

void HeadlessPrinters::StartJob(int port) {
  const int n = port & 3;
  // Cleared before the check, so a refused start leaves the port without a job and adds to neither
  // `started` nor `failed`.
  active[n] = false;
  Check("printer-open", port);
  active[n] = true;
  jobBytes_[n] = 0;
  ++started[n];
}

// Returns how many bytes were taken, which may be fewer than offered or none; the caller has to
// offer the rest again. The wait time is ignored.
std::size_t HeadlessPrinters::Send(int port, std::string_view bytes, int /*waitMs*/) {
  const int n = port & 3;
  if (!active[n]) throw DosError(68, "no job");
  Check("printer-write", port);
  // Comes after the fault check, so a send that stalls still uses up a skip of a planned
  // "printer-write" fault.
  if (stallSends[n] > 0) {
    --stallSends[n];
    return 0;
  }
  // With takes 10, 8 bytes already taken and 5 offered, room is 2, and the next send gets 0. The
  // inner min stops the unsigned subtraction from wrapping when a test lowers `takes` below what
  // the job has already sent.
  const std::size_t room = takes[n] == kAll ? kAll : takes[n] - std::min(takes[n], jobBytes_[n]);
  const std::size_t count = std::min({bytes.size(), room, piece[n]});
  output[n].append(bytes.substr(0, count));
  jobBytes_[n] += count;
  return count;
}

// False means the job is still running: a hang returns before the fault check and leaves the job
// active, so it can still be cancelled. With no job there is nothing to wait for, and the answer
// is true.
bool HeadlessPrinters::FinishJob(int port, int /*waitMs*/) {
  const int n = port & 3;
  if (!active[n]) return true;
  if (finishHangs[n]) return false;
  Check("printer-finish", port);
  active[n] = false;
  ++finished[n];
  return true;
}

void HeadlessPrinters::CancelJob(int port) {
  const int n = port & 3;
  // A job that has finished, failed or been cancelled is not counted again.
  if (!active[n]) return;
  active[n] = false;
  ++cancelled[n];
}

// The file system keeps a reference to `faults`, which is declared before `files_` and so is built
// earlier and destroyed later. Keep that order.
HeadlessPlatform::HeadlessPlatform() : files_(std::make_unique<FaultingFileSystem>(faults)) {}
HeadlessPlatform::~HeadlessPlatform() = default;

void HeadlessPlatform::PushKey(Key key) {
  ScriptItem item{ScriptItem::kKey, key, {}, 0};
  script_.push_back(std::move(item));
}

void HeadlessPlatform::PushKey(std::string_view keyText) {
  if (keyText.size() >= 2 && keyText[0] == '\0') {
    // NUL followed by ';' (59) becomes F1. The cast keeps codes above 127 from turning negative
    // where char is signed. A lone NUL falls through to the character branch, and empty text
    // pushes nothing.
    PushExtended(static_cast<unsigned char>(keyText[1]));
  } else if (!keyText.empty()) {
    PushKey(Key::Char(keyText[0]));
  }
}

void HeadlessPlatform::PushText(std::string_view text) {
  for (char c : text) PushKey(Key::Char(c));
}

void HeadlessPlatform::PushPaste(std::string_view text) {
  for (char c : text) PushKey(Key::Char(c, true));
}

void HeadlessPlatform::PushExtended(int scanCode) {
  PushKey(Key::Extended(scanCode));
}

void HeadlessPlatform::PushMouse(int column, int row, int buttons) {
  ScriptItem item{ScriptItem::kMouse, {}, MouseStatus{column, row, buttons}, 0};
  script_.push_back(std::move(item));
}

void HeadlessPlatform::PushSessionEnd(int signal) {
  ScriptItem item{ScriptItem::kSessionEnd, {}, {}, signal};
  script_.push_back(std::move(item));
}

void HeadlessPlatform::PushTicks(long ticks) {
  ScriptItem item{ScriptItem::kTicks, {}, {}, ticks};
  script_.push_back(std::move(item));
}

void HeadlessPlatform::Present(const CellArray& cells, const CursorState& cursor) {
  shown = cells;
  shownCursor = cursor;
  ++presentCount;
  if (onPresent) onPresent();
}

// Never waits, whatever the timeout: an empty script throws ScriptEnded instead. Mouse and tick
// items return nullopt, so a caller must ask again to reach the key behind them.
std::optional<Key> HeadlessPlatform::NextKey(int /*timeoutMs*/) {
  if (script_.empty()) throw ScriptEnded();
  ScriptItem item = std::move(script_.front());
  // Removed before beforeKey runs, so the hook sees a script without this key and a `keysRead`
  // that does not count it yet.
  script_.pop_front();
  switch (item.kind) {
    case ScriptItem::kKey:
      if (beforeKey) beforeKey();
      ++keysRead;
      return item.key;
    case ScriptItem::kMouse:
      mouse_ = item.mouse;
      return std::nullopt;
    case ScriptItem::kTicks:
      ticks_ += item.ticks;
      return std::nullopt;
    case ScriptItem::kSessionEnd:
      // The signal number travels in the `ticks` field.
      throw SessionEnded(static_cast<int>(item.ticks));
  }
  return std::nullopt;
}

void HeadlessPlatform::WaitUntilTick(long tick) {
  // Jumps the clock instead of sleeping: from 1000, waiting for 1500 sets it to 1500, while
  // waiting for 900 changes nothing, so time does not run backwards.
  if (tick > ticks_) ticks_ = tick;
}

}  // namespace albumist
