#pragma once
// The 16 worksheet columns: width, start position (screen column = start + 1) and picture.
#include <array>
#include <string>

namespace albumist {

struct ColumnTable {
  std::array<int, 17> columnWidth{};  // index 1..16
  std::array<int, 17> columnStart{};  // index 1..16
  std::array<std::string, 17> columnPicture;
  std::string totalsPicture;
};

// The table as the program uses it, start positions computed from the widths.
ColumnTable MakeColumnTable();

}  // namespace albumist
