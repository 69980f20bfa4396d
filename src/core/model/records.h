// Class records of the class model: one CFileObj per class declaration found
// in the project's headers, owning its member function and variable records.
// Text fields hold the header's bytes as read (no code page conversion).
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace qs {

// Member access codes.
enum : int {
  ACCESS_PROTECTED = 1000,
  ACCESS_PRIVATE = 1001,
  ACCESS_PUBLIC = 1002,
};

using CStringList = std::vector<std::string>;

class CMemberFunctionObj {
 public:
  int m_nAccess = ACCESS_PRIVATE;
  std::string m_strDeclaration;
  std::string m_strReturnType;
  std::string m_strName;
  std::string m_strHeaderFile;
  std::string m_strSourceFile;
  CStringList m_listParams;
  std::string m_strClassName;
  std::string m_strPageName;
  bool m_bVirtual = false;
  bool m_bStatic = false;
  std::string m_strComment;
};

class CVariableObj {
 public:
  int m_nAccess = ACCESS_PRIVATE;
  std::string m_strType;
  std::string m_strName;
  std::string m_strPageName;
  std::string m_strHeaderFile;
  std::string m_strClassName;
  std::string m_strDeclaration;
  std::string m_strComment;
  bool m_bStatic = false;
};

class CFileObj {
 public:
  std::string m_strClassName;
  std::string m_strBaseClassName;
  std::string m_strHeaderFile;
  std::string m_strSourceFile;
  std::string m_strDeclaration;
  std::vector<std::unique_ptr<CMemberFunctionObj>> m_listFunctions;
  std::vector<std::unique_ptr<CVariableObj>> m_listVariables;
  CStringList m_listBaseClasses;

  // Chain bitmap of the class (filled by the chart layout before each run).
  // Its font is the chart box font: the Unifont glyph set at box size.
  int m_nImageWidth = 180;
  int m_nImageHeight = 20;
  CStringList m_listAncestors;
  int m_nBoxWidth = 180;
  int m_nBoxHeight = 20;

  // Page name for a new member of that name: the name itself when unused in
  // the list of its kind, else the first free "name(N)".
  std::string MakeFunctionPageName(const std::string& name) const;
  std::string MakeVariablePageName(const std::string& name) const;
};

}  // namespace qs
