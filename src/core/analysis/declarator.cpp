#include "core/analysis/declarator.h"

#include <algorithm>
#include <array>

#include "core/platform/cstr.h"

namespace qs::analysis {

namespace {

// Bytes of names: letters, digits, "_", "$" and the bytes of non-ASCII
// characters.
constexpr std::array<bool, 256> kNameByte = [] {
  std::array<bool, 256> t{};
  for (int c = 0; c < 256; ++c)
    t[c] = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '$' || c >= 0x80;
  return t;
}();

bool IsIdentChar(char c) { return kNameByte[static_cast<unsigned char>(c)]; }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Bytes that open or close a group or a literal.
constexpr std::array<bool, 256> kGroupOrLiteral = [] {
  std::array<bool, 256> t{};
  for (unsigned char c : std::string_view("()[]{}<>\"'")) t[c] = true;
  return t;
}();

// Walks text outside quoted literals and calls top(i) for every byte equal
// to interest that stands outside all groups (an opener of a top-level group
// included), and closed(open, close) whenever a group closes. With angles,
// "<" right after a name opens a template argument list. Returns false when
// the groups or literals are not balanced.
template <class Top, class Closed>
bool Walk(std::string_view s, bool angles, char interest, Top&& top, Closed&& closed) {
  // Openers of the groups in force and where they stand.
  thread_local std::vector<std::pair<char, int>> stack;
  stack.clear();
  const int n = static_cast<int>(s.size());
  for (int i = 0; i < n; ++i) {
    const char c = s[i];
    if (c == interest && stack.empty()) top(i);
    if (!kGroupOrLiteral[static_cast<unsigned char>(c)]) continue;
    if (c == '"' || (c == '\'' && !(i > 0 && IsIdentChar(s[i - 1])))) {
      for (++i; i < n && s[i] != c; ++i)
        if (s[i] == '\\') ++i;
      if (i >= n) return false;
      continue;
    }
    char closer = 0;
    if (c == '(')
      closer = ')';
    else if (c == '[')
      closer = ']';
    else if (c == '{')
      closer = '}';
    else if (c == '<' && angles && i > 0 && IsIdentChar(s[i - 1]))
      closer = '>';
    if (closer) {
      stack.emplace_back(closer, i);
      continue;
    }
    if (c == ')' || c == ']' || c == '}') {
      // A "<" that was a comparison never closes: it gives way.
      while (!stack.empty() && stack.back().first == '>') stack.pop_back();
      if (stack.empty() || stack.back().first != c) return false;
      closed(stack.back().second, i);
      stack.pop_back();
      continue;
    }
    if (c == '>' && !stack.empty() && stack.back().first == '>' && !(i > 0 && s[i - 1] == '-')) {
      closed(stack.back().second, i);
      stack.pop_back();
    }
  }
  return std::all_of(stack.begin(), stack.end(), [](const auto& e) { return e.first == '>'; });
}

// The opener of the group that closes at the last byte of text (-1 when the
// text does not end with the closer of a balanced top-level group).
int LastGroupOpen(std::string_view s, bool angles = false) {
  if (s.empty() || !cs::Contains(std::string_view(")]}>"), s.back())) return -1;
  int open = -1;
  const int last = static_cast<int>(s.size()) - 1;
  bool ok = Walk(
      s, angles, 0, [](int) {},
      [&](int o, int c) {
        if (c == last) open = o;
      });
  return ok ? open : -1;
}

// True when s holds no group and no literal: the plain searches then serve.
bool IsFlat(std::string_view s) {
  for (char c : s)
    if (kGroupOrLiteral[static_cast<unsigned char>(c)]) return false;
  return true;
}

// First top-level position of byte c, -1 when none (or unbalanced).
int FindTopLevel(std::string_view s, char c, bool angles) {
  if (!cs::Contains(s, c)) return -1;
  if (IsFlat(s)) return cs::Find(s, c);
  int at = -1;
  bool ok = Walk(
      s, angles, c,
      [&](int i) {
        if (at < 0) at = i;
      },
      [](int, int) {});
  return ok ? at : -1;
}

bool EndsWithWord(std::string_view s, std::string_view word) {
  if (!cs::EndsWith(s, word)) return false;
  size_t before = s.size() - word.size();
  return before == 0 || !IsIdentChar(s[before - 1]);
}

// A word that may follow a function's parameter list: const, volatile,
// override, final, noexcept, sealed, PURE, or a macro that stands for such
// words (upper case after a short lower-case prefix: wxOVERRIDE,
// AFX_NOEXCEPT).
bool IsSpecifierWord(std::string_view w) {
  for (std::string_view known : {"const", "volatile", "override", "final", "noexcept", "sealed", "PURE"})
    if (w == known) return true;
  size_t i = 0;
  while (i < w.size() && i < 3 && w[i] >= 'a' && w[i] <= 'z') ++i;
  int upper = 0;
  for (; i < w.size(); ++i) {
    if (w[i] >= 'A' && w[i] <= 'Z')
      ++upper;
    else if (!IsDigit(w[i]) && w[i] != '_')
      return false;
  }
  return upper >= 2;
}

// The word that ends just before pos (blanks between skipped), "" when none.
std::string_view WordBefore(std::string_view s, int pos) {
  std::string_view before = cs::TrimmedView(s.substr(0, static_cast<size_t>(std::max(pos, 0))));
  size_t start = before.size();
  while (start > 0 && IsIdentChar(before[start - 1])) --start;
  return before.substr(start);
}

bool IsExceptionWord(std::string_view w) { return w == "noexcept" || w == "throw"; }

// What may stand after "=" behind a function's parameters.
bool IsFunctionInitialiser(std::string_view value) {
  return value == "0" || value == "default" || value == "delete";
}

// Takes the specifiers that may follow a function's parameter list off the
// end of s: specifier words, noexcept(...) and throw(...), a reference
// qualifier.
std::string_view StripTrailingSpecifiers(std::string_view s) {
  for (;;) {
    s = cs::TrimmedView(s);
    size_t start = s.size();
    while (start > 0 && IsIdentChar(s[start - 1])) --start;
    if (start < s.size()) {
      if (!IsSpecifierWord(s.substr(start))) return s;
      s = s.substr(0, start);
      continue;
    }
    // noexcept(...) or throw(...): the last "(" is usually the group's own,
    // so the word before it tells whether to look for the group's opener.
    if (cs::EndsWith(s, ")") && IsExceptionWord(WordBefore(s, cs::ReverseFind(s, '(')))) {
      const int open = LastGroupOpen(s);
      std::string_view word = WordBefore(s, open);
      if (open > 0 && IsExceptionWord(word)) {
        s = s.substr(0, static_cast<size_t>(word.data() - s.data()));
        continue;
      }
    }
    if (cs::EndsWith(s, "&")) {
      std::string_view before = s;
      while (cs::EndsWith(before, "&")) before.remove_suffix(1);
      before = cs::TrimmedView(before);
      if (cs::EndsWith(before, ")")) {
        s = before;
        continue;
      }
    }
    return s;
  }
}

// Splits "type name" at its last blank and moves a leading "*" or "&" of the
// name to the type (" *", " &", " &&"); every "*" and "&" left in the name
// becomes a blank and the name is trimmed.
void SplitHead(std::string_view head, DeclaratorReading& out) {
  const size_t blank = head.rfind(' ');
  std::string_view type = blank == std::string_view::npos ? std::string_view() : head.substr(0, blank);
  std::string_view name = blank == std::string_view::npos ? head : head.substr(blank + 1);
  out.type.assign(cs::TrimmedView(type));
  out.name.assign(cs::TrimmedView(name));
  std::string& n = out.name;
  if (n.empty()) return;
  if (n[0] == '*')
    out.type += " *";
  else if (n[0] == '&')
    out.type += n.size() > 1 && n[1] == '&' ? " &&" : " &";
  bool marks = false;
  for (char& c : n) {
    if (c == '*' || c == '&') {
      c = ' ';
      marks = true;
    }
  }
  if (marks) cs::Trim(n);
}

// "operator" as a word in s, -1 when none.
int FindOperatorWord(std::string_view s) {
  for (size_t at = s.find("operator"); at != std::string_view::npos; at = s.find("operator", at + 1)) {
    const size_t end = at + 8;
    if ((at == 0 || !IsIdentChar(s[at - 1])) && (end == s.size() || !IsIdentChar(s[end])))
      return static_cast<int>(at);
  }
  return -1;
}

// The name of an operator from the text after the word: symbols without
// blanks ("operator=="), a conversion or new/delete after one blank with
// inner runs of blanks made one ("operator LPCTSTR").
bool OperatorName(std::string_view symbol, std::string& name) {
  symbol = cs::TrimmedView(symbol);
  if (symbol.empty()) return false;
  name = "operator";
  if (IsIdentChar(symbol[0])) {
    name += ' ';
    bool blank = false;
    for (char c : symbol) {
      if (c == ' ') {
        blank = true;
        continue;
      }
      if (blank && IsIdentChar(c) && IsIdentChar(name.back())) name += ' ';
      blank = false;
      name += c;
    }
  } else {
    for (char c : symbol)
      if (c != ' ') name += c;
  }
  return true;
}

bool ReadOperator(std::string_view s, int op, DeclaratorReading& out) {
  const int n = static_cast<int>(s.size());
  int p = op + 8;
  while (p < n && s[p] == ' ') ++p;
  if (p < n && s[p] == '(') {  // operator()
    int q = p + 1;
    while (q < n && s[q] == ' ') ++q;
    if (q >= n || s[q] != ')') return false;
    p = q + 1;
  }
  while (p < n && s[p] != '(') ++p;
  if (p >= n || !OperatorName(s.substr(op + 8, p - op - 8), out.name)) return false;
  const int close = MatchingClose(s, p);
  if (close < 0) return false;
  // After the parameters only specifiers and "= 0", "= default", "= delete".
  std::string_view tail = cs::TrimmedView(s.substr(close + 1));
  const int eq = cs::Find(tail, '=');
  if (eq >= 0) {
    if (!IsFunctionInitialiser(cs::TrimmedView(tail.substr(eq + 1)))) return false;
    tail = tail.substr(0, eq);
  }
  if (!StripTrailingSpecifiers(tail).empty()) return false;
  out.type = cs::TrimmedView(s.substr(0, op));
  SplitParamsSoundly(s.substr(p + 1, close - p - 1), out.params);
  out.kind = DeclaratorReading::Kind::Function;
  return true;
}

// head ends with ")": the COM method macros, or a function pointer whose
// name is in the group ("ULONG (PASCAL* m_lpfn)(ULONG a)").
bool ReadGroupedHead(std::string_view head, std::string_view paramText, DeclaratorReading& out) {
  const int open = LastGroupOpen(head);
  if (open < 0) return false;
  std::string_view pre = cs::TrimmedView(head.substr(0, open));
  std::string_view inner = cs::TrimmedView(head.substr(open + 1, head.size() - open - 2));
  if (pre == "STDMETHOD") {
    out.type = "HRESULT";
    out.name = inner;
  } else if (pre == "STDMETHOD_") {
    const int comma = cs::ReverseFind(inner, ',');
    if (comma < 0) return false;
    out.type = cs::TrimmedView(inner.substr(0, comma));
    out.name = cs::TrimmedView(inner.substr(comma + 1));
  } else {
    size_t start = inner.size();
    while (start > 0 && IsIdentChar(inner[start - 1])) --start;
    std::string_view rest = cs::TrimmedView(inner.substr(0, start));
    if (pre.empty() || rest.find_first_of("*&^") == std::string_view::npos) return false;
    out.name = inner.substr(start);
    out.type.assign(pre);
    out.type += " (";
    out.type += rest;
    out.type += ")(";
    out.type += cs::TrimmedView(paramText);
    out.type += ")";
    out.kind = DeclaratorReading::Kind::Variable;
    return true;
  }
  SplitParamsSoundly(paramText, out.params);
  out.kind = DeclaratorReading::Kind::Function;
  return true;
}

bool ReadVariable(std::string_view decl, std::string_view init, DeclaratorReading& out) {
  if (FindTopLevel(decl, ',', true) >= 0 || FindTopLevel(init, ',', true) >= 0) {
    out.severalDeclarators = true;
    return false;
  }
  // A braced initialiser ("COLORREF m_color{0}") is no part of the name.
  if (cs::EndsWith(decl, "}")) {
    const int open = LastGroupOpen(decl);
    if (open < 0) return false;
    decl = cs::TrimmedView(decl.substr(0, open));
  }
  // Array bounds go after the type.
  std::string_view bounds;
  if (cs::EndsWith(decl, "]")) {
    const int open = FindTopLevel(decl, '[', false);
    if (open < 0) return false;
    bounds = decl.substr(open);
    decl = cs::TrimmedView(decl.substr(0, open));
  }
  SplitHead(decl, out);
  if (out.type.empty()) return false;  // "int ;" or a bare name
  out.type += bounds;
  out.kind = DeclaratorReading::Kind::Variable;
  return true;
}

}  // namespace

int MatchingClose(std::string_view text, int open) {
  int match = -1;
  if (open < 0 || open >= static_cast<int>(text.size())) return match;
  Walk(
      text, text[open] == '<', 0, [](int) {},
      [&](int o, int c) {
        if (o == open && match < 0) match = c;
      });
  return match;
}

bool IsIdentifier(std::string_view name) {
  return !name.empty() && !IsDigit(name[0]) &&
         std::all_of(name.begin(), name.end(), [](char c) { return IsIdentChar(c); });
}

bool IsFunctionName(std::string_view name) {
  if (!name.empty() && name[0] == '~') return IsIdentifier(name.substr(1));
  if (name.size() > 8 && name[0] == 'o' && name.starts_with("operator") && !IsIdentChar(name[8])) return true;
  return IsIdentifier(name);
}

bool IsClassName(std::string_view name) {
  const size_t angle = name.find('<');
  if (angle == std::string_view::npos) return IsIdentifier(name);
  return IsIdentifier(name.substr(0, angle)) && cs::EndsWith(name, ">") &&
         MatchingClose(name, static_cast<int>(angle)) == static_cast<int>(name.size()) - 1;
}

namespace {
template <class Add>
void ForEachSoundParam(std::string_view text, Add add) {
  if (text.empty()) return;
  if (IsFlat(text)) {
    int comma;
    while ((comma = cs::Find(text, ',')) >= 0) {
      add(cs::TrimmedView(text.substr(0, comma)));
      text = text.substr(comma + 1);
    }
    if (!text.empty()) add(cs::TrimmedView(text));
    return;
  }
  thread_local std::vector<int> commas;
  commas.clear();
  Walk(
      text, true, ',', [&](int i) { commas.push_back(i); }, [](int, int) {});
  int from = 0;
  for (int comma : commas) {
    add(cs::TrimmedView(text.substr(from, comma - from)));
    from = comma + 1;
  }
  std::string_view rest = text.substr(from);
  if (!rest.empty()) add(cs::TrimmedView(rest));
}
}  // namespace

void SplitParamsSoundly(std::string_view text, std::vector<std::string_view>& pieces) {
  pieces.clear();
  ForEachSoundParam(text, [&](std::string_view p) { pieces.push_back(p); });
}

bool ReadDeclarator(std::string_view statement, DeclaratorReading& out) {
  out.kind = DeclaratorReading::Kind::None;
  out.severalDeclarators = false;
  out.type.clear();
  out.name.clear();
  out.params.clear();
  std::string_view s = cs::TrimmedView(statement);
  if (cs::EndsWith(s, ";")) s = cs::TrimmedView(s.substr(0, s.size() - 1));
  if (s.empty()) return false;
  // Most functions: "type name(parameters)", perhaps followed by specifier
  // words, with no other group, literal or initialiser.
  if (const int close = cs::ReverseFind(s, ')'); close > 0) {
    const int open = cs::Find(s, '(');
    std::string_view inside = open > 0 ? s.substr(open + 1, close - open - 1) : std::string_view();
    bool plainTail = true;
    for (std::string_view tail = s.substr(close + 1); plainTail && !(tail = cs::TrimmedView(tail)).empty();) {
      size_t end = 0;
      while (end < tail.size() && IsIdentChar(tail[end])) ++end;
      plainTail = end > 0 && IsSpecifierWord(tail.substr(0, end));
      tail = tail.substr(end);
    }
    if (open > 0 && plainTail && IsFlat(s.substr(0, open)) && IsFlat(inside)) {
      std::string_view head = cs::TrimmedView(s.substr(0, open));
      const bool plainHead =
          std::none_of(head.begin(), head.end(), [](char c) { return c == '=' || c == ',' || c == ';'; });
      if (!head.empty() && plainHead && FindOperatorWord(head) < 0 && !EndsWithWord(head, "noexcept") &&
          !EndsWithWord(head, "throw")) {
        SplitHead(head, out);
        SplitParamsSoundly(inside, out.params);
        out.kind = DeclaratorReading::Kind::Function;
        return IsFunctionName(out.name);
      }
    }
  }

  // Balanced, and one statement only; where the group that ends it opens.
  int endGroup = -1;
  const bool flat = IsFlat(s);
  if (flat) {
    if (cs::Contains(s, ';')) return false;
  } else {
    bool semicolon = false;
    const int last = static_cast<int>(s.size()) - 1;
    if (!Walk(
            s, false, ';', [&](int) { semicolon = true; },
            [&](int o, int c) {
              if (c == last) endGroup = o;
            }) ||
        semicolon)
      return false;
  }

  // Without any group the statement declares a variable.
  if (flat) {
    const int eq = cs::Find(s, '=');
    if (!ReadVariable(eq >= 0 ? cs::TrimmedView(s.substr(0, eq)) : s,
                      eq >= 0 ? cs::TrimmedView(s.substr(eq + 1)) : std::string_view(), out))
      return false;
    return IsIdentifier(out.name);
  }

  if (const int op = FindOperatorWord(s); op >= 0)
    return ReadOperator(s, op, out) && IsFunctionName(out.name);

  const int eq = FindTopLevel(s, '=', false);
  std::string_view decl = eq >= 0 ? cs::TrimmedView(s.substr(0, eq)) : s;
  std::string_view init = eq >= 0 ? cs::TrimmedView(s.substr(eq + 1)) : std::string_view();
  std::string_view core = StripTrailingSpecifiers(decl);
  if (!cs::EndsWith(core, ")")) {
    if (!ReadVariable(decl, init, out)) return false;
    return IsIdentifier(out.name);
  }

  const int open = core.size() == s.size() ? endGroup : LastGroupOpen(core);
  if (open < 0) return false;
  std::string_view paramText = core.substr(open + 1, core.size() - open - 2);
  std::string_view head = cs::TrimmedView(core.substr(0, open));
  if (head.empty() || FindTopLevel(head, ',', true) >= 0) return false;
  if (cs::EndsWith(head, ")")) {
    if (!ReadGroupedHead(head, paramText, out)) return false;
  } else {
    SplitHead(head, out);
    SplitParamsSoundly(paramText, out.params);
    out.kind = DeclaratorReading::Kind::Function;
  }
  if (out.kind == DeclaratorReading::Kind::Function && eq >= 0 && !IsFunctionInitialiser(init)) return false;
  return out.kind == DeclaratorReading::Kind::Variable ? IsIdentifier(out.name) : IsFunctionName(out.name);
}

bool EndsWithSpecifiedParameters(std::string_view statement) {
  std::string_view s = cs::TrimmedView(statement);
  if (const int eq = FindTopLevel(s, '=', false); eq >= 0) {
    if (!IsFunctionInitialiser(cs::TrimmedView(s.substr(eq + 1)))) return false;
    s = s.substr(0, eq);
  }
  std::string_view core = StripTrailingSpecifiers(s);
  return core.size() < s.size() && cs::EndsWith(core, ")");
}

bool IsBracedInitialiser(std::string_view statement, int brace) {
  // Bodies end with their "}", initialisers with the ";" after it.
  if (!cs::EndsWith(cs::TrimmedView(statement), ";")) return false;
  std::string_view before = cs::TrimmedView(statement.substr(0, brace));
  if (before.empty() ||
      std::any_of(before.begin(), before.end(), [](char c) { return c == '(' || c == ')'; }))
    return false;
  const char last = before.back();
  if (!IsIdentChar(last) && last != ']' && last != '=') return false;
  for (std::string_view word : {"enum", "struct", "class", "union", "namespace", "extern"}) {
    for (size_t at = before.find(word); at != std::string_view::npos; at = before.find(word, at + 1)) {
      const size_t end = at + word.size();
      if ((at == 0 || !IsIdentChar(before[at - 1])) && (end == before.size() || !IsIdentChar(before[end])))
        return false;
    }
  }
  const int close = MatchingClose(statement, brace);
  return close >= 0 && cs::TrimmedView(statement.substr(close + 1)) == ";";
}

std::string_view PureSpecifier(std::string_view declaration) {
  std::string_view t = cs::TrimmedView(declaration);
  if (cs::EndsWith(t, ";")) t = cs::TrimmedView(t.substr(0, t.size() - 1));
  if (EndsWithWord(t, "PURE")) return t.substr(t.size() - 4);
  if (!cs::EndsWith(t, "0")) return {};
  const int eq = cs::ReverseFind(t, '=');
  if (eq < 0 || cs::TrimmedView(t.substr(eq + 1)) != "0") return {};
  if (!cs::EndsWith(StripTrailingSpecifiers(t.substr(0, eq)), ")")) return {};
  return t.substr(eq);
}

}  // namespace qs::analysis
