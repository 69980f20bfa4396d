// Helpers of the header analysis tests: temporary folders with small header
// texts, and a compact text form of class records to compare against.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/analysis/declarator.h"
#include "core/model/records.h"

namespace qs::analysis::test {

// A folder under the temporary directory, removed with everything in it.
class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "qs-analysis-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    m_path = pattern + "/";
  }
  ~TempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(m_path, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  // Folder path ending in "/".
  const std::string& Path() const { return m_path; }

  // Writes bytes to a file of the folder (creating sub folders) and returns its path.
  std::string Write(const std::string& name, const std::string& bytes) const {
    std::filesystem::path p = std::filesystem::path(m_path) / name;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary);
    out << bytes;
    return p.string();
  }

 private:
  std::string m_path;
};

inline std::string AccessName(int access) {
  switch (access) {
    case ACCESS_PUBLIC:
      return "public";
    case ACCESS_PROTECTED:
      return "protected";
    case ACCESS_PRIVATE:
      return "private";
  }
  return std::to_string(access);
}

template <class List>
std::string Join(const List& list, const char* sep) {
  std::string r;
  for (size_t i = 0; i < list.size(); ++i) r += (i ? sep : "") + list[i];
  return r;
}

// One line per member: kind, access, marks, type, name and parameters; the
// page name and comment only where they differ from the name and "".
inline std::string DumpFunction(const CMemberFunctionObj& f) {
  std::string r = "fn " + AccessName(f.m_nAccess);
  if (f.m_bVirtual) r += " virtual";
  if (f.m_bStatic) r += " static";
  CStringList params(f.m_listParams.begin(), f.m_listParams.end());
  for (std::string& p : params)
    if (p.empty()) p = "<>";  // an empty parameter string
  r += " [" + f.m_strReturnType + "] " + f.m_strName + "(" + Join(params, "|") + ")";
  // The pure specifier as the pages show it after the parameters.
  if (std::string_view pure = analysis::PureSpecifier(f.m_strDeclaration); !pure.empty())
    r += " " + std::string(pure);
  if (f.m_strPageName != f.m_strName) r += " page=" + f.m_strPageName;
  if (!f.m_strComment.empty()) r += " //" + f.m_strComment + "//";
  return r;
}

inline std::string DumpVariable(const CVariableObj& v) {
  std::string r = "var " + AccessName(v.m_nAccess);
  if (v.m_bStatic) r += " static";
  r += " [" + v.m_strType + "] " + v.m_strName;
  if (v.m_strPageName != v.m_strName) r += " page=" + v.m_strPageName;
  if (!v.m_strComment.empty()) r += " //" + v.m_strComment + "//";
  return r;
}

// Class line, then its variables, then its functions (each list in order).
inline std::string DumpClass(const CFileObj& c, bool declarations = false) {
  std::string r = "class " + c.m_strClassName;
  if (!c.m_strBaseClassName.empty() || !c.m_listBaseClasses.empty())
    r += " : " + c.m_strBaseClassName + " [" + Join(c.m_listBaseClasses, "|") + "]";
  if (declarations) r += " {" + c.m_strDeclaration + "} " + c.m_strHeaderFile + " " + c.m_strSourceFile;
  r += "\n";
  for (const auto& v : c.m_listVariables) {
    r += "  " + DumpVariable(*v);
    if (declarations) r += " {" + v->m_strDeclaration + "}";
    r += "\n";
  }
  for (const auto& f : c.m_listFunctions) {
    r += "  " + DumpFunction(*f);
    if (declarations) r += " {" + f->m_strDeclaration + "}";
    r += "\n";
  }
  return r;
}

inline std::string DumpClasses(const std::vector<std::unique_ptr<CFileObj>>& classes,
                               bool declarations = false) {
  std::string r;
  for (const auto& c : classes) r += DumpClass(*c, declarations);
  return r;
}

}  // namespace qs::analysis::test
