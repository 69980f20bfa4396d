/*
 * Checks the class page writer and its stock summary tables. Each test builds a workspace with the
 * page test helpers and renders through CapturePage, using a fresh GenContext per call so filter
 * changes between calls take effect. It then either compares the whole page with a hand-written
 * fixture or searches for fragments between markers. Expect turns the UTF-8, "\n"-ended
 * expectations into the set's code page with CR LF, so fragments can be found in the raw page
 * bytes. The summary tests check that the first matching row of each table gives the sentence, and
 * that every table text has a GB2312 code.
 */
#include "core/generator/class_page.h"

#include <gtest/gtest.h>

#include <string>

#include "core/generator/summary_tables.h"
#include "page_test_support.h"

namespace qs {
namespace {

using namespace pagetest;

// This gives the suffix of fixture names. Eng, and any value outside the switch, falls through to
// "eng".
const char* SetName(PageLanguage set) {
  switch (set) {
    case PageLanguage::Chs:
      return "chs";
    case PageLanguage::Cht:
      return "cht";
    case PageLanguage::Eng:
      break;
  }
  return "eng";
}

std::string ClassPage(CWorkSpaceObj& ws, PageLanguage set, const CFileObj& cls) {
  GenContext ctx(ws, set);
  return CapturePage([&](PageStream& out) { WriteClassPage(out, ctx, cls); });
}

// Expected texts are written here as UTF-8 with "\n"; the page holds them in
// the set's code page with CR LF.
std::string Expect(PageLanguage set, const std::string& utf8) {
  // The encoding happens first, and the line ends are changed afterwards. For example, "a\nb"
  // becomes "a\r\nb" in the set's code page.
  return LfToCrLf(EncodeText(utf8, CharsetFor(set)));
}

int CountOf(const std::string& text, const std::string& what) {
  int n = 0;
  // Matches do not overlap, because the search resumes after the whole match: "aa" is counted once
  // in "aaa".
  for (size_t p = text.find(what); p != std::string::npos; p = text.find(what, p + what.size())) ++n;
  return n;
}

// The text between two markers of a page (empty when one is missing).
std::string Between(const std::string& page, const std::string& from, const std::string& to) {
  size_t a = page.find(from);
  // A missing marker gives a non-empty sentinel, so a check that expects "" fails instead of
  // passing.
  if (a == std::string::npos) return "<missing start>";
  a += from.size();
  // The end marker is searched for only after the start marker, so an earlier occurrence of it is
  // ignored.
  size_t b = page.find(to, a);
  if (b == std::string::npos) return "<missing end>";
  return page.substr(a, b - a);
}

TEST(ClassPageTest, PagesMatchTheHandWrittenFixtures) {
  for (PageLanguage set : {PageLanguage::Chs, PageLanguage::Eng, PageLanguage::Cht}) {
    CWorkSpaceObj ws;
    const CFileObj& shape = AddShape(ws);
    const CFileObj& circle = AddCircle(ws);
    for (const CFileObj* cls : {&shape, &circle}) {
      // For example, the Chs page of a class named CX is compared with "class_CX.chs.htm".
      std::string name = "class_" + cls->m_strClassName + "." + SetName(set) + ".htm";
      std::string want = ExpectedPage(name, set);
      std::string got = ClassPage(ws, set, *cls);
      // The pages are compared with == and only the first difference is printed, rather than two
      // whole pages.
      EXPECT_TRUE(got == want) << name << "\n" << FirstDifference(got, want);
    }
  }
}

// The class is added without a declared base and is given only m_strBaseClassName. The derivation
// sentence must still follow the bold class line directly, in each set's own markup.
TEST(ClassPageTest, BaseClassNameAloneGivesDerivationWithoutDeclaredBase) {
  struct Case {
    PageLanguage set;
    const char* sentence;
  };
  const Case cases[] = {
      {PageLanguage::Chs, "<p><font face=\"宋体\" size=\"4\">类CPoly 类的基类是CShape.</font></p>\n"},
      {PageLanguage::Eng,
       "<p><font face=\"verdana,arial,helvetica\" size=\"2\">the CPoly class derived from "
       "CShape.</font></p>\n"},
      {PageLanguage::Cht, "<p>類別CPoly是從類別CShape繼承下來的一個類別</p>\n"},
  };
  for (const Case& c : cases) {
    CWorkSpaceObj ws;
    CFileObj& poly = AddClass(ws, "CPoly", "", "Poly.h");
    poly.m_strBaseClassName = "CShape";
    std::string page = ClassPage(ws, c.set, poly);
    EXPECT_NE(page.find("<p><b>class CPoly</b></p> \r\n" + Expect(c.set, c.sentence)), std::string::npos)
        << SetName(c.set);
  }
}

TEST(ClassPageTest, GroupFiltersSkipWholeGroups) {
  CWorkSpaceObj ws;
  const CFileObj& shape = AddShape(ws);
  // The filters are integers, and 0 hides a whole group. Here public functions and private
  // variables are hidden, while the other groups stay.
  ws.m_bShowPublicFunctions = 0;
  ws.m_bShowPrivateVariables = 0;
  std::string page = ClassPage(ws, PageLanguage::Chs, shape);
  // The function section runs from its Chs heading to the data-member heading, both encoded as the
  // page holds them.
  std::string functions = Between(page, Expect(PageLanguage::Chs, "<B>成员函数</B></font></p>\n"),
                                  Expect(PageLanguage::Chs, "数据成员"));
  EXPECT_EQ(functions.find("Draw"), std::string::npos);
  EXPECT_EQ(functions.find("> public<"), std::string::npos);
  EXPECT_NE(functions.find("GetCount"), std::string::npos);
  EXPECT_NE(functions.find("Frobnicate"), std::string::npos);
  std::string variables = page.substr(page.find(Expect(PageLanguage::Chs, "数据成员")));
  EXPECT_EQ(variables.find("> private<"), std::string::npos);
  EXPECT_EQ(variables.find("m_dwFlags"), std::string::npos);
  EXPECT_NE(variables.find("m_pOwner"), std::string::npos);

  // Every filter off: both sections are empty, the headings stay.
  ws.m_bShowProtectedFunctions = ws.m_bShowPrivateFunctions = 0;
  ws.m_bShowPublicVariables = ws.m_bShowProtectedVariables = 0;
  page = ClassPage(ws, PageLanguage::Eng, shape);
  // The English markers differ from the Chs ones. Each section ends at the next h1 or h4.
  EXPECT_EQ(Between(page, "Member Functions</font></h1>\r\n", "<h1>"), "");
  EXPECT_EQ(Between(page, "Data Members</font></h1>\r\n", "<h4>"), "");
}

TEST(ClassPageTest, GroupWithoutMembersWritesNoHeader) {
  CWorkSpaceObj ws;
  CFileObj& cls = AddClass(ws, "COnly", "", "Only.h");
  // With one protected function and one public variable, only those two groups write their red
  // access header, and private writes none.
  AddFunction(cls, ACCESS_PROTECTED, "void", "Paint");
  AddVariable(cls, ACCESS_PUBLIC, "int", "m_n");
  std::string page = ClassPage(ws, PageLanguage::Eng, cls);
  EXPECT_EQ(CountOf(page, "color=\"#FF0000\"> protected<"), 1);
  EXPECT_EQ(CountOf(page, "color=\"#FF0000\"> public<"), 1);
  EXPECT_EQ(CountOf(page, "color=\"#FF0000\"> private<"), 0);
}

TEST(ClassPageTest, SinglePassWritesABoldLineForEveryMemberShownOrNot) {
  CWorkSpaceObj ws;
  CFileObj& shape = AddShape(ws);
  // An access code outside the three groups is never shown.
  AddFunction(shape, 0, "void", "Odd");
  // With all function groups off, the function section must hold nothing but a bare "<b>" line per
  // function, six in all counting Odd.
  ws.m_bShowPublicFunctions = ws.m_bShowProtectedFunctions = ws.m_bShowPrivateFunctions = 0;
  ws.m_bShowPrivateVariables = 0;
  std::string page = ClassPage(ws, PageLanguage::Cht, shape);
  EXPECT_EQ(Between(page, Expect(PageLanguage::Cht, "<h1>成員函數: </h1>\n"),
                    Expect(PageLanguage::Cht, "<h1>成員變數")),
            "<b>\r\n<b>\r\n<b>\r\n<b>\r\n<b>\r\n<b>\r\n");
  std::string variables = Between(page, Expect(PageLanguage::Cht, "<h1>成員變數:</h1>\n"), "<h4>");
  // The variables keep one "<b>" line each, four in all, whether shown or not. m_pOwner stays
  // visible, and the two others are hidden.
  EXPECT_EQ(CountOf(variables, "<b>\r\n"), 4);
  EXPECT_NE(variables.find("m_pOwner"), std::string::npos);
  EXPECT_EQ(variables.find("m_dwFlags"), std::string::npos);
  EXPECT_EQ(variables.find("m_wSpare"), std::string::npos);
}

TEST(ClassPageTest, NamesBecomeSafeLinkTargetsButStayVisible) {
  CWorkSpaceObj ws;
  // A "/" in the class name becomes a blank in the image file name ("a b.bmp"), but the title
  // keeps "a/b".
  CFileObj& cls = AddClass(ws, "a/b", "", "Odd.h");
  AddFunction(cls, ACCESS_PUBLIC, "bool", "operator/", {"const a&"});
  AddFunction(cls, ACCESS_PUBLIC, "bool", "operator|=", {"const a&"});
  AddFunction(cls, ACCESS_PUBLIC, "void", "X::Y;Z");
  AddVariable(cls, ACCESS_PUBLIC, "int", "..");
  for (PageLanguage set : {PageLanguage::Chs, PageLanguage::Eng, PageLanguage::Cht}) {
    std::string page = ClassPage(ws, set, cls);
    EXPECT_NE(page.find("src=\"../Image2/a b.bmp\""), std::string::npos) << SetName(set);
    // An operator's "/" or "|" is spelt out rather than made a blank.
    EXPECT_NE(page.find("<a href=\"Member Functions/operator_div.htm\">operator/</a>"), std::string::npos);
    EXPECT_NE(page.find("<a href=\"Member Functions/operator_or=.htm\">operator|=</a>"), std::string::npos);
    EXPECT_NE(page.find("<a href=\"Member Functions/X Y Z.htm\">X::Y;Z</a>"), std::string::npos);
    EXPECT_NE(page.find("<a href=\"Member Vars/__.htm\">.."), std::string::npos);
    EXPECT_NE(page.find("<title>a/b</title>"), std::string::npos);
  }
}

TEST(ClassPageTest, HeaderBytesAreKeptAndMarkupEscaped) {
  const std::string comment = "\xD6\xD0\xCE\xC4 <i>x</i>";
  const std::string written = "\xD6\xD0\xCE\xC4 &lt;i&gt;x&lt;/i&gt;";
  for (PageLanguage set : {PageLanguage::Chs, PageLanguage::Eng, PageLanguage::Cht}) {
    CWorkSpaceObj ws;
    CFileObj& cls = AddClass(ws, "C\xB2\xE2", "", "H.h");
    // AddFunction returns the new member, so its comment can be set in place.
    AddFunction(cls, ACCESS_PUBLIC, "void", "Get").m_strComment = comment;
    std::string page = ClassPage(ws, set, cls);
    // The class name's bytes go into the page unchanged, and the comment's markup is escaped.
    EXPECT_NE(page.find("C\xB2\xE2"), std::string::npos);
    EXPECT_EQ(page.find("<i>"), std::string::npos) << SetName(set);
    // The traditional set writes no comments.
    EXPECT_EQ(page.find(written + "\r\n") != std::string::npos, set != PageLanguage::Cht) << SetName(set);
    // A comment takes the place of the stock sentence.
    EXPECT_EQ(page.find("Returns the specified value."), std::string::npos);
  }
}

TEST(ClassPageTest, ParameterTextJoinsWithoutBlanks) {
  // The parts are joined with bare commas. An empty last part still adds its comma, and an empty
  // list gives "".
  EXPECT_EQ(BuildParamText({}), "");
  EXPECT_EQ(BuildParamText({"int a"}), "int a");
  EXPECT_EQ(BuildParamText({"int a", "char b", ""}), "int a,char b,");
}

// This builds a class holding one public void function with the given name, and captures only that
// function's summary paragraph.
std::string FunctionSummary(PageLanguage set, const std::string& className, const std::string& name) {
  CWorkSpaceObj ws;
  CFileObj& cls = AddClass(ws, className, "", "H.h");
  const CMemberFunctionObj& fn = AddFunction(cls, ACCESS_PUBLIC, "void", name);
  GenContext ctx(ws, set);
  return CapturePage([&](PageStream& out) { WriteFunctionSummary(out, ctx, cls, fn); });
}

TEST(FunctionSummaryTest, FirstMatchingRowGivesTheSentence) {
  struct Case {
    PageLanguage set;
    const char* cls;
    const char* name;
    const char* want;  // UTF-8, "\n" line ends
  };
  // The rows are tried in order and the first match wins. For example, class GetFoo's constructor
  // GetFoo matches the "Get" prefix row before the constructor row.
  const Case cases[] = {
      {PageLanguage::Eng, "CFoo", "CFoo", "<P> Constructs a CFoo object.\n"},
      {PageLanguage::Eng, "CFoo", "~CFoo", "<P> Destructor of class CFoo\n"},
      {PageLanguage::Eng, "CFoo", "Settings", "<P> Sets a specify value to current class CFoo\n"},
      {PageLanguage::Eng, "CFoo", "InitDialog", "<P> Call InitDialog after creating a new object.\n"},
      {PageLanguage::Eng, "CFoo", "Create",
       "<P> You construct a CFoo object in two steps. First call the constructor, then call Create, which "
       "creates the object.\n"},
      {PageLanguage::Eng, "CFoo", "DoSave", "<P> Saves the specify data to a file..\n"},
      {PageLanguage::Eng, "CFoo", "SerializeAll", "<P> Reads or writes this object from or to an archive.\n"},
      {PageLanguage::Eng, "CFoo", "RecalcLayout",
       "<P> Called by the framework when the standard control bars are toggled on or off or when the frame "
       "window is resized. \n"},
      // "equals" rows need the whole name; prefixes are case-sensitive.
      {PageLanguage::Eng, "CFoo", "RecalcLayoutNow", "<P> None Description.\n"},
      {PageLanguage::Eng, "CFoo", "getValue", "<P> None Description.\n"},
      {PageLanguage::Eng, "CFoo", "", "<P> None Description.\n"},
      // A prefix row before the constructor row wins for a class named like it.
      {PageLanguage::Eng, "GetFoo", "GetFoo", "<P> Returns the specified value.\n"},
      {PageLanguage::Chs, "CFoo", "CFoo",
       "<p><font face=\"宋体\" size=\"4\"> 构造一个 CFoo对象.</font></p>  \n"},
      {PageLanguage::Chs, "CFoo", "~CFoo", "<p><font face=\"宋体\" size=\"4\"> 析构CFoo类</font></p>  \n"},
      {PageLanguage::Chs, "CFoo", "SetSize",
       "<p><font face=\"宋体\" size=\"4\"> 给当前CFoo类设置一个指定值</font></p>  \n"},
      {PageLanguage::Chs, "CFoo", "InitList",
       "<p><font face=\"宋体\" size=\"4\"> 在创建一个新的对象后,调用 InitList 函数.</font></p>  \n"},
      {PageLanguage::Chs, "CFoo", "ResetAll",
       "<p><font face=\"宋体\" size=\"4\"> 调用该函数释放以前的已经初始化的CFoo类对象.</font></p>  \n"},
      {PageLanguage::Chs, "CFoo", "Frob", "<p><font face=\"宋体\" size=\"4\"> 没有描述.</font></p>  \n"},
      {PageLanguage::Cht, "CFoo", "GetX", ""},
  };
  // The Cht set writes no summary at all, so its expected text is empty.
  for (const Case& c : cases)
    EXPECT_EQ(FunctionSummary(c.set, c.cls, c.name), Expect(c.set, c.want)) << c.name;
}

// Only the member's type varies. The name is always m_x in class CFoo.
std::string VariableSummary(PageLanguage set, const std::string& type) {
  CWorkSpaceObj ws;
  CFileObj& cls = AddClass(ws, "CFoo", "", "H.h");
  const CVariableObj& var = AddVariable(cls, ACCESS_PUBLIC, type, "m_x");
  GenContext ctx(ws, set);
  return CapturePage([&](PageStream& out) { WriteVariableSummary(out, ctx, var); });
}

TEST(VariableSummaryTest, FirstMatchingRowGivesSentenceAndWrapper) {
  const std::string f2 = "<font face=\"verdana,arial,helvetica\" size=\"2\">";
  const std::string f4 = "<font face=\"宋体\" size=\"4\">";
  struct Case {
    PageLanguage set;
    const char* type;
    std::string want;
  };
  // The wrapper tag differs by row, lower-case p for some and upper-case P for others, so the
  // whole line is compared, spaces included.
  const Case cases[] = {
      // "int" is tested before "CPoint", and "CPoint" contains it.
      {PageLanguage::Eng, "CPoint",
       "<p>" + f2 + "This variable specifies a 32-bit signed integer on 32-bit platforms.</font></p>  \n"},
      {PageLanguage::Eng, "DWORD",
       "<P>" + f2 +
           "This member specify A 32-bit unsigned integer or the address of a segment and its associated "
           "offset.</font></P>  \n"},
      {PageLanguage::Eng, "WORD", "<P>" + f2 + "Specify A 16-bit unsigned integer.</font></P>  \n"},
      // The "CWnd" prefix row comes before the pointer row.
      {PageLanguage::Eng, "CWnd*",
       "<p>" + f2 +
           "The CWnd class provides the base functionality of all window classes in the Microsoft Foundation "
           "Class Library.</font></p>  \n"},
      {PageLanguage::Eng, "CObject *",
       "<p>" + f2 + "This member maintains a pointer to the object CObject.</font></p>  \n"},
      {PageLanguage::Eng, " char * * ",
       "<p>" + f2 + "This member maintains a pointer to the object char *.</font></p>  \n"},
      {PageLanguage::Eng, "CImageList",
       "<p>" + f2 + "This member is a collection of same-sized images. </font></p> \n"},
      {PageLanguage::Eng, "CStringList",
       "<p>" + f2 + "This member supports lists of CString objects. </font></p>  \n"},
      {PageLanguage::Eng, "LPCTSTR",
       "<p>" + f2 +
           "This member sets A 32-bit pointer to a constant character string that is portable for Unicode "
           "and "
           "DBCS.</font></p>  \n"},
      {PageLanguage::Eng, "COLORREF",
       "<P>" + f2 + "This member sets A 32-bit value used as a color value.</font></P>  \n"},
      {PageLanguage::Eng, "unsigned long", "<P>" + f2 + "Specify a A 32-bit signed integer.</font></P>  \n"},
      {PageLanguage::Eng, "bool", "<P>" + f2 + "Specify A Boolean value.</font></P>  \n"},
      {PageLanguage::Eng, "double", "<p>" + f2 + "This member specify a value.</font></p>  \n"},
      {PageLanguage::Chs, "CObject *", "<p>" + f4 + "该成员设置一个指向对象的指针.CObject.</font></p>  \n"},
      {PageLanguage::Chs, "CImageList", "<p>" + f4 + "该成员是一个相同大小图象的集合. </font></p> \n"},
      {PageLanguage::Chs, "DWORD",
       "<P>" + f4 + "该成员指定了一个32位无符号整数或者与它相关的偏移片段的地址.</font></P>  \n"},
      {PageLanguage::Chs, "double", "<P>" + f4 + "该成员指定一个值.</font></P>  \n"},
      {PageLanguage::Cht, "int", ""},
  };
  // Cht again writes nothing for a variable.
  for (const Case& c : cases) EXPECT_EQ(VariableSummary(c.set, c.type), Expect(c.set, c.want)) << c.type;
}

// Every sentence of the stock tables must have a code in GB2312, the code
// page of both sets that write them; a lost character would show as "?".
TEST(SummaryTablesTest, EveryTextIsEncodable) {
  // Any character without a GB2312 code adds an extra "?" to the encoded bytes. Comparing the "?"
  // counts before and after encoding catches this, while real question marks in a text still pass.
  auto check = [](const char* utf8) {
    std::string bytes = EncodeText(utf8, "GB2312");
    std::string_view text(utf8);
    EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '?'), std::count(text.begin(), text.end(), '?')) << utf8;
  };
  // All four texts of each row are checked: the English and Chs text before and after the name.
  for (auto rows : {FunctionSummaryRows(), VariableSummaryRows()}) {
    for (const SummaryRow& row : rows) {
      check(row.eng.before);
      check(row.eng.after);
      check(row.chs.before);
      check(row.chs.after);
    }
  }
  // These counts fix the sizes of the two tables, so adding or dropping a row must also change
  // this test.
  EXPECT_EQ(FunctionSummaryRows().size(), 40u);
  EXPECT_EQ(VariableSummaryRows().size(), 35u);
}

}  // namespace
}  // namespace qs
