// Member declaration parser: statements of a class body, the records they
// give, and the page names of overloads.
#include "core/analysis/member_parser.h"

#include <gtest/gtest.h>

#include <random>

#include "analysis_test_util.h"
#include "core/analysis/class_parser.h"

namespace qs::analysis {
namespace {

using test::DumpClasses;
using test::DumpFunction;
using test::DumpVariable;
using test::TempFolder;

// Members of a class whose body is the given text.
std::string BodyDump(const std::string& body) {
  // BodyDump wraps the body in class CFoo and follows it with an empty class CAfter. If a body's
  // statements ran past the closing "};", CAfter would be lost and the tail check below would
  // fail.
  TempFolder folder;
  ClassList classes;
  // The body sits on lines of its own between "{" and "};", so a body without a final newline
  // still ends its last statement before the class closes.
  ParseHeaderFile(classes, folder.Write("Foo.h", "class CFoo\n{\n" + body + "\n};\nclass CAfter\n{\n};\n"));
  std::string dump = DumpClasses(classes);
  // The class line and the class that follows are the same for every case.
  const std::string head = "class CFoo\n", tail = "class CAfter\n";
  // On failure the whole dump is printed; the cut below still runs, so the case also fails on its
  // member text.
  EXPECT_TRUE(dump.starts_with(head) && dump.ends_with(tail)) << dump;
  // When the dump is shorter than "class CFoo\n" plus "class CAfter\n" (11 + 13 = 24 bytes), the
  // substr below cannot take both off. The whole dump is returned instead, so the mismatch shows
  // in the comparison.
  if (dump.size() < head.size() + tail.size()) return dump;
  // Only the member lines remain. For example, "class CFoo\n  var private [int] m_a\nclass
  // CAfter\n" gives "  var private [int] m_a\n", and a body with no records gives "".
  return dump.substr(head.size(), dump.size() - head.size() - tail.size());
}

// Each case is one class body and its expected member dump; name becomes the test name through the
// lambda given at instantiation.
struct BodyCase {
  const char* name;
  std::string body;
  // Within each group the order is the order of the body. In ContinuedAfterOpenParenthesis,
  // m_after follows Set in the text but is listed first because it is a variable.
  std::string members;  // variables first, then functions
};

// Instantiated twice, as Bodies and ModernBodies, over the same single test.
class MemberLoopTest : public testing::TestWithParam<BodyCase> {};

// The whole dump is compared at once, so an extra, missing or reordered record, or a wrong access,
// type or page name, shows as one mismatch.
TEST_P(MemberLoopTest, GivesRecords) { EXPECT_EQ(BodyDump(GetParam().body), GetParam().members); }

// Access is private until a label. A label sharing its line with a declaration, as "public: int
// m_lost;", gives no record. An expected empty string means the body gives no records at all. A
// comment shows cleaned between "//" marks, so "// trailing" becomes "// trailing//". The first of
// same-named functions keeps its name as page; later ones get "Add(0)", "Add(1)", and the variable
// Add does not count against them.
INSTANTIATE_TEST_SUITE_P(
    Bodies, MemberLoopTest,
    testing::Values(
        BodyCase{
            "AccessLabels",
            "int m_a;\npublic:\nint m_nCount;\nprotected:\nint m_c;\nprivate:\nint m_d;\npublic: int m_lost;",
            "  var private [int] m_a\n  var public [int] m_nCount\n  var protected [int] m_c\n"
            "  var private [int] m_d\n"},
        BodyCase{"StaticVariable", "static CString m_strName;", "  var private static [CString] m_strName\n"},
        BodyCase{"PointerVariables", "char *m_pBuf;\nchar **m_pp;\nchar* m_pc;\nint\tm_tab;",
                 "  var private [char *] m_pBuf\n  var private [char *] m_pp\n  var private [char*] m_pc\n"
                 "  var private [int] m_tab\n"},
        BodyCase{"FriendClass", "friend class CBar;", "  var private [friend class] CBar\n"},
        BodyCase{"SeveralVariablesOrNoName", "int m_x, m_y;\nint *;\nint ;\nstd::string m_s;", ""},
        BodyCase{"BitFieldSkipped", "UINT m_bDirty : 1;\nUINT m_bOther:1;", ""},
        BodyCase{"ArrayBoundsGoAfterTheType", "TCHAR m_szName[MAX_PATH];\nint m_a[2][3];",
                 "  var private [TCHAR[MAX_PATH]] m_szName\n  var private [int[2][3]] m_a\n"},
        BodyCase{"VirtualFunction", "virtual BOOL Create(LPCTSTR lpszName, CWnd* pParent = NULL);",
                 "  fn private virtual [BOOL] Create(LPCTSTR lpszName|CWnd* pParent = NULL)\n"},
        BodyCase{"StaticThenVirtual",
                 "static virtual int F();\nvirtual static int G();\nstatic\tint H(void);",
                 "  fn private virtual static [int] F()\n  fn private virtual [static int] G()\n"
                 "  fn private static [int] H(void)\n"},
        BodyCase{"ContinuedAfterComma", "void Draw(CDC* pDC,\n      int nMode);",
                 "  fn private [void] Draw(CDC* pDC|int nMode)\n"},
        BodyCase{"ContinuedAfterOpenParenthesis", "void Set(\n  int a,\n  int b\n);\nint m_after;",
                 "  var private [int] m_after\n  fn private [void] Set(int a|int b)\n"},
        // The ")" of "(1)" closes the count before its "(" is added: the
        // statement ends there, unbalanced, and gives no record.
        BodyCase{"ParenthesisInsideContinuedList", "void Set(\n  int b = (1)\n);\nint m_after;",
                 "  var private [int] m_after\n"},
        BodyCase{"ContinuationLineAloneGivesNothing", "void Sort(int a\n, bool ascending);", ""},
        BodyCase{"InlineBodyDropped", "int GetCount() const { return m_nCount; }",
                 "  fn private [int] GetCount()\n"},
        BodyCase{"MultiLineInlineBody", "void Multi()\n{\n  if (x) {\n    y();\n  }\n}\nint m_after;",
                 "  var private [int] m_after\n  fn private [void] Multi()\n"},
        BodyCase{"ConstAfterParameters", "const char* Name() const;\nint Get() const\n{\n  return 1;\n}",
                 "  fn private [const char*] Name()\n  fn private [int] Get()\n"},
        BodyCase{"ConstructorsAndDestructor", "CFoo();\nvirtual ~CFoo();\nCFoo(int x) : m_x(x) {}",
                 "  fn private [] CFoo()\n  fn private virtual [] ~CFoo()\n  fn private [] CFoo(int x) "
                 "page=CFoo(0)\n"},
        BodyCase{"MacroCalls", "DECLARE_MESSAGE_MAP()\nDECLARE_DYNCREATE(CFoo)",
                 "  fn private [] DECLARE_MESSAGE_MAP()\n  fn private [] DECLARE_DYNCREATE(CFoo)\n"},
        BodyCase{"BlankParameters", "void F( );\nvoid G();",
                 "  fn private [void] F(<>)\n  fn private [void] G()\n"},
        BodyCase{"OtherLeadingWordsStayInType",
                 "afx_msg void OnPaint();\ninline int Inl();\nvirtual void Pure() = 0;",
                 "  fn private [afx_msg void] OnPaint()\n  fn private [inline int] Inl()\n"
                 "  fn private virtual [void] Pure() = 0\n"},
        BodyCase{"PointerReturn", "int *GetPtr();\nCWnd* GetWnd();",
                 "  fn private [int *] GetPtr()\n  fn private [CWnd*] GetWnd()\n"},
        BodyCase{"ParameterWithoutOpenParenthesis", "int Broken);", ""},
        BodyCase{
            "Comments",
            "int m_a; // trailing\n// leading\nint m_b;\npublic: // lost on a label\nint m_c;\n"
            "/* block */ int m_d; // after block\n//\n//   spaced  \nvoid F();\n/* doc\n   more */\nint m_e;",
            "  var private [int] m_a // trailing//\n  var private [int] m_b // leading//\n"
            "  var public [int] m_c\n  var public [int] m_d // after block//\n  var public [int] m_e\n"
            "  fn public [void] F() //   spaced//\n"},
        BodyCase{"CommentInsideInlineBodyAttaches", "void F() {\n  x(); // inside\n}\nvoid G()\n{ // lost\n}",
                 "  fn private [void] F() // inside//\n  fn private [void] G()\n"},
        BodyCase{"NestedTypesSkipped",
                 "enum { red, green };\nenum EMode\n{\n  a,\n  b\n};\nstruct SItem\n{\n  int n;\n};\n"
                 "class CInner { int m_x; };\nint m_d;",
                 "  var private [int] m_d\n"},
        BodyCase{"PreprocessorBranchesBothRecorded", "#ifdef _DEBUG\nint m_e;\n#else\nlong m_e;\n#endif",
                 "  var private [int] m_e\n  var private [long] m_e page=m_e(0)\n"},
        BodyCase{"Overloads", "void Add(int);\nvoid Add(long);\nvoid Add(char);\nint Add;",
                 "  var private [int] Add\n  fn private [void] Add(int)\n  fn private [void] Add(long) "
                 "page=Add(0)\n"
                 "  fn private [void] Add(char) page=Add(1)\n"},
        BodyCase{"QualifiedNamesCutAtColon", "static CFoo* CFoo::Create();\nvoid f(std::string s);", ""},
        // A statement that begins with its parameter list has no name: no
        // record, whether or not it holds another "(".
        BodyCase{"StatementBeginningWithParenthesis",
                 "protected:\n(bool WXUNUSED(enable), wxWindow* WXUNUSED(window))\n{\n}", ""},
        BodyCase{"OnlyParenthesisAtTheStart", "(void)\n{\n}\nint m_after;", "  var private [int] m_after\n"}),
    [](const testing::TestParamInfo<BodyCase>& info) { return info.param.name; });

// Declarations of today's headers: the name is the declarator's identifier,
// and what surrounds it goes where a reader expects it.
INSTANTIATE_TEST_SUITE_P(
    ModernBodies, MemberLoopTest,
    testing::Values(
        BodyCase{
            "Initialisers",
            "int m_nCount = 0;\nwchar_t m_ch = L'\\0';\nCOLORREF m_color{0};\nCString m_s = _T(\"a,b\");\n"
            "static const int kMax = 10;\nCRect m_rc = {0, 0, 1, 1};\nint m_n = x;",
            "  var private [int] m_nCount\n  var private [wchar_t] m_ch\n  var private [COLORREF] m_color\n"
            "  var private [CString] m_s\n  var private static [const int] kMax\n"
            "  var private [CRect] m_rc\n  var private [int] m_n\n"},
        BodyCase{
            "Operators",
            "bool operator == (const CFoo& o) const;\nCFoo& operator =(const CFoo&) = delete;\n"
            "int operator()(int x);\noperator LPCTSTR() const;\nCFoo& operator[](int i);\n"
            "void* operator new[](size_t n);\nbool operator<(const CFoo&) const { return true; }",
            "  fn private [bool] operator==(const CFoo& o)\n  fn private [CFoo&] operator=(const CFoo&)\n"
            "  fn private [int] operator()(int x)\n  fn private [] operator LPCTSTR()\n"
            "  fn private [CFoo&] operator[](int i)\n  fn private [void*] operator new[](size_t n)\n"
            "  fn private [bool] operator<(const CFoo&)\n"},
        BodyCase{"DefaultValuesWithCommas",
                 "BOOL Create(CRect rect=CRect(0,0,0,0), LPCTSTR psz=_T(\"\"));\n"
                 "void Sep(TCHAR c = ',', LPCTSTR s = \",)\", int n = 1);\n"
                 "void Set(CMap<int, int> m, int n);\nCMap<int, int, CString, LPCTSTR> m_map;",
                 "  var private [CMap<int, int, CString, LPCTSTR>] m_map\n"
                 "  fn private [BOOL] Create(CRect rect=CRect(0,0,0,0)|LPCTSTR psz=_T(\"\"))\n"
                 "  fn private [void] Sep(TCHAR c = ','|LPCTSTR s = \",)\"|int n = 1)\n"
                 "  fn private [void] Set(CMap<int, int> m|int n)\n"},
        BodyCase{"FunctionPointers",
                 "CAsyncJob(void (*func)(), CJob* p = NULL);\nULONG (PASCAL* m_lpfnLogon)(ULONG a);\n"
                 "static void (*s_pfn)(int, int);",
                 "  var private [ULONG (PASCAL*)(ULONG a)] m_lpfnLogon\n"
                 "  var private static [void (*)(int, int)] s_pfn\n"
                 "  fn private [] CAsyncJob(void (*func)()|CJob* p = NULL)\n"},
        BodyCase{"SpecifiersAfterParameters",
                 "CFoo() = default;\nvirtual void Draw(CDC* pDC) = 0;\nvirtual int Get() const override;\n"
                 "void Run() noexcept(true) final;\nvoid Old() throw();\nvoid Inline() override { Run(); }\n"
                 "virtual void Paint()=0;\nvoid Set(int a) wxOVERRIDE;\nint Get() const AFX_NOEXCEPT;\n"
                 "__declspec(selectany) int m_n;",
                 "  var private [__declspec(selectany) int] m_n\n"
                 "  fn private [] CFoo()\n  fn private virtual [void] Draw(CDC* pDC) = 0\n"
                 "  fn private virtual [int] Get()\n  fn private [void] Run()\n  fn private [void] Old()\n"
                 "  fn private [void] Inline()\n  fn private virtual [void] Paint() =0\n"
                 "  fn private [void] Set(int a)\n  fn private [int] Get() page=Get(0)\n"},
        BodyCase{"ArraysAndReferences", "CNode m_tree[TREE_SIZE];\nCMap &m_table;\nCMap& m_ref;\nint &&m_rr;",
                 "  var private [CNode[TREE_SIZE]] m_tree\n  var private [CMap &] m_table\n"
                 "  var private [CMap&] m_ref\n  var private [int &&] m_rr\n"},
        BodyCase{"ComMethodMacros",
                 "STDMETHOD(put_Text)(BSTR s);\nSTDMETHOD_(ULONG, AddRef)();\nSTDMETHOD(Close)(THIS) PURE;",
                 "  fn private [HRESULT] put_Text(BSTR s)\n  fn private [ULONG] AddRef()\n"
                 "  fn private [HRESULT] Close(THIS) PURE\n"},
        BodyCase{"InitialiserListOnItsOwnLines",
                 "CFoo(int a, int b) :\n  m_a(a),\n  m_b(b)\n{\n}\nint m_after;",
                 "  var private [int] m_after\n  fn private [] CFoo(int a|int b)\n"},
        BodyCase{"StatementsThatNameNothing",
                 "int m_a = 1, m_b = 2;\nint m_x = 0; int m_y = 0;\nm_a(a), m_b(b);", ""}),
    [](const testing::TestParamInfo<BodyCase>& info) { return info.param.name; });

// Statements that looked like member declarations but name nothing are
// counted; several variables in one statement are not.
TEST(MemberLoop, CountsStatementsReadAsNoMember) {
  // Only CFoo reaches the class list; the class written "(none)" gives no entry, though its
  // statement is still read. HeaderReadInfo is passed by pointer to collect the count of
  // statements that gave no member.
  TempFolder folder;
  ClassList classes;
  HeaderReadInfo info;
  ParseHeaderFile(classes,
                  folder.Write("Foo.h",
                               "class CFoo\n{\n  int m_x, m_y;\n  m_a(a),\n  m_b(b)\n  int ;\n"
                               "  int m_ok = 0;\n  bool operator == (int) const;\n};\n"
                               "class (none)\n{\n  x, y(z);\n};\n"),
                  &info);
  // "int m_x, m_y;" names two variables and is not counted, so the 2 comes from the other
  // statements that give no record.
  EXPECT_EQ(info.unreadStatements, 2);
  ASSERT_EQ(classes.size(), 1u);
  // Of all CFoo's statements only two give records. The "= 0" initialiser and the "const" after
  // the operator's parameters are both gone.
  EXPECT_EQ(test::DumpClass(*classes[0]),
            "class CFoo\n  var private [int] m_ok\n  fn private [bool] operator==(int)\n");
}

// The stored declaration is the statement text as the statement reader gives it, before parsing
// splits it into type, name and parameters.
TEST(MemberLoop, DeclarationIsTheStatementBeforeTheParser) {
  TempFolder folder;
  ClassList classes;
  // The file is written as Foo.hpp, yet the records below name Foo.h as header and Foo.cpp as
  // source.
  ParseHeaderFile(classes, folder.Write("Foo.hpp",
                                        "class CFoo\n{\n\tstatic\tint\tm_n;\n  void Draw(CDC* pDC,\n"
                                        "    int nMode) const;\n  CFoo() : m_n(0) {}\n};\n"));
  ASSERT_EQ(classes.size(), 1u);
  const CFileObj& c = *classes[0];
  ASSERT_EQ(c.m_listVariables.size(), 1u);
  const CVariableObj& v = *c.m_listVariables[0];
  // Tabs stay in the declaration, though the leading indent of the line is gone.
  EXPECT_EQ(v.m_strDeclaration, "static\tint\tm_n;");
  EXPECT_EQ(v.m_strHeaderFile, "Foo.h");
  EXPECT_EQ(v.m_strClassName, "CFoo");
  ASSERT_EQ(c.m_listFunctions.size(), 2u);
  const CMemberFunctionObj& draw = *c.m_listFunctions[0];
  // The two lines of a list continued after a comma are joined with nothing between them, giving
  // "pDC,int". The "const" after the parameters stays in the declaration, unlike in the dump.
  EXPECT_EQ(draw.m_strDeclaration, "void Draw(CDC* pDC,int nMode) const;");
  EXPECT_EQ(draw.m_strHeaderFile, "Foo.h");
  EXPECT_EQ(draw.m_strSourceFile, "Foo.cpp");
  EXPECT_EQ(draw.m_strClassName, "CFoo");
  // The initialiser list and the inline body are both cut off, and no ";" is added.
  EXPECT_EQ(c.m_listFunctions[1]->m_strDeclaration, "CFoo()");
}

// ---- statement reader -------------------------------------------------------------------

struct StatementCase {
  // depth is the brace balance left after the read; eof is 0 while text remains and -1 once the
  // end of the file was reached.
  std::string text;
  std::string statement;
  int depth;
  int eof;
};

class ReadMemberStatementTest : public testing::TestWithParam<StatementCase> {};

// depth and eof start at 99 so each case shows that both are written on every path, the empty file
// included.
TEST_P(ReadMemberStatementTest, JoinsAndBalances) {
  const StatementCase& c = GetParam();
  TempFolder folder;
  TextFileReader file;
  ASSERT_TRUE(file.Open(folder.Write("h.h", c.text)));
  int depth = 99, eof = 99;
  std::string comment;
  EXPECT_EQ(ReadMemberStatement(file, depth, eof, comment), c.statement);
  EXPECT_EQ(depth, c.depth);
  EXPECT_EQ(eof, c.eof);
}

// "};" leaves depth -1, which closes the class. An inline body or a nested struct is read through
// to its matching "}", so depth is back at 0 and the next statement, such as "next;", is left
// unread. In "void f(\n(a)\n", the ")" of "(a)" ends the continued list, giving "void f((a)". An
// unclosed body gives depth 1 with eof -1.
INSTANTIATE_TEST_SUITE_P(
    Statements, ReadMemberStatementTest,
    testing::Values(StatementCase{"int a;\n", "int a;", 0, 0}, StatementCase{"};\n", "};", -1, 0},
                    StatementCase{"} ;\n", "} ;", -1, 0},
                    StatementCase{"void f() { x(); }\n", "void f()", 0, 0},
                    StatementCase{"struct S {\n int a;\n} s;\nnext;\n", "struct S", 0, 0},
                    // More "}" than "{" on the statement's line: the balance
                    // stays off zero and the reading goes on to the end.
                    StatementCase{"void f() { } }\nint a;\n};\n", "void f()", -2, -1},
                    StatementCase{"void f(int a,\nint b,\nint c)\n", "void f(int a,int b,int c)", 0, 0},
                    StatementCase{"void f(int a,\n", "void f(int a,", 0, -1},
                    StatementCase{"void f(\n(a)\nint b;\n", "void f((a)", 0, 0},
                    StatementCase{"void f(\nint a,\n", "void f(int a,", 0, -1},
                    StatementCase{"void f(\nint a)\n;\n", "void f(int a)", 0, 0},
                    StatementCase{"void f() {\n int x;\n", "void f()", 1, -1}, StatementCase{"", "", 0, -1}));

// Commas inside parentheses split too: "CPoint(0, 0)" gives the two pieces "CPoint pt = CPoint(0"
// and "0)".
TEST(SplitParamList, SplitsAtEveryComma) {
  EXPECT_EQ(SplitParamList(""), CStringList{});
  // Each piece is trimmed. An all-blank string gives one empty piece, while "" gives none.
  EXPECT_EQ(SplitParamList("   "), CStringList{""});
  EXPECT_EQ(SplitParamList(" int a , long b "), (CStringList{"int a", "long b"}));
  EXPECT_EQ(SplitParamList("CPoint pt = CPoint(0, 0)"), (CStringList{"CPoint pt = CPoint(0", "0)"}));
  // An empty piece after a trailing comma is dropped, but one before a leading comma is kept.
  EXPECT_EQ(SplitParamList("a,"), CStringList{"a"});
  EXPECT_EQ(SplitParamList(",a"), (CStringList{"", "a"}));
}

TEST(CleanComment, RemovesMarksOnce) {
  EXPECT_EQ(CleanComment("// note"), " note");
  EXPECT_EQ(CleanComment("  //note  "), "note");
  EXPECT_EQ(CleanComment("///* both */"), " both ");
  EXPECT_EQ(CleanComment("// a */"), " a ");
  EXPECT_EQ(CleanComment(""), "");
}

// With a null record both calls return without effect. With a record, each call appends exactly
// one entry carrying the given access and comment.
TEST(ParseVariableAndFunction, DoNothingWithoutRecord) {
  ParseVariable(nullptr, "int m_a;", ACCESS_PUBLIC, "");
  ParseFunction(nullptr, "void F();", ACCESS_PUBLIC, "");
  CFileObj record;
  record.m_strClassName = "CFoo";
  ParseVariable(&record, "int m_a;", ACCESS_PUBLIC, "// c");
  ParseFunction(&record, "void F(int a);", ACCESS_PROTECTED, "");
  ASSERT_EQ(record.m_listVariables.size(), 1u);
  EXPECT_EQ(DumpVariable(*record.m_listVariables[0]), "var public [int] m_a // c//");
  ASSERT_EQ(record.m_listFunctions.size(), 1u);
  EXPECT_EQ(DumpFunction(*record.m_listFunctions[0]), "fn protected [void] F(int a)");
}

// ---- page names ---------------------------------------------------------------------------

TEST(PageNamer, MatchesTheRecordsOwnPageNames) {
  // Names that collide with each other's page names, appended past the size
  // from which the namer keeps its own index.
  const std::vector<std::string> pool = {"Add", "Add(0)", "Add(1)", "Add(3)", "Get", "Get(0)", "Set"};
  // The fixed seed 7 makes the 400 picks the same on every run. The pool mixes plain names with
  // names such as "Add(0)" that equal page names others are given.
  std::mt19937 rng(7);
  CFileObj record;
  // The namer holds a pointer to the same list the loop appends to, so each call sees every record
  // added so far. MakeFunctionPageName is both the namer's rule and the reference it is checked
  // against.
  PageNamer<CMemberFunctionObj> namer(&record.m_listFunctions, &CFileObj::MakeFunctionPageName);
  for (int i = 0; i < 400; ++i) {
    const std::string& name = pool[rng() % pool.size()];
    // The expected name is asked of the record before the new entry is pushed, which is the state
    // the namer sees too.
    std::string expected = record.MakeFunctionPageName(name);
    ASSERT_EQ(namer.Make(record, name), expected) << "member " << i << " " << name;
    auto f = std::make_unique<CMemberFunctionObj>();
    f->m_strName = name;
    // The stored page name is the reference one, so a mismatch at one step cannot make both sides
    // drift together at later steps.
    f->m_strPageName = expected;
    record.m_listFunctions.push_back(std::move(f));
  }
}

// 20,000 same-named functions are parsed through the full header parser, so the namer runs inside
// member parsing.
TEST(PageNamer, ManyOverloadsStayCheap) {
  // 20,000 overloads of one name: asking each existing record for every
  // candidate would take hours.
  std::string body;
  for (int i = 0; i < 20000; ++i) body += "void Add(int a" + std::to_string(i) + ");\n";
  TempFolder folder;
  ClassList classes;
  ParseHeaderFile(classes, folder.Write("Foo.h", "class CFoo\n{\n" + body + "};\n"));
  ASSERT_EQ(classes.size(), 1u);
  const auto& list = classes[0]->m_listFunctions;
  ASSERT_EQ(list.size(), 20000u);
  // The first overload keeps the plain name; the n-th after it is numbered from 0, so index 1
  // gives "Add(0)" and index 19999 gives "Add(19998)".
  EXPECT_EQ(list[0]->m_strPageName, "Add");
  EXPECT_EQ(list[1]->m_strPageName, "Add(0)");
  EXPECT_EQ(list[19999]->m_strPageName, "Add(19998)");
}

}  // namespace
}  // namespace qs::analysis
