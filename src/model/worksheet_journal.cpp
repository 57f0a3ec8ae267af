/*
 * Keeps the changes as a row of steps with applied_ marking how many are in effect. The Record
 * methods only note a change that the caller makes to the lines itself; Undo and Redo move
 * applied_ and alter the records through TakeBack and Apply. Steps hold line numbers, not copies
 * of the sheet, so the records must be in the state the last applied step left.
 */
#include "model/worksheet_journal.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "model/line_order.h"

namespace albumist {
namespace {

// Moves `count` records from `from` to `to` (the ranges may overlap).
void MoveRecords(std::span<StampRecord> records, int to, int from, int count) {
  // A negative count cast to size_t would become a huge length.
  if (count <= 0) return;
  std::memmove(records[static_cast<std::size_t>(to)].bytes.data(),
               records[static_cast<std::size_t>(from)].bytes.data(),
               static_cast<std::size_t>(count) * StampRecord::kSize);
}

StampRecord& At(std::span<StampRecord> records, int index) {
  return records[static_cast<std::size_t>(index)];
}

}  // namespace

void WorksheetJournal::RecordReplace(int line, const StampRecord& before, const StampRecord& after,
                                     ChangePlace place) {
  if (before == after) return;  // storing what was there changes nothing
  Add({.kind = Kind::kReplace, .line = line, .place = place, .first = before, .second = after});
}

void WorksheetJournal::RecordRemove(int line, int last, const StampRecord& removed,
                                    ChangePlace place) {
  Add({.kind = Kind::kRemove, .line = line, .last = last, .place = place, .first = removed});
}

void WorksheetJournal::RecordOpen(int line, int last, const StampRecord& overwritten,
                                  const StampRecord& inserted, ChangePlace place) {
  Add({.kind = Kind::kOpen,
       .line = line,
       .last = last,
       .place = place,
       .first = overwritten,
       .second = inserted});
}

void WorksheetJournal::RecordReorder(std::vector<std::int32_t> order, ChangePlace place) {
  // An order such as 1, 2, 3 moves nothing and adds no step; 2, 1, 3 does.
  bool moved = false;
  for (std::size_t k = 0; k < order.size() && !moved; ++k)
    moved = order[k] != static_cast<std::int32_t>(k + 1);
  if (!moved) return;
  Add({.kind = Kind::kReorder, .place = place, .order = std::move(order)});
}

std::optional<ChangePlace> WorksheetJournal::Undo(std::span<StampRecord> records) {
  if (!CanUndo()) return std::nullopt;
  const Step& step = steps_[--applied_];
  TakeBack(step, records);
  // Going back to the saved state's id makes Changed() false again: with steps 1 and 2 and a save
  // after 1, undoing 2 gives id 1.
  stateId_ = applied_ == 0 ? baseId_ : steps_[applied_ - 1].id;
  return step.place;
}

std::optional<ChangePlace> WorksheetJournal::Redo(std::span<StampRecord> records) {
  if (!CanRedo()) return std::nullopt;
  const Step& step = steps_[applied_++];
  Apply(step, records);
  stateId_ = step.id;
  return step.place;
}

void WorksheetJournal::Add(Step step) {
  // A new change ends what could be made again.
  while (steps_.size() > applied_) {
    bytes_ -= SizeOf(steps_.back());
    steps_.pop_back();
  }
  // Ids are not reused. Save at step 2, undo it and make another change: that gets id 3, so the
  // sheet counts as changed although two steps are applied again.
  step.id = nextId_++;
  stateId_ = step.id;
  bytes_ += SizeOf(step);
  steps_.push_back(std::move(step));
  ++applied_;
  // All steps are applied here, so dropping the oldest lowers applied_ too. Its id becomes
  // baseId_, the state reached when everything left is undone.
  while (steps_.size() > kMaxSteps || (bytes_ > kByteBudget && steps_.size() > kKeptSteps)) {
    baseId_ = steps_.front().id;
    bytes_ -= SizeOf(steps_.front());
    steps_.pop_front();
    --applied_;
  }
}

std::size_t WorksheetJournal::SizeOf(const Step& step) {
  // Counts capacity, the memory really held; the buffer moves into the deque with the step, so the
  // same amount is subtracted later.
  return sizeof(Step) + step.order.capacity() * sizeof(std::int32_t);
}

void WorksheetJournal::Apply(const Step& step, std::span<StampRecord> records) {
  switch (step.kind) {
    case Kind::kReplace:
      At(records, step.line) = step.second;
      break;
    case Kind::kRemove:
      MoveRecords(records, step.line, step.line + 1, step.last - step.line + 1);
      break;
    case Kind::kOpen:
      MoveRecords(records, step.line + 1, step.line, step.last - step.line + 1);
      At(records, step.line) = step.second;
      break;
    case Kind::kReorder:
      PutInOrder(records, step.order);
      break;
  }
}

void WorksheetJournal::TakeBack(const Step& step, std::span<StampRecord> records) {
  switch (step.kind) {
    case Kind::kReplace:
      At(records, step.line) = step.first;
      break;
    case Kind::kRemove:
      // Line last + 1 was left as it was by the removal, so only lines line .. last - 1 go back.
      MoveRecords(records, step.line + 1, step.line, step.last - step.line);
      At(records, step.line) = step.first;
      break;
    case Kind::kOpen:
      MoveRecords(records, step.line, step.line + 1, step.last - step.line + 1);
      At(records, step.last + 1) = step.first;
      break;
    case Kind::kReorder:
      TakeBackOrder(records, step.order);
      break;
  }
}

}  // namespace albumist
