#include "core/analysis/class_parser.h"

#include <algorithm>

#include "core/analysis/declarator.h"
#include "core/analysis/line_reader.h"
#include "core/analysis/member_parser.h"
#include "core/platform/cstr.h"

namespace qs::analysis {

namespace {

// A base-list piece: trimmed, without a leading access keyword, trimmed again.
std::string CleanBasePiece(std::string_view piece) {
  std::string_view p = cs::TrimmedView(piece);
  for (std::string_view keyword : {"public", "protected", "private"}) {
    if (cs::StartsWith(p, keyword)) {
      p = cs::TrimmedView(cs::MidView(p, static_cast<int>(keyword.size())));
      break;
    }
  }
  return std::string(p);
}

// The text after the last blank; without blanks, after the last tab; without
// either, the whole text.
std::string_view LastWord(std::string_view s) {
  int cut = cs::ReverseFind(s, ' ');
  if (cut < 0) cut = cs::ReverseFind(s, '\t');
  return cut < 0 ? s : cs::MidView(s, cut + 1);
}

// A qualified name ("$" stands for "::") keeps only its last component; a
// "$" at the start alone does not make it qualified. (Here and below, "some
// X after the first character" is a search from position 1, so a name that
// begins with X and holds another counts.)
void KeepLastComponent(std::string& name) {
  if (cs::Find(name, '$', 1) >= 0) cs::MidInPlace(name, cs::ReverseFind(name, '$') + 1);
}

// Takes the attributes of a class head out of it: "__declspec(...)",
// "alignas(...)", "__attribute__((...))" and "[[...]]".
void RemoveAttributes(std::string& h) {
  for (std::string_view word : {"__declspec", "alignas", "__attribute__"}) {
    for (int at = cs::Find(h, word); at >= 0; at = cs::Find(h, word, at)) {
      int open = at + static_cast<int>(word.size());
      while (open < static_cast<int>(h.size()) && h[open] == ' ') ++open;
      const int close = open < static_cast<int>(h.size()) && h[open] == '(' ? MatchingClose(h, open) : -1;
      if (close < 0) {
        ++at;
        continue;
      }
      h.replace(at, close + 1 - at, " ");
    }
  }
  for (int at = cs::Find(h, "[["); at >= 0; at = cs::Find(h, "[[", at)) {
    const int close = MatchingClose(h, at);
    if (close < 0) break;
    h.replace(at, close + 1 - at, " ");
  }
}

// The class name of the text before the base list: its last word (tabs are
// blanks), without a trailing "final", with template arguments kept
// ("wxFoo<bool, int>").
std::string HeadName(std::string_view text) {
  std::string blanks(text);
  cs::Replace(blanks, '\t', ' ');
  std::string_view left = cs::TrimmedView(blanks);
  if (left.size() > 6 && cs::EndsWith(left, " final"))
    left = cs::TrimmedView(left.substr(0, left.size() - 6));
  if (cs::EndsWith(left, ">")) {
    const int last = static_cast<int>(left.size()) - 1;
    for (int at = cs::Find(left, '<'); at >= 0; at = cs::Find(left, '<', at + 1)) {
      if (MatchingClose(left, at) != last) continue;
      int start = at;
      while (start > 0 && left[start - 1] != ' ') --start;
      return std::string(left.substr(start));
    }
  }
  return cs::Trimmed(LastWord(left));
}

// False for a class line that is prose: it holds, outside a quoted text
// (the uuid of an attribute), a "." or another byte that no class head
// holds, or the end of a comment. Such a line is no head and nothing after
// it is its body.
bool MayBeClassHead(std::string_view line) {
  if (cs::Contains(line, "*/")) return false;
  char quote = 0;
  for (char c : line) {
    if (quote) {
      if (c == quote) quote = 0;
    } else if (c == '"') {
      quote = c;
    } else if (cs::Contains(std::string_view("./!?'@`+%="), c)) {
      return false;
    }
  }
  return true;
}

}  // namespace

bool IsClassLine(std::string_view trimmed) {
  return cs::StartsWith(trimmed, "class ") || cs::StartsWith(trimmed, "class\t");
}

void CleanClassLine(TextFileReader& file, std::string& text) {
  int slashes = cs::Find(text, "//");
  if (slashes >= 0) cs::LeftInPlace(text, slashes);
  int open = cs::Find(text, "/*");
  if (open >= 0) {
    bool joined = false;
    int end = FindCommentEnd(file, text, joined);
    if (end < 0)
      cs::LeftInPlace(text, open);  // never closed: the text before the comment
    else
      cs::SpliceInPlace(text, open, end + 2);
  }
  cs::Trim(text);
}

void GatherClassHead(TextFileReader& file, std::string_view text, std::string& head) {
  int brace = cs::ReverseFind(text, '{');
  if (brace >= 0) {
    // Text after the brace on the class line is dropped.
    head.assign(cs::TrimmedView(cs::LeftView(text, brace)));
    return;
  }
  head.assign(text);
  std::string line, comment;
  int eof = 0;
  for (;;) {
    ReadCleanLine(file, eof, comment, line);
    if (eof < 0) {
      head.resize(text.size());  // the lines gathered so far are dropped
      return;
    }
    brace = cs::ReverseFind(line, '{');
    if (brace >= 0) {
      head += cs::TrimmedView(cs::LeftView(line, brace));
      return;
    }
    head += line;
  }
}

std::string SplitBaseList(std::string_view text, CStringList& list) {
  std::string first;
  bool any = false;
  int comma;
  while ((comma = cs::Find(text, ',')) >= 0) {
    list.push_back(CleanBasePiece(cs::LeftView(text, comma)));
    if (!any) first = list.back();
    any = true;
    text = cs::MidView(text, comma + 1);
  }
  if (!text.empty() && std::find(list.begin(), list.end(), text) == list.end()) {
    list.push_back(CleanBasePiece(text));
    if (!any) first = list.back();
  }
  return first;
}

std::string FileTitle(std::string_view path) {
  std::string_view name = cs::MidView(path, cs::ReverseFind(path, '/') + 1);
  int dot = cs::ReverseFind(name, '.');
  return std::string(dot < 0 ? name : cs::LeftView(name, dot));
}

CFileObj* ParseClassLine(ClassList& classes, std::string_view head, std::string_view path) {
  std::string h(head);
  // Text from a "#" on is dropped; the rest is trimmed so that a head cut
  // down to the keyword ("class #...") gives no record rather than a record
  // with an empty name.
  if (cs::Find(h, '#', 1) >= 0) {
    cs::LeftInPlace(h, cs::Find(h, '#'));
    cs::Trim(h);
  }
  cs::Replace(h, "::", "$");

  // Attributes are no part of the name.
  RemoveAttributes(h);

  auto record = std::make_unique<CFileObj>();
  std::string name, base;
  if (cs::Find(h, ':', 1) >= 0) {
    const int colon = cs::Find(h, ':');
    std::string_view left = cs::TrimmedView(cs::LeftView(h, colon));
    std::string_view right = cs::TrimmedView(cs::MidView(h, colon + 1));
    name = HeadName(left);
    CStringList bases;
    base = SplitBaseList(right, bases);
    // Base names repeat across a library (and the base name is usually the
    // first of the list): each is stored once.
    std::vector<RecStr> shared;
    shared.reserve(bases.size());
    for (const std::string& b : bases) shared.push_back(RecStr::Shared(b));
    record->m_listBaseClasses = RecStrList(shared);
  } else {
    if (cs::Find(h, ' ', 1) < 0 && cs::Find(h, '\t', 1) < 0) return nullptr;
    name = HeadName(h);
  }
  KeepLastComponent(name);
  KeepLastComponent(base);
  // A head whose name is still no class name (prose in a comment, a line of
  // a macro body) gives no record.
  if (!IsClassName(name)) return nullptr;
  record->m_strClassName = name;
  record->m_strBaseClassName = RecStr::Shared(base);

  std::string title = FileTitle(path);
  record->m_strHeaderFile = title + ".h";
  record->m_strSourceFile = title + ".cpp";
  record->m_strDeclaration = head;
  classes.push_back(std::move(record));
  return classes.back().get();
}

bool ParseHeaderFile(ClassList& classes, const std::string& path, HeaderReadInfo* info) {
  TextFileReader file;
  if (!file.Open(path)) return false;
  if (info) info->encoding = file.Encoding();
  std::string line, text, head;
  while (file.ReadString(line)) {
    std::string_view trimmed = cs::TrimmedView(line);
    if (!IsClassLine(trimmed)) continue;
    text.assign(trimmed);
    CleanClassLine(file, text);
    // A forward declaration or a class on one line.
    if (cs::Contains(text, ';')) continue;
    if (!MayBeClassHead(text)) continue;
    GatherClassHead(file, text, head);
    CFileObj* record = ParseClassLine(classes, head, path);
    RunMemberLoop(file, record, ACCESS_PRIVATE, info ? &info->unreadStatements : nullptr);
  }
  return true;
}

}  // namespace qs::analysis
