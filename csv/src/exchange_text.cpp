/*
 * Converts cell text from UTF-8 to code page 437 and field bytes back again, and makes values
 * printable for messages. CellToCp437 and QuoteForMessage both walk their text with DecodeUtf8,
 * which moves the index past a character it accepts and leaves it in place when it fails. The
 * first gives up at such a byte; the second escapes it and goes on. No state is kept between
 * calls.
 */
#include "exchange_text.h"

#include <cstdint>
#include <cstdio>

#include "nearest_cp437.h"
#include "platform/cp437.h"

namespace albumist::exchange {
namespace {

// Marks that take no room on a terminal: inside quotes they would look like nothing at all.
bool IsInvisible(char32_t ch) {
  return ch == 0xFEFF || (ch >= 0x200B && ch <= 0x200F) || ch == 0x2060;
}

}  // namespace

std::string CodePointName(char32_t ch) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "U+%04X", static_cast<unsigned>(ch));
  return buffer;
}

// The caller must pass i below text.size(), since the first byte is read unchecked. For E2 82 AC,
// the lead byte gives 2, the next makes it 0x82 and the last 0x20AC, and i moves by 3.
std::optional<char32_t> DecodeUtf8(std::string_view text, std::size_t& i) {
  auto byte = [&](std::size_t k) { return static_cast<std::uint8_t>(text[k]); };
  std::uint8_t b0 = byte(i);
  int extra = 0;
  char32_t ch = 0;
  char32_t minimum = 0;
  if (b0 < 0x80) {
    ++i;
    return b0;
  } else if ((b0 & 0xE0) == 0xC0) {
    extra = 1, ch = b0 & 0x1F, minimum = 0x80;
  } else if ((b0 & 0xF0) == 0xE0) {
    extra = 2, ch = b0 & 0x0F, minimum = 0x800;
  } else if ((b0 & 0xF8) == 0xF0) {
    extra = 3, ch = b0 & 0x07, minimum = 0x10000;
  } else {
    return std::nullopt;
  }
  if (i + extra >= text.size()) return std::nullopt;
  for (int k = 1; k <= extra; ++k) {
    std::uint8_t b = byte(i + k);
    if ((b & 0xC0) != 0x80) return std::nullopt;
    ch = (ch << 6) | (b & 0x3F);
  }
  // The minimum refuses overlong forms: C0 80 decodes to 0, below the 0x80 a two-byte sequence
  // must reach. Surrogates and values above 0x10FFFF are not characters either.
  if (ch < minimum || ch > 0x10FFFF || (ch >= 0xD800 && ch <= 0xDFFF)) return std::nullopt;
  i += extra + 1;
  return ch;
}

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

Cp437Cell CellToCp437(std::string_view utf8, bool strict) {
  Cp437Cell result;
  std::string out;
  out.reserve(utf8.size());
  std::size_t i = 0;
  while (i < utf8.size()) {
    char c = utf8[i];
    if (c == '\r' || c == '\n' || c == '\t') {
      out += ' ';
      // A CR LF pair is one line break.
      i += (c == '\r' && i + 1 < utf8.size() && utf8[i + 1] == '\n') ? 2 : 1;
      continue;
    }
    const std::size_t start = i;
    std::optional<char32_t> ch = DecodeUtf8(utf8, i);
    if (!ch) return result;
    // The pictures of the control codes map back to their codes: that is how they are exported.
    if (std::optional<std::uint8_t> b = UnicodeToCp437(*ch, true)) {
      out += static_cast<char>(*b);
      continue;
    }
    std::optional<std::string_view> stand = strict ? std::nullopt : NearestCp437(*ch);
    if (!stand) {
      result.lacking = *ch;
      return result;
    }
    out += *stand;
    const std::string_view character = utf8.substr(start, i - start);
    // UTF-8 lead and continuation bytes differ, so a match found here is a whole character, not
    // part of another.
    if (result.replaced.find(character) == std::string::npos)
      result.replaced += (result.replaced.empty() ? "" : " ") + std::string(character);
  }
  result.bytes = std::move(out);
  return result;
}

std::string FieldToCell(std::string_view cp437) {
  while (!cp437.empty() && (cp437.front() == ' ' || cp437.front() == '\0')) cp437.remove_prefix(1);
  while (!cp437.empty() && (cp437.back() == ' ' || cp437.back() == '\0')) cp437.remove_suffix(1);
  return Cp437ToUtf8(cp437);
}

std::string QuoteForMessage(std::string_view text) {
  std::string out = "\"";
  std::size_t i = 0;
  while (i < text.size()) {
    auto b = static_cast<std::uint8_t>(text[i]);
    std::size_t start = i;
    std::optional<char32_t> ch = DecodeUtf8(text, i);
    if (ch && IsInvisible(*ch)) {
      out += "<" + CodePointName(*ch) + ">";
      continue;
    }
    if (ch && *ch >= 0x20 && *ch != 0x7F) {
      out.append(text.substr(start, i - start));
      continue;
    }
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "\\x%02X", b);
    out += b == '\n' ? std::string("\\n") : b == '\r' ? std::string("\\r") : std::string(buffer);
    // After a failed decode i still equals start, after a control character it is already one
    // further; setting it covers both and guarantees progress.
    i = start + 1;
  }
  return out + "\"";
}

}  // namespace albumist::exchange
