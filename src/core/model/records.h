// Class records of the class model: one CFileObj per class declaration found
// in the project's headers, owning its member function and variable records.
// Text fields hold the header's bytes as read (no code page conversion).
//
// Text fields are RecStr handles into the arena of the class model they
// belong to (the project object's, while it analyses headers; a shared one
// otherwise). A RecStr must not outlive that class model: the project object
// frees the arena when it removes its classes. Copy the text into a
// std::string to keep it longer.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/ancestor_list.h"
#include "core/model/rec_str.h"

namespace qs {

// Member access codes.
enum : int {
  ACCESS_PROTECTED = 1000,
  ACCESS_PRIVATE = 1001,
  ACCESS_PUBLIC = 1002,
};

using CStringList = std::vector<std::string>;

// The flags sit next to the access code so that a record packs without holes.
class CMemberFunctionObj {
 public:
  int m_nAccess = ACCESS_PRIVATE;
  bool m_bVirtual = false;
  bool m_bStatic = false;
  RecStr m_strDeclaration;
  RecStr m_strReturnType;
  RecStr m_strName;
  RecStr m_strHeaderFile;
  RecStr m_strSourceFile;
  RecStrList m_listParams;
  RecStr m_strClassName;
  RecStr m_strPageName;
  RecStr m_strComment;
};

class CVariableObj {
 public:
  int m_nAccess = ACCESS_PRIVATE;
  bool m_bStatic = false;
  RecStr m_strType;
  RecStr m_strName;
  RecStr m_strPageName;
  RecStr m_strHeaderFile;
  RecStr m_strClassName;
  RecStr m_strDeclaration;
  RecStr m_strComment;
};

class CFileObj {
 public:
  RecStr m_strClassName;
  RecStr m_strBaseClassName;
  RecStr m_strHeaderFile;
  RecStr m_strSourceFile;
  RecStr m_strDeclaration;
  std::vector<std::unique_ptr<CMemberFunctionObj>> m_listFunctions;
  std::vector<std::unique_ptr<CVariableObj>> m_listVariables;
  RecStrList m_listBaseClasses;

  // Chain bitmap of the class (filled by the chart layout before each run).
  // Its font is the chart box font: the Unifont glyph set at box size.
  int m_nImageWidth = 180;
  int m_nImageHeight = 20;
  AncestorList m_listAncestors;
  int m_nBoxWidth = 180;
  int m_nBoxHeight = 20;

  // Page name for a new member of that name: the name itself when unused in
  // the list of its kind, else the first free "name(N)".
  std::string MakeFunctionPageName(std::string_view name) const;
  std::string MakeVariablePageName(std::string_view name) const;
};

}  // namespace qs
