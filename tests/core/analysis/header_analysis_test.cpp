// The analysis of a project's header folder: listing order, which entries are
// read, progress reports, hostile input, and a sample library compared with
// its expected class model.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <random>

#include "analysis_test_util.h"
#include "core/analysis/class_parser.h"
#include "core/model/workspace.h"
#include "core/platform/progress.h"
#include "core/platform/text_encoding.h"
#include "core/platform/textfile.h"

namespace qs {
namespace {

using analysis::test::DumpClasses;
using analysis::test::TempFolder;

std::string ClassNames(const CWorkSpaceObj& ws) {
  std::string r;
  for (const auto& c : ws.m_listClasses) r += (r.empty() ? "" : " ") + c->m_strClassName;
  return r;
}

// UTF-8 text as UTF-16 after its byte order mark (converted by iconv).
std::string MarkedUtf16(const std::string& utf8, bool bigEndian) {
  std::string units;
  const bool converted = ConvertText(utf8, bigEndian ? "UTF-16BE" : "UTF-16LE", "UTF-8", units,
                                     [](std::string_view, std::string&) -> size_t {
                                       ADD_FAILURE() << "not UTF-8";
                                       return 1;
                                     });
  EXPECT_TRUE(converted);
  return (bigEndian ? "\xFE\xFF" : "\xFF\xFE") + units;
}

// The path's file name and encoding of each header read, in order.
std::string Encodings(const std::vector<analysis::HeaderReading>& readings) {
  std::string r;
  for (const analysis::HeaderReading& h : readings)
    r += h.path.substr(h.path.rfind('/') + 1) + " " + TextEncodingName(h.info.encoding) + "\n";
  return r;
}

// Records progress calls as text; may run an action at a position.
class FakeProgress : public ProgressSink {
 public:
  void BeginProgress(const std::string& message, int lower, int upper) override {
    calls += "begin(" + message + "," + std::to_string(lower) + "," + std::to_string(upper) + ")";
  }
  void SetProgressPos(int pos) override {
    calls += " pos(" + std::to_string(pos) + ")";
    if (pos == actionAt && action) action();
  }
  void EndProgress() override { calls += " end"; }

  std::string calls;
  int actionAt = -1;
  std::function<void()> action;
};

TEST(ParseHeaders, ReadsPlainVisibleFilesInListingOrder) {
  TempFolder folder;
  const std::string dir = folder.Path() + "Header Files/";
  folder.Write("Header Files/b.h", "class CB\n{\n};\n");
  folder.Write("Header Files/_x.h", "class CUnderscore\n{\n};\n");
  folder.Write("Header Files/Z.h", "class CZ\n{\n};\n");
  folder.Write("Header Files/A.h", "class CA\n{\n};\n");
  folder.Write("Header Files/a.inl", "class CInl\n{\n};\n");
  folder.Write("Header Files/notes.txt", "class CTxt\n{\n};\n");
  folder.Write("Header Files/.hidden.h", "class CHidden\n{\n};\n");
  folder.Write("Header Files/sub/S.h", "class CSub\n{\n};\n");

  CWorkSpaceObj ws;
  FakeProgress progress;
  ws.ParseHeaders(dir, &progress);
  EXPECT_EQ(ClassNames(ws), "CA CInl CB CTxt CZ CUnderscore");
  EXPECT_EQ(progress.calls, "begin(正在读取工程文件...,0,6) pos(1) pos(2) pos(3) pos(4) pos(5) pos(6) end");
  EXPECT_EQ(ws.m_listClasses[1]->m_strHeaderFile, "a.h");
  EXPECT_EQ(ws.m_listClasses[1]->m_strSourceFile, "a.cpp");
}

// A large folder is read on several threads: the classes still come in the
// listing order with the texts one reading at a time gives, progress
// counts up to the number of headers, and the texts belong to the project.
TEST(ParseHeaders, ManyHeadersGiveTheClassesOfReadingThemOneByOne) {
  TempFolder folder;
  std::string expectedEncodings;
  for (int i = 0; i < 120; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "h%03d.h", i);
    std::string text;
    for (int k = 0; k < i % 3 + 1; ++k) {
      const std::string cls = "C" + std::to_string(i) + "_" + std::to_string(k);
      text += "class " + cls + " : public CBase" + std::to_string(i % 7) + "\n{\npublic:\n  void Do" + cls +
              "(int n, const CString& s);\n  int m_n" + std::to_string(k) + ";\n};\n";
    }
    // Every fifth header in UTF-16: each header's encoding is its own.
    folder.Write(name, i % 5 == 0 ? MarkedUtf16(text, i % 2 != 0) : text);
    expectedEncodings += std::string(name) + " " + (i % 5 ? "bytes" : i % 2 ? "UTF-16BE" : "UTF-16LE") + "\n";
  }
  CWorkSpaceObj together;
  FakeProgress progress;
  std::vector<analysis::HeaderReading> readings;
  together.ParseHeaders(folder.Path(), &progress, nullptr, nullptr, &readings);
  EXPECT_EQ(Encodings(readings), expectedEncodings);
  CWorkSpaceObj oneByOne;
  for (int i = 0; i < 120; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "h%03d.h", i);
    oneByOne.ParseHeaderFile(folder.Path() + name);
  }
  ASSERT_EQ(together.m_listClasses.size(), 240u);
  EXPECT_EQ(DumpClasses(together.m_listClasses), DumpClasses(oneByOne.m_listClasses));
  EXPECT_TRUE(progress.calls.starts_with("begin(正在读取工程文件...,0,120) pos("));
  EXPECT_TRUE(progress.calls.ends_with(" pos(120) end")) << progress.calls;
  EXPECT_GE(together.ClassArena().BytesUsed(), oneByOne.ClassArena().BytesUsed());
  // The texts outlive every thread that read them.
  EXPECT_EQ(together.m_listClasses.back()->m_listFunctions[0]->m_listParams[1], "const CString& s");
}

TEST(ParseHeaders, AppendsToTheClassList) {
  TempFolder folder;
  folder.Write("A.h", "class CFoo : public CWnd\n{\n};\n");
  folder.Write("B.h", "class CFoo : public CView\n{\n};\n");
  CWorkSpaceObj ws;
  ws.ParseHeaders(folder.Path());
  ws.ParseHeaders(folder.Path());
  ASSERT_EQ(ClassNames(ws), "CFoo CFoo CFoo CFoo");
  EXPECT_EQ(ws.m_listClasses[0]->m_strBaseClassName, "CWnd");
  EXPECT_EQ(ws.m_listClasses[1]->m_strBaseClassName, "CView");
  EXPECT_EQ(ws.FindClass("CFoo"), ws.m_listClasses[0].get());
}

TEST(ParseHeaders, EmptyOrMissingFolderGivesRangeZeroToOne) {
  TempFolder folder;
  for (const std::string& dir : {folder.Path(), folder.Path() + "missing/"}) {
    CWorkSpaceObj ws;
    FakeProgress progress;
    ws.ParseHeaders(dir, &progress);
    EXPECT_TRUE(ws.m_listClasses.empty());
    EXPECT_EQ(progress.calls, "begin(正在读取工程文件...,0,1) end");
  }
}

TEST(ParseHeaders, FileThatCannotBeOpenedIsSkipped) {
  TempFolder folder;
  folder.Write("A.h", "class CA\n{\n};\n");
  const std::string gone = folder.Write("B.h", "class CB\n{\n};\n");
  folder.Write("C.h", "class CC\n{\n};\n");
  CWorkSpaceObj ws;
  FakeProgress progress;
  // B.h is listed, then removed before it is read.
  progress.actionAt = 1;
  progress.action = [&] { ::unlink(gone.c_str()); };
  ws.ParseHeaders(folder.Path(), &progress);
  EXPECT_EQ(ClassNames(ws), "CA CC");
  EXPECT_EQ(progress.calls, "begin(正在读取工程文件...,0,3) pos(1) pos(2) pos(3) end");
}

TEST(ParseHeaders, FileWithoutReadPermissionIsSkipped) {
  if (::geteuid() == 0) GTEST_SKIP() << "permissions do not stop the superuser";
  TempFolder folder;
  const std::string locked = folder.Write("A.h", "class CA\n{\n};\n");
  folder.Write("B.h", "class CB\n{\n};\n");
  ASSERT_EQ(::chmod(locked.c_str(), 0), 0);
  CWorkSpaceObj ws;
  FakeProgress progress;
  ws.ParseHeaders(folder.Path(), &progress);
  EXPECT_EQ(ClassNames(ws), "CB");
  EXPECT_EQ(progress.calls, "begin(正在读取工程文件...,0,2) pos(1) pos(2) end");
}

TEST(ParseHeaders, HierarchyQueriesSeeTheNewClasses) {
  TempFolder first, second;
  first.Write("A.h", "class CA : public CWnd\n{\n};\n");
  second.Write("B.h", "class CB : public CWnd\n{\n};\n");
  CWorkSpaceObj ws;
  ws.ParseHeaders(first.Path());
  EXPECT_EQ(ws.CountDescendants("CWnd"), 1);
  ws.ParseHeaders(second.Path());
  EXPECT_EQ(ws.CountDescendants("CWnd"), 2);
  ws.ParseHeaderFile(second.Path() + "B.h");
  EXPECT_EQ(ws.CountDescendants("CWnd"), 3);
}

// ---- encodings --------------------------------------------------------------------------------

// A header saved with a byte order mark gives the classes and members of the
// same text saved as UTF-8 without one; a header without a mark keeps its
// bytes. Each header's encoding is reported in listing order.
TEST(ParseHeaders, MarkedHeadersGiveTheirClassesWithNamesInUtf8) {
  // The class line is the first: the mark must not hide it.
  const std::string text =
      "class C名字 : public CWnd\r\n{\r\npublic:\r\n\tvoid Draw(int n); // 画 \U0001F600\r\n"
      "\tint m_n数;\r\n};\r\n";
  const std::string dump =
      "class C名字 : CWnd [CWnd]\n  var public [int] m_n数\n"
      "  fn public [void] Draw(int n) // 画 \U0001F600//\n";
  TempFolder folder;
  folder.Write("Be.h", MarkedUtf16(text, true));
  folder.Write("Bom.h", "\xEF\xBB\xBF" + text);
  folder.Write("Gbk.h", "class C\xB2\xE2\n{\n\tint m_\xCA\xD4;\n};\n");
  folder.Write("Le.h", MarkedUtf16(text, false));
  folder.Write("Utf8.h", text);
  CWorkSpaceObj ws;
  std::vector<analysis::HeaderReading> readings;
  ws.ParseHeaders(folder.Path(), nullptr, nullptr, nullptr, &readings);
  EXPECT_EQ(DumpClasses(ws.m_listClasses),
            dump + dump + "class C\xB2\xE2\n  var private [int] m_\xCA\xD4\n" + dump + dump);
  EXPECT_EQ(Encodings(readings),
            "Be.h UTF-16BE\nBom.h UTF-8-BOM\nGbk.h bytes\nLe.h UTF-16LE\nUtf8.h bytes\n");
  ASSERT_EQ(ws.m_listClasses.size(), 5u);
  EXPECT_EQ(ws.m_listClasses[0]->m_strHeaderFile, "Be.h");
}

// ---- hostile input -------------------------------------------------------------------------

TEST(ParseHeaders, BinaryFilesAreReadWithoutHarm) {
  TempFolder folder;
  std::mt19937 rng(1);
  for (int file = 0; file < 4; ++file) {
    std::string bytes(256 * 1024, '\0');
    for (char& b : bytes) b = static_cast<char>(rng());
    // Sprinkle the words the scanner looks for.
    const char* words[] = {"\nclass C : public B, ", "{", "}", "/*", "*/", "//", "(", ")", ";", ",\n", ":"};
    for (int i = 0; i < 2000; ++i) {
      const char* w = words[rng() % std::size(words)];
      bytes.replace(rng() % (bytes.size() - 32), std::strlen(w), w);
    }
    folder.Write("bin" + std::to_string(file) + ".h", bytes);
  }
  CWorkSpaceObj ws;
  ws.ParseHeaders(folder.Path());
  for (const auto& c : ws.m_listClasses) EXPECT_FALSE(c->m_strHeaderFile.empty());
}

TEST(ParseHeaders, NulBytesEndTheLineText) {
  TempFolder folder;
  const char text[] =
      "class CFoo\0 : public CHidden\n{\n  int m_a;\0 int m_hidden;\n\0class CNot\n  int m_b;\n};\n";
  folder.Write("Nul.h", std::string(text, sizeof text - 1));
  CWorkSpaceObj ws;
  ws.ParseHeaders(folder.Path());
  EXPECT_EQ(DumpClasses(ws.m_listClasses), "class CFoo\n  var private [int] m_a\n  var private [int] m_b\n");
}

// Runs the analysis over one file and fails when it takes unreasonably long;
// every text here is read in well under a second when the cost is linear.
std::string AnalyseTimed(const std::string& text) {
  TempFolder folder;
  folder.Write("Big.h", text);
  CWorkSpaceObj ws;
  auto start = std::chrono::steady_clock::now();
  ws.ParseHeaders(folder.Path());
  auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_LT(seconds, 30.0) << "analysis took " << seconds << " s";
  return DumpClasses(ws.m_listClasses);
}

TEST(ParseHeaders, LongLinesAndLongConstructsCostLinearTime) {
  const std::string pad(8 * 1024 * 1024, 'x');
  std::string manyLines;
  for (int i = 0; i < 200000; ++i) manyLines += "  some text, (of a line\n";

  // A class line of megabytes with a long base list.
  std::string bases;
  for (int i = 0; i < 500000; ++i) bases += "public CBase" + std::to_string(i) + ", ";
  std::string dump = AnalyseTimed("class CBig : " + bases + "CLast\n{\n  int m_a;\n};\n");
  EXPECT_TRUE(dump.starts_with("class CBig : CBase0 [CBase0|CBase1|")) << dump.substr(0, 80);
  EXPECT_TRUE(dump.ends_with("|CLast]\n  var private [int] m_a\n"));

  // A member line of megabytes.
  EXPECT_EQ(AnalyseTimed("class CFoo\n{\n  int m_" + pad + ";\n  int m_b;\n};\n"),
            "class CFoo\n  var private [int] m_" + pad + "\n  var private [int] m_b\n");

  // An unterminated block comment in a class line and in a body, over many lines.
  EXPECT_EQ(AnalyseTimed("class CFoo /* open\n" + manyLines), "class CFoo\n");
  EXPECT_EQ(AnalyseTimed("class CFoo\n{\n  int m_a;\n  /* open\n" + manyLines),
            "class CFoo\n  var private [int] m_a\n");
  // A class head without a brace, a parameter list never closed, an inline
  // body never closed, and a file of one megabyte line without line breaks.
  EXPECT_EQ(AnalyseTimed("class CFoo : public CBar\n" + manyLines), "class CFoo : CBar [CBar]\n");
  EXPECT_EQ(AnalyseTimed("class CFoo\n{\n  void F(\n" + manyLines), "class CFoo\n");
  EXPECT_EQ(AnalyseTimed("class CFoo\n{\n  void F() {\n" + manyLines), "class CFoo\n");
  EXPECT_EQ(AnalyseTimed("class CFoo\n{\n  int m_a,\n" + manyLines), "class CFoo\n");
  EXPECT_EQ(AnalyseTimed(pad), "");
}

// ---- texts of the class model -----------------------------------------------------------------

TEST(ParseHeaders, RecordTextsLiveInTheClassArenaUntilRemoveAllClasses) {
  TempFolder folder;
  folder.Write("Header Files/Shape.h",
               "class CShape : public CObject\n{\npublic:\n  void Draw(int n);\n  void Draw(int n, int m);\n"
               "  int m_n;\n};\n");
  CWorkSpaceObj ws;
  EXPECT_EQ(ws.ClassArena().BytesUsed(), 0u);
  ws.ParseHeaders(folder.Path() + "Header Files/");
  ASSERT_EQ(ws.m_listClasses.size(), 1u);
  const CFileObj& c = *ws.m_listClasses[0];
  ASSERT_EQ(c.m_listFunctions.size(), 2u);
  ASSERT_EQ(c.m_listVariables.size(), 1u);
  const CMemberFunctionObj& f0 = *c.m_listFunctions[0];
  const CMemberFunctionObj& f1 = *c.m_listFunctions[1];
  const CVariableObj& v = *c.m_listVariables[0];
  EXPECT_GT(ws.ClassArena().BytesUsed(), 0u);

  // Members share the class's texts, a page name equal to the name shares
  // the name, and repeated types, parameters and base names are stored once.
  EXPECT_EQ(f0.m_strHeaderFile.data(), c.m_strHeaderFile.data());
  EXPECT_EQ(f0.m_strSourceFile.data(), c.m_strSourceFile.data());
  EXPECT_EQ(v.m_strClassName.data(), c.m_strClassName.data());
  EXPECT_EQ(f0.m_strPageName.data(), f0.m_strName.data());
  EXPECT_EQ(f1.m_strPageName, "Draw(0)");
  EXPECT_EQ(f1.m_strReturnType.data(), f0.m_strReturnType.data());
  EXPECT_EQ(f1.m_listParams[0].data(), f0.m_listParams[0].data());
  EXPECT_EQ(c.m_strBaseClassName.data(), c.m_listBaseClasses[0].data());

  ws.RemoveAllClasses();
  EXPECT_EQ(ws.ClassArena().BytesUsed(), 0u);
  EXPECT_EQ(ws.ClassArena().BytesReserved(), 0u);
  // The next analysis fills the arena again.
  ws.ParseHeaderFile(folder.Path() + "Header Files/Shape.h");
  ASSERT_EQ(ws.m_listClasses.size(), 1u);
  EXPECT_EQ(ws.m_listClasses[0]->m_listFunctions[1]->m_strDeclaration, "void Draw(int n, int m);");
  EXPECT_GT(ws.ClassArena().BytesUsed(), 0u);
}

// ---- sample library ----------------------------------------------------------------------------

TEST(ParseHeaders, SampleLibraryGivesExpectedModel) {
  const std::string dir = std::string(QS_FIXTURES) + "/analysis/sample/Header Files/";
  std::string expected;
  ASSERT_TRUE(ReadFileBytes(std::string(QS_FIXTURES) + "/analysis/sample/expected.txt", expected));
  CWorkSpaceObj ws;
  ws.ParseHeaders(dir);
  EXPECT_EQ(DumpClasses(ws.m_listClasses, true), expected);
}

}  // namespace
}  // namespace qs
