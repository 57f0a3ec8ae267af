#include "files/worksheet_file.h"

#include <algorithm>
#include <new>
#include <span>

#include "files/configuration.h"
#include "files/error_recovery.h"
#include "files/file_prompt.h"
#include "files/known_file.h"
#include "files/rescue_place.h"
#include "model/stm_codec.h"
#include "model/text.h"
#include "platform/cp437.h"
#include "platform/file_replacement.h"
#include "platform/quiet_files.h"
#include "program/command_table.h"
#include "ui/message_box.h"
#include "ui/question.h"
#include "worksheet/store.h"

namespace albumist {
namespace {

// Lines written per write call.
constexpr int kLinesPerWrite = 256;
// The room for a line of text in a message box.
constexpr std::size_t kBoxLine = 38;

std::string FileNameOf(const std::string& path) {
  const std::size_t cut = path.find_last_of("/\\");
  return cut == std::string::npos ? path : path.substr(cut + 1);
}

// Y to replace the existing file; N or Esc leave it alone. The caller restores the screen.
bool ConfirmReplace(Program& p) {
  constexpr std::string_view kExists = " exists.  Replace it?";
  // A long name shows its end, so that the question stays inside the box.
  const std::string line1 =
      TextEndWithin(Utf8ToCp437(p.state.currentFileName) + ".Stm", kBoxLine - kExists.size()) +
      std::string(kExists);
  const Question replace{.box = {line1, kYesNoLine, kEscCancel},
                         .answers = "YN\x1b",
                         .backdrop = Backdrop::kLeave,
                         .inField = true};
  return Ask(p.screen, replace) == 'Y';
}

// "*" and "?" are wildcards everywhere else in the program (the existence test matches them as a
// pattern), so a name holding them is refused as a bad file name rather than created literally.
void RefuseWildcardName(const std::string& path) {
  const std::size_t cut = path.find_last_of("/\\");
  const std::size_t name = cut == std::string::npos ? 0 : cut + 1;
  if (path.find_first_of("*?", name) != std::string::npos) throw DosError(err::kBadFileName);
}

// "/" or "SUB/" typed as the name would otherwise save a hidden ".Stm" in that folder.
void RefuseNameless(const std::string& typed) {
  if (!HasNamePart(typed)) throw DosError(err::kBadFileName);
}

void WriteWorksheet(Program& p, const std::string& target) {
  FileSystem& fs = p.platform.Files();
  const OnFailure mode = OnFailure::kAbandon;
  const int last = FindLastUsedLine(p.sheet);

  // The previous version stays beside the file as its backup.
  std::unique_ptr<FileReplacement> file = WithRetry(p, mode, [&] {
    RefuseNameless(p.state.currentFilePath + p.state.currentFileName);
    RefuseWildcardName(target);
    return fs.Replace(target, ReplaceOptions{.keepBackup = true});
  });

  // A worksheet that grew records its own size; the count in memory stays the configured one,
  // which the configuration file keeps.
  const int stored = stm::SavedStampCount(p.WorksheetStampCount(), last);
  if (p.state.grownStampCount == 0) p.SetStampCount(stored);
  RefreshSettingsRecord(p);
  SettingsRecord settings = p.settings;
  settings.setStampCount(static_cast<std::int16_t>(stored));

  WithRetry(p, mode, [&] { file->WriteAt(0, settings.bytes.data(), SettingsRecord::kSize); });
  WithRetry(p, mode, [&] {
    file->WriteAt(SettingsRecord::kSize, p.printer.bytes.data(), PrinterRecord::kSize);
  });
  // The lines lie one after the other in memory as in the file: they go out in large pieces.
  const std::span<const std::uint8_t> lines = stm::LineBytes(p.sheet, last);
  constexpr std::size_t kPiece = kLinesPerWrite * stm::kRecordSize;
  for (std::size_t done = 0; done < lines.size(); done += kPiece) {
    const std::span<const std::uint8_t> piece =
        lines.subspan(done, std::min(kPiece, lines.size() - done));
    WithRetry(p, mode,
              [&] { file->WriteAt(stm::LineOffset(1) + done, piece.data(), piece.size()); });
  }
  WithRetry(p, mode, [&] { file->Commit(); });
  p.sheet.MarkSaved();
  p.state.notice = "Saved " + p.state.currentFileName + ".Stm: " + CountOf(last, "line");
  RememberWorksheetFile(p, target);
  if (!file->BackupKept())
    ShowNotice(p.screen, "Saved; its backup could not be kept.",
               TextEndWithin(Utf8ToCp437(BackupName(FileNameOf(target))), kBoxLine), true);
  // Rescued work that was loaded is safe in its file now.
  if (p.state.rescuedSlot != 0) {
    RemoveRescuedWork(fs, p.state.rescuedSlot);
    p.state.rescuedSlot = 0;
  }
}

// Reads the line records straight into the fresh worksheet, up to the end of the file; a last
// record that is not whole is left out (its line stays all zero).
void ReadLines(Program& p, File& file) {
  const std::span<std::uint8_t> area = stm::LineArea(p.sheet);
  bool again = false;
  const std::size_t got = WithRetry(p, OnFailure::kRestart, [&] {
    // A failed attempt may have left part of its bytes behind.
    if (again) std::fill(area.begin(), area.end(), std::uint8_t{0});
    again = true;
    return file.ReadAt(stm::LineOffset(1), area.data(), area.size());
  });
  stm::KeepWholeLines(p.sheet, got);
}

// A file that cannot be a worksheet is not loaded at all: the worksheet stays as it was.
[[noreturn]] void RefuseForeignFile(Program& p, const std::string& shownName) {
  constexpr std::string_view kNotAWorksheet = " is not a worksheet file.";
  ShowNotice(p.screen,
             TextEndWithin(Utf8ToCp437(shownName), kBoxLine - kNotAWorksheet.size()) +
                 std::string(kNotAWorksheet),
             "", true);
  throw AbandonCommand{};
}

void ReportGrownStampCount(Program& p, const std::string& shownName, std::uint64_t records) {
  const std::string count = std::to_string(p.StampCount());
  const std::string holds = " holds " + std::to_string(records) + " lines:";
  const std::string line1 = TextEndWithin(Utf8ToCp437(shownName), kBoxLine - holds.size()) + holds;
  const std::string line2 = records > static_cast<std::uint64_t>(p.StampCount())
                                ? "the first " + count + " were loaded."
                                : "# Stamps is now " + count + ", all loaded.";
  ShowNotice(p.screen, line1, line2, false);
}

bool NamedFileExists(Program& p) {
  return FileExists(p.platform.Files(), p.state.currentFilePath + p.state.currentFileName + ".Stm");
}

// The sample worksheet that comes with the program (in its data folder, or beside it in a build),
// for "SAMPLE" typed without a folder where the current folder has none of its own; empty when
// there is none. It is read from there, and saved into the current folder like any other.
std::string InstalledSample(Program& p) {
  if (!p.state.currentFilePath.empty() || Capitals(p.state.currentFileName) != "SAMPLE") return {};
  FileSystem& fs = p.platform.Files();
  for (std::string folder : p.platform.LibraryFolders()) {
    if (folder.empty()) continue;
    if (folder.back() != '/') folder += '/';
    const std::string path = folder + "SAMPLE.Stm";
    if (FileExists(fs, path)) return *ResolvePath(fs, path);
  }
  return {};
}

}  // namespace

Redraw LoadStartFile(Program& p) {
  const std::string file = p.platform.StartFile();
  if (file.empty()) return Redraw::kNothing;
  const std::size_t cut = file.find_last_of("/\\");
  const std::size_t nameStart = cut == std::string::npos ? 0 : cut + 1;
  std::string name = file.substr(nameStart);
  // The extension may be given or left out, in any letter case.
  if (name.size() > 4 && Capitals(name.substr(name.size() - 4)) == ".STM")
    name.resize(name.size() - 4);
  p.state.currentFilePath = file.substr(0, nameStart);
  p.state.currentFileName = NameAsKept(p.platform.Files(), p.state.currentFilePath, name);
  return LoadWorksheetFile(p, true);
}

bool SaveWorksheetFile(Program& p) {
  Screen& s = p.screen;
  FileNameAnswer answer = AskFileName(p, "Save which file?");
  if (answer.cancelled) {
    RestoreWorkArea(s);
    return false;
  }
  const std::string target = WorksheetPath(p, ".Stm");
  if (answer.exists) {
    const bool replace = ChangedSinceKnown(p, target)
                             ? ConfirmReplaceChanged(p, p.state.currentFileName + ".Stm")
                             : ConfirmReplace(p);
    if (!replace) {
      RestoreWorkArea(s);
      return false;
    }
  }
  ShowWaitNow(s);
  WriteWorksheet(p, target);
  RestoreWorkArea(s);
  return true;
}

bool SaveChanges(Program& p) {
  if (p.state.currentFileName.empty()) return SaveWorksheetFile(p);
  // The question named the file: it is written without being asked for again, unless another
  // program has changed it since.
  const std::string target = WorksheetPath(p, ".Stm");
  SaveWorkArea(p.screen);
  if (ChangedSinceKnown(p, target) && !ConfirmReplaceChanged(p, p.state.currentFileName + ".Stm")) {
    RestoreWorkArea(p.screen);
    return false;
  }
  ShowWaitNow(p.screen);
  WriteWorksheet(p, target);
  RestoreWorkArea(p.screen);
  return true;
}

Redraw LoadWorksheetFile(Program& p, bool named) {
  Screen& s = p.screen;
  for (;; named = false) {
    FileNameAnswer answer;
    if (named) {
      answer.exists = NamedFileExists(p);
    } else {
      answer = AskFileName(p, "Load which file?");
    }
    if (answer.cancelled) return Redraw::kNothing;
    if (answer.exists) break;
    if (const std::string sample = InstalledSample(p); !sample.empty())
      return ReadWorksheetFile(p, sample);
    MessageBox(s, {Utf8ToCp437(p.state.currentFileName) + ".Stm" + " wasn't found.", kPressAKey,
                   kEscCancel});
    p.state.currentFileName.clear();
    const Key key = GetKeyUpper(s);
    RestoreWorkArea(s);
    if (key.Is(p.state.escapeKey)) return Redraw::kNothing;
  }
  return ReadWorksheetFile(p, WorksheetPath(p, ".Stm"));
}

Redraw ReadWorksheetFile(Program& p, const std::string& path) {
  ShowWaitNow(p.screen);
  LoadWorksheetFrom(p, path);
  // The worksheet loaded starts on the first pane page; the totals shown were the old one's.
  return Redraw::kPageAndTotals;
}

void LoadWorksheetFrom(Program& p, const std::string& path) {
  FileSystem& fs = p.platform.Files();
  const std::string shownName = FileNameOf(path);
  // Until the worksheet is re-created nothing is lost, so a failure gives the command up.
  WithRetry(p, OnFailure::kAbandon, [&] { fs.FinishInterruptedSave(path); });
  std::unique_ptr<File> file =
      WithRetry(p, OnFailure::kAbandon, [&] { return fs.Open(path, OpenMode::kRead); });
  const std::uint64_t size = WithRetry(p, OnFailure::kAbandon, [&] { return file->Size(); });
  if (!stm::IsWorksheetSize(size)) RefuseForeignFile(p, shownName);
  const int previousCount = p.StampCount();
  SettingsRecord settings = p.settings;
  WithRetry(p, OnFailure::kAbandon,
            [&] { return file->ReadAt(0, settings.bytes.data(), SettingsRecord::kSize); });
  if (!stm::IsPossibleSettingsRecord(settings)) RefuseForeignFile(p, shownName);

  p.settings = settings;
  p.SetStampCount(stm::LoadedStampCount(p.StampCount(), previousCount));
  // A file holding more lines than it states (written by another program) loads them all.
  const std::uint64_t records = stm::LineRecordCount(size);
  const bool grown = records > static_cast<std::uint64_t>(p.StampCount());
  if (grown)
    p.SetStampCount(static_cast<int>(
        std::min<std::uint64_t>(records, static_cast<std::uint64_t>(stm::kLargestStampCount))));
  for (int i = 0; i < kUserNameCount; ++i) {
    UserName(p.menus, UserNames::kTypes, i) = std::string(p.settings.userTypeName(i));
    UserName(p.menus, UserNames::kConditions, i) = std::string(p.settings.userConditionName(i));
  }

  const long long needed = (static_cast<long long>(p.StampCount()) + 4) * StampRecord::kSize;
  bool created = p.platform.FreeMemory() >= needed;
  if (created) {
    try {
      NewWorksheet(p);
    } catch (const std::bad_alloc&) {
      created = false;
    }
  }
  if (!created) {
    // The restart re-creates the worksheet at the size it had, which did fit.
    p.SetStampCount(previousCount);
    RecoverFromError(p, err::kOutOfMemory, OnFailure::kRestart);
  }
  ReadLines(p, *file);
  WithRetry(p, OnFailure::kRestart, [&] { file->Close(); });
  RememberWorksheetFile(p, path);
  if (grown) ReportGrownStampCount(p, shownName, records);
}

}  // namespace albumist
