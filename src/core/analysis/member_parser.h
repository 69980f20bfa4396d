// Member declaration parser: reads a class body statement by statement,
// follows the access labels and turns the statements that look like member
// variables or member functions into records of the class.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "core/analysis/declarator.h"
#include "core/model/records.h"
#include "core/platform/textfile.h"

namespace qs::analysis {

// Reads one statement of a class body through ReadCleanLine: joins parameter
// lists continued on later lines, reads past inline bodies (the statement
// keeps its text before the first "{") and sets depth to the statement's brace
// balance, negative once the statement closes the class body. line is a
// scratch buffer.
void ReadMemberStatement(TextFileReader& file, int& depth, int& eof, std::string& comment,
                         std::string& statement, std::string& line);
std::string ReadMemberStatement(TextFileReader& file, int& depth, int& eof, std::string& comment);

// Parameters of a declaration by the plain rule: one trimmed piece per ","
// (the member parser itself splits outside groups: SplitParamsSoundly).
CStringList SplitParamList(std::string_view text);

// Comment text of a member record: trimmed, then without a leading "//", a
// leading "/*" and a trailing "*/" (not trimmed again).
std::string CleanComment(std::string_view comment);

// Page names of new members of one class, the same as
// CFileObj::MakeFunctionPageName / MakeVariablePageName give. Short lists are
// asked directly; long ones (many members, many overloads of one name) go
// through sets of the names and page names in use, so each new name costs
// about the same whatever the size of the class.
template <class Record>
class PageNamer {
 public:
  using MakeFn = std::string (CFileObj::*)(std::string_view) const;
  // list is the owner's list of the kind (null when there is no owner).
  PageNamer(const std::vector<std::unique_ptr<Record>>* list, MakeFn make) : m_list(list), m_make(make) {}
  std::string Make(const CFileObj& owner, std::string_view name);

 private:
  static constexpr size_t kIndexFrom = 32;
  const std::vector<std::unique_ptr<Record>>* m_list;
  MakeFn m_make;
  size_t m_seen = 0;  // records of m_list already entered in the sets
  // Views into the records' own texts, which stay put once appended.
  std::unordered_set<std::string_view> m_names;
  std::unordered_set<std::string_view> m_taken;           // names and page names
  std::unordered_map<std::string_view, unsigned> m_next;  // first number not known taken
};

// The member loop of one class and the two statement parsers. record may be
// null (a class head that gave no record): the body is then read and dropped.
class MemberParser {
 public:
  explicit MemberParser(CFileObj* record, int* unread = nullptr);

  // Reads statements until the class body ends (a statement with a negative
  // brace balance, which is not parsed) or the file ends.
  void Run(TextFileReader& file, int access);

  // One statement that is not an access label: cuts, then classifies it.
  void ParseStatement(std::string& statement, int access, std::string_view comment);
  void ParseVariable(std::string_view statement, int access, std::string_view comment);
  void ParseFunction(std::string_view statement, int access, std::string_view comment);

 private:
  // Both parsers: the declarator's reading decides the record's kind (a
  // function pointer written like a function is a variable).
  void ParseMember(std::string_view statement, int access, std::string_view comment, bool function);
  void AddVariable(std::string_view statement, int access, std::string_view comment, bool isStatic);
  void AddFunction(std::string_view statement, int access, std::string_view comment, bool isStatic,
                   bool isVirtual);

  CFileObj* m_record;
  int* m_unread;
  PageNamer<CMemberFunctionObj> m_functionNames;
  PageNamer<CVariableObj> m_variableNames;
  std::string m_statement, m_line, m_comment, m_work;
  DeclaratorReading m_reading;
};

// The member loop, entered after a class head with the record (or null) and
// the starting access. unread, when given, counts the statements that looked
// like member declarations but gave no record because their name is not one.
void RunMemberLoop(TextFileReader& file, CFileObj* record, int access, int* unread = nullptr);

// Appends one variable or function record to record's lists, or nothing.
void ParseVariable(CFileObj* record, std::string_view statement, int access, std::string_view comment);
void ParseFunction(CFileObj* record, std::string_view statement, int access, std::string_view comment);

}  // namespace qs::analysis
