#pragma once
// The worksheet's record of the user's changes: what each one did to the lines, so that it can be
// taken back and made again, and whether the lines still are what was last loaded, saved or
// cleared. A step holds only what changed (a record before and after, the line a line command
// removed or overwrote, the new order of a sort), never a copy of the worksheet.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <span>
#include <vector>

#include "model/column_table.h"
#include "model/stamp_record.h"

namespace albumist {

// Where a change was made: the cursor goes there when it is undone or made again.
struct ChangePlace {
  int line = 1;
  Column column = kFirstColumn;
};

class WorksheetJournal {
 public:
  // At least this many steps are always kept; older ones go once the byte budget is spent or the
  // step limit is reached.
  static constexpr std::size_t kKeptSteps = 100;
  static constexpr std::size_t kMaxSteps = 1000;
  static constexpr std::size_t kByteBudget = std::size_t{4} << 20;

  // One record replaced by another (a stored cell, a Type or Condition choice).
  void RecordReplace(int line, const StampRecord& before, const StampRecord& after,
                     ChangePlace place);
  // Lines line + 1 .. last + 1 moved up by one; `removed` was line `line`.
  void RecordRemove(int line, int last, const StampRecord& removed, ChangePlace place);
  // Lines line .. last moved down by one over `overwritten` (the old line last + 1); the new line
  // `inserted` stands at `line`.
  void RecordOpen(int line, int last, const StampRecord& overwritten, const StampRecord& inserted,
                  ChangePlace place);
  // Lines 1 .. order.size() reordered: new line k is old line order[k - 1].
  void RecordReorder(std::vector<std::int32_t> order, ChangePlace place);

  bool CanUndo() const { return applied_ > 0; }
  bool CanRedo() const { return applied_ < steps_.size(); }
  // Take back the last change (or make the last one taken back again) on `records`, the whole
  // worksheet array. Returns where it was made, nothing when there is nothing to do.
  std::optional<ChangePlace> Undo(std::span<StampRecord> records);
  std::optional<ChangePlace> Redo(std::span<StampRecord> records);

  // Whether the lines differ from the ones last loaded, saved or cleared.
  bool Changed() const { return stateId_ != savedId_; }
  // The lines as they are now are what a file holds.
  void MarkSaved() { savedId_ = stateId_; }
  // The lines differ from every file (rescued work): changed until saved.
  void MarkUnsaved() { savedId_ = kNoState; }

  std::size_t StepCount() const { return steps_.size(); }
  std::size_t BytesHeld() const { return bytes_; }

 private:
  static constexpr std::uint64_t kNoState = ~std::uint64_t{0};
  enum class Kind : std::uint8_t { kReplace, kRemove, kOpen, kReorder };
  struct Step {
    Kind kind = Kind::kReplace;
    int line = 0;
    int last = 0;
    ChangePlace place{};
    // Replace: before and after. Remove: the removed line. Open: the overwritten line and the new
    // one.
    StampRecord first{};
    StampRecord second{};
    std::vector<std::int32_t> order{};
    std::uint64_t id = 0;  // the state the worksheet is in once the step is made
  };

  void Add(Step step);
  static std::size_t SizeOf(const Step& step);
  static void Apply(const Step& step, std::span<StampRecord> records);
  static void TakeBack(const Step& step, std::span<StampRecord> records);

  std::deque<Step> steps_;
  std::size_t applied_ = 0;  // steps_[0 .. applied_) are in effect
  std::size_t bytes_ = 0;
  std::uint64_t nextId_ = 1;
  std::uint64_t baseId_ = 0;  // the state before steps_[0]
  std::uint64_t stateId_ = 0;
  std::uint64_t savedId_ = 0;
};

}  // namespace albumist
