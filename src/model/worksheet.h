#pragma once
// The worksheet: one array of stampCount + 4 records. Index 0 is never used, 1..stampCount are the
// lines, and the three spare records after them stay all zero.
#include <vector>

#include "model/stamp_record.h"

namespace albumist {

class Worksheet {
 public:
  Worksheet() : records_(104) {}
  explicit Worksheet(int stampCount) : records_(static_cast<std::size_t>(stampCount) + 4) {}

  // Highest valid index (stampCount + 3 for the size the array was made with).
  int UpperBound() const { return static_cast<int>(records_.size()) - 1; }
  // The last worksheet line.
  int LastLine() const { return UpperBound() - 3; }

  StampRecord& operator[](int index) { return records_[static_cast<std::size_t>(index)]; }
  const StampRecord& operator[](int index) const {
    return records_[static_cast<std::size_t>(index)];
  }
  StampRecord* data() { return records_.data(); }

 private:
  std::vector<StampRecord> records_;
};

}  // namespace albumist
