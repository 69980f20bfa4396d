#include "core/analysis/class_parser.h"

#include <algorithm>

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

  auto record = std::make_unique<CFileObj>();
  std::string name, base;
  if (cs::Find(h, ':', 1) >= 0) {
    const int colon = cs::Find(h, ':');
    std::string_view left = cs::TrimmedView(cs::LeftView(h, colon));
    std::string_view right = cs::TrimmedView(cs::MidView(h, colon + 1));
    name = cs::Trimmed(LastWord(left));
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
    name = cs::Trimmed(LastWord(h));
  }
  KeepLastComponent(name);
  KeepLastComponent(base);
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
  std::string line, text, head;
  while (file.ReadString(line)) {
    std::string_view trimmed = cs::TrimmedView(line);
    if (!IsClassLine(trimmed)) continue;
    text.assign(trimmed);
    CleanClassLine(file, text);
    // A forward declaration or a class on one line.
    if (cs::Contains(text, ';')) continue;
    GatherClassHead(file, text, head);
    CFileObj* record = ParseClassLine(classes, head, path);
    RunMemberLoop(file, record, ACCESS_PRIVATE, info ? &info->unreadStatements : nullptr);
  }
  return true;
}

}  // namespace qs::analysis
