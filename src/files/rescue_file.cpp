#include "files/rescue_file.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <string>
#include <vector>

#include "files/configuration.h"
#include "files/error_recovery.h"
#include "files/rescue_place.h"
#include "files/worksheet_file.h"
#include "model/stm_codec.h"
#include "ui/message_box.h"
#include "ui/question.h"

namespace albumist {
namespace {

constexpr int kRecordSize = StampRecord::kSize;
constexpr std::size_t kBoxLine = 38;
constexpr std::string_view kRescuedPrefix = "Unsaved work was rescued: ";

// The whole file through the one writer, so a rescue cut short leaves the previous one intact.
void WriteWholeFile(FileSystem& fs, const std::string& path, const void* bytes, std::size_t n) {
  std::unique_ptr<FileReplacement> file = fs.Replace(path, ReplaceOptions{});
  file->WriteAt(0, bytes, n);
  file->Commit();
}

struct RescuedName {
  std::string file;
  std::string path;
};

RescuedName ReadRescuedName(FileSystem& fs, int slot) {
  RescuedName name;
  try {
    std::unique_ptr<File> file = fs.Open(RescueNamePath(slot), OpenMode::kRead);
    std::string text(static_cast<std::size_t>(std::min<std::uint64_t>(file->Size(), 4096)), '\0');
    text.resize(file->ReadAt(0, text.data(), text.size()));
    const std::size_t end = text.find('\n');
    name.file = text.substr(0, end);
    if (end != std::string::npos) {
      const std::size_t pathEnd = text.find('\n', end + 1);
      name.path = text.substr(end + 1, pathEnd == std::string::npos ? pathEnd : pathEnd - end - 1);
    }
  } catch (const std::exception&) {
    // No note of the name: the work is offered without one.
  }
  return name;
}

std::string OfferLine(const RescuedName& name) {
  if (name.file.empty()) return "Unsaved work was rescued.";
  const std::size_t room = kBoxLine - kRescuedPrefix.size() - 4;
  return std::string(kRescuedPrefix) + name.file.substr(0, room) + ".Stm";
}

bool AskLoadRescued(Program& p, const std::string& line1) {
  const std::string line2 = "Load it?  " + kYesNoLine;
  return Ask(p.screen, {.box = {line1, line2, {}}, .answers = "YN"}) == 'Y';
}

// The rescued work this worksheet came from is replaced by its newer state; any other rescue
// keeps its slot.
int SlotForRescue(Program& p) {
  if (p.state.rescuedSlot != 0) return p.state.rescuedSlot;
  return FreeRescueSlot(p.platform.Files());
}

}  // namespace

bool RescueUnsavedWork(Program& p) {
  if (!p.sheet.Changed()) return false;
  FileSystem& fs = p.platform.Files();
  try {
    fs.CreateDirectory(kRescueFolder);
    const int slot = SlotForRescue(p);
    const std::string name = p.state.currentFileName + "\n" + p.state.currentFilePath + "\n";
    WriteWholeFile(fs, RescueNamePath(slot), name.data(), name.size());

    // The same records a save writes.
    const int last = FindLastUsedLine(p.sheet);
    RefreshSettingsRecord(p);
    SettingsRecord settings = p.settings;
    settings.setStampCount(
        static_cast<std::int16_t>(stm::SavedStampCount(p.WorksheetStampCount(), last)));
    std::vector<std::uint8_t> image(static_cast<std::size_t>(last + 2) * kRecordSize);
    std::memcpy(image.data(), settings.bytes.data(), kRecordSize);
    std::memcpy(image.data() + kRecordSize, p.printer.bytes.data(), kRecordSize);
    if (last > 0)
      std::memcpy(image.data() + 2 * kRecordSize, p.sheet[1].bytes.data(),
                  static_cast<std::size_t>(last) * kRecordSize);
    WriteWholeFile(fs, RescueWorksheetPath(slot), image.data(), image.size());
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

Redraw OfferRescuedWork(Program& p) {
  FileSystem& fs = p.platform.Files();
  // One worksheet at a time: the first one taken ends the offers; the others wait.
  for (int slot : TakenRescueSlots(fs)) {
    const RescuedName name = ReadRescuedName(fs, slot);
    if (!AskLoadRescued(p, OfferLine(name))) continue;
    Redraw redraw = Redraw::kNothing;
    try {
      redraw = ReadWorksheetFile(p, RescueWorksheetPath(slot));
    } catch (const AbandonCommand&) {
      // As the main loop shows the screen after a command that was given up.
      return Redraw::kFrame;
    }
    p.state.currentFileName = name.file;
    p.state.currentFilePath = name.path;
    p.sheet.MarkUnsaved();
    p.state.rescuedSlot = slot;
    return redraw;
  }
  return Redraw::kNothing;
}

}  // namespace albumist
