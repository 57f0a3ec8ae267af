#pragma once
// The worksheet: one array of stampCount + 4 records. Index 0 is never used, 1..stampCount are the
// lines, and the three spare records after them stay all zero.
#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

#include "model/line_order.h"
#include "model/stamp_record.h"
#include "model/worksheet_journal.h"

namespace albumist {

class Worksheet {
 public:
  Worksheet() : records_(104) {}
  explicit Worksheet(int stampCount) : records_(static_cast<std::size_t>(stampCount) + 4) {}

  // Highest valid index (stampCount + 3 for the size the array was made with).
  int UpperBound() const { return static_cast<int>(records_.size()) - 1; }
  // The last worksheet line.
  int LastLine() const { return UpperBound() - 3; }

  // `count` more lines at the end, all zero; the three spare records stay after the last line.
  void AddLines(int count) { records_.resize(records_.size() + static_cast<std::size_t>(count)); }

  StampRecord& operator[](int index) { return records_[static_cast<std::size_t>(index)]; }
  const StampRecord& operator[](int index) const {
    return records_[static_cast<std::size_t>(index)];
  }
  StampRecord* data() { return records_.data(); }
  const StampRecord* data() const { return records_.data(); }

  // The user's changes to the lines go through these: each is journaled, so it can be undone and
  // makes the worksheet differ from its file. (Loading fills a fresh worksheet directly.)
  void ReplaceLine(int line, const StampRecord& record, ChangePlace place) {
    journal_.RecordReplace(line, (*this)[line], record, place);
    (*this)[line] = record;
  }
  // Lines line + 1 .. last + 1 move up by one; line last + 1 keeps its content.
  void RemoveLine(int line, int last, ChangePlace place) {
    journal_.RecordRemove(line, last, (*this)[line], place);
    MoveLines(line, line + 1, last - line + 1);
  }
  // Lines line .. last move down by one, and `inserted` takes line `line`.
  void OpenLine(int line, int last, const StampRecord& inserted, ChangePlace place) {
    journal_.RecordOpen(line, last, (*this)[last + 1], inserted, place);
    MoveLines(line + 1, line, last - line + 1);
    (*this)[line] = inserted;
  }
  // New line k is old line order[k - 1], for k = 1 .. order.size().
  void ReorderLines(std::vector<std::int32_t> order, ChangePlace place) {
    PutInOrder(records_, order);
    journal_.RecordReorder(std::move(order), place);
  }

  std::optional<ChangePlace> Undo() { return journal_.Undo(records_); }
  std::optional<ChangePlace> Redo() { return journal_.Redo(records_); }
  bool CanUndo() const { return journal_.CanUndo(); }

  // Whether the lines differ from what was last loaded, saved or cleared.
  bool Changed() const { return journal_.Changed(); }
  void MarkSaved() { journal_.MarkSaved(); }
  void MarkUnsaved() { journal_.MarkUnsaved(); }
  const WorksheetJournal& journal() const { return journal_; }

 private:
  void MoveLines(int to, int from, int count) {
    if (count <= 0) return;
    std::memmove(records_[static_cast<std::size_t>(to)].bytes.data(),
                 records_[static_cast<std::size_t>(from)].bytes.data(),
                 static_cast<std::size_t>(count) * StampRecord::kSize);
  }

  std::vector<StampRecord> records_;
  WorksheetJournal journal_;
};

// Pure record operations on the array; the line commands built on them live with the program.

// Highest used line 1..LastLine(), 0 when none is used; the spare records are never lines.
int FindLastUsedLine(const Worksheet& sheet);
// Byte moves of `count` records of `size` bytes by one record, kept inside the array. Up: record
// first + k receives record first + k + 1; down: record first + k + 1 receives record first + k.
// The source end keeps its content; only 128-byte records name records of this array.
void ShiftRecordsUp(Worksheet& sheet, int first, int size, int count);
void ShiftRecordsDown(Worksheet& sheet, int first, int size, int count);

}  // namespace albumist
