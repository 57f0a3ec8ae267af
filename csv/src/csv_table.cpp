/*
 * Reads and writes CSV text through libcsv. While parsing, the library calls back for each field,
 * which joins the collector's current row, and at each record's end, when that row moves into the
 * caller's table. Errors come back as a kind and a byte offset.
 */
#include "csv_table.h"

#include <csv.h>

namespace albumist::exchange {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

struct Collector {
  CsvTable* table;
  CsvRow row;
};

void OnField(void* data, std::size_t length, void* user) {
  auto* c = static_cast<Collector*>(user);
  // With CSV_EMPTY_IS_NULL an unquoted empty cell arrives as null, while a quoted empty one
  // arrives as text of length 0, so the two stay distinct.
  if (data == nullptr)
    c->row.emplace_back(std::nullopt);
  else
    c->row.emplace_back(std::string(static_cast<const char*>(data), length));
}

void OnRecordEnd(int, void* user) {
  auto* c = static_cast<Collector*>(user);
  c->table->rows.push_back(std::move(c->row));
  // A moved-from vector has unspecified contents; clearing it makes the next record start empty.
  c->row.clear();
}

// Blanks around unquoted fields are kept: trimming is done per column, knowing what it holds.
int NoSpaces(unsigned char) {
  return 0;
}

class Parser {
 public:
  Parser() { ok_ = csv_init(&p_, CSV_STRICT | CSV_STRICT_FINI | CSV_EMPTY_IS_NULL) == 0; }
  ~Parser() {
    if (ok_) csv_free(&p_);
  }
  // A copy would share the parser's buffer, and both destructors would free it.
  Parser(const Parser&) = delete;
  Parser& operator=(const Parser&) = delete;
  bool ok() const { return ok_; }
  csv_parser* get() { return &p_; }

 private:
  csv_parser p_{};
  bool ok_ = false;
};

// Where the quoted cell that the text ends in began: the last quote that opened a cell.
std::size_t OpeningQuote(std::string_view text) {
  std::size_t opened = 0;
  bool quoted = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '"') continue;
    if (!quoted) opened = i;
    quoted = !quoted;
  }
  return opened;
}

}  // namespace

std::string_view WithoutByteOrderMark(std::string_view text) {
  if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark)
    text.remove_prefix(kByteOrderMark.size());
  return text;
}

std::optional<CsvSyntaxError> ParseCsv(std::string_view text, char delimiter, CsvTable& table) {
  std::string_view body = WithoutByteOrderMark(text);
  // Added to every parse error's offset, so that it counts from the start of the caller's text,
  // mark included.
  std::size_t skipped = text.size() - body.size();
  text = body;
  Parser owner;
  if (!owner.ok()) return CsvSyntaxError{CsvSyntaxError::kOutOfMemory, 0};
  csv_set_space_func(owner.get(), NoSpaces);
  csv_set_delim(owner.get(), static_cast<unsigned char>(delimiter));

  Collector collector{&table, {}};
  std::size_t done =
      csv_parse(owner.get(), text.data(), text.size(), OnField, OnRecordEnd, &collector);
  // A short count means an error; rows completed before it are already in the table.
  if (done != text.size()) {
    if (csv_error(owner.get()) == CSV_ENOMEM)
      return CsvSyntaxError{CsvSyntaxError::kOutOfMemory, skipped + done};
    // The reader stops at the byte it cannot take: a quote in a plain cell, or what follows the
    // closing quote of a quoted one.
    return CsvSyntaxError{
        text[done] == '"' ? CsvSyntaxError::kQuoteInPlainCell : CsvSyntaxError::kTextAfterQuotes,
        skipped + done};
  }
  // Also delivers a last record that has no line break after it.
  if (csv_fini(owner.get(), OnField, OnRecordEnd, &collector) != 0)
    return CsvSyntaxError{CsvSyntaxError::kUnclosedQuotes, skipped + OpeningQuote(text)};
  return std::nullopt;
}

// Plain fields are written unescaped, so they must hold no delimiter, quote or line break.
void AppendCsvRow(std::string& out, const std::vector<OutField>& row, char delimiter) {
  for (std::size_t i = 0; i < row.size(); ++i) {
    // Comes before the empty check, so an empty field still keeps its place: 5, empty, 7 gives
    // "5,,7".
    if (i > 0) out += delimiter;
    const std::string& field = row[i].value;
    if (row[i].kind == OutField::kEmpty) continue;
    if (row[i].kind == OutField::kPlain) {
      out += field;
      continue;
    }
    std::size_t start = out.size();
    // With no destination csv_write only returns the length needed, quotes included; the second
    // call fills that space.
    out.resize(start + csv_write(nullptr, 0, field.data(), field.size()));
    csv_write(out.data() + start, out.size() - start, field.data(), field.size());
  }
  out += "\r\n";
}

}  // namespace albumist::exchange
