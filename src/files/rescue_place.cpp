#include "files/rescue_place.h"

#include <exception>

namespace albumist {
namespace {

std::string SlotPath(int slot, const char* extension) {
  std::string path = std::string(kRescueFolder) + "/Rescued";
  if (slot > 1) path += std::to_string(slot);
  return path + extension;
}

}  // namespace

std::string RescueWorksheetPath(int slot) {
  return SlotPath(slot, ".Stm");
}

std::string RescueNamePath(int slot) {
  return SlotPath(slot, ".nam");
}

bool RescueSlotTaken(FileSystem& fs, int slot) {
  return fs.IsRegularFile(RescueWorksheetPath(slot));
}

void RemoveRescuedWork(FileSystem& fs, int slot) {
  for (const std::string& path : {RescueWorksheetPath(slot), RescueNamePath(slot)}) {
    if (!fs.IsRegularFile(path)) continue;
    try {
      fs.Remove(path);
    } catch (const std::exception&) {
      // Left behind, it is offered once more at the next start; nothing is lost.
    }
  }
}

}  // namespace albumist
