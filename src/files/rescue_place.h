#pragma once
// Where unsaved work is rescued to when the session is lost: a folder of the data folder (the
// current directory). Each rescue is a slot of two files: the worksheet as an ordinary ".Stm" file
// (File / Load can open it too) and a note of its name. A rescue the user has not taken back yet
// keeps its slot; the next one goes into a free slot, and there is always one: the numbers go on
// as far as they need to.
#include <string>
#include <vector>

#include "platform/file_system.h"

namespace albumist {

inline constexpr const char* kRescueFolder = "Rescued";

// Slot 1 is "Rescued/Rescued.Stm", slot n "Rescued/Rescued<n>.Stm".
std::string RescueWorksheetPath(int slot);
// Two lines: the worksheet's name (may be empty) and its directory prefix.
std::string RescueNamePath(int slot);
bool RescueSlotTaken(FileSystem& fs, int slot);
// The slots that hold a rescued worksheet, in order.
std::vector<int> TakenRescueSlots(FileSystem& fs);
// The first slot that holds none.
int FreeRescueSlot(FileSystem& fs);
// Removes the slot's files; quiet, whatever of them is there.
void RemoveRescuedWork(FileSystem& fs, int slot);

}  // namespace albumist
