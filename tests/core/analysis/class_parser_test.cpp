// Class declaration parser: class heads, base lists, file names, and the
// class scan of whole header texts.
#include "core/analysis/class_parser.h"

#include <gtest/gtest.h>

#include "analysis_test_util.h"

namespace qs::analysis {
namespace {

using test::DumpClasses;
using test::TempFolder;

// One ParseClassLine case: the head text and, when a record is expected, the class name, the first
// base and the full base list that record should carry.
struct HeadCase {
  std::string head;
  bool record;  // false: no record is made
  std::string name;
  // The first base with its qualification dropped as for the class name, while the entries of
  // bases keep it with each "::" written as "$"; for example "public ns::CBar" gives "CBar" here
  // and "ns$CBar" in bases.
  std::string base;
  CStringList bases;
};

// Parameterised over the HeadCase values below; each value runs as its own numbered test.
class ParseClassLineTest : public testing::TestWithParam<HeadCase> {};

TEST_P(ParseClassLineTest, SplitsNameAndBases) {
  const HeadCase& c = GetParam();
  ClassList classes;
  // The path matters only for the file names the record gets, which FileNamesFollowTheTitle
  // checks; it need not exist for these cases to pass.
  CFileObj* r = ParseClassLine(classes, c.head, "/p/Header Files/Shapes.h");
  // A head that gives no record must both return null and leave the list empty, so the two are
  // checked together.
  if (!c.record) {
    EXPECT_EQ(r, nullptr);
    EXPECT_TRUE(classes.empty());
    return;
  }
  ASSERT_NE(r, nullptr);
  ASSERT_EQ(classes.size(), 1u);
  // The returned pointer is the record just appended and owned by the list, so it must match the
  // list's only entry.
  EXPECT_EQ(classes[0].get(), r);
  EXPECT_EQ(r->m_strClassName, c.name);
  EXPECT_EQ(r->m_strBaseClassName, c.base);
  EXPECT_EQ(r->m_listBaseClasses, c.bases);
  EXPECT_EQ(r->m_strDeclaration, c.head);  // kept before any cut
}

// Worked example of the qualification rule: "class ns::CFoo : public ns::CBar" gives the name
// "CFoo", the first base "CBar" and the entry "ns$CBar". A head ending in ":" or in a trailing ","
// adds no empty entry. A leading "," keeps an empty first entry and makes the first base "".
INSTANTIATE_TEST_SUITE_P(
    Heads, ParseClassLineTest,
    testing::Values(
        HeadCase{"class CFoo", true, "CFoo", "", {}}, HeadCase{"class\tCFoo", true, "CFoo", "", {}},
        HeadCase{"class AFX_EXT_CLASS CFoo : public CWnd", true, "CFoo", "CWnd", {"CWnd"}},
        HeadCase{"class CFoo : public CBar, protected CBaz", true, "CFoo", "CBar", {"CBar", "CBaz"}},
        HeadCase{"class CFoo: public CBar", true, "CFoo", "CBar", {"CBar"}},
        HeadCase{"class\tCFoo\t: private CBar", true, "CFoo", "CBar", {"CBar"}},
        HeadCase{"class ns::CFoo : public ns::CBar", true, "CFoo", "CBar", {"ns$CBar"}},
        HeadCase{"class a::b::CFoo", true, "CFoo", "", {}},
        // Only a leading access keyword is removed.
        HeadCase{"class CFoo : virtual public CBase",
                 true,
                 "CFoo",
                 "virtual public CBase",
                 {"virtual public CBase"}},
        HeadCase{"class CFoo : CBar", true, "CFoo", "CBar", {"CBar"}},
        // The last piece is left out when it equals an entry exactly.
        HeadCase{"class CFoo : CA,CA", true, "CFoo", "CA", {"CA"}},
        HeadCase{"class CFoo : CA, CA", true, "CFoo", "CA", {"CA", "CA"}},
        HeadCase{"class CFoo : public CA,", true, "CFoo", "CA", {"CA"}},
        HeadCase{"class CFoo : , CA", true, "CFoo", "", {"", "CA"}},
        HeadCase{"class CFoo :", true, "CFoo", "", {}},
        // A "#" cuts the head; what is left must still have a name.
        HeadCase{"class CFoo #ifdef X : public CBar", true, "CFoo", "", {}},
        HeadCase{"class #CFoo", false, "", "", {}}, HeadCase{"class", false, "", "", {}},
        // "Some X after the first character": a name that begins
        // with "::" still loses its qualification, and one that
        // begins with it alone keeps it.
        HeadCase{"class ::ns::CFoo", true, "CFoo", "", {}}, HeadCase{"class ::CFoo", true, "$CFoo", "", {}},
        HeadCase{"class ::ns::CFoo : public ::ns::CBar", true, "CFoo", "CBar", {"$ns$CBar"}},
        HeadCase{"class CFoo : public ::CBar", true, "CFoo", "$CBar", {"$CBar"}}));

// One SplitBaseList case: the text after the colon, the first base it should return and the
// entries it should append.
struct BaseListCase {
  std::string text;
  std::string first;
  CStringList list;
};

class SplitBaseListTest : public testing::TestWithParam<BaseListCase> {};

TEST_P(SplitBaseListTest, FillsListAndReturnsFirst) {
  const BaseListCase& c = GetParam();
  // Starting from a list that already holds "kept" shows that SplitBaseList appends instead of
  // replacing. It also lets the "kept" case test the duplicate check against entries present
  // before the call.
  CStringList list{"kept"};
  // For the text "kept" the result is "" because its only piece equals an existing entry and is
  // left out.
  EXPECT_EQ(SplitBaseList(c.text, list), c.first);
  CStringList expected{"kept"};
  expected.insert(expected.end(), c.list.begin(), c.list.end());
  EXPECT_EQ(list, expected);
}

// Access keywords go with or without a following space, so "protectedCA" gives "CA". Spaces and
// tabs around each piece are trimmed. An empty text adds nothing and returns "", and "CA,,CB"
// keeps an empty middle entry.
INSTANTIATE_TEST_SUITE_P(
    Lists, SplitBaseListTest,
    testing::Values(BaseListCase{"", "", {}}, BaseListCase{"public CA", "CA", {"CA"}},
                    BaseListCase{"protectedCA , privateCB,publicCC", "CA", {"CA", "CB", "CC"}},
                    BaseListCase{"public  CA,\tprotected\tCB", "CA", {"CA", "CB"}},
                    BaseListCase{"public ns$CA", "ns$CA", {"ns$CA"}},
                    // The remainder is compared untrimmed with the entries.
                    BaseListCase{"kept", "", {}}, BaseListCase{"CA,,CB", "CA", {"CA", "", "CB"}}));

// FileTitle strips everything up to the last "/" and only the last extension: "a.b.inl" keeps
// "a.b". A name without a dot comes back whole, and a bare file name needs no folder.
TEST(FileTitle, DropsFolderAndExtension) {
  EXPECT_EQ(FileTitle("/p/Header Files/Shapes.hpp"), "Shapes");
  EXPECT_EQ(FileTitle("/p/Header Files/a.b.inl"), "a.b");
  EXPECT_EQ(FileTitle("/p/Header Files/Makefile"), "Makefile");
  EXPECT_EQ(FileTitle("Plain.h"), "Plain");
}

// The record's file names are built from the title alone, so a "Shapes.hpp" path still gives
// "Shapes.h" and "Shapes.cpp".
TEST(ParseClassLine, FileNamesFollowTheTitle) {
  ClassList classes;
  CFileObj* r = ParseClassLine(classes, "class CShape", "/p/Header Files/Shapes.hpp");
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->m_strHeaderFile, "Shapes.h");
  EXPECT_EQ(r->m_strSourceFile, "Shapes.cpp");
}

// ---- whole header texts ------------------------------------------------------------

struct FileCase {
  // Becomes the test name suffix through the name generator at the end of the instantiation, so it
  // may hold only letters, digits and underscores.
  const char* name;
  std::string text;
  std::string dump;  // DumpClasses with declarations
};

class ParseHeaderFileTest : public testing::TestWithParam<FileCase> {};

// Each case writes its text to Shapes.h in a fresh folder, so every expected record ends in
// "Shapes.h Shapes.cpp".
TEST_P(ParseHeaderFileTest, MakesRecords) {
  const FileCase& c = GetParam();
  TempFolder folder;
  ClassList classes;
  ParseHeaderFile(classes, folder.Write("Shapes.h", c.text));
  // Dumping with declarations shows the stored head between braces, and so shows how lines were
  // joined. A continuation line is trimmed and appended without a space, as in "class CFoo: public
  // CBar", and comments on the way are left out.
  EXPECT_EQ(DumpClasses(classes, true), c.dump);
}

// These cases pin down several rules. A forward declaration, or a class whose head and closing
// brace share a line, gives no record. Text after a brace on the class line is dropped, so m_a
// stays private. A nested class gets no record, and its members are not added to the outer class.
// An unclosed block comment in a body runs to the end of the file, so the later CBar gets no
// record.
INSTANTIATE_TEST_SUITE_P(
    Files, ParseHeaderFileTest,
    testing::Values(
        FileCase{"ForwardAndOneLineClassesGiveNoRecord",
                 "class CView;\nclass CFoo : public CBar {};\nclass CSemi { int a; }\n", ""},
        FileCase{
            "BaseListWithBraceOnNextLine", "class CFoo : public CBar, protected CBaz\n{\n};\n",
            "class CFoo : CBar [CBar|CBaz] {class CFoo : public CBar, protected CBaz} Shapes.h Shapes.cpp\n"},
        FileCase{"HeadOverThreeLines", "class CFoo\n   : public CBar   // base\n{\n};\n",
                 "class CFoo : CBar [CBar] {class CFoo: public CBar} Shapes.h Shapes.cpp\n"},
        FileCase{"HeadWithBlankAndCommentLinesBeforeBrace",
                 "class CFoo\n\n/* doc */\n: public CBar\n  {  // open\n};\n",
                 "class CFoo : CBar [CBar] {class CFoo: public CBar} Shapes.h Shapes.cpp\n"},
        FileCase{"LineCommentOnClassLine", "class CFoo : public CBar // : public CNot\n{\n};\n",
                 "class CFoo : CBar [CBar] {class CFoo : public CBar} Shapes.h Shapes.cpp\n"},
        FileCase{"BlockCommentInClassLineOverLines", "class CFoo /* base\n  list */ : public CBar\n{\n};\n",
                 "class CFoo : CBar [CBar] {class CFoo  : public CBar} Shapes.h Shapes.cpp\n"},
        FileCase{"ClassLineInsideBlockCommentStillCounts", "/* old code\nclass COld\n{\n};\n*/\n",
                 "class COld {class COld} Shapes.h Shapes.cpp\n"},
        FileCase{"IndentedClassLineCounts", "  \tclass CIndented : public CBar {\n};\n",
                 "class CIndented : CBar [CBar] {class CIndented : public CBar} Shapes.h Shapes.cpp\n"},
        FileCase{"OtherDeclarationsAreNotClasses",
                 "struct S {\n};\ntemplate <class T> class X {\n};\nunion U {\n};\nclass_like x;\nclass\n",
                 ""},
        FileCase{"TextAfterBraceOnClassLineIsDropped",
                 "class CFoo { public:\n  int m_a;\npublic:\n  int m_b;\n};\n",
                 "class CFoo {class CFoo} Shapes.h Shapes.cpp\n"
                 "  var private [int] m_a {int m_a;}\n"
                 "  var public [int] m_b {int m_b;}\n"},
        FileCase{"LastBraceOfClassLineEndsHead", "class CFoo { {\n};\n};\nclass CNext {\n};\n",
                 // The head keeps the first brace, so its last word is "{":
                 // no class name, no record; its body is read past.
                 "class CNext {class CNext} Shapes.h Shapes.cpp\n"},
        // Heads of today's headers: the name is the identifier before the
        // base list, whatever comes before it.
        FileCase{"ExportMacroAfterTab", "class LIB_API\tCHistoryCtrl : public CWnd\n{\n};\n",
                 "class CHistoryCtrl : CWnd [CWnd] {class LIB_API\tCHistoryCtrl : public CWnd} Shapes.h "
                 "Shapes.cpp\n"},
        FileCase{"AttributesAndFinal",
                 "class __declspec(uuid(\"1B2C-3D\")) CFilter : public CBaseFilter\n{\n};\n"
                 "class alignas(16) [[nodiscard]] CVec\n{\n};\nclass CLeaf final : public CBase {\n};\n"
                 "class CSealed final\n{\n};\n",
                 "class CFilter : CBaseFilter [CBaseFilter] {class __declspec(uuid(\"1B2C-3D\")) CFilter : "
                 "public CBaseFilter} Shapes.h Shapes.cpp\n"
                 "class CVec {class alignas(16) [[nodiscard]] CVec} Shapes.h Shapes.cpp\n"
                 "class CLeaf : CBase [CBase] {class CLeaf final : public CBase} Shapes.h Shapes.cpp\n"
                 "class CSealed {class CSealed final} Shapes.h Shapes.cpp\n"},
        FileCase{"TemplateArgumentsStayWithTheName", "class wxFoo<bool, int> : public wxBar\n{\n};\n",
                 "class wxFoo<bool, int> : wxBar [wxBar] {class wxFoo<bool, int> : public wxBar} Shapes.h "
                 "Shapes.cpp\n"},
        // Prose in a comment is no class head, and nothing after it is its
        // body. A macro body line whose last word is no name gives no record
        // and the rest of the macro is read past as its body.
        FileCase{"ProseAndMacroLinesGiveNoRecord",
                 "/*\nclass window.Dependency\n{ of things }\nclass names follow the registry. */\n"
                 "class CAfter\n{\n};\n"
                 "#define DECLARE_X(name) \\\nclass name \\\n{ \\\n int x; \\\n};\n"
                 "class CLast\n{\n  int m_n;\n};\n",
                 "class CAfter {class CAfter} Shapes.h Shapes.cpp\n"
                 "class CLast {class CLast} Shapes.h Shapes.cpp\n  var private [int] m_n {int m_n;}\n"},
        // A head whose name is still no name gives no record; its body is
        // read past.
        FileCase{"HeadWithoutNameGivesNoRecord", "class (unnamed)\n{\n  int m_x;\n};\nclass CNext\n{\n};\n",
                 "class CNext {class CNext} Shapes.h Shapes.cpp\n"},
        FileCase{"NestedClassGetsNoRecord",
                 "class COuter\n{\n  class CInner\n  {\n    int m_x;\n  };\n  int m_y;\n};\n"
                 "class CNext : public COuter\n{\n};\n",
                 "class COuter {class COuter} Shapes.h Shapes.cpp\n"
                 "  var private [int] m_y {int m_y;}\n"
                 "class CNext : COuter [COuter] {class CNext : public COuter} Shapes.h Shapes.cpp\n"},
        FileCase{
            "PreprocessorBranchesInHead",
            // The second head is gathered into the first; the "#" cuts it off.
            "#ifdef A\nclass CFoo : public CA\n#else\nclass CFoo : public CB\n#endif\n{\n  int m_a;\n};\n",
            "class CFoo : CA [CA] {class CFoo : public CA#elseclass CFoo : public CB#endif} Shapes.h "
            "Shapes.cpp\n"
            "  var private [int] m_a {int m_a;}\n"},
        FileCase{"SameNameTwiceGivesTwoRecords",
                 "class CFoo\n{\n  int m_a;\n};\nclass CFoo\n{\n  int m_b;\n};\n",
                 "class CFoo {class CFoo} Shapes.h Shapes.cpp\n  var private [int] m_a {int m_a;}\n"
                 "class CFoo {class CFoo} Shapes.h Shapes.cpp\n  var private [int] m_b {int m_b;}\n"},
        FileCase{"TwoClassesInOrder",
                 "class CA\n{\n  int m_a;\n};\n\nclass CB : public CA\n{\n  int m_b;\n};\n",
                 "class CA {class CA} Shapes.h Shapes.cpp\n  var private [int] m_a {int m_a;}\n"
                 "class CB : CA [CA] {class CB : public CA} Shapes.h Shapes.cpp\n  var private [int] m_b "
                 "{int m_b;}\n"},
        FileCase{"UnclosedCommentInClassLine",
                 "class CFoo : public CBar /* never closed\n{\n  int m_a;\n};\n",
                 "class CFoo : CBar [CBar] {class CFoo : public CBar} Shapes.h Shapes.cpp\n"},
        FileCase{"UnclosedCommentInBody",
                 "class CFoo\n{\n  int m_a;\n  /* never closed\n  int m_b;\n};\nclass CBar\n{\n};\n",
                 "class CFoo {class CFoo} Shapes.h Shapes.cpp\n  var private [int] m_a {int m_a;}\n"},
        FileCase{"HeadWithoutBraceUntilEndOfFile", "class CFoo : public CBar\n  int m_a;\n  void F();\n",
                 "class CFoo : CBar [CBar] {class CFoo : public CBar} Shapes.h Shapes.cpp\n"},
        FileCase{"BodyUntilEndOfFile", "class CFoo\n{\npublic:\n  int m_a;\n  void F(int a,\n",
                 "class CFoo {class CFoo} Shapes.h Shapes.cpp\n  var public [int] m_a {int m_a;}\n"},
        FileCase{"HeadCutToKeywordReadsBodyWithoutRecord",
                 "class #CFoo\n{\n  int m_a;\n};\nclass CBar\n{\n  int m_b;\n};\n",
                 "class CBar {class CBar} Shapes.h Shapes.cpp\n  var private [int] m_b {int m_b;}\n"}),
    [](const testing::TestParamInfo<FileCase>& info) { return info.param.name; });

// A path that cannot be opened makes the call return normally without adding any record.
TEST(ParseHeaderFile, MissingFileAddsNothing) {
  ClassList classes;
  ParseHeaderFile(classes, "/nonexistent/qs/Shapes.h");
  EXPECT_TRUE(classes.empty());
}

}  // namespace
}  // namespace qs::analysis
