// Comment-stripping line reader: comments, blank lines, block comments across
// lines and the end of the file.
#include "core/analysis/line_reader.h"

#include <gtest/gtest.h>

#include "analysis_test_util.h"
#include "core/platform/cstr.h"

namespace qs::analysis {
namespace {

using test::TempFolder;

struct Read {
  std::string line;
  std::string comment;  // "<kept>": the comment was left unchanged
  int eof;
};

struct ReaderCase {
  const char* name;
  std::string text;
  std::vector<Read> reads;  // successive calls
};

class ReadCleanLineTest : public testing::TestWithParam<ReaderCase> {};

TEST_P(ReadCleanLineTest, GivesLinesCommentsAndEnd) {
  const ReaderCase& c = GetParam();
  TempFolder folder;
  TextFileReader file;
  ASSERT_TRUE(file.Open(folder.Write("h.h", c.text)));
  for (size_t i = 0; i < c.reads.size(); ++i) {
    int eof = 7;
    std::string comment = "<kept>";
    std::string line = ReadCleanLine(file, eof, comment);
    EXPECT_EQ(line, c.reads[i].line) << "read " << i;
    EXPECT_EQ(comment, c.reads[i].comment) << "read " << i;
    EXPECT_EQ(eof, c.reads[i].eof) << "read " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReadCleanLineTest,
    testing::Values(ReaderCase{"CommentOnlyLineBeforeDeclaration",
                               "    // Returns the size.\nint GetSize();\n",
                               {{"int GetSize();", "// Returns the size.", 0}, {"", "<kept>", -1}}},
                    ReaderCase{"TrailingCommentMovesToComment",
                               "\tint m_n;   // count  \r\n",
                               {{"int m_n;", "// count", 0}, {"", "<kept>", -1}}},
                    ReaderCase{"BlockCommentOnOneLineKeepsComment",
                               "int m_x; /* x */ int m_y;\n",
                               {{"int m_x;  int m_y;", "<kept>", 0}}},
                    ReaderCase{"BlockCommentOverLinesEmptiesComment",
                               "int a; /* start // inner\nmiddle\n  end */ int b;\nint c;\n",
                               {{"int a;  int b;", "", 0}, {"int c;", "<kept>", 0}}},
                    ReaderCase{"BlankAndCommentOnlyLinesSkipped",
                               "\n   \n// first\n\n/* block */\n// second\n\t\nint x;\n",
                               {{"int x;", "// second", 0}}},
                    ReaderCase{"BlockCommentAfterLineCommentEmptiesIt",
                               "// about a\n/* long\n text */\nint a;\n",
                               {{"int a;", "", 0}}},
                    ReaderCase{"CommentEndSplitBetweenLines", "a /* x *\n/ b\n", {{"a  b", "", 0}}},
                    ReaderCase{"CommentEndBeforeCommentStart",
                               // The first "*/" lies before the first "/*": both cut points
                               // are taken as found, so the text between them repeats.
                               "x */ y /* z\n",
                               {{"x */ y  y /* z", "<kept>", 0}}},
                    ReaderCase{"UnclosedBlockCommentEndsFile",
                               // No "*/": the text after the first byte follows the text
                               // before "/*"; the end of the file is reported with it.
                               "int a; /* open\nline2",
                               {{"int a; nt a; /* openline2", "", -1}, {"", "<kept>", -1}}},
                    ReaderCase{"NulEndsLineText",
                               std::string("int a;\0 // hidden\nint b;\n",
                                           sizeof "int a;\0 // hidden\nint b;\n" - 1),
                               {{"int a;", "<kept>", 0}, {"int b;", "<kept>", 0}}},
                    ReaderCase{"EmptyFile", "", {{"", "<kept>", -1}, {"", "<kept>", -1}}}),
    [](const testing::TestParamInfo<ReaderCase>& info) { return info.param.name; });

// The reader cuts text with the view and in-place forms of Left and Mid; they
// must clamp exactly like the copying forms, including -1 from a failed search.
TEST(StringCuts, MatchLeftAndMid) {
  for (std::string text : {"", "a", "int m_x; /* x */"}) {
    const int size = static_cast<int>(text.size());
    for (int n = -2; n <= size + 2; ++n) {
      EXPECT_EQ(cs::LeftView(text, n), cs::Left(text, n)) << text << " " << n;
      EXPECT_EQ(cs::MidView(text, n), cs::Mid(text, n)) << text << " " << n;
      std::string left = text, mid = text;
      cs::LeftInPlace(left, n);
      cs::MidInPlace(mid, n);
      EXPECT_EQ(left, cs::Left(text, n));
      EXPECT_EQ(mid, cs::Mid(text, n));
      for (int m = -2; m <= size + 2; ++m) {
        std::string spliced = text;
        cs::SpliceInPlace(spliced, n, m);
        EXPECT_EQ(spliced, cs::Left(text, n) + cs::Mid(text, m)) << text << " " << n << " " << m;
      }
    }
  }
  EXPECT_EQ(cs::TrimmedView(" \t\v\f\r\nx y\n "), "x y");
}

TEST(ReadCleanLine, SharesTheReaderWithPlainLineReading) {
  TempFolder folder;
  TextFileReader file;
  ASSERT_TRUE(file.Open(folder.Write("h.h", "raw one\n\n// c\nclean two\nraw three\n")));
  std::string line, comment;
  int eof = 0;
  ASSERT_TRUE(file.ReadString(line));
  EXPECT_EQ(line, "raw one");
  EXPECT_EQ(ReadCleanLine(file, eof, comment), "clean two");
  ASSERT_TRUE(file.ReadString(line));
  EXPECT_EQ(line, "raw three");
}

TEST(FindCommentEnd, SearchesOnlyNewTextOfALongComment) {
  // 300,000 lines of an unclosed comment: a search over the whole gathered
  // text after each line would take minutes.
  std::string text = "/* open\n";
  for (int i = 0; i < 300000; ++i) text += "a comment line that goes on *\n";
  text += "/ closed\nafter\n";
  TempFolder folder;
  TextFileReader file;
  ASSERT_TRUE(file.Open(folder.Write("h.h", text)));
  std::string first;
  ASSERT_TRUE(file.ReadString(first));
  bool joined = false;
  int end = FindCommentEnd(file, first, joined);
  EXPECT_TRUE(joined);
  ASSERT_GT(end, 0);
  EXPECT_EQ(first.substr(static_cast<size_t>(end)), "*/ closed");
  std::string next;
  ASSERT_TRUE(file.ReadString(next));
  EXPECT_EQ(next, "after");
}

}  // namespace
}  // namespace qs::analysis
