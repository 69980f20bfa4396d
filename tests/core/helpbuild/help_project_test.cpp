#include "core/helpbuild/help_project.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "core/generator/page_writer.h"
#include "core/platform/cstr.h"
#include "help_test_support.h"

namespace qs {
namespace {

using helptest::ExpectedFile;
using helptest::FirstDifference;
using helptest::MakeTree;
using helptest::ReadFile;
using helptest::TempFolder;
using helptest::WriteFile;

// A help object for the Demo settings of the fixtures.
CGenHtmlHelpClass DemoHelp(const std::string& projectDir, int language) {
  CGenHtmlHelpClass help;
  help.m_strCompiledFile = "Demo.chm";
  help.m_strContentsFile = "Demo.hhc";
  help.m_strIndexFile = "Demo.hhk";
  help.m_strDefaultTopic = "Index.htm";
  help.m_strTitle = "Demo Library";
  help.SetPageSource(projectDir, language);
  return help;
}

// Writes Demo.hhp, Demo.hhc and Demo.hhk into dir.
bool WriteDemoFiles(CGenHtmlHelpClass& help, const std::string& dir) {
  return help.WriteProjectFile(dir + "Demo.hhp") && help.WriteContentsFile(dir + "Demo.hhc") &&
         help.WriteIndexFile(dir + "Demo.hhk");
}

// The lines of a help file (CR LF line ends).
std::vector<std::string> LinesOf(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find("\r\n", start);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

// The tree of tree.txt holds the index and chart pages, a stray text file, a
// page with an upper-case extension, the chart bitmaps, two class folders
// with member folders, a folder three levels deep, and the folders "_private",
// "images" and "Images".
TEST(HelpFilesTest, PageTreeGivesTheExpectedFilesByteForByte) {
  TempFolder project;
  const std::string dir = project.path() + "/";
  MakeTree(dir + "Output_Eng/Htmls/", "tree.txt");
  CGenHtmlHelpClass help = DemoHelp(dir, 1002);
  const std::string out = dir + "Output_Eng/";
  ASSERT_TRUE(help.WriteProjectFile(out + "Demo.hhp"));
  ASSERT_TRUE(help.WriteContentsFile(out + "Demo.hhc"));
  ASSERT_TRUE(help.WriteIndexFile(out + "Demo.hhk"));
  for (const char* name : {"Demo.hhp", "Demo.hhc", "Demo.hhk"}) {
    std::string want = ExpectedFile(name);
    std::string got = ReadFile(out + name);
    EXPECT_EQ(got, want) << name << " " << FirstDifference(want, got);
  }
}

TEST(HelpFilesTest, LanguageLineFollowsTheLanguageCode) {
  const std::string chinese = "Language=0x804 " + EncodeText("中文(中国)", "GB2312");
  const std::string english = "Language=0x409 English (United States)";
  struct Case {
    int language;
    const char* folder;  // where the pages of this code lie
    const std::string& line;
  };
  // Codes outside 1000-1002 read the Simplified Chinese pages, yet their
  // project takes the English language line.
  const Case cases[] = {
      {1000, "Output_Chs/", chinese}, {1001, "Output_GB5/", chinese}, {1002, "Output_Eng/", english},
      {1003, "Output_Chs/", english}, {0, "Output_Chs/", english},
  };
  for (const Case& c : cases) {
    TempFolder project;
    const std::string dir = project.path() + "/";
    WriteFile(dir + c.folder + "Htmls/Index.htm", "x");
    CGenHtmlHelpClass help = DemoHelp(dir, c.language);
    help.m_strTitle = "\xB2\xE2\xCA\xD4";  // project bytes are written as held
    ASSERT_TRUE(help.WriteProjectFile(dir + "Demo.hhp")) << c.language;
    std::vector<std::string> lines = LinesOf(ReadFile(dir + "Demo.hhp"));
    ASSERT_EQ(lines.size(), 13u) << c.language;
    EXPECT_EQ(lines[7], c.line) << c.language;
    EXPECT_EQ(lines[8], "Title=\xB2\xE2\xCA\xD4") << c.language;
    EXPECT_EQ(lines[12], "Htmls\\Index.htm") << c.language;
  }
}

TEST(HelpFilesTest, MissingPageFolderGivesEmptyLists) {
  TempFolder project;
  const std::string dir = project.path() + "/";
  CGenHtmlHelpClass help = DemoHelp(dir, 1000);
  ASSERT_TRUE(WriteDemoFiles(help, dir));
  std::string hhp = ReadFile(dir + "Demo.hhp");
  EXPECT_TRUE(cs::EndsWith(hhp, "Title=Demo Library\r\n\r\n\r\n[FILES]\r\n")) << hhp;
  EXPECT_EQ(ReadFile(dir + "Demo.hhk"),
            "<!DOCTYPE HTML PUBLIC \"-//IETF//DTD HTML//EN\">\r\n<HTML>\r\n<HEAD>\r\n"
            "<meta name=\"GENERATOR\" content=\"Microsoft&reg; HTML Help Workshop 4.1\">\r\n"
            "<!-- Sitemap 1.0 -->\r\n</HEAD><BODY>\r\n<UL>\r\n</UL>\r\n</BODY></HTML>\r\n");
  std::string hhc = ReadFile(dir + "Demo.hhc");
  EXPECT_TRUE(cs::EndsWith(hhc,
                           "\t<LI> <OBJECT type=\"text/sitemap\">\r\n"
                           "\t\t<param name=\"Name\" value=\"Demo Library\">\r\n\t\t</OBJECT>\r\n"
                           "\t<UL>\r\n\t\t</UL>\r\n\t</UL>\r\n</UL>\r\n</BODY></HTML>\r\n"))
      << hhc;
}

TEST(HelpFilesTest, FileThatCannotBeCreatedDoesNotStopTheOthers) {
  TempFolder project;
  const std::string dir = project.path() + "/";
  WriteFile(dir + "Output_Chs/Htmls/Index.htm", "x");
  CGenHtmlHelpClass help = DemoHelp(dir, 1000);
  EXPECT_FALSE(help.WriteProjectFile(dir + "no such folder/Demo.hhp"));
  EXPECT_TRUE(help.WriteContentsFile(dir + "Demo.hhc"));
  EXPECT_FALSE(help.WriteIndexFile(dir + "Output_Chs/Htmls"));  // a folder
  EXPECT_NE(ReadFile(dir + "Demo.hhc").find("Htmls\\Index.htm"), std::string::npos);
}

// A link back up the tree must not send the walk in a circle, and hidden
// folders and files are no pages.
TEST(HelpFilesTest, LinksToFoldersAndHiddenEntriesAreLeftOut) {
  TempFolder project;
  const std::string dir = project.path() + "/";
  const std::string pages = dir + "Output_Chs/Htmls/";
  WriteFile(pages + "Index.htm", "x");
  WriteFile(pages + "CLoop/CLoop.htm", "x");
  WriteFile(pages + ".git/config.htm", "x");
  WriteFile(pages + "CLoop/.notes.htm", "x");
  ASSERT_EQ(::symlink("..", (pages + "CLoop/Up").c_str()), 0);
  ASSERT_EQ(::symlink("Index.htm", (pages + "Start.htm").c_str()), 0);
  CGenHtmlHelpClass help = DemoHelp(dir, 1000);
  ASSERT_TRUE(help.WriteProjectFile(dir + "Demo.hhp"));
  std::string hhp = ReadFile(dir + "Demo.hhp");
  EXPECT_TRUE(
      cs::EndsWith(hhp, "[FILES]\r\nHtmls\\Index.htm\r\nHtmls\\Start.htm\r\nHtmls\\CLoop\\CLoop.htm\r\n"))
      << hhp;
}

// Class folders and page files are named from the headers: the contents and
// the index show their names as text and lead to them, the project file's
// list (no markup) names them as they are; the typed help title is kept. A
// "#", "%" or "?" is a part of a name: the contents and the index, which the
// compiler reads as links, write them percent-encoded.
TEST(HelpFilesTest, NamesFromTheHeadersAreEscapedInContentsAndIndex) {
  TempFolder project;
  const std::string dir = project.path() + "/";
  const std::string pages = dir + "Output_Eng/Htmls/";
  WriteFile(pages + "<b>&C/Member Vars/m_\"q.htm", "x");
  WriteFile(pages + "C#%/Member Functions/Get##property?.htm", "x");
  CGenHtmlHelpClass help = DemoHelp(dir, 1002);
  help.m_strTitle = "Demo <i>Library</i>";
  ASSERT_TRUE(WriteDemoFiles(help, dir));
  const std::string hhp = ReadFile(dir + "Demo.hhp");
  EXPECT_NE(hhp.find("\r\nHtmls\\<b>&C\\Member Vars\\m_\"q.htm\r\n"), std::string::npos) << hhp;
  EXPECT_NE(hhp.find("\r\nHtmls\\C#%\\Member Functions\\Get##property?.htm\r\n"), std::string::npos) << hhp;
  const std::string contents = ReadFile(dir + "Demo.hhc");
  EXPECT_NE(contents.find("value=\"&lt;b&gt;&amp;C\">"), std::string::npos) << contents;
  EXPECT_NE(contents.find("value=\"Demo <i>Library</i>\">"), std::string::npos);
  for (const std::string& file : {contents, ReadFile(dir + "Demo.hhk")}) {
    EXPECT_NE(file.find("value=\"m_&quot;q\">"), std::string::npos) << file;
    EXPECT_NE(file.find("value=\"Htmls\\&lt;b&gt;&amp;C\\Member Vars\\m_&quot;q.htm\">"), std::string::npos);
    EXPECT_EQ(file.find("<b>"), std::string::npos);
    EXPECT_NE(file.find("value=\"Get##property?\">"), std::string::npos);
    EXPECT_NE(file.find("value=\"Htmls\\C%23%25\\Member Functions\\Get%23%23property%3F.htm\">"),
              std::string::npos);
  }
}

// Names holding the byte 0x5C (in Big5 the second byte of 許, 功, 蓋 and
// others) are left out of all three files and named as left out; the rest
// of the class is listed.
TEST(HelpFilesTest, NamesTheCompilerCannotReadAreLeftOut) {
  TempFolder project;
  const std::string dir = project.path() + "/";
  const std::string pages = dir + "Output_GB5/Htmls/";
  const std::string xu = "\xB3\x5C", gong = "\xA5\x5C";  // 許, 功
  WriteFile(pages + "Index.htm", "x");
  WriteFile(pages + "C" + xu + "/C" + xu + ".htm", "x");
  WriteFile(pages + "CPlain/CPlain.htm", "x");
  WriteFile(pages + "CPlain/Member Functions/" + gong + "Run.htm", "x");
  WriteFile(pages + "CPlain/Member Functions/Run.htm", "x");
  CGenHtmlHelpClass help = DemoHelp(dir, 1001);
  ASSERT_TRUE(WriteDemoFiles(help, dir));
  EXPECT_TRUE(cs::EndsWith(ReadFile(dir + "Demo.hhp"),
                           "[FILES]\r\nHtmls\\Index.htm\r\nHtmls\\CPlain\\CPlain.htm\r\n"
                           "Htmls\\CPlain\\Member Functions\\Run.htm\r\n"))
      << ReadFile(dir + "Demo.hhp");
  for (const char* file : {"Demo.hhp", "Demo.hhc", "Demo.hhk"}) {
    const std::string text = ReadFile(dir + file);
    EXPECT_EQ(text.find(xu), std::string::npos) << file;
    EXPECT_EQ(text.find(gong), std::string::npos) << file;
    EXPECT_NE(text.find("Run.htm"), std::string::npos) << file;
  }
  const std::vector<std::string> leftOut{pages + "C" + xu + "/",
                                         pages + "CPlain/Member Functions/" + gong + "Run.htm"};
  EXPECT_EQ(help.LeftOutPaths(), leftOut);
}

TEST(HelpFilesTest, PageFolderNameIsMatchedWithoutCase) {
  struct Case {
    std::vector<std::string> folders;
    const char* want;
  };
  const Case cases[] = {
      {{"htmls"}, "Output_Eng/htmls/"},
      {{"HTMLS", "htmls"}, "Output_Eng/HTMLS/"},
      {{"htmls", "Htmls"}, "Output_Eng/Htmls/"},
      {{}, "Output_Eng/Htmls/"},
  };
  for (const Case& c : cases) {
    TempFolder project;
    const std::string dir = project.path() + "/";
    std::filesystem::create_directories(dir + "Output_Eng");
    for (const std::string& f : c.folders) std::filesystem::create_directories(dir + "Output_Eng/" + f);
    EXPECT_EQ(HelpPageFolderFor(dir, 1002), dir + c.want);
  }
}

TEST(HelpFilesTest, LanguageFolders) {
  const std::pair<int, const char*> cases[] = {
      {1000, "Output_Chs/"}, {1001, "Output_GB5/"}, {1002, "Output_Eng/"}, {7, "Output_Chs/"}};
  for (const auto& [language, folder] : cases) EXPECT_EQ(HelpLanguageFolderFor(language), folder);
}

}  // namespace
}  // namespace qs
