#include "core/site/search_index.h"

#include <algorithm>
#include <unordered_set>

#include "core/platform/text_encoding.h"
#include "core/site/site_names.h"

namespace qs {

namespace {

// Code points of the CJK scripts whose words are not set apart by blanks.
bool IsCjk(char32_t cp) {
  return (cp >= 0x3400 && cp <= 0x4DBF) || (cp >= 0x4E00 && cp <= 0x9FFF) || (cp >= 0xF900 && cp <= 0xFAFF) ||
         (cp >= 0x20000 && cp <= 0x2FFFF);
}

// Letters of words set apart by blanks: ASCII letters and digits, and the
// letters of alphabets past ASCII (Latin with accents, Greek, Cyrillic...).
bool IsWordLetter(char32_t cp) {
  if (cp < 0x80) return (cp >= 'a' && cp <= 'z') || (cp >= 'A' && cp <= 'Z') || (cp >= '0' && cp <= '9');
  return cp >= 0xC0 && cp < 0x2000 && cp != 0xD7 && cp != 0xF7;
}

// The code point of the UTF-8 sequence at text[at] and its length (a stray
// byte is U+FFFD of length 1).
char32_t DecodeAt(std::string_view text, size_t at, size_t& length) {
  const auto c = static_cast<unsigned char>(text[at]);
  length = Utf8Length(c);
  if (length == 1 || at + length > text.size()) {
    length = 1;
    return c < 0x80 ? c : 0xFFFD;
  }
  char32_t cp = c & (0x7F >> length);
  for (size_t i = 1; i < length; ++i) cp = (cp << 6) | (static_cast<unsigned char>(text[at + i]) & 0x3F);
  return cp;
}

void PutStrings(std::string& out, const char* key, const std::vector<std::string>& strings) {
  out += '"';
  out += key;
  out += "\":[";
  for (size_t i = 0; i < strings.size(); ++i) {
    if (i > 0) out += ',';
    out += JsonText(strings[i]);
  }
  out += ']';
}

std::string Base36(int n) {
  static constexpr char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
  std::string digits;
  do {
    digits.insert(digits.begin(), kDigits[n % 36]);
    n /= 36;
  } while (n > 0);
  return digits;
}

}  // namespace

std::string JsonText(std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out = "\"";
  out.reserve(text.size() + 2);
  for (char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (static_cast<unsigned char>(c) < 0x20 || c == '<') {
      // "<" too, so that no "</script>" ever stands in a script file.
      out += "\\u00";
      out += kHex[(c >> 4) & 15];
      out += kHex[c & 15];
    } else {
      out += c;
    }
  }
  return out + "\"";
}

std::vector<std::string> SearchWords(std::string_view text) {
  std::vector<std::string> words;
  std::unordered_set<std::string> seen;
  auto add = [&](std::string word) {
    if (seen.insert(word).second) words.push_back(std::move(word));
  };
  std::string ascii;
  size_t previousCjk = std::string_view::npos, previousLength = 0;
  for (size_t at = 0; at <= text.size();) {
    size_t length = 1;
    const char32_t cp = at < text.size() ? DecodeAt(text, at, length) : 0;
    if (IsWordLetter(cp)) {
      // Lower case as the search box makes it: ASCII and Latin-1 letters.
      const bool upper = (cp >= 'A' && cp <= 'Z') || (cp >= 0xC0 && cp <= 0xDE && cp != 0xD7);
      AppendUtf8(ascii, upper ? cp + 0x20 : cp);
    } else if (!ascii.empty()) {
      if (ascii.size() > 1) add(ascii);  // bytes: one accented letter is two
      ascii.clear();
    }
    if (at < text.size() && IsCjk(cp)) {
      add(std::string(text.substr(at, length)));
      if (previousCjk != std::string_view::npos)
        add(std::string(text.substr(previousCjk, previousLength + length)));
      previousCjk = at;
      previousLength = length;
    } else {
      previousCjk = std::string_view::npos;
    }
    at += length;
  }
  return words;
}

int SearchIndexBuilder::AddClass(std::string_view name, std::string_view page, std::string_view description) {
  m_classes.emplace_back(name);
  const std::string usual = "classes/" + std::string(name) + ".html";
  m_pages.push_back(page == usual ? std::string() : std::string(page));
  const int id = static_cast<int>(m_classes.size()) - 1;
  AddWords(description, id);
  return id;
}

void SearchIndexBuilder::AddMember(std::string_view name, bool function, int owner, int overload,
                                   std::string_view comment, std::string_view anchor) {
  m_members.emplace_back(name);
  std::string kind = (function ? "f" : "v") + std::to_string(owner);
  const std::string suffix = overload > 1 ? "." + std::to_string(overload) : std::string();
  if (anchor == SiteAnchor(name) + suffix)
    kind += suffix;
  else
    kind += "#" + std::string(anchor);
  m_members.push_back(std::move(kind));
  // Members are numbered after every class, which are not all known yet.
  AddWords(comment, -static_cast<int>(m_members.size() / 2));
}

void SearchIndexBuilder::AddWords(std::string_view text, int symbol) {
  for (std::string& word : SearchWords(text)) {
    auto [at, added] = m_wordAt.try_emplace(word, m_words.size());
    if (added) m_words.emplace_back(std::move(word), std::vector<int>{});
    m_words[at->second].second.push_back(symbol);
  }
}

std::string SearchIndexBuilder::Script() const {
  std::string out = "qsSearchData({";
  PutStrings(out, "c", m_classes);
  out += ',';
  // Trailing empty pages are left out: most classes have the usual page.
  size_t pages = m_pages.size();
  while (pages > 0 && m_pages[pages - 1].empty()) --pages;
  PutStrings(out, "p", std::vector<std::string>(m_pages.begin(), m_pages.begin() + static_cast<long>(pages)));
  out += ',';
  PutStrings(out, "m", m_members);
  out += ",\"w\":{";
  for (size_t i = 0; i < m_words.size(); ++i) {
    if (i > 0) out += ',';
    out += JsonText(m_words[i].first);
    out += ":\"";
    std::vector<int> symbols = m_words[i].second;
    for (int& symbol : symbols)
      if (symbol < 0) symbol = static_cast<int>(m_classes.size()) - symbol - 1;
    std::sort(symbols.begin(), symbols.end());
    int last = 0;
    for (size_t k = 0; k < symbols.size(); ++k) {
      if (k > 0) out += ',';
      out += Base36(symbols[k] - last);
      last = symbols[k];
    }
    out += '"';
  }
  out += "}});\n";
  return out;
}

}  // namespace qs
