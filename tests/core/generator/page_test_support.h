// Shared pieces of the page writer tests: a scratch folder, pages captured
// as bytes, expected pages read from hand-written fixtures, and the small
// class model the fixtures describe.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "core/generator/page_writer.h"
#include "core/model/records.h"
#include "core/model/workspace.h"

namespace qs::pagetest {

// A folder removed with everything in it when the test ends.
class ScratchDir {
 public:
  ScratchDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "qs_pages_XXXXXX").string();
    if (mkdtemp(tmpl.data())) m_path = tmpl + "/";
  }
  ~ScratchDir() {
    std::error_code ec;
    if (!m_path.empty()) std::filesystem::remove_all(m_path, ec);
  }
  const std::string& Path() const { return m_path; }

 private:
  std::string m_path;
};

inline std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Bytes a writer produces through a page stream on disk.
template <class Write>
std::string CapturePage(Write&& write) {
  ScratchDir dir;
  std::string path = dir.Path() + "page.htm";
  PageStream out;
  EXPECT_TRUE(out.Open(path));
  write(out);
  EXPECT_TRUE(out.Close());
  return ReadBytes(path);
}

inline const char* CharsetFor(PageLanguage set) { return set == PageLanguage::Cht ? "BIG5" : "GB2312"; }

inline std::string LfToCrLf(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

// A fixture page is kept as readable UTF-8 with LF line ends; the page on
// disk is in the set's code page with CR LF. Fails the test when a character
// of the fixture has no code in that code page.
inline std::string ExpectedPage(const std::string& name, PageLanguage set) {
  std::string utf8 = ReadBytes(std::string(QS_FIXTURES) + "/generator/" + name);
  EXPECT_FALSE(utf8.empty()) << name;
  EXPECT_EQ(utf8.find('\r'), std::string::npos) << name << " must use LF line ends";
  std::string encoded = EncodeText(utf8, CharsetFor(set));
  EXPECT_EQ(std::count(utf8.begin(), utf8.end(), '?'), std::count(encoded.begin(), encoded.end(), '?'))
      << name << " has characters without a code in " << CharsetFor(set);
  return LfToCrLf(encoded);
}

// First differing line, for readable failures of byte comparisons.
inline std::string FirstDifference(const std::string& got, const std::string& want) {
  size_t i = 0;
  while (i < got.size() && i < want.size() && got[i] == want[i]) ++i;
  size_t start = got.rfind('\n', i == 0 ? 0 : i - 1);
  start = start == std::string::npos ? 0 : start + 1;
  auto line = [&](const std::string& s) { return s.substr(start, s.find('\n', start) - start); };
  return "at byte " + std::to_string(i) + "\n got: " + line(got) + "\nwant: " + line(want);
}

// ---- the fixture model ------------------------------------------------------

inline CMemberFunctionObj& AddFunction(CFileObj& cls, int access, const std::string& ret,
                                       const std::string& name, CStringList params = {}) {
  auto fn = std::make_unique<CMemberFunctionObj>();
  fn->m_nAccess = access;
  fn->m_strReturnType = ret;
  fn->m_strName = name;
  fn->m_listParams = std::move(params);
  fn->m_strClassName = cls.m_strClassName;
  fn->m_strPageName = cls.MakeFunctionPageName(name);
  cls.m_listFunctions.push_back(std::move(fn));
  return *cls.m_listFunctions.back();
}

inline CVariableObj& AddVariable(CFileObj& cls, int access, const std::string& type,
                                 const std::string& name) {
  auto var = std::make_unique<CVariableObj>();
  var->m_nAccess = access;
  var->m_strType = type;
  var->m_strName = name;
  var->m_strClassName = cls.m_strClassName;
  var->m_strPageName = cls.MakeVariablePageName(name);
  cls.m_listVariables.push_back(std::move(var));
  return *cls.m_listVariables.back();
}

inline CFileObj& AddClass(CWorkSpaceObj& ws, const std::string& name, const std::string& base,
                          const std::string& header) {
  auto cls = std::make_unique<CFileObj>();
  cls->m_strClassName = name;
  cls->m_strBaseClassName = base;
  if (!base.empty()) cls->m_listBaseClasses = RecStrList{base};
  cls->m_strHeaderFile = header;
  ws.m_listClasses.push_back(std::move(cls));
  return *ws.m_listClasses.back();
}

// A base class with members of every access, virtual and static ones, an
// overload, comments and stock sentences.
inline CFileObj& AddShape(CWorkSpaceObj& ws) {
  CFileObj& c = AddClass(ws, "CShape", "", "Shape.h");
  AddFunction(c, ACCESS_PUBLIC, "", "CShape");
  AddFunction(c, ACCESS_PUBLIC, "void", "Draw", {"CDC* pDC"}).m_bVirtual = true;
  AddFunction(c, ACCESS_PUBLIC, "void", "Draw", {"CDC* pDC", "int nMode"}).m_strComment =
      "<b>Draws</b> in a mode.";
  AddFunction(c, ACCESS_PROTECTED, "int", "GetCount").m_bStatic = true;
  AddFunction(c, ACCESS_PRIVATE, "BOOL", "Frobnicate");
  AddVariable(c, ACCESS_PUBLIC, "CPoint", "m_ptOrigin");
  AddVariable(c, ACCESS_PROTECTED, "CObject *", "m_pOwner").m_bStatic = true;
  AddVariable(c, ACCESS_PRIVATE, "DWORD", "m_dwFlags").m_strComment = "Flag bits.";
  AddVariable(c, ACCESS_PRIVATE, "WORD", "m_wSpare");
  return c;
}

// A derived class whose members are listed out of access order.
inline CFileObj& AddCircle(CWorkSpaceObj& ws) {
  CFileObj& c = AddClass(ws, "CCircle", "CShape", "Circle.h");
  c.m_nImageHeight = 60;
  AddFunction(c, ACCESS_PUBLIC, "", "~CCircle");
  AddFunction(c, ACCESS_PROTECTED, "afx_msg void", "OnPaint");
  AddFunction(c, ACCESS_PUBLIC, "void", "Settings", {"int nValue"});
  AddVariable(c, ACCESS_PUBLIC, "CImageList", "m_images");
  AddVariable(c, ACCESS_PROTECTED, "BOOL", "m_bFilled").m_strComment = "Filled or not.";
  AddVariable(c, ACCESS_PUBLIC, "CWnd*", "m_pParent");
  AddVariable(c, ACCESS_PRIVATE, "double", "m_dRadius");
  return c;
}

// The project of the index page fixtures.
inline void FillIndexProject(CWorkSpaceObj& ws) {
  ws.m_strTitle = "Demo Library";
  ws.m_strDescription = "A small library.";
  ws.m_strCompany = "Acme Soft";
  ws.m_strHomePage = "http://acme.example/";
  ws.m_strEmail = "info@acme.example";
  AddShape(ws);
  AddCircle(ws);
  // A base class name without a base class list.
  AddClass(ws, "CPoly", "", "Poly.h").m_strBaseClassName = "CShape";
  AddClass(ws, "CList::CNode", "", "List.h");
}

}  // namespace qs::pagetest
