#include "reports/sort.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

#include "platform/little_endian.h"
#include "worksheet/navigation.h"
#include "worksheet/render.h"
#include "worksheet/store.h"

namespace albumist {

namespace {

using Byte = std::uint8_t;

// Key comparisons: negative, zero or positive as a orders before, equal to or after b.
struct TextKey {
  int offset;
  int length;
  int operator()(const Byte* a, const Byte* b) const {
    a += offset;
    b += offset;
    for (int k = 0; k < length; ++k) {
      // Only a-z fold; the bytes then compare as signed, so 128-255 come before 0-127.
      const auto x = static_cast<std::int8_t>(a[k] >= 'a' && a[k] <= 'z' ? a[k] - 32 : a[k]);
      const auto y = static_cast<std::int8_t>(b[k] >= 'a' && b[k] <= 'z' ? b[k] - 32 : b[k]);
      if (x != y) return x < y ? -1 : 1;
    }
    return 0;
  }
};

template <typename T>
int Order(T x, T y) {
  return x < y ? -1 : (y < x ? 1 : 0);
}

struct Int16Key {
  int offset;
  int operator()(const Byte* a, const Byte* b) const {
    return Order(LoadI16(a + offset), LoadI16(b + offset));
  }
};
struct Int32Key {
  int offset;
  int operator()(const Byte* a, const Byte* b) const {
    return Order(LoadI32(a + offset), LoadI32(b + offset));
  }
};
struct Float32Key {
  int offset;
  int operator()(const Byte* a, const Byte* b) const {
    return Order(LoadF32(a + offset), LoadF32(b + offset));
  }
};
struct Float64Key {
  int offset;
  int operator()(const Byte* a, const Byte* b) const {
    return Order(LoadF64(a + offset), LoadF64(b + offset));
  }
};

// The quicksort with its fixed partitioning: the pivot stays in place and is compared where it
// stands, its index following it when it is exchanged. Lines with equal keys end up wherever
// this scheme leaves them, so the steps must not be "improved".
template <typename Compare, bool kDescending>
class RecordSorter {
 public:
  RecordSorter(Byte* records, int recordSize, Compare compare)
      : records_(records), size_(recordSize), compare_(compare) {}

  void Partition(int lo, int hi) {
    // The second half is taken by the loop instead of a second call; the order of the work is
    // the same.
    while (lo < hi) {
      int i = lo;
      int j = hi;
      int p = lo + (hi - lo) / 2;
      do {
        while (i < hi && Precedes(i, p)) ++i;
        while (j > lo && Follows(j, p)) --j;
        if (i > j) break;
        if (i < j) {
          Exchange(i, j);
          if (p == i) {
            p = j;
          } else if (p == j) {
            p = i;
          }
        }
        ++i;
        --j;
      } while (i <= j);
      if (lo < j) Partition(lo, j);
      lo = i;
    }
  }

 private:
  const Byte* At(int index) const { return records_ + static_cast<std::ptrdiff_t>(index) * size_; }
  bool Precedes(int x, int pivot) const {
    const int c = compare_(At(x), At(pivot));
    return kDescending ? c > 0 : c < 0;
  }
  bool Follows(int x, int pivot) const {
    const int c = compare_(At(x), At(pivot));
    return kDescending ? c < 0 : c > 0;
  }
  void Exchange(int x, int y) {
    Byte* a = records_ + static_cast<std::ptrdiff_t>(x) * size_;
    Byte* b = records_ + static_cast<std::ptrdiff_t>(y) * size_;
    // Through a small buffer: no copy of the worksheet, and whole words move at a time.
    std::array<Byte, 128> buffer;
    for (int done = 0; done < size_; done += static_cast<int>(buffer.size())) {
      const auto n =
          static_cast<std::size_t>(std::min(size_ - done, static_cast<int>(buffer.size())));
      std::memcpy(buffer.data(), a + done, n);
      std::memcpy(a + done, b + done, n);
      std::memcpy(b + done, buffer.data(), n);
    }
  }

  Byte* records_;
  int size_;
  Compare compare_;
};

template <typename Compare>
void SortWith(Byte* records, int count, int recordSize, Compare compare, bool descending) {
  if (descending) {
    RecordSorter<Compare, true>(records, recordSize, compare).Partition(0, count - 1);
  } else {
    RecordSorter<Compare, false>(records, recordSize, compare).Partition(0, count - 1);
  }
}

struct SortKey {
  int offset;
  int kind;
  bool descending;
};

// Sort menu items 1..7.
constexpr SortKey kMenuKeys[] = {
    {StampRecord::kCatalogNo, StampRecord::kCatalogNoWidth, false},
    {StampRecord::kCountry, StampRecord::kCountryWidth, false},
    {StampRecord::kStampType, StampRecord::kStampTypeWidth, false},
    {StampRecord::kCondition, StampRecord::kConditionWidth, false},
    {StampRecord::kNumberOwned, kKeyInt32, true},
    {StampRecord::kPurchasePrice, kKeyFloat64, true},
    {StampRecord::kTotalValue, kKeyFloat64, true},
};

}  // namespace

void SortRecords(void* records, int count, int recordSize, int keyOffset, int keyKind,
                 bool descending) {
  if (count < 2 || records == nullptr) return;
  Byte* bytes = static_cast<Byte*>(records);
  switch (keyKind) {
    case kKeyInt16:
      SortWith(bytes, count, recordSize, Int16Key{keyOffset}, descending);
      break;
    case kKeyInt32:
      SortWith(bytes, count, recordSize, Int32Key{keyOffset}, descending);
      break;
    case kKeyFloat32:
      SortWith(bytes, count, recordSize, Float32Key{keyOffset}, descending);
      break;
    case kKeyFloat64:
      SortWith(bytes, count, recordSize, Float64Key{keyOffset}, descending);
      break;
    default:
      if (keyKind > 0) SortWith(bytes, count, recordSize, TextKey{keyOffset, keyKind}, descending);
      break;
  }
}

void SortWorksheet(Program& p, int item) {
  if (item == 0) return;
  const int last = FindLastUsedLine(p.sheet);
  if (last < 1) return;
  const SortKey& key = kMenuKeys[item >= 1 && item <= 7 ? item - 1 : 0];
  ShowWait(p.screen);
  SortRecords(&p.sheet[1], last, StampRecord::kSize, key.offset, key.kind, key.descending);
  p.state.currentLine = 1;
  p.state.topLine = 1;
  RedrawWindow(p);
  ShowCellLine(p);
}

}  // namespace albumist
