#pragma once
// Where unsaved work is rescued to when the terminal is lost: a folder of the data folder (the
// current directory) holding the worksheet file and a note of its name.
#include <string>

#include "platform/file_system.h"

namespace albumist {

inline constexpr const char* kRescueFolder = "Rescued";
// The worksheet as a ".Stm" file: it can also be loaded with File / Load.
inline constexpr const char* kRescueWorksheet = "Rescued/Rescued.Stm";
// Two lines: the worksheet's name (may be empty) and its directory prefix.
inline constexpr const char* kRescueName = "Rescued/Rescued.nam";

// Removes the rescued work; quiet, whatever of it is there.
void RemoveRescuedWork(FileSystem& fs);

}  // namespace albumist
