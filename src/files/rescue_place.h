#pragma once
// Where unsaved work is rescued to when the session is lost: a folder of the data folder (the
// current directory). Each rescue is a slot of two files: the worksheet as an ordinary ".Stm" file
// (File / Load can open it too) and a note of its name. A rescue the user has not taken back yet
// keeps its slot; the next one goes into a free slot.
#include <string>

#include "platform/file_system.h"

namespace albumist {

inline constexpr const char* kRescueFolder = "Rescued";
inline constexpr int kRescueSlots = 9;

// Slot 1 is "Rescued/Rescued.Stm", slot n "Rescued/Rescued<n>.Stm".
std::string RescueWorksheetPath(int slot);
// Two lines: the worksheet's name (may be empty) and its directory prefix.
std::string RescueNamePath(int slot);
bool RescueSlotTaken(FileSystem& fs, int slot);
// Removes the slot's files; quiet, whatever of them is there.
void RemoveRescuedWork(FileSystem& fs, int slot);

}  // namespace albumist
