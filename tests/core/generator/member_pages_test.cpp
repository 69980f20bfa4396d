// Member function and member variable pages: whole pages of the three sets
// against hand-written expected pages, the sentence tables' row order, the
// access filters, the stop rule, cancellation and safe file names.
#include "core/generator/member_pages.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/generator/member_tables.h"
#include "core/model/workspace.h"
#include "core/platform/progress.h"

namespace fs = std::filesystem;

namespace qs {
namespace {

// Read in binary, so the CR LF line ends are compared byte for byte against the fixtures.
std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// A fresh output folder ("Htmls/") below the system's temporary folder.
class OutputFolder {
 public:
  OutputFolder() {
    // mkdtemp fills in the XXXXXX in place, so it needs the writable buffer of the string; a
    // failure ends the test through the exception.
    std::string pattern = (fs::temp_directory_path() / "qs_members_XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("no temporary folder");
    m_root = pattern;
    // Only Htmls/ is made here; class folders and their member subfolders must be made by each
    // test, because the page writers are given folders that already exist.
    fs::create_directories(m_root / "Htmls");
  }
  ~OutputFolder() { fs::remove_all(m_root); }
  // With a trailing slash, the form in which the page writers are given the output folder.
  std::string Htmls() const { return (m_root / "Htmls").string() + "/"; }
  fs::path Path(const std::string& rel) const { return m_root / "Htmls" / rel; }
  // The class folder with its two member subfolders, as the run creates them.
  void MakeClassFolders(const std::string& folder) const {
    fs::create_directories(Path(folder) / "Member Functions");
    fs::create_directories(Path(folder) / "Member Vars");
  }
  // Every file below Htmls/, as paths relative to it.
  std::set<std::string> Files() const {
    std::set<std::string> files;
    // Folders are left out, and generic_string gives forward slashes, so the set compares directly
    // with "C/Member Vars/x.htm" style names.
    for (const auto& e : fs::recursive_directory_iterator(m_root / "Htmls"))
      if (e.is_regular_file()) files.insert(fs::relative(e.path(), m_root / "Htmls").generic_string());
    return files;
  }

 private:
  fs::path m_root;
};

// The page name comes from the class as members are added, so call order matters: a second "Add"
// gets "Add(0)", as the status test shows. The class name and files are copied from cls, so they
// must be set before any member is added.
CMemberFunctionObj& AddFunction(CFileObj& cls, int access, const std::string& ret, const std::string& name,
                                CStringList params = {}, const std::string& comment = "",
                                bool isVirtual = false, bool isStatic = false) {
  auto fn = std::make_unique<CMemberFunctionObj>();
  fn->m_nAccess = access;
  fn->m_strReturnType = ret;
  fn->m_strName = name;
  fn->m_strPageName = cls.MakeFunctionPageName(name);
  fn->m_listParams = std::move(params);
  fn->m_strComment = comment;
  fn->m_bVirtual = isVirtual;
  fn->m_bStatic = isStatic;
  fn->m_strClassName = cls.m_strClassName;
  fn->m_strHeaderFile = cls.m_strHeaderFile;
  fn->m_strSourceFile = cls.m_strSourceFile;
  cls.m_listFunctions.push_back(std::move(fn));
  return *cls.m_listFunctions.back();
}

// Like AddFunction, but a variable takes only the header file, not the source file.
CVariableObj& AddVariable(CFileObj& cls, int access, const std::string& type, const std::string& name,
                          const std::string& comment = "", bool isStatic = false) {
  auto var = std::make_unique<CVariableObj>();
  var->m_nAccess = access;
  var->m_strType = type;
  var->m_strName = name;
  var->m_strPageName = cls.MakeVariablePageName(name);
  var->m_strComment = comment;
  var->m_bStatic = isStatic;
  var->m_strClassName = cls.m_strClassName;
  var->m_strHeaderFile = cls.m_strHeaderFile;
  cls.m_listVariables.push_back(std::move(var));
  return *cls.m_listVariables.back();
}

// A class derived from CView, with its header and source file set before members copy them.
CFileObj MakeClass(const std::string& name) {
  CFileObj cls;
  cls.m_strClassName = name;
  cls.m_strBaseClassName = "CView";
  cls.m_listBaseClasses = {"CView"};
  cls.m_strHeaderFile = "DemoView.h";
  cls.m_strSourceFile = "DemoView.cpp";
  return cls;
}

// The class of the expected pages in tests/fixtures/generator/members/.
CFileObj DemoClass() {
  // Four functions and three variables, seven pages in all: a virtual Create with three
  // parameters, two overloads of Add (the first static), and a constructor with an empty return
  // type.
  CFileObj cls = MakeClass("CDemoView");
  AddFunction(cls, ACCESS_PUBLIC, "BOOL", "Create", {"CWnd* pParentWnd", "UINT nID", "LPARAM lParam"},
              "Creates the view.", true);
  AddFunction(cls, ACCESS_PROTECTED, "int", "Add", {"LPCTSTR lpszName", "long nCount"}, "", false, true);
  AddFunction(cls, ACCESS_PRIVATE, "void", "Add", {"DWORD dwValue"}, "Adds a value.");
  AddFunction(cls, ACCESS_PUBLIC, "", "CDemoView");
  AddVariable(cls, ACCESS_PUBLIC, "CWnd*", "m_pParent", "The parent window.");
  AddVariable(cls, ACCESS_PROTECTED, "int", "m_nCount", "", true);
  AddVariable(cls, ACCESS_PRIVATE, "CString", "m_strTitle", "The title.");
  return cls;
}

struct SetCase {
  PageLanguage set;
  const char* folder;
};

// Lets gtest print a case by its folder name instead of its raw bytes.
void PrintTo(const SetCase& c, std::ostream* os) { *os << c.folder; }

class MemberPagesGolden : public ::testing::TestWithParam<SetCase> {};

TEST_P(MemberPagesGolden, PagesMatchExpectedBytes) {
  const SetCase& c = GetParam();
  OutputFolder out;
  out.MakeClassFolders("CDemoView");
  CWorkSpaceObj ws;
  CFileObj cls = DemoClass();
  GenContext ctx(ws, c.set);
  // Variable pages go first here; both writers share ctx, so its failure count covers both.
  WriteVariablePages(ctx, cls, out.Htmls());
  WriteFunctionPages(ctx, cls, out.Htmls());
  EXPECT_EQ(ctx.failures, 0);

  // QS_FIXTURES is the fixture root given at build time; each set has its own subfolder.
  const fs::path expectedRoot = fs::path(QS_FIXTURES) / "generator/members" / c.folder;
  std::set<std::string> expected;
  for (const auto& e : fs::recursive_directory_iterator(expectedRoot))
    if (e.is_regular_file()) expected.insert(fs::relative(e.path(), expectedRoot).generic_string());
  // One expected page per member of DemoClass, so an incomplete fixture folder is caught before
  // the pages are compared.
  ASSERT_EQ(expected.size(), 7u);
  EXPECT_EQ(out.Files(), expected);
  for (const std::string& rel : expected)
    EXPECT_EQ(ReadAll(out.Path(rel)), ReadAll(expectedRoot / rel)) << c.folder << "/" << rel;
}

// The lambda names each instance after its folder, e.g.
// "Sets/MemberPagesGolden.PagesMatchExpectedBytes/eng".
INSTANTIATE_TEST_SUITE_P(Sets, MemberPagesGolden,
                         ::testing::Values(SetCase{PageLanguage::Eng, "eng"},
                                           SetCase{PageLanguage::Chs, "chs"},
                                           SetCase{PageLanguage::Cht, "cht"}),
                         [](const auto& info) { return std::string(info.param.folder); });

// ---- sentence tables ------------------------------------------------------------

struct RowCase {
  PageLanguage set;
  MemberTableKind kind;
  const char* text;
  const char* expectedKey;  // "" for the table's default
};

const char* SetName(PageLanguage set) {
  return set == PageLanguage::Eng ? "Eng" : set == PageLanguage::Chs ? "Chs" : "Cht";
}

// Rows are tried in table order, each with its own test: contains, prefix or equals. "CPoint
// point" matches the "int" row because "point" holds "int", while "POINT pt" does not, since the
// test is case-sensitive. "Settings" matches the "Set" prefix, but "CMyWnd" does not match "CWnd".
TEST(MemberTables, FirstMatchingRowWins) {
  using K = MemberTableKind;
  const RowCase cases[] = {
      {PageLanguage::Eng, K::ReturnType, "CWnd*", "*"},
      {PageLanguage::Eng, K::ReturnType, "int*", "int"},  // "int" is tested before "*"
      {PageLanguage::Eng, K::ReturnType, "UINT", "UINT"},
      {PageLanguage::Eng, K::ReturnType, "const CString&", "CString"},
      {PageLanguage::Eng, K::ReturnType, "LPCRECT", "LPCRECT"},
      {PageLanguage::Cht, K::ReturnType, "LPCRECT", ""},  // no such row there
      {PageLanguage::Eng, K::ReturnType, "DWORD", "DWORD"},
      {PageLanguage::Eng, K::ReturnType, "WORD", "WORD"},
      {PageLanguage::Cht, K::ReturnType, "WORD", ""},
      {PageLanguage::Eng, K::ReturnType, "", ""},
      {PageLanguage::Eng, K::Parameter, "LPARAM lParam", "LPARAM"},
      {PageLanguage::Eng, K::Parameter, "WPARAM wParam", "WPARAM"},
      {PageLanguage::Eng, K::Parameter, "POINT pt", ""},  // "POINT" holds no "int": case matters
      {PageLanguage::Eng, K::Parameter, "CPoint point", "int"},
      {PageLanguage::Eng, K::Parameter, "LPCRECT lpRect", "LPCRECT"},
      {PageLanguage::Cht, K::Parameter, "LPCRECT lpRect", ""},
      {PageLanguage::Eng, K::Parameter, "void* pData", "*"},
      {PageLanguage::Eng, K::FunctionName, "GetAt", "Get"},
      {PageLanguage::Eng, K::FunctionName, "~CDemoView", "~"},
      {PageLanguage::Eng, K::FunctionName, "CDemoView", ""},  // the class-name row has no key
      {PageLanguage::Eng, K::FunctionName, "Settings", "Set"},
      {PageLanguage::Eng, K::FunctionName, "DoSave", "DoSave"},
      {PageLanguage::Eng, K::FunctionName, "RecalcLayoutNow", ""},  // "RecalcLayout" must be equal
      {PageLanguage::Eng, K::FunctionName, "RecalcLayout", "RecalcLayout"},
      {PageLanguage::Eng, K::FunctionName, "getAt", ""},
      {PageLanguage::Eng, K::FunctionName, "ShowWindow", "Show"},
      {PageLanguage::Cht, K::FunctionName, "ShowWindow", ""},  // no "Show" row there
      {PageLanguage::Cht, K::FunctionName, "HideAll", ""},
      {PageLanguage::Eng, K::FunctionName, "DrawItem", "Draw"},
      {PageLanguage::Cht, K::FunctionName, "DrawItem", "Draw"},
      {PageLanguage::Cht, K::FunctionName, "Dump", "Dump"},
      {PageLanguage::Eng, K::VariableType, "CPoint", "int"},
      {PageLanguage::Eng, K::VariableType, "CEditView", "CEdit"},
      {PageLanguage::Eng, K::VariableType, "CWnd*", "CWnd"},
      {PageLanguage::Cht, K::VariableType, "CWnd*", "*"},
      {PageLanguage::Eng, K::VariableType, "CStringList", "CStringList"},
      {PageLanguage::Cht, K::VariableType, "CStringList", "CString"},
      {PageLanguage::Eng, K::VariableType, "CMyWnd", ""},  // "CWnd" is a prefix test
      {PageLanguage::Eng, K::VariableType, "DWORD", "DWORD"},
      {PageLanguage::Eng, K::VariableType, "LPTSTR", "LPTSTR"},
      {PageLanguage::Cht, K::VariableType, "LPTSTR", ""},
  };
  for (const RowCase& c : cases) {
    // MemberTable returns the table of one kind and one set; the sets hold different rows, so the
    // same text can match in one and fall back in another.
    const MemberTextTable& table = MemberTable(c.kind, c.set);
    // The class name is passed for the row that matches a function named like its class; the
    // fallback row has an empty key.
    const MemberTextRow& row = MatchMemberRow(table, c.text, "CDemoView");
    EXPECT_EQ(row.key, c.expectedKey)
        << SetName(c.set) << " table " << static_cast<int>(c.kind) << " text \"" << c.text << "\"";
  }
}

// In English the "Draw" row comes before the class-name row, so a constructor of "DrawTool" gets
// the "Draw" sentence. In Traditional Chinese the class-name row comes first.
TEST(MemberTables, ClassNameRowDependsOnTheSetsOrder) {
  // A constructor of a class whose name begins with "Draw".
  const auto& eng =
      MatchMemberRow(MemberTable(MemberTableKind::FunctionName, PageLanguage::Eng), "DrawTool", "DrawTool");
  const auto& cht =
      MatchMemberRow(MemberTable(MemberTableKind::FunctionName, PageLanguage::Cht), "DrawTool", "DrawTool");
  EXPECT_EQ(eng.key, "Draw");
  EXPECT_EQ(cht.test, SummaryTest::EqualsClassName);
}

// The text before the last star is trimmed, so "CWnd** ppWnd" keeps one star, and a lone "*" gives
// an empty pointee.
TEST(MemberTables, PointeeIsTheTrimmedPartBeforeTheLastStar) {
  EXPECT_EQ(PointeeOf("CObject *"), "CObject");
  EXPECT_EQ(PointeeOf(" const char* pszText"), "const char");
  EXPECT_EQ(PointeeOf("CWnd** ppWnd"), "CWnd*");
  EXPECT_EQ(PointeeOf("*"), "");
}

// Writes one sentence to a file and reads it back.
std::string Sentence(PageLanguage set, MemberTableKind kind, const std::string& text,
                     const std::string& className = "CDemoView") {
  // The process id in the name keeps test processes that run at the same time from sharing one
  // file.
  const fs::path path =
      fs::temp_directory_path() / ("qs_members_sentence_" + std::to_string(getpid()) + ".htm");
  // The encoder turns the table's literal texts into bytes of the set's code page.
  LiteralEncoder lit(set);
  PageStream out;
  EXPECT_TRUE(out.Open(path.string()));
  // Only the matched row's sentence is written, with the set's paragraph frame around it.
  WriteMemberSentence(out, lit, MemberTable(kind, set), text, className);
  EXPECT_TRUE(out.Close());
  std::string bytes = ReadAll(path);
  fs::remove(path);
  return bytes;
}

// The value of the text lands inside the sentence: "CWnd*" gives the pointee "CWnd". The
// Traditional Chinese return row carries no value, and function-name sentences end their line
// without a closing paragraph tag.
TEST(MemberTables, SentencesCarryTheirValueInsideTheSetsParagraph) {
  using K = MemberTableKind;
  EXPECT_EQ(Sentence(PageLanguage::Eng, K::ReturnType, "CWnd*"),
            "<P>Returns a pointer to the object CWnd,or NULL if the call failed</P>  \r\n");
  EXPECT_EQ(Sentence(PageLanguage::Eng, K::Parameter, "CObject * pObj"),
            "<P>A pointer to the CObject or NULL if the call failed.</P>  \r\n");
  EXPECT_EQ(Sentence(PageLanguage::Cht, K::ReturnType, "CWnd*"),
            EncodeText("<P>此函數返回一個指向物件的指針.</P>  \r\n", "BIG5"));
  EXPECT_EQ(Sentence(PageLanguage::Eng, K::FunctionName, "InitDialog"),
            "<P> Call InitDialog after creating a new object.\r\n");
  EXPECT_EQ(Sentence(PageLanguage::Eng, K::FunctionName, "~CDemoView"),
            "<P> Destructor of class CDemoView\r\n");
  EXPECT_EQ(Sentence(PageLanguage::Chs, K::FunctionName, "SetColor"),
            EncodeText("<p class=\"indent\"><font face=\"宋体\" size=\"4\"> 给当前 CDemoView类设置一个指定值"
                       "</font></P>  \r\n",
                       "GB2312"));
  EXPECT_EQ(Sentence(PageLanguage::Cht, K::FunctionName, "Frobnicate"),
            EncodeText("<P> 此成員函數用於設定你指定的操作\r\n", "BIG5"));
  EXPECT_EQ(
      Sentence(PageLanguage::Eng, K::VariableType, "CObject *"),
      "<P><font face=\"verdana,arial,helvetica\" size=\"2\">This member maintains a pointer to the object "
      "CObject.</font></P>  \r\n");
  EXPECT_EQ(
      Sentence(PageLanguage::Eng, K::VariableType, "HANDLE"),
      "<P><font face=\"verdana,arial,helvetica\" size=\"2\">This member specify a value.</font></P>  \r\n");
  // The "CImageList" row closes with one blank; the Traditional Chinese rows
  // up to "LPCTSTR" use lower-case paragraphs.
  const std::string imageList = Sentence(PageLanguage::Eng, K::VariableType, "CImageList");
  // "</font></P> \r\n" is 14 bytes long, so this checks that the sentence ends with it, with one
  // blank before the line end where other rows have two.
  EXPECT_EQ(imageList.rfind("</font></P> \r\n"), imageList.size() - 14);
  EXPECT_EQ(Sentence(PageLanguage::Cht, K::VariableType, "int"),
            EncodeText("<p>此變數為一整數，用於表示值</p>  \r\n", "BIG5"));
  EXPECT_EQ(Sentence(PageLanguage::Cht, K::VariableType, "BYTE"),
            EncodeText("<P>此變數為一8位元的無符號值</P>  \r\n", "BIG5"));
}

// The Dump row adds twelve lines after its sentence, so the English text holds 13 line ends.
TEST(MemberTables, DumpSentenceIsFollowedByTwelveLines) {
  const std::string eng = Sentence(PageLanguage::Eng, MemberTableKind::FunctionName, "Dump");
  EXPECT_EQ(eng.rfind("<P> Dumps the contents of your object to a CDumpContext object.", 0), 0u);
  size_t lines = 0;
  for (size_t p = eng.find("\r\n"); p != std::string::npos; p = eng.find("\r\n", p + 2)) ++lines;
  EXPECT_EQ(lines, 13u);

  const std::string chs = Sentence(PageLanguage::Chs, MemberTableKind::FunctionName, "Dump");
  // In Simplified Chinese every one of the 13 lines ends with the closed font paragraph; that end
  // is 13 bytes before its CR LF, so the first line end must follow the first paragraph end.
  size_t ends = 0;
  for (size_t p = chs.find("</font></P>  \r\n"); p != std::string::npos;
       p = chs.find("</font></P>  \r\n", p + 1))
    ++ends;
  EXPECT_EQ(ends, 13u);
  EXPECT_EQ(chs.find("\r\n"), chs.find("</font></P>  \r\n") + 13);
}

// These rows open with the class page's sentence and go on past it; the 40-byte margin proves more
// text follows.
TEST(MemberTables, LongTextsBeginWithTheClassPageSentence) {
  const struct {
    MemberTableKind kind;
    const char* text;
    const char* start;
  } cases[] = {
      {MemberTableKind::FunctionName, "Serialize", "<P> Reads or writes this object from or to an archive. "},
      {MemberTableKind::FunctionName, "OnPaint",
       "<P> This member function is called by the framework to allow your application to handle a Windows "
       "message. "},
      {MemberTableKind::FunctionName, "AssertValid",
       "<P> Assert performs a validity check on this object by checking its internal state. "},
      {MemberTableKind::FunctionName, "RecalcLayout",
       "<P> Called by the framework when the standard control bars are toggled on or off or when the frame "
       "window is resized. "},
      {MemberTableKind::FunctionName, "Invalidate", "<P> Invalidates the specify area of object. "},
      {MemberTableKind::VariableType, "CStringArray",
       "<P><font face=\"verdana,arial,helvetica\" size=\"2\">The member supports arrays of CString "
       "objects. "},
      {MemberTableKind::VariableType, "CButton",
       "<P><font face=\"verdana,arial,helvetica\" size=\"2\">The CButton class provides the functionality of "
       "Windows button controls. "},
      {MemberTableKind::VariableType, "CFont",
       "<P><font face=\"verdana,arial,helvetica\" size=\"2\">The CFont class encapsulates a Windows graphics "
       "device interface (GDI) font and provides member functions for manipulating the font. "},
  };
  for (const auto& c : cases) {
    const std::string s = Sentence(PageLanguage::Eng, c.kind, c.text);
    EXPECT_EQ(s.rfind(c.start, 0), 0u) << s;
    EXPECT_GT(s.size(), std::string(c.start).size() + 40) << c.text;
  }
}

// Every text of every table must have a code in its set's code page.
TEST(MemberTables, EveryTextIsEncodableInItsSet) {
  auto check = [](std::string_view text, const char* charset, const char* what) {
    // The check counts '?' before and after encoding: a '?' in the bytes that was not in the text
    // marks a character that has no code in that charset.
    const auto questions = [](std::string_view s) { return std::count(s.begin(), s.end(), '?'); };
    const std::string bytes = EncodeText(text, charset);
    EXPECT_EQ(questions(bytes), questions(text)) << charset << " " << what << ": " << text;
  };
  for (PageLanguage set : {PageLanguage::Chs, PageLanguage::Cht, PageLanguage::Eng}) {
    // English texts are checked against GB2312, as Simplified Chinese texts are; only Traditional
    // Chinese uses BIG5.
    const char* charset = set == PageLanguage::Cht ? "BIG5" : "GB2312";
    for (MemberTableKind kind : {MemberTableKind::ReturnType, MemberTableKind::Parameter,
                                 MemberTableKind::FunctionName, MemberTableKind::VariableType}) {
      const MemberTextTable& table = MemberTable(kind, set);
      // The paragraph frames are written on pages as well, so they are checked like the rows.
      for (std::string_view frame : {table.open, table.close, table.altOpen, table.altClose, table.lineEnd})
        check(frame, charset, "paragraph");
      // The fallback row is written when nothing matches, so it is checked along with the listed
      // rows.
      std::vector<const MemberTextRow*> rows{&table.fallback};
      for (const MemberTextRow& row : table.rows) rows.push_back(&row);
      for (const MemberTextRow* row : rows) {
        check(row->before, charset, "row");
        check(row->after, charset, "row");
        for (std::string_view line : row->lines) check(line, charset, "line");
      }
    }
  }
}

// ---- whole runs: literals, filters, stop rule, cancellation, names ------------

// A class whose members take every branch of both page writers.
CFileObj EveryBranchClass() {
  // Three access levels, with and without a comment, with both flags off and on: 12 functions and
  // 12 variables. All share one name, so each page name comes from the class's naming and the 24
  // files stay apart.
  CFileObj cls = MakeClass("CAll");
  for (int access : {ACCESS_PUBLIC, ACCESS_PRIVATE, ACCESS_PROTECTED})
    for (bool comment : {false, true})
      for (bool flag : {false, true}) {
        // One flag drives both virtual and static, so the two branches are taken together.
        AddFunction(cls, access, "CWnd*", "Dump", {"CWnd* pWnd", "int n"}, comment ? "Note." : "", flag,
                    flag);
        AddVariable(cls, access, "CImageList", "m_list", comment ? "Note." : "", flag);
      }
  return cls;
}

TEST(MemberPages, EveryLiteralOfEverySetHasACode) {
  for (PageLanguage set : {PageLanguage::Chs, PageLanguage::Cht, PageLanguage::Eng}) {
    OutputFolder out;
    out.MakeClassFolders("CAll");
    CWorkSpaceObj ws;
    CFileObj cls = EveryBranchClass();
    GenContext ctx(ws, set);
    WriteVariablePages(ctx, cls, out.Htmls());
    WriteFunctionPages(ctx, cls, out.Htmls());
    const std::set<std::string> files = out.Files();
    EXPECT_EQ(files.size(), 24u);
    for (const std::string& rel : files)
      EXPECT_EQ(ReadAll(out.Path(rel)).find('?'), std::string::npos) << SetName(set) << " " << rel;
  }
}

// Each flag sets the function filter and the variable filter alike. Members with an access level
// other than the three known ones never get a page, even when every filter is on.
TEST(MemberPages, FiltersAndUnknownAccessSkipPages) {
  struct Case {
    int32_t pub, priv, prot;
    std::set<std::string> pages;
  };
  const Case cases[] = {
      {1, 1, 1, {"Pub", "Priv", "Prot"}},
      {0, 1, 1, {"Priv", "Prot"}},
      {1, 0, 1, {"Pub", "Prot"}},
      {1, 1, 0, {"Pub", "Priv"}},
      {0, 0, 0, {}},
  };
  for (const Case& c : cases) {
    OutputFolder out;
    out.MakeClassFolders("C");
    CWorkSpaceObj ws;
    ws.m_bShowPublicFunctions = ws.m_bShowPublicVariables = c.pub;
    ws.m_bShowPrivateFunctions = ws.m_bShowPrivateVariables = c.priv;
    ws.m_bShowProtectedFunctions = ws.m_bShowProtectedVariables = c.prot;
    CFileObj cls = MakeClass("C");
    AddFunction(cls, ACCESS_PUBLIC, "int", "Pub");
    AddFunction(cls, ACCESS_PRIVATE, "int", "Priv");
    AddFunction(cls, ACCESS_PROTECTED, "int", "Prot");
    // Neither 0 nor 1003 is a known access level; the variable with 999 below tests the same for
    // variables.
    AddFunction(cls, 0, "int", "Odd");
    AddFunction(cls, 1003, "int", "Odd2");
    AddVariable(cls, ACCESS_PUBLIC, "int", "Pub");
    AddVariable(cls, ACCESS_PRIVATE, "int", "Priv");
    AddVariable(cls, ACCESS_PROTECTED, "int", "Prot");
    AddVariable(cls, 999, "int", "Odd");
    GenContext ctx(ws, PageLanguage::Eng);
    WriteFunctionPages(ctx, cls, out.Htmls());
    WriteVariablePages(ctx, cls, out.Htmls());
    std::set<std::string> expected;
    for (const std::string& p : c.pages) {
      expected.insert("C/Member Functions/" + p + ".htm");
      expected.insert("C/Member Vars/" + p + ".htm");
    }
    EXPECT_EQ(out.Files(), expected) << c.pub << c.priv << c.prot;
  }
}

TEST(MemberPages, APageThatCannotBeCreatedEndsThatKindForTheClass) {
  OutputFolder out;
  out.MakeClassFolders("C");
  // A folder in the way of the second page of each kind.
  fs::create_directories(out.Path("C/Member Functions/Second.htm"));
  fs::create_directories(out.Path("C/Member Vars/Second.htm"));
  CWorkSpaceObj ws;
  CFileObj cls = MakeClass("C");
  for (const char* name : {"First", "Second", "Third"}) {
    AddFunction(cls, ACCESS_PUBLIC, "int", name);
    AddVariable(cls, ACCESS_PUBLIC, "int", name);
  }
  CFileObj other = MakeClass("D");
  AddFunction(other, ACCESS_PUBLIC, "int", "Fine");
  out.MakeClassFolders("D");
  GenContext ctx(ws, PageLanguage::Chs);
  // For each kind, First is written, Second fails and ends that kind, so Third is never tried: one
  // failure per kind, two in all.
  WriteVariablePages(ctx, cls, out.Htmls());
  WriteFunctionPages(ctx, cls, out.Htmls());
  // The stop holds only for class C; class D is still written.
  WriteFunctionPages(ctx, other, out.Htmls());
  EXPECT_EQ(out.Files(), (std::set<std::string>{"C/Member Functions/First.htm", "C/Member Vars/First.htm",
                                                "D/Member Functions/Fine.htm"}));
  EXPECT_EQ(ctx.failures, 2);
}

// Only the class folder exists: the first page that cannot be created ends the kind, so nothing is
// written and one failure is counted, not one per member.
TEST(MemberPages, MissingMemberFolderWritesNothingAndStops) {
  OutputFolder out;
  fs::create_directories(out.Path("C"));
  CWorkSpaceObj ws;
  CFileObj cls = MakeClass("C");
  AddFunction(cls, ACCESS_PUBLIC, "int", "A");
  AddFunction(cls, ACCESS_PUBLIC, "int", "B");
  GenContext ctx(ws, PageLanguage::Eng);
  WriteFunctionPages(ctx, cls, out.Htmls());
  EXPECT_TRUE(out.Files().empty());
  EXPECT_EQ(ctx.failures, 1);
}

// Records status texts and raises the cancel flag after a given number.
class CancellingStatus : public StatusText {
 public:
  // The flag rises once the given number of texts has been recorded; later texts are still
  // recorded.
  CancellingStatus(std::atomic<bool>& cancel, size_t after) : m_cancel(cancel), m_after(after) {}
  void SetText(const std::string& text) override {
    texts.push_back(text);
    if (texts.size() >= m_after) m_cancel = true;
  }
  std::vector<std::string> texts;

 private:
  std::atomic<bool>& m_cancel;
  size_t m_after;
};

TEST(MemberPages, StatusShowsPageFileAndCancelStopsBeforeTheNextPage) {
  OutputFolder out;
  out.MakeClassFolders("C");
  CWorkSpaceObj ws;
  CFileObj cls = MakeClass("C");
  AddFunction(cls, ACCESS_PUBLIC, "int", "Add");
  AddFunction(cls, ACCESS_PUBLIC, "int", "Add");
  AddFunction(cls, ACCESS_PUBLIC, "int", "Remove");
  AddVariable(cls, ACCESS_PUBLIC, "int", "m_n");
  std::atomic<bool> cancel{false};
  // The flag rises with the second status text, the one shown for the second page.
  CancellingStatus status(cancel, 2);
  GenContext ctx(ws, PageLanguage::Eng);
  ctx.status = &status;
  ctx.cancel = &cancel;
  WriteFunctionPages(ctx, cls, out.Htmls());
  // The status shows each page's file name; the second "Add" overload is named "Add(0)". The
  // "Remove" page never shows, since the flag was already up.
  EXPECT_EQ(status.texts, (std::vector<std::string>{"Add.htm", "Add(0).htm"}));
  // The page being written when the flag rose is finished; no later one starts.
  EXPECT_EQ(out.Files(),
            (std::set<std::string>{"C/Member Functions/Add.htm", "C/Member Functions/Add(0).htm"}));
  // With the flag already up, no variable page starts, so the file count stays at the two function
  // pages.
  WriteVariablePages(ctx, cls, out.Htmls());
  EXPECT_EQ(out.Files().size(), 2u);
}

TEST(MemberPages, NamesWithSlashesStayInsideTheClassFolder) {
  OutputFolder out;
  // The folders are made under their mapped names: class "a/b" uses "a b" and class "." uses "_".
  out.MakeClassFolders("a b");
  out.MakeClassFolders("_");
  CWorkSpaceObj ws;
  CFileObj slashed = MakeClass("a/b");
  AddFunction(slashed, ACCESS_PUBLIC, "CTime", "operator/", {"int n"});
  AddFunction(slashed, ACCESS_PUBLIC, "int", "..");
  AddVariable(slashed, ACCESS_PUBLIC, "int", "*/");
  CFileObj dot = MakeClass(".");
  AddFunction(dot, ACCESS_PUBLIC, "int", "Get|Set;A::B");
  GenContext ctx(ws, PageLanguage::Eng);
  for (CFileObj* cls : {&slashed, &dot}) {
    WriteFunctionPages(ctx, *cls, out.Htmls());
    WriteVariablePages(ctx, *cls, out.Htmls());
  }
  EXPECT_EQ(out.Files(),
            (std::set<std::string>{"a b/Member Functions/operator_div.htm", "a b/Member Functions/__.htm",
                                   "a b/Member Vars/* .htm", "_/Member Functions/Get Set A B.htm"}));
  // Visible texts keep the names as held; the link to the class page is safe.
  const std::string page = ReadAll(out.Path("a b/Member Functions/operator_div.htm"));
  // The title and the heading keep the raw names, while the link back to the class page uses the
  // mapped name.
  EXPECT_NE(page.find("<title>operator/</title>"), std::string::npos);
  EXPECT_NE(page.find("<B>a/b::operator/(int n"), std::string::npos);
  EXPECT_NE(page.find("<a href=\"../a b.htm\">"), std::string::npos);
  const std::string var = ReadAll(out.Path("a b/Member Vars/* .htm"));
  EXPECT_NE(var.find("<a href=\"../a b.htm\">"), std::string::npos);
  EXPECT_NE(var.find("a/b::*/</font></h1>"), std::string::npos);
}

TEST(MemberPages, HeaderBytesAreKeptAndMarkupEscaped) {
  OutputFolder out;
  out.MakeClassFolders("C");
  CWorkSpaceObj ws;
  CFileObj cls = MakeClass("C");
  // GB2312 bytes of a comment reach the page unchanged; its markup is text.
  const std::string comment = "\xB4\xB4\xBD\xA8<b>x</b>";
  // The bytes reach the page unchanged, the angle brackets become entities, and a comma follows
  // the comment.
  const std::string written = "\xB4\xB4\xBD\xA8&lt;b&gt;x&lt;/b&gt;,";
  AddFunction(cls, ACCESS_PUBLIC, "int", "Make", {}, comment);
  AddVariable(cls, ACCESS_PUBLIC, "int", "m_n", comment);
  GenContext ctx(ws, PageLanguage::Chs);
  WriteFunctionPages(ctx, cls, out.Htmls());
  WriteVariablePages(ctx, cls, out.Htmls());
  EXPECT_NE(ReadAll(out.Path("C/Member Functions/Make.htm")).find(written), std::string::npos);
  EXPECT_NE(ReadAll(out.Path("C/Member Vars/m_n.htm")).find(written), std::string::npos);
}

}  // namespace
}  // namespace qs
