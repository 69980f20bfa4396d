/*
 * Tests the page writer's building blocks: language codes, text encoding into code pages, the
 * literal encoder's cache, the page stream, page file names, HTML escaping, the page skeleton, the
 * member navigation line and the generation context. Most tests write through CapturePage, which
 * opens a PageStream on a file in a scratch folder and reads the bytes back. Expected bytes
 * therefore carry CR LF wherever the writer emitted a line feed. Chinese expectations are written
 * as raw GB2312 or Big5 bytes.
 */
#include "core/generator/page_writer.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "../file_size_limit.h"
#include "core/platform/progress.h"
#include "page_test_support.h"

namespace qs {
namespace {

using pagetest::CapturePage;
using pagetest::ReadBytes;
using pagetest::ScratchDir;

// Only 1000, 1001 and 1002 name a set exactly. Any other code, including 0 and negatives, falls
// back to the Chs set and its folder, but ExactPageLanguage then gives no set. The Cht folder is
// Output_GB5, not Output_Cht.
TEST(PageLanguageTest, LanguageCodesSelectSetAndFolder) {
  struct Case {
    int language;
    PageLanguage set;
    const char* folder;
    bool exact;  // the code names its set (texts that differ by language)
  };
  const Case cases[] = {
      {1000, PageLanguage::Chs, "Output_Chs/Htmls/", true},
      {1001, PageLanguage::Cht, "Output_GB5/Htmls/", true},
      {1002, PageLanguage::Eng, "Output_Eng/Htmls/", true},
      {1003, PageLanguage::Chs, "Output_Chs/Htmls/", false},
      {0, PageLanguage::Chs, "Output_Chs/Htmls/", false},
      {-1, PageLanguage::Chs, "Output_Chs/Htmls/", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PageLanguageOf(c.language), c.set) << c.language;
    EXPECT_EQ(OutputFolderFor(c.language), c.folder) << c.language;
    // An exact code must yield its set; a fallback code must yield nullopt, not Chs.
    EXPECT_EQ(ExactPageLanguage(c.language), c.exact ? std::optional(c.set) : std::nullopt) << c.language;
  }
  EXPECT_EQ(PageLanguageIndex(PageLanguage::Cht), 1);
}

TEST(EncodeTextTest, EncodesIntoTheSetsCodePage) {
  struct Case {
    const char* utf8;
    const char* charset;
    std::string bytes;
  };
  const Case cases[] = {
      {"宋体", "GB2312", "\xCB\xCE\xCC\xE5"},
      {"The library’s", "GB2312", "The library\xA1\xAFs"},
      {"類別", "BIG5", "\xC3\xFE\xA7\x4F"},
      {"，", "BIG5", "\xA1\x41"},
      {"plain <b>\n", "BIG5", "plain <b>\n"},
      {"", "GB2312", ""},
      // Characters without a code, and broken sequences, become "?".
      {"a简b", "BIG5", "a?b"},
      {"x\xFFy", "GB2312", "x?y"},
      {"end\xE5\xAE", "GB2312", "end?"},
  };
  // Comparison is byte for byte, so a one-byte slip in a double-byte code fails. For example, the
  // curly apostrophe becomes the two GB2312 bytes A1 AF.
  for (const Case& c : cases) EXPECT_EQ(EncodeText(c.utf8, c.charset), c.bytes) << c.utf8;
}

TEST(LiteralEncoderTest, EncodesOncePerTextForTheSet) {
  LiteralEncoder eng(PageLanguage::Eng);
  // The Eng encoder gives the same two bytes as GB2312 for this character.
  const std::string& first = eng("’");
  EXPECT_EQ(first, "\xA1\xAF");
  EXPECT_EQ(&eng("’"), &first);  // cached: the same bytes object
  // A thousand new texts grow the cache. The address check then fails if growing moves strings
  // already handed out.
  for (int i = 0; i < 1000; ++i) eng("filler " + std::to_string(i));
  EXPECT_EQ(&eng("’"), &first);  // still valid after the cache grew

  LiteralEncoder cht(PageLanguage::Cht);
  EXPECT_EQ(cht("類別"), "\xC3\xFE\xA7\x4F");
  EXPECT_EQ(cht.Set(), PageLanguage::Cht);
  LiteralEncoder chs(PageLanguage::Chs);
  EXPECT_EQ(chs("宋体"), "\xCB\xCE\xCC\xE5");
}

TEST(PageStreamTest, EveryLineFeedBecomesCrLf) {
  // Each line feed becomes CR LF, including one inside a string_view limited to four bytes, which
  // drops the trailing "|". Integers are written as decimal text with their sign.
  std::string page = CapturePage([](PageStream& out) {
    out << "a\n"
        << "\n"
        << "b \n"
        << std::string_view("c\n\nd|", 4) << 180 << -7 << "\n";
  });
  EXPECT_EQ(page, "a\r\n\r\nb \r\nc\r\n\r\nd180-7\r\n");
}

TEST(PageStreamTest, LargePagesCrossTheBufferIntact) {
  std::string line(99, 'x');
  line += '\n';
  std::string big;
  // Both one large write and many small ones must pass whatever buffer the stream uses without
  // lost or doubled bytes.
  for (int i = 0; i < 3000; ++i) big += line;  // 300000 bytes in one piece
  std::string page = CapturePage([&](PageStream& out) {
    out << big;
    for (int i = 0; i < 3000; ++i) out << line;
  });
  std::string want(99, 'x');
  want += "\r\n";
  // Each 99-character line grows to 101 bytes on disk, so 6000 lines give 606000 bytes.
  ASSERT_EQ(page.size(), want.size() * 6000);
  for (size_t pos = 0; pos < page.size(); pos += want.size())
    ASSERT_EQ(page.compare(pos, want.size(), want), 0) << "at " << pos;
}

TEST(PageStreamTest, OpenTruncatesAndReportsFailure) {
  ScratchDir dir;
  std::string path = dir.Path() + "p.htm";
  PageStream out;
  ASSERT_TRUE(out.Open(path));
  out << "a long first version\n";
  ASSERT_TRUE(out.Close());
  // Reopening must truncate: "new" is shorter than the first version, so any leftover bytes would
  // show.
  ASSERT_TRUE(out.Open(path));
  out << "new";
  ASSERT_TRUE(out.Close());
  EXPECT_EQ(ReadBytes(path), "new");

  // Opening in a folder that does not exist fails. Writes after that are dropped, and Close
  // reports false.
  EXPECT_FALSE(out.Open(dir.Path() + "missing/p.htm"));
  EXPECT_FALSE(out.IsOpen());
  out << "ignored";
  EXPECT_FALSE(out.Close());
}

TEST(PageStreamTest, CloseReportsWriteFailuresAndKeepsTheOldPage) {
  // A small page fails when flushed at Close, a large one while being
  // written; either way the page written before stays as it was.
  ScratchDir dir;
  const std::string path = dir.Path() + "p.htm";
  for (size_t size : {size_t{10}, size_t{200000}}) {
    PageStream out;
    ASSERT_TRUE(out.Open(path));
    out << "old page\n";
    ASSERT_TRUE(out.Close());
    ASSERT_TRUE(out.Open(path));
    // From here on, writes beyond 5 bytes fail. Both the 10-byte and the 200000-byte page exceed
    // that.
    test::FileSizeLimit full(5);
    out << std::string(size, 'x');
    EXPECT_FALSE(out.Close()) << size;
    EXPECT_FALSE(out.IsOpen());
    // The page from the earlier Close must survive a failed write byte for byte, CR LF included.
    EXPECT_EQ(ReadBytes(path), "old page\r\n");
  }
}

TEST(PageNameTest, FixPageFileNameAndPathName) {
  struct Case {
    const char* name;
    const char* fixed;  // FixPageFileName
    const char* path;   // PathName
  };
  // FixPageFileName turns each ";" and "|" into a blank and each "::" into one blank; a lone ":"
  // is kept. PathName spells "/" and "||" after "operator" as _div and _or_or, and turns other "/"
  // into blanks. It renders "." and ".." as underscores but leaves "..." alone.
  const Case cases[] = {
      {"CWnd", "CWnd", "CWnd"},
      {"CList::CNode", "CList CNode", "CList::CNode"},
      {"a;b|c", "a b c", "a;b|c"},
      {":::", " :", ":::"},
      {"operator/", "operator/", "operator_div"},
      {"operator/=(0)", "operator/=(0)", "operator_div=(0)"},
      {"operator||", "operator  ", "operator_or_or"},
      {"operatorX/", "operatorX/", "operatorX "},
      {"*/", "*/", "* "},
      {"a/../b", "a/../b", "a .. b"},
      {".", ".", "_"},
      {"..", "..", "__"},
      {"...", "...", "..."},
      {"", "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FixPageFileName(c.name), c.fixed) << c.name;
    EXPECT_EQ(PathName(c.name), c.path) << c.name;
  }
  // The two applied in turn show how a member path name becomes a file name.
  EXPECT_EQ(FixPageFileName(PathName("A::operator|/")), "A operator  ");
}

// Escaping touches the four ASCII characters only: Chinese bytes pass as
// they are, also Big5 characters whose second byte lies in the ASCII range.
TEST(HtmlTextTest, EscapesTheFourMarkupCharactersOnly) {
  const struct {
    const char* name;
    std::string text;
    std::string escaped;
  } cases[] = {
      {"plain", "CWnd m_x(int a, char* b)", "CWnd m_x(int a, char* b)"},
      {"empty", "", ""},
      {"all four", "<a href=\"x\">&</a>", "&lt;a href=&quot;x&quot;&gt;&amp;&lt;/a&gt;"},
      {"entity-like", "&amp;", "&amp;amp;"},
      {"apostrophe and blanks kept", "m_'q' \t\n", "m_'q' \t\n"},
      {"GB2312", "\xD6\xD0<\xCE\xC4>", "\xD6\xD0&lt;\xCE\xC4&gt;"},
      {"Big5 ASCII-range second bytes", "\xA4\x40\xB3\x5C\xA5\x7E&", "\xA4\x40\xB3\x5C\xA5\x7E&amp;"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(HtmlEscape(c.text), c.escaped) << c.name;
    // Streaming Html(text) must give the same escaping as HtmlEscape, with its line feed widened
    // to CR LF.
    EXPECT_EQ(CapturePage([&](PageStream& out) { out << Html(c.text); }), pagetest::LfToCrLf(c.escaped))
        << c.name;
  }
}

TEST(PageSkeletonTest, HeadNamesTheSetsCharsetAndEndsAreFixed) {
  struct Case {
    PageLanguage set;
    const char* charset;
  };
  for (const Case& c : {Case{PageLanguage::Chs, "gb2312"}, Case{PageLanguage::Cht, "big5"},
                        Case{PageLanguage::Eng, "iso-8859-1"}}) {
    LiteralEncoder lit(c.set);
    // The title is project data: its bytes are written as held.
    std::string page = CapturePage([&](PageStream& out) { WritePageHead(out, lit, "T\xD6\xD0<x>"); });
    // The charset is spelled in lower case, and Eng declares iso-8859-1.
    EXPECT_EQ(page,
              std::string("<html>\r\n\r\n<head>\r\n<meta http-equiv=\"Content-Type\" content=\"text/html; "
                          "charset=") +
                  c.charset +
                  "\">\r\n<meta name=\"GENERATOR\" content=\"Microsoft FrontPage 4.0\">\r\n"
                  "<meta name=\"ProgId\" content=\"FrontPage.Editor.Document\">\r\n"
                  "<title>T\xD6\xD0<x></title>\r\n</head>\r\n\r\n<body>\r\n\r\n");
  }
  // The two page ends differ only in the leading blank before the first CR LF.
  EXPECT_EQ(CapturePage([](PageStream& out) { WritePageEnd(out); }), " \r\n</body> \r\n \r\n</html> \r\n");
  EXPECT_EQ(CapturePage([](PageStream& out) { WriteMemberPageEnd(out); }),
            "\r\n</body> \r\n \r\n</html> \r\n");
}

TEST(PageSkeletonTest, MemberNavigationLine) {
  // For Chs the font face is the GB2312 bytes of the Song typeface name at size 4. Eng uses a
  // Latin font list at size 2.
  const std::string f4c = "<font face=\"\xCB\xCE\xCC\xE5\" size=\"4\">";
  const std::string f2 = "<font face=\"verdana,arial,helvetica\" size=\"2\">";
  struct Case {
    PageLanguage set;
    MemberKind kind;
    const char* cls;
    std::string want;
  };
  const Case cases[] = {
      {PageLanguage::Chs, MemberKind::Variable, "CShape",
       "<P><a href=\"../CShape.htm\"><b>" + f4c +
           " CShape Overview </font></b></a><b>|</b><a href=\"../../Index.htm\"><b>" + f4c +
           " Base Class Members </font></b></a><b> |&nbsp; </b><a href=\"../../Hierarchy_Chart.htm\"><b>" +
           f4c + " Hierarchy Chart</font></b></a></P>\r\n"},
      {PageLanguage::Eng, MemberKind::Function, "CShape",
       "<P><a href=\"../CShape.htm\"><b>" + f2 +
           "CShape Overview</font></b></a><b>|</b><a href=\"../../Index.htm\"><b>" + f2 +
           " Base Class Members</font></b></a><b> |&nbsp; </b><a href=\"../../Hierarchy_Chart.htm\"><b>" +
           f2 + " Hierarchy Chart </font></b></a></P>\r\n"},
      // The link names the page file; the label keeps the name.
      {PageLanguage::Eng, MemberKind::Variable, "A::B/C",
       "<P><a href=\"../A B C.htm\"><b>" + f2 +
           " A::B/C Overview </font></b></a><b>|</b><a href=\"../../Index.htm\"><b>" + f2 +
           " Base Class Members </font></b></a><b> |&nbsp; </b><a href=\"../../Hierarchy_Chart.htm\"><b>" +
           f2 + " Hierarchy Chart</font></b></a></P>\r\n"},
      {PageLanguage::Cht, MemberKind::Function, "CShape", ""},
      {PageLanguage::Cht, MemberKind::Variable, "CShape", ""},
  };
  for (const Case& c : cases) {
    LiteralEncoder lit(c.set);
    EXPECT_EQ(CapturePage([&](PageStream& out) { WriteMemberNavigation(out, lit, c.kind, c.cls); }), c.want)
        << c.cls;
  }
}

// Collects every status text in order, so the test can see exactly what GenContext passed on.
class RecordingStatus : public StatusText {
 public:
  void SetText(const std::string& text) override { texts.push_back(text); }
  std::vector<std::string> texts;
};

// With no status sink or cancel flag set, Status does nothing and Cancelled stays false.
TEST(GenContextTest, StatusAndCancelAreOptional) {
  CWorkSpaceObj ws;
  GenContext ctx(ws, PageLanguage::Eng);
  ctx.Status("ignored");
  EXPECT_FALSE(ctx.Cancelled());

  RecordingStatus status;
  std::atomic<bool> cancel{false};
  // The context only points at these locals. They must outlive every Status and Cancelled call.
  ctx.status = &status;
  ctx.cancel = &cancel;
  ctx.Status("CShape.htm");
  EXPECT_EQ(status.texts, std::vector<std::string>{"CShape.htm"});
  EXPECT_FALSE(ctx.Cancelled());
  // Setting the flag after it is attached is seen at the next Cancelled call.
  cancel = true;
  EXPECT_TRUE(ctx.Cancelled());
}

}  // namespace
}  // namespace qs
