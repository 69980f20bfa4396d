#include "core/generator/index_page.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "page_test_support.h"

namespace qs {
namespace {

using namespace pagetest;

// Writes the index page of the project into a scratch folder and returns it
// ("<none>" when no page was written).
std::string IndexPage(CWorkSpaceObj& ws, PageLanguage set) {
  ScratchDir dir;
  GenContext ctx(ws, set);
  // Every caller expects success, so a false result fails the calling test, yet the page is still
  // read if it exists.
  EXPECT_TRUE(WriteIndexPage(ctx, dir.Path()));
  // The marker makes a missing page show up as a plain mismatch in the comparisons below instead
  // of an empty text.
  if (!std::filesystem::exists(dir.Path() + "Index.htm")) return "<none>";
  return ReadBytes(dir.Path() + "Index.htm");
}

TEST(IndexPageTest, PagesMatchTheHandWrittenFixtures) {
  const struct {
    PageLanguage set;
    const char* fixture;
  } cases[] = {{PageLanguage::Chs, "index.chs.htm"},
               {PageLanguage::Eng, "index.eng.htm"},
               {PageLanguage::Cht, "index.cht.htm"}};
  for (const auto& c : cases) {
    CWorkSpaceObj ws;
    FillIndexProject(ws);
    std::string want = ExpectedPage(c.fixture, c.set);
    std::string got = IndexPage(ws, c.set);
    // A plain comparison with FirstDifference, rather than EXPECT_EQ, keeps the failure message
    // down to where the pages first part instead of printing both whole pages.
    EXPECT_TRUE(got == want) << c.fixture << "\n" << FirstDifference(got, want);
  }
}

TEST(IndexPageTest, EmptyTitleGetsTheSetsStandInHeading) {
  const struct {
    PageLanguage set;
    std::string heading;
  } cases[] = {
      {PageLanguage::Chs, "<h1><a name=\"secbrowseeditbase\"></a>\xB1\xEA\xCC\xE2\xCE\xC4\xB1\xBE</h1> \r\n"},
      {PageLanguage::Eng,
       "<h1><font face=\"verdana,arial,helvetica\" size=\"5\"><a name=\"Acme\"></a>Welcome to our "
       "world!.</font></h1> \r\n"},
      {PageLanguage::Cht, "<h1><a name=\"secbrowseeditbase\"></a>Help Title</h1> \r\n"},
  };
  for (const auto& c : cases) {
    CWorkSpaceObj ws;
    // Only the company is set and the title stays empty; the English heading uses the company as
    // its anchor name, as the expected text shows.
    ws.m_strCompany = "Acme";
    std::string page = IndexPage(ws, c.set);
    EXPECT_NE(page.find("<title></title>\r\n"), std::string::npos);
    EXPECT_NE(page.find(c.heading), std::string::npos) << c.heading;
  }
}

TEST(IndexPageTest, ProjectWithoutClassesKeepsTheListFrame) {
  for (PageLanguage set : {PageLanguage::Chs, PageLanguage::Eng}) {
    CWorkSpaceObj ws;
    // Simplified Chinese and English write an empty table body; Traditional Chinese, checked
    // below, writes no table at all.
    EXPECT_NE(IndexPage(ws, set).find("rules=\"rows\">\r\n  <tbody>\r\n  </tbody>\r\n</table>\r\n\r\n"),
              std::string::npos);
  }
  CWorkSpaceObj ws;
  std::string page = IndexPage(ws, PageLanguage::Cht);
  // Big5 list heading, then straight to the page end.
  EXPECT_NE(page.find("</h1>\r\n \r\n</body> \r\n"), std::string::npos);
  EXPECT_EQ(page.find("class=\"dt\""), std::string::npos);
}

TEST(IndexPageTest, ClassLinksAreSafeFileNames) {
  CWorkSpaceObj ws;
  AddClass(ws, "*/", "", "Odd.h");
  AddClass(ws, "..", "", "Dots.h");
  for (PageLanguage set : {PageLanguage::Chs, PageLanguage::Eng, PageLanguage::Cht}) {
    std::string page = IndexPage(ws, set);
    EXPECT_NE(page.find("<a href=\"* /* .htm\">*/</a>"), std::string::npos);
    EXPECT_NE(page.find("<a href=\"__/__.htm\">..</a>"), std::string::npos);
  }
}

TEST(IndexPageTest, EnglishApostropheIsTheGb2312Code) {
  CWorkSpaceObj ws;
  EXPECT_NE(IndexPage(ws, PageLanguage::Eng).find("<h4>The library\xA1\xAFs classes"), std::string::npos);
}

TEST(IndexPageTest, UnwritableFolderWritesNothingAndSaysSo) {
  ScratchDir dir;
  CWorkSpaceObj ws;
  GenContext ctx(ws, PageLanguage::Chs);
  // A missing subfolder makes the call return false, and it must not create that folder.
  EXPECT_FALSE(WriteIndexPage(ctx, dir.Path() + "missing/"));
  EXPECT_FALSE(std::filesystem::exists(dir.Path() + "missing"));
}

}  // namespace
}  // namespace qs
