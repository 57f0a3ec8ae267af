#include "files/rescue_place.h"

#include <algorithm>
#include <exception>
#include <string_view>

namespace albumist {
namespace {

std::string SlotPath(int slot, const char* extension) {
  std::string path = std::string(kRescueFolder) + "/Rescued";
  if (slot > 1) path += std::to_string(slot);
  return path + extension;
}

// The slot whose worksheet file is called `name`, 0 for a name of no slot.
int SlotOfName(std::string_view name) {
  constexpr std::string_view kStem = "Rescued";
  constexpr std::string_view kExtension = ".Stm";
  if (name.size() < kStem.size() + kExtension.size() || !name.starts_with(kStem) ||
      !name.ends_with(kExtension))
    return 0;
  const std::string_view digits =
      name.substr(kStem.size(), name.size() - kStem.size() - kExtension.size());
  if (digits.empty()) return 1;
  // As SlotPath spells them: from 2 on, without leading zeros.
  if (digits.size() > 9 || digits.front() == '0' ||
      !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return 0;
  const int slot = std::stoi(std::string(digits));
  return slot >= 2 ? slot : 0;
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

std::vector<int> TakenRescueSlots(FileSystem& fs) {
  std::vector<int> slots;
  if (!fs.IsDirectory(kRescueFolder)) return slots;
  try {
    for (const DirEntry& entry : fs.ListDirectory(kRescueFolder))
      if (const int slot = SlotOfName(entry.name); slot != 0 && entry.isRegular)
        slots.push_back(slot);
  } catch (const std::exception&) {
    // A folder that cannot be read offers nothing.
  }
  std::sort(slots.begin(), slots.end());
  return slots;
}

int FreeRescueSlot(FileSystem& fs) {
  int slot = 1;
  for (int taken : TakenRescueSlots(fs)) {
    if (taken != slot) break;
    ++slot;
  }
  return slot;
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
