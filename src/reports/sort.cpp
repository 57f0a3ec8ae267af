#include "reports/sort.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <utility>
#include <vector>

#include "model/column_table.h"
#include "model/text.h"
#include "platform/little_endian.h"
#include "reports/key_order.h"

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

// The order the scheme gives when keys may not be ranked (NaN compares equal to everything):
// the scheme itself on drawn-out keys.
template <typename Key, typename MakeKey>
std::vector<int> OrderByScheme(const Byte* records, int count, int recordSize, MakeKey makeKey,
                               bool descending) {
  using Seq = KeySequence<Key>;
  std::vector<typename Seq::Entry> entries(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i)
    entries[static_cast<std::size_t>(i)] = {
        makeKey(records + static_cast<std::ptrdiff_t>(i) * recordSize), i};
  Seq seq(std::move(entries), descending);
  PartitionScheme(seq, 0, count - 1);
  std::vector<int> order(static_cast<std::size_t>(count));
  for (std::size_t k = 0; k < order.size(); ++k) order[k] = seq.entries()[k].index;
  return order;
}

// The order through drawn-out keys: rankKey(record) gives each record's key as a number that
// orders as the key (see key_order.h), falling keys turned round so that smaller comes first.
template <typename Rank, typename RankKey>
std::vector<int> OrderByKeys(const Byte* records, int count, int recordSize, RankKey rankKey,
                             bool descending) {
  std::vector<Rank> keys(static_cast<std::size_t>(count));
  const Rank flip = descending ? static_cast<Rank>(~Rank{0}) : Rank{0};
  for (int i = 0; i < count; ++i)
    keys[static_cast<std::size_t>(i)] =
        rankKey(records + static_cast<std::ptrdiff_t>(i) * recordSize) ^ flip;
  return OrderOfKeys(std::move(keys));
}

// Text keys up to this long are drawn out as numbers; longer ones are compared where they stand.
constexpr int kWideText = 16;

// Numbers as unsigned numbers in the same order: the sign bit turned round, and for floating
// numbers the other bits of negative ones too. -0 and +0 are equal keys, so they become one.
constexpr std::uint32_t RankOfInteger(std::int32_t v) {
  return static_cast<std::uint32_t>(v) ^ 0x8000'0000u;
}
std::uint64_t RankOfFloating(double v) {
  if (v == 0) v = 0;
  const auto bits = std::bit_cast<std::uint64_t>(v);
  return bits >> 63 ? ~bits : bits | (std::uint64_t{1} << 63);
}

// Up to eight bytes of a text key as one number whose order is the key's: a-z folded, each byte
// moved so that the signed order of the original becomes the unsigned order, the first byte the
// highest. The bytes after `length` are zero in every key alike.
[[gnu::always_inline]] inline std::uint64_t RankOfText(const Byte* field, int length) {
  std::uint64_t x = 0;
  if (length >= 8) {
    x = LoadU64(field);
  } else {
    for (int k = length - 1; k >= 0; --k) x = x << 8 | field[k];
  }
  // All eight bytes at once: a byte is a-z when its low seven bits are 0x61-0x7a and its top bit
  // is clear; adding to the low seven bits sets the top bit of the sum at a threshold, and no sum
  // carries into the next byte.
  constexpr std::uint64_t kTop = 0x8080'8080'8080'8080u, kLow = ~kTop;
  const std::uint64_t low = x & kLow;
  const std::uint64_t fromA = (low + 0x1F1F'1F1F'1F1F'1F1Fu) & kTop;  // low >= 'a'
  const std::uint64_t pastZ = (low + 0x0505'0505'0505'0505u) & kTop;  // low > 'z'
  const std::uint64_t letters = fromA & ~pastZ & ~(x & kTop);
  x = (x - (letters >> 2)) ^ kTop;  // 0x80 >> 2 is the 0x20 between a and A
  const int unused = 8 - std::min(length, 8);
  if (unused > 0) x &= ~std::uint64_t{0} >> (8 * unused);
  return __builtin_bswap64(x);
}
WideKey RankOfWideText(const Byte* field, int length) {
  return static_cast<WideKey>(RankOfText(field, 8)) << 64 | RankOfText(field + 8, length - 8);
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
// deciding between equal countries (the country's unused eighth byte is the same in every key).
constexpr int kCountryNumberItem = 8;
static_assert(StampRecord::kCountryWidth <= 8 && StampRecord::kCatalogNoWidth <= 8);
WideKey RankOfCountryNumber(const Byte* record) {
  return static_cast<WideKey>(
             RankOfText(record + StampRecord::kCountry, StampRecord::kCountryWidth))
             << 64 |
         RankOfText(record + StampRecord::kCatalogNo, StampRecord::kCatalogNoWidth);
}

// The order of floating keys: ranked unless a NaN is among them.
template <typename Load>
std::vector<int> OrderOfFloating(const Byte* records, int count, int recordSize, Load load,
                                 bool descending) {
  bool ranked = true;
  std::vector<int> order = OrderByKeys<std::uint64_t>(
      records, count, recordSize,
      [&](const Byte* r) {
        const double v = load(r);
        ranked = ranked && !std::isnan(v);
        return RankOfFloating(v);
      },
      descending);
  if (ranked) return order;
  return OrderByScheme<double>(records, count, recordSize, load, descending);
}

std::vector<int> Identity(int count) {
  std::vector<int> identity(static_cast<std::size_t>(std::max(count, 0)));
  for (std::size_t k = 0; k < identity.size(); ++k) identity[k] = static_cast<int>(k);
  return identity;
}

}  // namespace

std::vector<int> CountryThenNumberOrder(const void* records, int count, int recordSize) {
  if (count < 2 || records == nullptr) return Identity(count);
  return OrderByKeys<WideKey>(static_cast<const Byte*>(records), count, recordSize,
                              RankOfCountryNumber, false);
}

void SortRecords(void* records, int count, int recordSize, int keyOffset, int keyKind,
                 bool descending) {
  if (count < 2 || records == nullptr) return;
  Byte* bytes = static_cast<Byte*>(records);
  if (keyKind > kWideText) {
    SortInPlace(bytes, count, recordSize, TextKey{keyOffset, keyKind}, descending);
    return;
  }
  // Through drawn-out keys; the records move once at the end.
  const std::vector<int> order =
      SortedOrder(records, count, recordSize, keyOffset, keyKind, descending);
  const std::size_t size = static_cast<std::size_t>(recordSize);
  std::vector<Byte> before(bytes, bytes + static_cast<std::size_t>(count) * size);
  for (int i = 0; i < count; ++i)
    std::memcpy(bytes + static_cast<std::size_t>(i) * size,
                before.data() + static_cast<std::size_t>(order[static_cast<std::size_t>(i)]) * size,
                size);
}

std::vector<int> SortedOrder(const void* records, int count, int recordSize, int keyOffset,
                             int keyKind, bool descending) {
  if (count < 2 || records == nullptr) return Identity(count);
  const Byte* bytes = static_cast<const Byte*>(records);
  const int off = keyOffset;
  switch (keyKind) {
    case kKeyInt16:
      return OrderByKeys<std::uint32_t>(
          bytes, count, recordSize,
          [off](const Byte* r) { return RankOfInteger(LoadI16(r + off)); }, descending);
    case kKeyInt32:
      return OrderByKeys<std::uint32_t>(
          bytes, count, recordSize,
          [off](const Byte* r) { return RankOfInteger(LoadI32(r + off)); }, descending);
    case kKeyFloat32:
      return OrderOfFloating(
          bytes, count, recordSize, [off](const Byte* r) { return double{LoadF32(r + off)}; },
          descending);
    case kKeyFloat64:
      return OrderOfFloating(
          bytes, count, recordSize, [off](const Byte* r) { return LoadF64(r + off); }, descending);
    default:
      if (keyKind == 8) {  // the catalogue number: eight bytes, one load
        return OrderByKeys<std::uint64_t>(
            bytes, count, recordSize, [off](const Byte* r) { return RankOfText(r + off, 8); },
            descending);
      }
      if (keyKind > 0 && keyKind < 8) {
        return OrderByKeys<std::uint64_t>(
            bytes, count, recordSize,
            [off, keyKind](const Byte* r) { return RankOfText(r + off, keyKind); }, descending);
      }
      if (keyKind > 0 && keyKind <= kWideText) {
        return OrderByKeys<WideKey>(
            bytes, count, recordSize,
            [off, keyKind](const Byte* r) { return RankOfWideText(r + off, keyKind); }, descending);
      }
      if (keyKind > 0) {
        IndexSequence<TextKey> seq(bytes, count, recordSize, TextKey{keyOffset, keyKind},
                                   descending);
        PartitionScheme(seq, 0, count - 1);
        return std::move(seq.order());
      }
      return Identity(count);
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
