/*
 * Finds named screens in a library file and lays them over the display as chains of help pages.
 * ShowHelpTopic saves the work area, walks the chain picked by Chain and hands each step to
 * ShowHelp, which has LoadScreen look the name up, check its rectangle and leave the encoded cells
 * in s.overlayBuffer for RestoreArea. Between steps, s.helpWaitsForKey says whether to pause for a
 * key, and s.answerKey holds the key that may end the chain.
 */
#include "ui/help_viewer.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>

#include "model/text.h"
#include "platform/quiet_files.h"
#include "ui/message_box.h"
#include "ui/screen_library.h"

namespace albumist {

namespace {

constexpr std::string_view kErrorLoadingHelp = "Sorry.  Error loading help.";
constexpr int kTimedScreenTicks = 8;

// One screen of a help chain; a timed screen is shown for a moment and the next one is laid over
// it without a key in between.
struct HelpStep {
  std::string_view name;
  bool timed = false;
};

constexpr std::array<HelpStep, 3> kGeneral = {{{"GENERAL3"}, {"GENERAL1"}, {"GENERAL2"}}};
constexpr std::array<HelpStep, 2> kEditing = {{{"EDITADD1"}, {"EDITHELP"}}};
constexpr std::array<HelpStep, 1> kFiles = {{{"LOADSVE1"}}};
constexpr std::array<HelpStep, 2> kPrinting = {{{"PRINT1"}, {"PRINT2"}}};
// The first two steps wait for a key, the next three follow one another on the timer, and the last
// waits again. Mixed-case names still match, because LoadScreen and FindEntry both compare
// capitals.
constexpr std::array<HelpStep, 6> kOptions = {{{"EDITOPT1"},
                                               {"EDITOPT2"},
                                               {"EDITOPT3", true},
                                               {"Epson", true},
                                               {"Toshiba", true},
                                               {"LaserJet"}}};

// The spans point into constant arrays of static storage, so they stay valid after the return. An
// unknown item gives an empty span, on which ShowHelpTopic returns before it saves or draws
// anything.
std::span<const HelpStep> Chain(int item) {
  switch (item) {
    case 1:
      return kGeneral;
    case 2:
      return kEditing;
    case 3:
      return kFiles;
    case 4:
      return kPrinting;
    case 5:
      return kOptions;
    default:
      return {};
  }
}

bool InsideScreen(const LoadedScreen& e) {
  return e.top >= 1 && e.top <= e.bottom && e.bottom <= kScreenRows && e.left >= 1 &&
         e.left <= e.right && e.right <= kScreenCols;
}

// The library is opened for reading and the result is settled before the close, so a failing close
// must not replace that result with an exception.
void CloseQuietly(File& file) {
  try {
    file.Close();
  } catch (const std::exception&) {
  }
}

// Looks the name (capitals, no trailing blanks) up in the index: the entry, or the status -99 when
// the index ends first, -1 when it cannot be read. What a found entry points to is checked by the
// caller.
std::optional<LibraryIndexEntry> FindEntry(File& library, const std::string& wanted, int& status) {
  std::vector<std::uint8_t> index(static_cast<std::size_t>(kLibraryIndexRecords) *
                                  kLibraryRecordSize);
  // The read starts one record into the file, so the first kLibraryRecordSize bytes are not taken
  // for an index entry.
  long got = ReadFileBytes(library, kLibraryRecordSize, index.data(), index.size());
  // This is the status for a miss; after a hit LoadScreen overwrites it on each of its paths.
  status = got < 0 ? -1 : -99;
  long records = got / kLibraryRecordSize;
  for (long r = 0; r < records; ++r) {
    LibraryIndexEntry entry =
        UnpackIndexEntry(&index[static_cast<std::size_t>(r) * kLibraryRecordSize]);
    std::string name = Capitals(TrimBlanks(entry.name));
    if (name == wanted) return entry;
    // A blank name ends the index, so records after it are not looked at.
    if (name.empty()) return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace

std::vector<std::string_view> HelpScreenNames() {
  std::vector<std::string_view> names;
  for (int item = 1; item <= 5; ++item)
    for (const HelpStep& step : Chain(item)) names.push_back(step.name);
  return names;
}

std::string FindScreenLibrary(Screen& s) {
  FileSystem& fs = s.platform.Files();
  if (auto here = ResolvePath(fs, kScreenLibraryName)) return *here;
  // The folder is taken by value because a slash may be appended to it.
  for (std::string folder : s.platform.LibraryFolders()) {
    if (folder.empty()) continue;
    if (folder.back() != '/') folder += '/';
    if (auto there = ResolvePath(fs, folder + std::string(kScreenLibraryName))) return *there;
  }
  return {};
}

std::vector<std::string> ScreenLibraryFolders(Screen& s) {
  std::vector<std::string> folders = {s.platform.Files().CurrentDirectory()};
  for (const std::string& folder : s.platform.LibraryFolders())
    if (!folder.empty()) folders.push_back(folder);
  return folders;
}

LoadedScreen LoadScreen(Screen& s, std::string_view name) {
  LoadedScreen out;
  while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
  std::string wanted = Capitals(name);
  // An empty name has to stop here: FindEntry compares before it tests for the blank end entry and
  // would return that entry as a match.
  if (wanted.empty()) {
    out.status = -99;
    return out;
  }

  FileSystem& fs = s.platform.Files();
  const std::string path = FindScreenLibrary(s);
  if (path.empty()) {
    out.status = -1;
    return out;
  }
  std::unique_ptr<File> library;
  try {
    library = fs.Open(path, OpenMode::kRead);
  } catch (const std::exception&) {
    out.status = -1;
    return out;
  }

  std::optional<LibraryIndexEntry> entry = FindEntry(*library, wanted, out.status);
  if (!entry) {
    CloseQuietly(*library);
    return out;
  }
  out.description = entry->description;
  out.top = entry->top;
  out.left = entry->left;
  out.bottom = entry->bottom;
  out.right = entry->right;

  int rows = out.bottom - out.top + 1;
  int width = out.right - out.left + 1;
  // Both edges are inclusive: rows 3 to 12 and columns 11 to 70 make 10 * 60 = 600 cells. Reversed
  // edges can still give a positive count here, and InsideScreen then turns them down.
  int cells = std::abs(rows * width);
  // The library is outside input: a rectangle off the screen or a position before the file's
  // start would draw or read where nothing of this screen can be.
  if (cells < 1 || !InsideScreen(out) || entry->position < 1) {
    out.status = -1;
    CloseQuietly(*library);
    return out;
  }

  // Element 0 stays unused and the cells start at element 1. The zeros matter, since the loop
  // below ORs bytes into the cells and a short read leaves the rest untouched.
  s.overlayBuffer.assign(static_cast<std::size_t>(cells) + 11, 0);
  std::vector<std::uint8_t> bytes(2 * static_cast<std::size_t>(cells));
  // Positions in the index count from 1, file offsets from 0.
  long got = ReadFileBytes(*library, static_cast<std::uint64_t>(entry->position) - 1, bytes.data(),
                           bytes.size());
  CloseQuietly(*library);
  if (got < 0) {
    out.status = -1;
    return out;
  }
  got = std::min(got, static_cast<long>(bytes.size()));
  for (long i = 0; i < got; ++i) {
    // The low byte comes first: bytes 0x41 and 0x07 become the cell 0x0741 in element 1.
    Cell& cell = s.overlayBuffer[static_cast<std::size_t>(i / 2) + 1];
    cell = static_cast<Cell>(cell | (bytes[static_cast<std::size_t>(i)] << (8 * (i % 2))));
  }
  out.status = static_cast<int>(got);
  // The cells may hold runs, so their number alone does not show that they cover the rectangle. A
  // mismatch turns the status negative, and ShowHelp then draws the error box instead of a partial
  // screen.
  if (got > 0 && !EncodedCellsFillRectangle(&s.overlayBuffer[1], static_cast<std::size_t>(got / 2),
                                            rows, width)) {
    out.status = -1;
  }
  return out;
}

void ShowHelp(Screen& s, std::string_view name) {
  LoadedScreen screen = LoadScreen(s, name);
  if (screen.status > 0) {
    RestoreArea(s, screen.top, screen.left, screen.bottom, screen.right, s.overlayBuffer, 1);
  } else {
    DrawMessageBox(s, {kErrorLoadingHelp, kPressAKey, {}});
    // The error must stay readable even on a timed step, so it waits for a key.
    s.helpWaitsForKey = true;
  }
  if (s.helpWaitsForKey) {
    s.answerKey = GetKeyUpper(s);
  } else {
    WaitTicks(s, kTimedScreenTicks);
  }
}

void ShowHelpTopic(Screen& s, int item) {
  std::span<const HelpStep> chain = Chain(item);
  if (chain.empty()) return;
  SaveWorkArea(s);
  s.helpWaitsForKey = true;
  for (std::size_t i = 0; i < chain.size(); ++i) {
    bool afterKey = i > 0 && !chain[i - 1].timed;
    // Esc counts only when the step before was not a timed one; after a timed step answerKey could
    // still hold an older key.
    if (afterKey && s.answerKey.Is(chr::kEsc)) break;
    // Waiting is switched off at the first step of a timed run and back on at the next untimed
    // step.
    if (chain[i].timed && (i == 0 || !chain[i - 1].timed)) s.helpWaitsForKey = false;
    if (!chain[i].timed) s.helpWaitsForKey = true;
    ShowHelp(s, chain[i].name);
  }
  RestoreWorkArea(s);
}

}  // namespace albumist
