#include "reports/sort.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <utility>
#include <vector>

#include "model/column_table.h"
#include "model/text.h"
#include "platform/little_endian.h"
#include "reports/partition_order.h"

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
      const auto x = static_cast<std::int8_t>(CapitalLetter(a[k]));
      const auto y = static_cast<std::int8_t>(CapitalLetter(b[k]));
      if (x != y) return x < y ? -1 : 1;
    }
    return 0;
  }
};

// The quicksort with its fixed partitioning: the pivot stays in place and is compared where it
// stands, its index following it when it is exchanged. Lines with equal keys end up wherever
// this scheme leaves them, so the steps must not be "improved". `Seq` supplies Compare(x, y)
// (negative, zero, positive in the wanted order) and Exchange(x, y).
template <typename Seq>
void PartitionScheme(Seq& seq, int lo, int hi) {
  // The second half is taken by the loop instead of a second call; the order of the work is
  // the same.
  while (lo < hi) {
    int i = lo;
    int j = hi;
    int p = lo + (hi - lo) / 2;
    do {
      while (i < hi && seq.Compare(i, p) < 0) ++i;
      while (j > lo && seq.Compare(j, p) > 0) --j;
      if (i > j) break;
      if (i < j) {
        seq.Exchange(i, j);
        if (p == i) {
          p = j;
        } else if (p == j) {
          p = i;
        }
      }
      ++i;
      --j;
    } while (i <= j);
    if (lo < j) PartitionScheme(seq, lo, j);
    lo = i;
  }
}

// The records themselves, compared through their key bytes.
template <typename KeyCompare>
class RecordSequence {
 public:
  RecordSequence(Byte* records, int recordSize, KeyCompare compare, bool descending)
      : records_(records), size_(recordSize), compare_(compare), descending_(descending) {}
  int Compare(int x, int y) const {
    const int c = compare_(At(x), At(y));
    return descending_ ? -c : c;
  }
  void Exchange(int x, int y) {
    Byte* a = At(x);
    Byte* b = At(y);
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

 private:
  Byte* At(int index) const { return records_ + static_cast<std::ptrdiff_t>(index) * size_; }
  Byte* records_;
  int size_;
  KeyCompare compare_;
  bool descending_;
};

// Keys drawn out of the records once, with the index of their record: the scheme runs on these
// small entries, and the records move once at the end. The scheme sees the same comparisons, so
// the order, equal keys included, is the one it gives on the records.
template <typename Key>
class KeySequence {
 public:
  struct Entry {
    Key key;
    int index;
  };
  explicit KeySequence(std::vector<Entry> entries, bool descending)
      : entries_(std::move(entries)), descending_(descending) {}
  int Compare(int x, int y) const {
    const int c = Order(entries_[x].key, entries_[y].key);
    return descending_ ? -c : c;
  }
  void Exchange(int x, int y) { std::swap(entries_[x], entries_[y]); }
  const std::vector<Entry>& entries() const { return entries_; }

 private:
  static int Order(const Key& a, const Key& b) { return a < b ? -1 : (b < a ? 1 : 0); }
  std::vector<Entry> entries_;
  bool descending_;
};

template <typename Compare>
void SortInPlace(Byte* records, int count, int recordSize, Compare compare, bool descending) {
  RecordSequence<Compare> seq(records, recordSize, compare, descending);
  PartitionScheme(seq, 0, count - 1);
}

// The order the scheme gives, through drawn-out keys: makeKey(record) gives each record's key.
// Entry k of the result is the index of the record that goes to place k. The keys are ranked by
// a plain sort; with all of them distinct that is the order, otherwise the scheme decides where
// equal keys go, run on the ranks.
template <typename Key, typename MakeKey>
std::vector<int> OrderByKeys(const Byte* records, int count, int recordSize, MakeKey makeKey,
                             bool descending) {
  using Seq = KeySequence<Key>;
  std::vector<typename Seq::Entry> entries(static_cast<std::size_t>(count));
  bool ordered = true;  // NaN compares equal to everything: no order to rank by
  for (int i = 0; i < count; ++i) {
    entries[static_cast<std::size_t>(i)] = {
        makeKey(records + static_cast<std::ptrdiff_t>(i) * recordSize), i};
    if constexpr (std::is_floating_point_v<Key>)
      ordered = ordered && !std::isnan(entries[static_cast<std::size_t>(i)].key);
  }
  std::vector<int> order(static_cast<std::size_t>(count));
  if (!ordered) {
    Seq seq(std::move(entries), descending);
    PartitionScheme(seq, 0, count - 1);
    for (std::size_t k = 0; k < order.size(); ++k) order[k] = seq.entries()[k].index;
    return order;
  }
  const auto before = [descending](const auto& a, const auto& b) {
    return descending ? b.key < a.key : a.key < b.key;
  };
  // Keys already in order, or in the reverse order, are ranked without a sort (the ranks do not
  // depend on how equal keys lie among themselves).
  if (!std::is_sorted(entries.begin(), entries.end(), before)) {
    if (std::is_sorted(entries.rbegin(), entries.rend(), before))
      std::reverse(entries.begin(), entries.end());
    else
      std::sort(entries.begin(), entries.end(), before);
  }
  // Sorted, a key equal to its neighbour is one the scheme places.
  bool distinct = true;
  for (std::size_t k = 1; k < entries.size() && distinct; ++k)
    distinct = entries[k - 1].key < entries[k].key || entries[k].key < entries[k - 1].key;
  if (distinct) {
    for (std::size_t k = 0; k < order.size(); ++k) order[k] = entries[k].index;
    return order;
  }
  int rank = 0;
  for (std::size_t k = 0; k < entries.size(); ++k) {
    if (k > 0 && (entries[k - 1].key < entries[k].key || entries[k].key < entries[k - 1].key))
      ++rank;
    order[static_cast<std::size_t>(entries[k].index)] = rank;
  }
  return PartitionOrder(order);
}

// Indexes of records standing in for the records: the scheme compares the records they name.
template <typename KeyCompare>
class IndexSequence {
 public:
  IndexSequence(const Byte* records, int count, int recordSize, KeyCompare compare, bool descending)
      : records_(records), size_(recordSize), compare_(compare), descending_(descending) {
    order_.resize(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) order_[static_cast<std::size_t>(i)] = i;
  }
  int Compare(int x, int y) const {
    const int c = compare_(At(x), At(y));
    return descending_ ? -c : c;
  }
  void Exchange(int x, int y) {
    std::swap(order_[static_cast<std::size_t>(x)], order_[static_cast<std::size_t>(y)]);
  }
  std::vector<int>& order() { return order_; }

 private:
  const Byte* At(int place) const {
    return records_ + static_cast<std::ptrdiff_t>(order_[static_cast<std::size_t>(place)]) * size_;
  }
  const Byte* records_;
  int size_;
  KeyCompare compare_;
  bool descending_;
  std::vector<int> order_;
};

// Sorts through drawn-out keys; the records move once at the end.
template <typename Key, typename MakeKey>
void SortByKeys(Byte* records, int count, int recordSize, MakeKey makeKey, bool descending) {
  const std::vector<int> order = OrderByKeys<Key>(records, count, recordSize, makeKey, descending);
  const std::size_t size = static_cast<std::size_t>(recordSize);
  std::vector<Byte> before(records, records + static_cast<std::size_t>(count) * size);
  for (int i = 0; i < count; ++i)
    std::memcpy(records + static_cast<std::size_t>(i) * size,
                before.data() + static_cast<std::size_t>(order[static_cast<std::size_t>(i)]) * size,
                size);
}

// A text key of up to 16 bytes made comparable with plain byte order: a-z folded, and each byte
// moved so that the signed order of the original becomes the unsigned order of the copy.
constexpr int kShortText = 16;
using ShortText = std::array<Byte, kShortText>;
ShortText MakeShortText(const Byte* field, int length) {
  ShortText key{};
  for (int k = 0; k < length; ++k) {
    key[static_cast<std::size_t>(k)] = static_cast<Byte>(CapitalLetter(field[k]) ^ 0x80);
  }
  return key;
}

struct SortKey {
  int offset;
  int kind;
  bool descending;
};

// A column's field as a sort key: a text by its width, a number by its kind.
constexpr SortKey KeyOfColumn(const ColumnRow& c) {
  int kind = c.fieldWidth;
  if (c.kind == ColumnKind::kInt16) kind = kKeyInt16;
  if (c.kind == ColumnKind::kInt32) kind = kKeyInt32;
  if (c.kind == ColumnKind::kSingle) kind = kKeyFloat32;
  if (c.kind == ColumnKind::kDouble || c.kind == ColumnKind::kTotal) kind = kKeyFloat64;
  return {c.offset, kind, c.sort == SortDirection::kFalling};
}

// Sort menu items 1..7: the columns that are sort keys, in the table's order, each in its own
// direction.
constexpr int kMenuKeyCount = 7;
constexpr std::array<SortKey, kMenuKeyCount> kMenuKeys = [] {
  std::array<SortKey, kMenuKeyCount> keys{};
  std::size_t n = 0;
  for (Column c : kAllColumns)
    if (RowOf(c).sort != SortDirection::kNone && n < keys.size()) keys[n++] = KeyOfColumn(RowOf(c));
  return keys;
}();
static_assert(
    [] {
      int n = 0;
      for (Column c : kAllColumns) n += RowOf(c).sort != SortDirection::kNone;
      return n == kMenuKeyCount;
    }(),
    "one Sort menu item per sort key");
static_assert(kMenuKeys[0].offset == StampRecord::kCatalogNo && kMenuKeys[0].kind == 8);
static_assert(kMenuKeys[6].offset == StampRecord::kTotalValue && kMenuKeys[6].kind == kKeyFloat64);

// Country, then catalogue number: both are rising texts compared the same way, so the two fields
// one after the other make one key that orders as the Country sort with the Catalog Number sort
// deciding between equal countries.
constexpr int kCountryNumberItem = 8;
static_assert(StampRecord::kCountryWidth + StampRecord::kCatalogNoWidth <= kShortText);
ShortText MakeCountryNumberKey(const Byte* record) {
  ShortText key = MakeShortText(record + StampRecord::kCountry, StampRecord::kCountryWidth);
  const ShortText number =
      MakeShortText(record + StampRecord::kCatalogNo, StampRecord::kCatalogNoWidth);
  std::copy_n(number.begin(), StampRecord::kCatalogNoWidth,
              key.begin() + StampRecord::kCountryWidth);
  return key;
}

}  // namespace

std::vector<int> CountryThenNumberOrder(const void* records, int count, int recordSize) {
  std::vector<int> identity(static_cast<std::size_t>(std::max(count, 0)));
  for (std::size_t k = 0; k < identity.size(); ++k) identity[k] = static_cast<int>(k);
  if (count < 2 || records == nullptr) return identity;
  return OrderByKeys<ShortText>(static_cast<const Byte*>(records), count, recordSize,
                                MakeCountryNumberKey, false);
}

void SortRecords(void* records, int count, int recordSize, int keyOffset, int keyKind,
                 bool descending) {
  if (count < 2 || records == nullptr) return;
  Byte* bytes = static_cast<Byte*>(records);
  const int off = keyOffset;
  switch (keyKind) {
    case kKeyInt16:
      SortByKeys<std::int32_t>(
          bytes, count, recordSize, [off](const Byte* r) { return std::int32_t{LoadI16(r + off)}; },
          descending);
      break;
    case kKeyInt32:
      SortByKeys<std::int32_t>(
          bytes, count, recordSize, [off](const Byte* r) { return LoadI32(r + off); }, descending);
      break;
    case kKeyFloat32:
      SortByKeys<double>(
          bytes, count, recordSize, [off](const Byte* r) { return double{LoadF32(r + off)}; },
          descending);
      break;
    case kKeyFloat64:
      SortByKeys<double>(
          bytes, count, recordSize, [off](const Byte* r) { return LoadF64(r + off); }, descending);
      break;
    default:
      if (keyKind > 0 && keyKind <= kShortText) {
        SortByKeys<ShortText>(
            bytes, count, recordSize,
            [off, keyKind](const Byte* r) { return MakeShortText(r + off, keyKind); }, descending);
      } else if (keyKind > 0) {
        SortInPlace(bytes, count, recordSize, TextKey{keyOffset, keyKind}, descending);
      }
      break;
  }
}

std::vector<int> SortedOrder(const void* records, int count, int recordSize, int keyOffset,
                             int keyKind, bool descending) {
  std::vector<int> identity(static_cast<std::size_t>(std::max(count, 0)));
  for (std::size_t k = 0; k < identity.size(); ++k) identity[k] = static_cast<int>(k);
  if (count < 2 || records == nullptr) return identity;
  const Byte* bytes = static_cast<const Byte*>(records);
  const int off = keyOffset;
  switch (keyKind) {
    case kKeyInt16:
      return OrderByKeys<std::int32_t>(
          bytes, count, recordSize, [off](const Byte* r) { return std::int32_t{LoadI16(r + off)}; },
          descending);
    case kKeyInt32:
      return OrderByKeys<std::int32_t>(
          bytes, count, recordSize, [off](const Byte* r) { return LoadI32(r + off); }, descending);
    case kKeyFloat32:
      return OrderByKeys<double>(
          bytes, count, recordSize, [off](const Byte* r) { return double{LoadF32(r + off)}; },
          descending);
    case kKeyFloat64:
      return OrderByKeys<double>(
          bytes, count, recordSize, [off](const Byte* r) { return LoadF64(r + off); }, descending);
    default:
      if (keyKind > 0 && keyKind <= kShortText) {
        return OrderByKeys<ShortText>(
            bytes, count, recordSize,
            [off, keyKind](const Byte* r) { return MakeShortText(r + off, keyKind); }, descending);
      }
      if (keyKind > 0) {
        IndexSequence<TextKey> seq(bytes, count, recordSize, TextKey{keyOffset, keyKind},
                                   descending);
        PartitionScheme(seq, 0, count - 1);
        return std::move(seq.order());
      }
      return identity;
  }
}

Redraw SortWorksheet(Program& p, int item) {
  if (item == 0) return Redraw::kNothing;
  const int last = FindLastUsedLine(p.sheet);
  if (last < 1) return Redraw::kNothing;
  ShowWaitNow(p.screen);
  // The new order is journaled, so the sort can be undone.
  std::vector<std::int32_t> lines;
  if (item == kCountryNumberItem) {
    lines = CountryThenNumberOrder(&p.sheet[1], last, StampRecord::kSize);
  } else {
    const SortKey& key =
        kMenuKeys[static_cast<std::size_t>(item >= 1 && item <= kMenuKeyCount ? item - 1 : 0)];
    lines =
        SortedOrder(&p.sheet[1], last, StampRecord::kSize, key.offset, key.kind, key.descending);
  }
  static_assert(std::is_same_v<int, std::int32_t>);
  for (std::int32_t& line : lines) ++line;  // places from 0 become line numbers
  p.sheet.ReorderLines(std::move(lines), {1, p.state.currentColumn});
  p.state.currentLine = 1;
  p.state.topLine = 1;
  return Redraw::kWindow;
}

}  // namespace albumist
