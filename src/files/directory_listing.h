#pragma once
// The directory services of the file picker. Like the other quiet services they never throw: a
// missing folder, an unreadable one or a bad pattern give 0 or an empty list.
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_system.h"

namespace albumist {

// Ordinary files matching a path whose last part may hold "*" and "?".
int CountMatchingFiles(FileSystem& fs, std::string_view pattern);
// Their names as the file system spells them, in the order it reports them; at most `capacity`.
std::vector<std::string> ListMatchingFiles(FileSystem& fs, std::string_view pattern, int capacity);
// Linux has no drive letters: the drive is empty and the directory is the absolute current one
// ("/" at the root), whatever drive is named.
std::string CurrentDrive(FileSystem& fs);
std::string CurrentDirectory(FileSystem& fs, std::string_view drive);

}  // namespace albumist
