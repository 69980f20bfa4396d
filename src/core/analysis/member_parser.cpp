/*
 * Reads the member declarations of a class body one statement at a time and turns each into a
 * variable or member-function record of the owning CFileObj. ReadMemberStatement joins continued
 * parameter lists and reads past inline bodies. MemberParser::Run then sorts each statement into
 * an access label, a preprocessor line or a declaration. ParseMember asks ReadDeclarator for the
 * name and kind, and PageNamer gives each new record a page name unique within its list. Run stops
 * once the file ends or a statement's depth falls below zero, as the class's closing "};" makes
 * it.
 */
#include "core/analysis/member_parser.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "core/analysis/declarator.h"
#include "core/analysis/line_reader.h"
#include "core/platform/cstr.h"

namespace qs::analysis {

namespace {

// Keeps a brace balance that does not fit an int from wrapping when it becomes the int depth.
int ClampToInt(int64_t v) {
  return static_cast<int>(
      std::clamp<int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// Removes a leading word of the given length and trims.
bool TakeLeadingWord(std::string_view& s, std::string_view word) {
  // On no match s is left untouched; on a match the rest after the word is trimmed, e.g. "static
  // int n;" leaves "int n;".
  if (!cs::StartsWith(s, word)) return false;
  s = cs::TrimmedView(cs::MidView(s, static_cast<int>(word.size())));
  return true;
}

// The comment of a member record, as a view into comment.
std::string_view CleanCommentView(std::string_view comment) {
  std::string_view c = cs::TrimmedView(comment);
  if (cs::StartsWith(c, "//")) c = cs::MidView(c, 2);
  if (cs::StartsWith(c, "/*")) c = cs::MidView(c, 2);
  if (cs::EndsWith(c, "*/")) c = cs::LeftView(c, static_cast<int>(c.size()) - 2);
  return c;
}

// Most members have their name as page name: the record then shares the
// bytes of its name.
RecStr SharedPageName(const std::string& page, const RecStr& name) {
  return page == name ? name : RecStr(page);
}

}  // namespace

// ---- statement reader --------------------------------------------------------

void ReadMemberStatement(TextFileReader& file, int& depth, int& eof, std::string& comment,
                         std::string& statement, std::string& line) {
  std::string& s = statement;
  // The first clean line starts the statement; later lines are appended to it with no separator.
  ReadCleanLine(file, eof, comment, s);

  // A parameter list continued after a ",".
  if (cs::EndsWith(s, ",")) {
    // E.g. "void F(int a," then "int b);" gives "void F(int a,int b);". Reading stops at the first
    // line holding ')' or ';', or at the end of the file.
    for (;;) {
      ReadCleanLine(file, eof, comment, line);
      if (eof < 0) break;
      s += line;
      if (cs::Contains(line, ')') || cs::Contains(line, ';')) break;
    }
  }

  // A parameter list opened at the end of the line.
  if (cs::EndsWith(s, "(")) {
    // open starts at 1 for the trailing '('. A line's ')' are subtracted before the check and its
    // '(' added after, so a line "int b)" closes the list, and any line with ';' ends it too.
    int64_t open = 1;
    for (;;) {
      ReadCleanLine(file, eof, comment, line);
      open -= cs::Count(line, ')');
      // At the end of the file the line is "", so nothing is appended.
      if (eof < 0) break;
      if (open == 0 || cs::Contains(line, ';')) {
        s += line;
        break;
      }
      open += cs::Count(line, '(');
      s += line;
    }
  }

  // An inline body, nested type or enumeration: read past its lines; the
  // statement keeps the text before its first "{".
  int64_t balance = 0;
  int brace = cs::Find(s, '{');
  // The early return keeps the braces in the statement and reports depth 0.
  if (brace >= 0 && IsBracedInitialiser(s, brace)) {
    // A variable with a braced initialiser: a whole statement, no body.
    depth = 0;
    return;
  }
  if (brace >= 0) {
    // The whole statement is counted, so a body opened and closed on one line needs no more
    // reading. The loop stops early only at the end of the file, leaving balance nonzero.
    balance = static_cast<int64_t>(cs::Count(s, '{')) - cs::Count(s, '}');
    while (balance != 0) {
      ReadCleanLine(file, eof, comment, line);
      if (eof < 0) break;
      balance += cs::Count(line, '{');
      balance -= cs::Count(line, '}');
    }
    // E.g. "int Get() const { return m_x; }" has balance 0 and becomes "int Get() const".
    cs::LeftInPlace(s, brace);
    cs::Trim(s);
  }

  // balance is nonzero only when the file ended inside a body. A lone "};" has no '{', so it gives
  // 0 - 1 = -1, which ends Run.
  depth = ClampToInt(balance - cs::Count(s, '}'));
}

std::string ReadMemberStatement(TextFileReader& file, int& depth, int& eof, std::string& comment) {
  std::string statement, line;
  ReadMemberStatement(file, depth, eof, comment, statement, line);
  return statement;
}

// ---- small pieces --------------------------------------------------------------

CStringList SplitParamList(std::string_view text) {
  // Splits at every comma, nesting ignored, and trims each piece: "int a, int b" gives {"int a",
  // "int b"}. Text after the last comma is dropped when empty; an empty piece between commas is
  // kept as "".
  CStringList params;
  int comma;
  while ((comma = cs::Find(text, ',')) >= 0) {
    params.emplace_back(cs::TrimmedView(cs::LeftView(text, comma)));
    text = cs::MidView(text, comma + 1);
  }
  if (!text.empty()) params.emplace_back(cs::TrimmedView(text));
  return params;
}

std::string CleanComment(std::string_view comment) { return std::string(CleanCommentView(comment)); }

// ---- page names ----------------------------------------------------------------

template <class Record>
std::string PageNamer<Record>::Make(const CFileObj& owner, std::string_view name) {
  // Lists shorter than kIndexFrom use the owner's own naming. Longer ones index only the records
  // added since the last call (m_seen). A name no record carries yet is returned as it is;
  // otherwise "name(n)" is tried from the remembered n upward. The returned candidate enters
  // m_taken only once its record is appended and indexed.
  if (!m_list || m_list->size() < kIndexFrom) return (owner.*m_make)(name);
  for (; m_seen < m_list->size(); ++m_seen) {
    const Record& r = *(*m_list)[m_seen];
    m_names.insert(r.m_strName);
    m_taken.insert(r.m_strName);
    m_taken.insert(r.m_strPageName);
  }
  auto known = m_names.find(name);
  if (known == m_names.end()) return std::string(name);
  // Numbers below the remembered one were taken and stay taken: records are
  // only ever appended.
  unsigned& n = m_next[*known];
  for (;; ++n) {
    std::string candidate = std::string(name) + "(" + std::to_string(n) + ")";
    if (!m_taken.contains(candidate)) return candidate;
  }
}

// The template is defined in this file, so the two record types it serves are instantiated here.
template class PageNamer<CMemberFunctionObj>;
template class PageNamer<CVariableObj>;

// ---- member loop and parsers -----------------------------------------------------

MemberParser::MemberParser(CFileObj* record, int* unread)
    : m_record(record),
      m_unread(unread),
      m_functionNames(record ? &record->m_listFunctions : nullptr, &CFileObj::MakeFunctionPageName),
      m_variableNames(record ? &record->m_listVariables : nullptr, &CFileObj::MakeVariablePageName) {}

void MemberParser::Run(TextFileReader& file, int access) {
  int depth = 0, eof = 0;
  // The comment is cleared before each read, so only a comment read with a statement goes to that
  // statement's record.
  m_comment.clear();
  ReadMemberStatement(file, depth, eof, m_comment, m_statement, m_line);
  while (eof >= 0 && depth >= 0) {
    // An access label: nothing else of the statement is used.
    if (cs::StartsWith(m_statement, "public"))
      access = ACCESS_PUBLIC;
    else if (cs::StartsWith(m_statement, "protected"))
      access = ACCESS_PROTECTED;
    else if (cs::StartsWith(m_statement, "private"))
      access = ACCESS_PRIVATE;
    else if (!cs::StartsWith(m_statement, "#"))  // preprocessor lines are skipped
      ParseStatement(m_statement, access, m_comment);
    m_comment.clear();
    ReadMemberStatement(file, depth, eof, m_comment, m_statement, m_line);
  }
}

// E.g. the inline "int Get() const", cut at '{', loses "const" and then ends with ')', so it is
// read as a function. A statement ending in ';' is a variable only when it has no parentheses.
void MemberParser::ParseStatement(std::string& s, int access, std::string_view comment) {
  // Cut at the first ":" (bit-fields, initialiser lists, qualified names).
  int colon = cs::Find(s, ':');
  if (colon >= 0) {
    cs::LeftInPlace(s, colon);
    cs::Trim(s);
  }
  if (cs::EndsWith(s, "const")) {
    cs::LeftInPlace(s, static_cast<int>(s.size()) - 5);
    cs::Trim(s);
  }
  if (cs::EndsWith(s, ";")) {
    if (!cs::Contains(s, '(') && !cs::Contains(s, ')'))
      ParseVariable(s, access, comment);
    else
      ParseFunction(s, access, comment);
  } else if (cs::Find(s, '(', 1) >= 0 && (cs::EndsWith(s, ")") || EndsWithSpecifiedParameters(s))) {
    // An inline function whose body was read past (its parameters perhaps
    // followed by override, noexcept, ...), or a macro call.
    ParseFunction(s, access, comment);
  }
}

void MemberParser::ParseVariable(std::string_view statement, int access, std::string_view comment) {
  ParseMember(statement, access, comment, false);
}

void MemberParser::ParseFunction(std::string_view statement, int access, std::string_view comment) {
  ParseMember(statement, access, comment, true);
}

void MemberParser::ParseMember(std::string_view statement, int access, std::string_view comment,
                               bool function) {
  if (!m_record) return;
  // s views m_work, a buffer reused per statement, so m_work must stay unchanged while s is in
  // use.
  m_work.assign(statement);
  cs::Replace(m_work, '\t', ' ');
  std::string_view s = m_work;

  // "static" is taken off before "virtual", and "virtual" only for functions.
  bool isStatic = TakeLeadingWord(s, "static");
  bool isVirtual = function && TakeLeadingWord(s, "virtual");

  // The declarator's own reading: a statement whose name is still no name
  // gives no record.
  if (!ReadDeclarator(s, m_reading)) {
    // Unread statements are counted only when a counter was given and the statement did not hold
    // several declarators.
    if (m_unread && !m_reading.severalDeclarators) ++*m_unread;
    return;
  }
  // The record kind follows the declarator's reading, not the function flag of the caller.
  if (m_reading.kind == DeclaratorReading::Kind::Variable)
    AddVariable(statement, access, comment, isStatic);
  else
    AddFunction(statement, access, comment, isStatic, isVirtual);
}

void MemberParser::AddVariable(std::string_view statement, int access, std::string_view comment,
                               bool isStatic) {
  auto v = std::make_unique<CVariableObj>();
  v->m_nAccess = access;
  v->m_strHeaderFile = m_record->m_strHeaderFile;
  v->m_strClassName = m_record->m_strClassName;
  v->m_strName = m_reading.name;
  v->m_strPageName = SharedPageName(m_variableNames.Make(*m_record, m_reading.name), v->m_strName);
  v->m_strType = RecStr::Shared(m_reading.type);
  // The declaration keeps the statement as given, tabs included.
  v->m_strDeclaration = statement;
  v->m_bStatic = isStatic;
  v->m_strComment = CleanCommentView(comment);
  m_record->m_listVariables.push_back(std::move(v));
}

void MemberParser::AddFunction(std::string_view statement, int access, std::string_view comment,
                               bool isStatic, bool isVirtual) {
  auto f = std::make_unique<CMemberFunctionObj>();
  f->m_nAccess = access;
  f->m_strHeaderFile = m_record->m_strHeaderFile;
  f->m_strSourceFile = m_record->m_strSourceFile;
  f->m_strClassName = m_record->m_strClassName;
  f->m_strName = m_reading.name;
  f->m_strPageName = SharedPageName(m_functionNames.Make(*m_record, m_reading.name), f->m_strName);
  f->m_strReturnType = RecStr::Shared(m_reading.type);
  f->m_strComment = CleanCommentView(comment);
  // The vector is reused by every call on this thread, so it is cleared first; only RecStrList
  // keeps the pieces.
  thread_local std::vector<RecStr> pieces;  // scratch, reused
  pieces.clear();
  for (std::string_view p : m_reading.params) pieces.push_back(RecStr::Shared(p));
  f->m_listParams = RecStrList(pieces);
  f->m_strDeclaration = statement;
  f->m_bVirtual = isVirtual;
  f->m_bStatic = isStatic;
  m_record->m_listFunctions.push_back(std::move(f));
}

void RunMemberLoop(TextFileReader& file, CFileObj* record, int access, int* unread) {
  MemberParser(record, unread).Run(file, access);
}

void ParseVariable(CFileObj* record, std::string_view statement, int access, std::string_view comment) {
  // Without an unread counter, statements that give no record go uncounted.
  MemberParser(record).ParseVariable(statement, access, comment);
}

void ParseFunction(CFileObj* record, std::string_view statement, int access, std::string_view comment) {
  MemberParser(record).ParseFunction(statement, access, comment);
}

}  // namespace qs::analysis
