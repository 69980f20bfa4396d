// quillstack-cli analyze: the listing of the bundled sample, the JSON form and
// its byte-for-byte strings, what PATH may name, the encodings of the headers
// and the statements not read as members.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <regex>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cli_runner.h"
#include "core/model/workspace.h"
#include "core/project/project_messages.h"
#include "json_reader.h"

namespace qs::clitest {
namespace {

// QS_SOURCE_RESOURCES is a string literal joined with "/sample" at compile time, giving the
// bundled sample project folder.
const std::string kSample = QS_SOURCE_RESOURCES "/sample";

bool Contains(const std::string& text, const std::string& what) {
  return text.find(what) != std::string::npos;
}

const JsonValue* FindClass(const JsonValue& doc, const std::string& name) {
  for (const JsonValue& c : doc["classes"].items)
    if (c["m_strClassName"].bytes == name) return &c;
  return nullptr;
}

// Returns the nth (from 0) member with that name: because of the &&, nth counts down only on name
// matches, so nth 1 skips the first match and returns the second.
const JsonValue* FindMember(const JsonValue& list, const std::string& name, int nth = 0) {
  for (const JsonValue& m : list.items)
    if (m["m_strName"].bytes == name && nth-- == 0) return &m;
  return nullptr;
}

// The sample analysed once for all tests of this file.
class SampleAnalysis : public ::testing::Test {
 protected:
  // The CLI runs only twice for the whole suite, once plain and once with --json, and the JSON is
  // parsed once; the tests only read these results.
  static void SetUpTestSuite() {
    s_text = new CliResult(RunCli({"analyze", kSample}));
    s_json = new CliResult(RunCli({"analyze", kSample, "--json"}));
    s_doc = new JsonValue(ParseJson(s_json->out));
  }
  static void TearDownTestSuite() {
    delete s_text;
    delete s_json;
    delete s_doc;
  }
  static const JsonValue& Class(const std::string& name) {
    const JsonValue* c = FindClass(*s_doc, name);
    // Throwing makes an absent class fail the test that asked for it instead of dereferencing
    // null.
    if (!c) throw std::runtime_error("no class " + name);
    return *c;
  }
  static CliResult* s_text;
  static CliResult* s_json;
  static JsonValue* s_doc;
};
CliResult* SampleAnalysis::s_text = nullptr;
CliResult* SampleAnalysis::s_json = nullptr;
JsonValue* SampleAnalysis::s_doc = nullptr;

TEST_F(SampleAnalysis, TextListsClassesWithMarkedMembers) {
  ASSERT_EQ(s_text->status, 0) << s_text->err;
  EXPECT_EQ(s_text->err, "");
  const std::string& out = s_text->out;
  // Most expected lines begin with a line feed, so they must match a whole member line and not the
  // tail of another one.
  for (const char* line : {
           "class CPaletteWnd : CWnd, CSketchObserver\n  header: Palette.h  source: Palette.cpp\n",
           "class CSketchObserver\n  header: SketchObserver.h  source: SketchObserver.cpp\n",
           "\n  + BOOL Create(CWnd* pParentWnd, const RECT& rect, UINT nID, DWORD dwStyle = WS_CHILD | "
           "WS_VISIBLE)\n",
           "\n  + void Add(CShape* pShape)  // Adds a shape on top of the others.\n",
           "\n  + virtual void OnLayersChanged()\n",
           "\n  + static CShape* CreateShape(UINT nKind, const CRect& rect)  // Makes a new shape",
           "\n  # char * m_pBuf  // Text, NUL-terminated, in the ANSI code page\n",
           "\n  - static int m_nCount  // Objects alive\n",
           "\n  # friend class CLayer\n",
           "\n  - DECLARE_SERIAL(CSketchObject)\n",
       })
    EXPECT_TRUE(Contains(out, line)) << line;
}

TEST_F(SampleAnalysis, SummaryAgreesWithJsonAndFolder) {
  ASSERT_EQ(s_json->status, 0) << s_json->err;
  std::vector<std::string> lines = Lines(s_text->out);
  ASSERT_FALSE(lines.empty());
  std::smatch m;
  // The last line must be the summary; its four numbers are checked against the JSON counts and
  // the header folder below.
  ASSERT_TRUE(std::regex_match(
      lines.back(), m, std::regex(R"((\d+) classes, (\d+) functions, (\d+) variables in (\d+) files)")))
      << lines.back();
  size_t functions = 0, variables = 0;
  for (const JsonValue& c : (*s_doc)["classes"].items) {
    functions += c["m_listFunctions"].items.size();
    variables += c["m_listVariables"].items.size();
  }
  size_t files = 0;
  // Only regular files in the header folder are counted.
  for (const auto& e : std::filesystem::directory_iterator(kSample + "/Header Files"))
    files += e.is_regular_file() ? 1 : 0;
  EXPECT_EQ(std::stoul(m[1]), (*s_doc)["classes"].items.size());
  EXPECT_EQ(std::stoul(m[2]), functions);
  EXPECT_EQ(std::stoul(m[3]), variables);
  EXPECT_EQ(std::stoul(m[4]), files);
  // Keeps a nearly empty sample from making the equalities above trivially true.
  EXPECT_GE(files, 15u);
}

// Every statement of the sample is read: --verbose has nothing to add.
TEST_F(SampleAnalysis, VerboseAddsNothingWhenEveryStatementIsRead) {
  // Each of the suite's two outputs is compared with a fresh run that adds --verbose, plus --json
  // for the JSON one.
  for (const CliResult* plain : {s_text, s_json}) {
    std::vector<std::string> args{"analyze", kSample, "--verbose"};
    if (plain == s_json) args.push_back("--json");
    CliResult verbose = RunCli(args);
    EXPECT_EQ(verbose.status, 0);
    EXPECT_EQ(verbose.out, plain->out);
    EXPECT_EQ(verbose.err, "");
  }
}

TEST_F(SampleAnalysis, ProjectFolderAndHeaderFolderGiveTheSameListing) {
  // A path to the header folder itself, with a trailing slash, must give the same JSON bytes as
  // the project folder.
  CliResult direct = RunCli({"analyze", kSample + "/Header Files/", "--json"});
  EXPECT_EQ(direct.status, 0);
  EXPECT_EQ(direct.out, s_json->out);
}

TEST_F(SampleAnalysis, JsonObjectsCarryEveryRecordFieldInOrder) {
  const std::vector<std::string> classKeys = {"m_strClassName",  "m_strBaseClassName", "m_listBaseClasses",
                                              "m_strHeaderFile", "m_strSourceFile",    "m_strDeclaration",
                                              "m_listFunctions", "m_listVariables"};
  const std::vector<std::string> functionKeys = {"m_nAccess",    "m_strDeclaration", "m_strReturnType",
                                                 "m_strName",    "m_strHeaderFile",  "m_strSourceFile",
                                                 "m_listParams", "m_strClassName",   "m_strPageName",
                                                 "m_bVirtual",   "m_bStatic",        "m_strComment"};
  const std::vector<std::string> variableKeys = {"m_nAccess",        "m_strType",       "m_strName",
                                                 "m_strPageName",    "m_strHeaderFile", "m_strClassName",
                                                 "m_strDeclaration", "m_strComment",    "m_bStatic"};
  EXPECT_EQ(s_doc->Keys(), std::vector<std::string>{"classes"});
  ASSERT_FALSE((*s_doc)["classes"].items.empty());
  for (const JsonValue& c : (*s_doc)["classes"].items) {
    // Keys() is compared as an ordered vector, so the key order counts as well as the set of keys.
    EXPECT_EQ(c.Keys(), classKeys);
    for (const JsonValue& f : c["m_listFunctions"].items) {
      EXPECT_EQ(f.Keys(), functionKeys);
      // m_bVirtual must be a JSON boolean, not a number or a string.
      EXPECT_EQ(f["m_bVirtual"].type, JsonValue::Type::Bool);
    }
    for (const JsonValue& v : c["m_listVariables"].items) EXPECT_EQ(v.Keys(), variableKeys);
  }
}

TEST_F(SampleAnalysis, JsonShowsWhatTheSampleDemonstrates) {
  // Export macro in the head, static members, comment on the line before.
  const JsonValue& object = Class("CSketchObject");
  EXPECT_EQ(object["m_strDeclaration"].bytes, "class AFX_EXT_CLASS CSketchObject : public CObject");
  const JsonValue* count = FindMember(object["m_listVariables"], "m_nCount");
  ASSERT_TRUE(count);
  EXPECT_TRUE((*count)["m_bStatic"].boolean);
  EXPECT_EQ((*count)["m_nAccess"].number, 1001);
  const JsonValue* getName = FindMember(object["m_listFunctions"], "GetName");
  ASSERT_TRUE(getName);
  EXPECT_EQ((*getName)["m_strComment"].bytes, " The name shown in the layer dialog and the status bar.");

  // Overloads get numbered page names.
  const JsonValue& layer = Class("CLayer");
  std::vector<std::string> addPages;
  for (const JsonValue& f : layer["m_listFunctions"].items)
    if (f["m_strName"].bytes == "Add") addPages.push_back(f["m_strPageName"].bytes);
  // The first overload keeps the bare name; the later ones get (0) and (1) appended.
  EXPECT_EQ(addPages, (std::vector<std::string>{"Add", "Add(0)", "Add(1)"}));
  const JsonValue* friendOf = FindMember(layer["m_listVariables"], "CSketchDoc");
  ASSERT_TRUE(friendOf);
  // A friend declaration is listed among the variables, with the type "friend class".
  EXPECT_EQ((*friendOf)["m_strType"].bytes, "friend class");

  // Two bases; a head over two lines; both #ifdef branches.
  const JsonValue& palette = Class("CPaletteWnd");
  ASSERT_EQ(palette["m_listBaseClasses"].items.size(), 2u);
  EXPECT_EQ(palette["m_listBaseClasses"].items[1].bytes, "CSketchObserver");
  const JsonValue& text = Class("CTextShape");
  EXPECT_EQ(text["m_strDeclaration"].bytes, "class CTextShape: public CShape");
  // nth 1 picks the second m_pBuf, the one from the other #ifdef branch.
  ASSERT_TRUE(FindMember(text["m_listVariables"], "m_pBuf", 1));
  EXPECT_EQ((*FindMember(text["m_listVariables"], "m_pBuf", 1))["m_strType"].bytes, "char *");

  // A chain of at least five project classes and a base with seven or more
  // derived classes.
  int depth = 0;
  // Follows base names from CRoundRectShape until a base is not a project class and FindClass
  // gives null; depth counts every class met, the starting one included.
  for (const JsonValue* c = &Class("CRoundRectShape"); c;
       c = FindClass(*s_doc, (*c)["m_strBaseClassName"].bytes))
    ++depth;
  EXPECT_GE(depth, 5);
  int derived = 0;
  // Each class whose base name is CShape adds 1, the bool being converted to int.
  for (const JsonValue& c : (*s_doc)["classes"].items) derived += c["m_strBaseClassName"].bytes == "CShape";
  EXPECT_GE(derived, 7);
}

// ---- byte-for-byte strings -------------------------------------------------

std::string AllBytesButLineFeedAndNul() {
  // Bytes 1 to 255 without 10, which makes 254 bytes; a line feed would end the // comment in the
  // header.
  std::string bytes;
  for (int b = 1; b < 256; ++b)
    if (b != '\n') bytes += static_cast<char>(b);
  return bytes;
}

class ForeignBytes : public ::testing::Test {
 protected:
  void SetUp() override {
    // "计数" and "测试" in GBK, a quote, a backslash and control bytes.
    const std::string header =
        "class C\xB2\xE2\xCA\xD4 : public CObject\n"
        "{\n"
        "public:\n"
        "\tint m_nCount; // \xBC\xC6\xCA\xFD \"q\" \\ \x01\t\x7F\x80\xFF end\n"
        "\tvoid Run(); // " +
        AllBytesButLineFeedAndNul() +
        " end\n"
        "};\n";
    // MakeFolder returns the folder's path: the text test analyses it directly, and the JSON test
    // analyses the scratch folder above it.
    m_folder = m_scratch.MakeFolder("Header Files");
    m_scratch.Write("Header Files/Gbk.h", header);
  }
  ScratchFolder m_scratch;
  std::string m_folder;
};

TEST_F(ForeignBytes, JsonWritesEachByteAsOneCodePoint) {
  CliResult r = RunCli({"analyze", m_scratch.Path(), "--json"});
  ASSERT_EQ(r.status, 0) << r.err;
  // Bytes 0x80..0xFF as UTF-8 of U+0080..U+00FF, control bytes as \u00XX.
  EXPECT_TRUE(Contains(r.out, "\"m_strClassName\":\"C\xC2\xB2\xC3\xA2\xC3\x8A\xC3\x94\"")) << r.out;
  EXPECT_TRUE(Contains(r.out,
                       "\"m_strComment\":\" \xC2\xBC\xC3\x86\xC3\x8A\xC3\xBD \\\"q\\\" \\\\ "
                       "\\u0001\\u0009\\u007f\xC2\x80\xC3\xBF end\""))
      << r.out;
  // No raw byte below 0x20 other than the line feed may appear, so every control byte must have
  // been escaped.
  for (unsigned char c : r.out) EXPECT_TRUE(c >= 0x20 || c == '\n') << "raw control byte " << int(c);

  // Parsing maps each code point back to one byte, so the original GBK and control bytes must come
  // back unchanged.
  JsonValue doc = ParseJson(r.out);
  const JsonValue& c = doc["classes"].items.at(0);
  EXPECT_EQ(c["m_strClassName"].bytes, "C\xB2\xE2\xCA\xD4");
  EXPECT_EQ(c["m_listVariables"].items.at(0)["m_strComment"].bytes,
            " \xBC\xC6\xCA\xFD \"q\" \\ \x01\t\x7F\x80\xFF end");
  EXPECT_EQ(c["m_listFunctions"].items.at(0)["m_strComment"].bytes,
            " " + AllBytesButLineFeedAndNul() + " end");
}

TEST_F(ForeignBytes, TextWritesTheBytesAsHeld) {
  CliResult r = RunCli({"analyze", m_folder});
  ASSERT_EQ(r.status, 0) << r.err;
  // Text output writes the bytes unconverted, and the head line shows only the base name, without
  // "public".
  EXPECT_TRUE(Contains(r.out, "class C\xB2\xE2\xCA\xD4 : CObject\n"));
  EXPECT_TRUE(Contains(r.out, "  + int m_nCount  // \xBC\xC6\xCA\xFD \"q\" \\ \x01\t\x7F\x80\xFF end\n"));
}

// ---- what PATH names -----------------------------------------------------------

const std::string kOneClass = "class CA : public CWnd\n{\npublic:\n\tvoid Go();\n};\n";

// Saves an otherwise default workspace titled Demo; the join with name assumes Path() ends with a
// separator.
std::string SaveProject(const ScratchFolder& scratch, const std::string& name) {
  CWorkSpaceObj ws;
  ws.m_strTitle = "Demo";
  std::string path = scratch.Path() + name;
  EXPECT_TRUE(ws.SaveToFile(path));
  return path;
}

TEST(AnalyzePath, ProjectFileAnalysesItsHeaderFolder) {
  ScratchFolder scratch;
  scratch.Write("Header Files/A.h", kOneClass);
  // The extension is matched without regard to case, so Upper.QSP also counts as a project file.
  for (const char* name : {"Demo.qsp", "Upper.QSP"}) {
    CliResult r = RunCli({"analyze", SaveProject(scratch, name)});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    // The exact text form: a header and source line, one line per member, a blank line after each
    // class, and singular words in the summary for counts of 1.
    EXPECT_EQ(r.out,
              "class CA : CWnd\n  header: A.h  source: A.cpp\n  + void Go()\n\n"
              "1 class, 1 function, 0 variables in 1 file\n");
  }
}

TEST(AnalyzePath, ProjectWithoutHeaderFolderWarnsAndListsNothing) {
  ScratchFolder scratch;
  CliResult r = RunCli({"analyze", SaveProject(scratch, "Empty.qsp")});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "0 classes, 0 functions, 0 variables in 0 files\n");
  // The missing folder is named with a trailing slash, and the run still succeeds with status 0.
  EXPECT_EQ(r.err, "quillstack-cli: warning: " + scratch.Path() +
                       "Header Files/: no such folder; the project has no headers\n");
}

TEST(AnalyzePath, EmptyFolderGivesAnEmptyList) {
  ScratchFolder scratch;
  CliResult r = RunCli({"analyze", scratch.Path(), "--json"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "{\"classes\":[]}\n");
}

// A header that cannot be read is named with the reason and is not counted.
TEST(AnalyzePath, UnreadableHeaderIsReportedAndNotCounted) {
  // The superuser can read the file whatever its mode, so the unreadable case cannot be set up.
  if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind the superuser";
  ScratchFolder scratch;
  scratch.Write("A.h", kOneClass);
  const std::string locked = scratch.Write("B.h", "class CB\n{\n};\n");
  // Mode 0 removes every permission, so opening B.h fails with EACCES.
  ASSERT_EQ(::chmod(locked.c_str(), 0), 0);
  CliResult r = RunCli({"analyze", scratch.Path()});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "quillstack-cli: warning: " + locked + ": cannot read: " + std::strerror(EACCES) + "\n");
  // Only A.h counts among the files.
  EXPECT_TRUE(Contains(r.out, " in 1 file\n")) << r.out;
}

TEST(AnalyzePath, ProjectFolderPrefersItsHeaderFolder) {
  ScratchFolder scratch;
  scratch.Write("Header Files/A.h", kOneClass);
  // Stray.h beside the header folder must be ignored, because a Header Files folder exists.
  scratch.Write("Stray.h", "class CStray\n{\n};\n");
  CliResult r = RunCli({"analyze", scratch.Path()});
  EXPECT_TRUE(Contains(r.out, "class CA"));
  EXPECT_FALSE(Contains(r.out, "CStray"));
}

struct FailureCase {
  std::string relative;  // below the scratch folder
  std::string bytes;     // written there unless empty
  std::string message;
};

TEST(AnalyzePath, FailuresNameTheFileOnOneLine) {
  // Covers absent paths, a path containing a line feed, two malformed project files and a file of
  // the wrong kind; each must fail the same way in both output forms.
  const std::vector<FailureCase> cases = {
      {"missing", "", "no such file or folder"},
      {"nested/missing.qsp", "", "no such project file"},
      {"line\nbreak", "", "no such file or folder"},
      {"Truncated.qsp", std::string("\x04none\x00\x00", 7), std::string(kMsgInvalidProjectFile)},
      {"Long.qsp", std::string("\xFF\x10\x27", 3) + "short", std::string(kMsgInvalidProjectFile)},
      {"notes.txt", "class CA\n{\n};\n", "not a project file (.qsp) or a folder"},
  };
  for (const FailureCase& c : cases) {
    // A fresh scratch folder for each case keeps the files of one case away from the others.
    ScratchFolder scratch;
    std::string path = scratch.Path() + c.relative;
    // Cases with no bytes write nothing, so their path stays absent.
    if (!c.bytes.empty()) scratch.Write(c.relative, c.bytes);
    for (bool json : {false, true}) {
      std::vector<std::string> args{"analyze", path};
      if (json) args.push_back("--json");
      CliResult r = RunCli(args);
      // On failure the status is 1, standard output is empty, and one error line names the path.
      EXPECT_EQ(r.status, 1) << c.relative;
      EXPECT_EQ(r.out, "") << c.relative;
      std::string shown = path;
      // The expected message shows the line feed as \x0a, so the error stays on one line.
      if (size_t nl = shown.find('\n'); nl != std::string::npos) shown.replace(nl, 1, "\\x0a");
      EXPECT_EQ(r.err, "quillstack-cli: " + shown + ": " + c.message + "\n") << c.relative;
    }
  }
}

// ---- encodings ----------------------------------------------------------------

// ASCII text as UTF-16 after its byte order mark.
std::string MarkedUtf16(std::string_view ascii, bool bigEndian) {
  // For example, "A" becomes FE FF 00 41 in big-endian order and FF FE 41 00 in little-endian
  // order.
  std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
  for (char c : ascii) bytes += bigEndian ? std::string{'\0', c} : std::string{c, '\0'};
  return bytes;
}

TEST(AnalyzeEncodings, ListsEachHeaderReadWithItsEncodingInAnalysisOrder) {
  ScratchFolder scratch;
  const std::string dir = scratch.MakeFolder("Header Files");
  // CRLF line ends, read in each of the three marked encodings.
  const std::string crlf = "class CA : public CWnd\r\n{\r\npublic:\r\n\tvoid Go();\r\n};\r\n";
  scratch.Write("Header Files/be.h", MarkedUtf16(crlf, true));
  scratch.Write("Header Files/Bom.h", "\xEF\xBB\xBF" + crlf);
  scratch.Write("Header Files/Le.h", MarkedUtf16(crlf, false));
  // A line feed in a file name is shown as \x0a in the listing.
  scratch.Write("Header Files/Line\nbreak.h", kOneClass);
  // Without a mark: GBK text, and bytes valid in no double-byte code page.
  scratch.Write("Header Files/Gbk.h", "// \xBB\xE6\xCD\xBC\n" + std::string(kOneClass));
  scratch.Write("Header Files/Latin.h", "// \xA9 Caf\xE9\n" + std::string(kOneClass));

  CliResult r = RunCli({"analyze", scratch.Path(), "--encodings"});
  EXPECT_EQ(r.status, 0);
  std::string expected;
  // Each row gives the mark found (or "bytes"), the encoding the text was read as, and then the
  // full path; the rows follow the names compared without regard to case, so be.h comes before
  // Bom.h.
  for (auto [column, file] : {std::pair{"UTF-16BE   UTF-8         ", "be.h"},
                              {"UTF-8-BOM  UTF-8         ", "Bom.h"},
                              {"bytes      GB18030       ", "Gbk.h"},
                              {"bytes      WINDOWS-1252  ", "Latin.h"},
                              {"UTF-16LE   UTF-8         ", "Le.h"},
                              {"bytes      UTF-8         ", "Line\\x0abreak.h"}})
    expected += column + dir + file + "\n";
  EXPECT_EQ(r.out, expected);
  EXPECT_EQ(r.err, "");
  // Another code page by name.
  r = RunCli({"analyze", scratch.Path(), "--encodings", "--source-encoding", "BIG5"});
  // --source-encoding changes the encoding reported for an unmarked header such as Gbk.h.
  EXPECT_TRUE(Contains(r.out, "bytes      BIG5          " + dir + "Gbk.h\n")) << r.out;

  // Each marked header gives the class its text declares.
  CliResult listing = RunCli({"analyze", scratch.Path()});
  EXPECT_TRUE(Contains(listing.out, "class CA : CWnd\n  header: be.h  source: be.cpp\n  + void Go()\n\n"));
  EXPECT_TRUE(Contains(listing.out, "class CA : CWnd\n  header: Bom.h  source: Bom.cpp\n  + void Go()\n\n"));
  EXPECT_TRUE(Contains(listing.out, "class CA : CWnd\n  header: Le.h  source: Le.cpp\n  + void Go()\n\n"));
  // Every header declares one class CA with one function, so the summary counts six of each.
  EXPECT_TRUE(listing.out.ends_with("6 classes, 6 functions, 0 variables in 6 files\n")) << listing.out;
}

TEST(AnalyzeEncodings, CannotBeCombinedWithJson) {
  CliResult r = RunCli({"analyze", kSample, "--encodings", "--json"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_TRUE(Contains(r.err, "--encodings and --json cannot be combined")) << r.err;
}

// ---- statements not read as members ---------------------------------------------

// Counted in one warning for the folder, or one per header with --verbose;
// standard output is the same either way.
TEST(AnalyzeUnread, StatementsNotReadAsMembersAreCountedOnStandardError) {
  ScratchFolder scratch;
  const std::string dir = scratch.MakeFolder("Header Files");
  // Members whose names start with a digit are not read: 5x and 6y in A.h and 7z in C.h, three
  // statements in all, while m_ok is read.
  const std::string a =
      scratch.Write("Header Files/A.h", "class CA\n{\npublic:\n\tint 5x;\n\tint m_ok;\n\tint 6y;\n};\n");
  scratch.Write("Header Files/B.h", kOneClass);
  const std::string c = scratch.Write("Header Files/C.h", "class CC\n{\n\tint 7z;\n};\n");
  const std::string warning = "quillstack-cli: warning: ";
  for (bool json : {false, true}) {
    SCOPED_TRACE(json ? "json" : "text");
    std::vector<std::string> args{"analyze", scratch.Path()};
    if (json) args.push_back("--json");
    CliResult plain = RunCli(args);
    args.push_back("--verbose");
    CliResult verbose = RunCli(args);
    EXPECT_EQ(plain.status, 0);
    EXPECT_EQ(verbose.status, 0);
    EXPECT_EQ(
        plain.err,
        warning + dir + ": 3 statements of class bodies not read as members (--verbose names the headers)\n");
    // With --verbose there is one warning for each header that has unread statements, with the
    // singular for a count of 1; B.h is read fully and gets none.
    EXPECT_EQ(verbose.err, warning + a + ": 2 statements of class bodies not read as members\n" + warning +
                               c + ": 1 statement of class bodies not read as members\n");
    EXPECT_EQ(verbose.out, plain.out);
    // The two CA classes and CC give 3 classes, with Go as the only function and m_ok as the only
    // variable; only the text form has a summary line.
    EXPECT_TRUE(json || plain.out.ends_with("3 classes, 1 function, 1 variable in 3 files\n")) << plain.out;
  }
}

TEST(AnalyzeOutput, WriteFailureIsReported) {
  for (bool json : {false, true}) {
    std::vector<std::string> args{"analyze", kSample};
    if (json) args.push_back("--json");
    // Writes to /dev/full always fail; the run must end with status 1 and exactly one error line
    // that starts with the standard-output prefix.
    CliResult r = RunCli(args, "/dev/full");
    EXPECT_EQ(r.status, 1);
    ASSERT_EQ(Lines(r.err).size(), 1u) << r.err;
    EXPECT_EQ(r.err.rfind("quillstack-cli: standard output: ", 0), 0u) << r.err;
  }
}

}  // namespace
}  // namespace qs::clitest
