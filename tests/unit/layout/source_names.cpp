/*
 * Finds names in C++ text by scanning it, without a parser. `CodeOnly` first blanks what is not
 * code and collects macro names, and `Tokens` splits the rest into words and signs.
 * `DeclaredNames` walks the tokens with a stack of open braces, gathers a statement while only
 * namespaces are open, and lets `Meaning` name it at each `{` or `;`. `UsedNames` takes the same
 * first two steps and keeps the words.
 */
#include "unit/layout/source_names.h"

#include <cctype>
#include <cstddef>
#include <vector>

namespace layout {
namespace {

// The cast matters: `isalpha` is undefined for a negative `char`, which a non-ASCII byte can be.
bool IsWordStart(char c) {
  return std::isalpha(static_cast<unsigned char>(c)) || c == '_';
}
bool IsWordChar(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// The source with comments, literals and preprocessor lines turned into blanks; the names of the
// macros it defines go to `macros`.
std::string CodeOnly(const std::string& text, std::set<std::string>* macros) {
  // Scanning reads `text` and blanking writes to `out`. Both keep the same length, so one index
  // serves both, and a blanked quote cannot mislead a later look back at `text[i - 1]`.
  std::string out = text;
  std::size_t i = 0;
  bool lineStart = true;
  // `to` may lie past the end, as after an unclosed quote on the last line, so the loop checks the
  // size too.
  const auto blank = [&](std::size_t from, std::size_t to) {
    for (std::size_t k = from; k < to && k < out.size(); ++k)
      if (out[k] != '\n') out[k] = ' ';
  };
  while (i < text.size()) {
    const char c = text[i];
    if (lineStart && c == '#') {
      // A directive runs to the end of its line and on over backslash-newlines.
      std::size_t end = i;
      while (end < text.size() && !(text[end] == '\n' && text[end - 1] != '\\')) ++end;
      const std::string line = text.substr(i, end - i);
      std::size_t at = line.find_first_not_of(" \t", 1);
      // Spaces after the `#` are allowed. `# define MAX(a) a` gives `MAX`, since the name stops at
      // the first character that cannot belong to a word.
      if (macros != nullptr && at != std::string::npos && line.compare(at, 6, "define") == 0) {
        at = line.find_first_not_of(" \t", at + 6);
        std::size_t stop = at;
        while (stop < line.size() && IsWordChar(line[stop])) ++stop;
        if (at != std::string::npos && stop > at) macros->insert(line.substr(at, stop - at));
      }
      blank(i, end);
      // This leaves `i` on the newline, which sets `lineStart` again for a directive on the next
      // line.
      i = end;
      continue;
    }
    if (c == '\n') {
      lineStart = true;
      ++i;
      continue;
    }
    // Blanks leave `lineStart` alone, so an indented `#` still opens a directive.
    if (c != ' ' && c != '\t') lineStart = false;
    if (c == '/' && i + 1 < text.size() && text[i + 1] == '/') {
      std::size_t end = text.find('\n', i);
      if (end == std::string::npos) end = text.size();
      blank(i, end);
      i = end;
    } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '*') {
      std::size_t end = text.find("*/", i + 2);
      end = end == std::string::npos ? text.size() : end + 2;
      blank(i, end);
      i = end;
    } else if (c == '"' && i > 0 && text[i - 1] == 'R') {
      // A raw string: R"delimiter( ... )delimiter"
      const std::size_t open = text.find('(', i);
      // For `R"x(a)x"` this builds `)x"`, so a quote or a bare `)` inside the string does not end
      // it.
      const std::string close = ")" + text.substr(i + 1, open - i - 1) + "\"";
      std::size_t end = text.find(close, open);
      end = end == std::string::npos ? text.size() : end + close.size();
      // Starts one back to blank the `R` too, which would otherwise be read as a word.
      blank(i - 1, end);
      i = end;
    } else if (c == '"' || (c == '\'' && !(i > 0 && IsWordChar(text[i - 1])))) {
      // A quote after a digit or letter is a digit separator (1'000), not a character literal.
      std::size_t end = i + 1;
      while (end < text.size() && text[end] != c && text[end] != '\n')
        end += text[end] == '\\' ? 2 : 1;
      blank(i, end + 1);
      i = end + 1;
    } else {
      ++i;
    }
  }
  return out;
}

// Numbers are dropped whole, so `0x1F` leaves no word `x1F` behind.
std::vector<std::string> Tokens(const std::string& code) {
  std::vector<std::string> tokens;
  std::size_t i = 0;
  while (i < code.size()) {
    const char c = code[i];
    if (IsWordStart(c)) {
      std::size_t end = i;
      while (end < code.size() && IsWordChar(code[end])) ++end;
      tokens.push_back(code.substr(i, end - i));
      i = end;
    } else if (std::isdigit(static_cast<unsigned char>(c))) {
      while (i < code.size() && (IsWordChar(code[i]) || code[i] == '.' || code[i] == '\'')) ++i;
    } else if (c == ':' && i + 1 < code.size() && code[i + 1] == ':') {
      tokens.push_back("::");
      i += 2;
    } else if (std::isspace(static_cast<unsigned char>(c))) {
      ++i;
    } else {
      // Signs stay single: `>>` becomes two `>` and closes two template levels, and `[[` becomes
      // the two `[` that the attribute checks look for.
      tokens.push_back(std::string(1, c));
      ++i;
    }
  }
  return tokens;
}

bool IsWord(const std::string& t) {
  return !t.empty() && IsWordStart(t[0]);
}

const std::set<std::string>& NotNames() {
  static const std::set<std::string> words = {
      "static_assert", "decltype", "sizeof",   "alignof",   "alignas",   "noexcept", "operator",
      "requires",      "explicit", "template", "typename",  "return",    "const",    "constexpr",
      "inline",        "static",   "extern",   "consteval", "constinit", "auto",     "void"};
  return words;
}

bool IsClassKey(const std::string& t) {
  return t == "class" || t == "struct" || t == "union" || t == "enum";
}

// Drops a leading `template <...>` and `[[...]]` attributes.
std::vector<std::string> WithoutTemplateHead(const std::vector<std::string>& statement) {
  std::size_t at = 0;
  // Loops because heads and attributes can follow each other: `template <class T> [[nodiscard]]
  // int F` leaves `int F`.
  for (;;) {
    if (at < statement.size() && statement[at] == "template" && at + 1 < statement.size() &&
        statement[at + 1] == "<") {
      // Depth finds the matching `>`: in `<class T = A<int>>` the first one only returns it to 1.
      int depth = 0;
      for (at += 1; at < statement.size(); ++at) {
        if (statement[at] == "<") ++depth;
        if (statement[at] == ">" && --depth == 0) break;
      }
      ++at;
    } else if (at + 1 < statement.size() && statement[at] == "[" && statement[at + 1] == "[") {
      while (at < statement.size() && statement[at] != "]") ++at;
      at += 2;
    } else {
      break;
    }
  }
  if (at >= statement.size()) return {};
  return {statement.begin() + static_cast<std::ptrdiff_t>(at), statement.end()};
}

// The last name before position `end` that is no keyword.
std::string NameBefore(const std::vector<std::string>& s, std::size_t end) {
  for (std::size_t k = end; k > 0; --k) {
    const std::string& t = s[k - 1];
    if (t == "operator") return {};
    // The first word met going back decides. `static_assert(` gives no name, and no earlier word
    // is tried.
    if (IsWord(t)) return NotNames().count(t) ? std::string() : t;
    if (t != ">" && t != "&" && t != "*") return {};
  }
  return {};
}

// What a brace pair holds: declarations to read, enumerators to collect, or content to ignore.
enum class Kind { kNamespace, kPlainEnum, kOpaque };

struct StatementMeaning {
  // Empty when the statement adds no name.
  std::string name;
  Kind body = Kind::kOpaque;  // what a "{" after it opens
};

// What a statement at namespace level declares.
StatementMeaning Meaning(const std::vector<std::string>& whole) {
  const std::vector<std::string> s = WithoutTemplateHead(whole);
  StatementMeaning m;
  if (s.empty()) return m;
  if (s[0] == "namespace" || s[0] == "extern") {
    // `namespace x = y;` names an alias; a namespace body holds declarations.
    if (s[0] == "namespace" && s.size() > 2 && s[2] == "=") m.name = s[1];
    // `extern "C" {` arrives as a lone `extern`, its literal blanked, and its body is read like a
    // namespace's.
    m.body = Kind::kNamespace;
    return m;
  }
  if (s[0] == "using" || s[0] == "typedef") {
    if (s.size() > 1 && s[1] == "namespace") return m;
    if (s.size() > 2 && s[2] == "=") {
      m.name = s[1];
    } else {
      // Covers `typedef int Length;` and `using a::b;`, where the new name comes last.
      m.name = NameBefore(s, s.size());
    }
    return m;
  }
  if (IsClassKey(s[0])) {
    const bool scoped = s[0] == "enum" && s.size() > 1 && (s[1] == "class" || s[1] == "struct");
    std::size_t at = scoped ? 2 : 1;
    // Attributes may stand between the key and the name: enum class [[nodiscard]] X.
    while (at + 1 < s.size() && s[at] == "[" && s[at + 1] == "[") {
      while (at < s.size() && s[at] != "]") ++at;
      at += 2;
    }
    if (at < s.size() && IsWord(s[at])) m.name = s[at];
    // Set even for an enum without a name. A scoped enum stays opaque, as its enumerators are not
    // used bare.
    if (s[0] == "enum" && !scoped) m.body = Kind::kPlainEnum;
    return m;
  }
  // A function or a variable: the name before the first "(" or "=", whichever comes first.
  for (std::size_t k = 0; k < s.size(); ++k) {
    // `int kA = Max(2)` stops at `=` and gives `kA`, not `Max`; `int F(int a = 1)` stops at `(`
    // and gives `F`.
    if (s[k] == "(" || s[k] == "=") {
      m.name = NameBefore(s, k);
      return m;
    }
  }
  m.name = NameBefore(s, s.size());
  return m;
}

}  // namespace

std::set<std::string> DeclaredNames(const std::string& header) {
  std::set<std::string> names;
  // Macro names go straight into the result, wherever the `#define` stands, even inside a class
  // body.
  const std::vector<std::string> tokens = Tokens(CodeOnly(header, &names));
  std::vector<Kind> open;  // the braces around the current token
  std::vector<std::string> statement;
  bool enumeratorNext = false;
  // True with no brace open, which is the global namespace.
  const auto atNamespaceLevel = [&] {
    for (Kind k : open)
      if (k != Kind::kNamespace) return false;
    return true;
  };
  for (const std::string& t : tokens) {
    if (t == "{") {
      if (atNamespaceLevel()) {
        const StatementMeaning m = Meaning(statement);
        if (!m.name.empty()) names.insert(m.name);
        open.push_back(m.body);
        enumeratorNext = m.body == Kind::kPlainEnum;
        // Otherwise the words of `namespace a {` would run into the first declaration inside it.
        statement.clear();
      } else {
        // Pushed only to keep the braces paired. An enum inside a class is therefore opaque and
        // adds no enumerators.
        open.push_back(Kind::kOpaque);
      }
      continue;
    }
    if (t == "}") {
      if (!open.empty()) open.pop_back();
      statement.clear();
      continue;
    }
    // Must come before the namespace level check, which an open enum fails.
    if (!open.empty() && open.back() == Kind::kPlainEnum) {
      // The enumerators of an enum without a scope are used bare.
      if (enumeratorNext && IsWord(t)) names.insert(t);
      // Only a word right after `{` or a comma counts: `{ kA = kB, kC }` adds `kA` and `kC`, not
      // `kB`.
      enumeratorNext = t == ",";
      continue;
    }
    if (!atNamespaceLevel()) continue;
    if (t == ";") {
      const StatementMeaning m = Meaning(statement);
      if (!m.name.empty()) names.insert(m.name);
      statement.clear();
      continue;
    }
    statement.push_back(t);
  }
  return names;
}

std::set<std::string> UsedNames(const std::string& source) {
  std::set<std::string> used;
  // Keywords such as `int` stay in the set, as `NotNames` is not consulted here.
  for (const std::string& t : Tokens(CodeOnly(source, nullptr)))
    if (IsWord(t)) used.insert(t);
  return used;
}

}  // namespace layout
