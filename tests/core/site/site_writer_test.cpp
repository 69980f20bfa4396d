// The browser site of a small project: header text of every kind decoded to
// UTF-8 and escaped, every link reaching its file and anchor, re-runs that
// write only what changed.
#include "core/site/site_writer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <string>

#include "../platform/temp_folder.h"
#include "core/model/page_language.h"
#include "core/model/workspace.h"

namespace qs {
namespace {

namespace fs = std::filesystem;
using test::ReadFile;
using test::TempFolder;
using test::WriteFile;

// Headers in GBK, UTF-8 and Windows-1252, one with markup in its text.
void WriteHeaders(const std::string& folder) {
  // The three classes form one chain of base classes, and CShape declares Draw twice, which gives
  // the anchors Draw and Draw.2. Each description uses a different encoding, so the pages hold the
  // expected UTF-8 text only if each file's encoding is recognised.
  WriteFile(folder + "Shape.h",
            "class CShape : public CObject\n{\npublic:\n"
            "\tvirtual void Draw(CDC* pDC) = 0; //\xBB\xE6\xD6\xC6\xCD\xBC\xD0\xCE\n"  // 绘制图形 in GBK
            "\tvoid Draw(int n); //Draws n <times> & \"more\"\n"
            "\tint m_nWidth;\n};\n");
  WriteFile(folder + "Circle.h",
            "class CCircle : public CShape\n{\npublic:\n"
            "\tvoid Fill(); //\xE5\xA1\xAB\xE5\x85\x85\xE5\x9C\x86\n"  // 填充圆 in UTF-8
            "\tbool operator==(const CCircle& other) const;\n};\n");
  WriteFile(folder + "Latin.h",
            "class CLatin : public CCircle\n{\npublic:\n"
            "\tvoid Sign(); //\xA9 2003 Caf\xE9\n};\n");
}

// Owns a temporary project folder whose Header Files subfolder holds the input; the tests expect
// the site in Site_<lang>/ beside it.
struct Site {
  TempFolder dir;
  std::string Project() const { return dir.path() + "/"; }
  std::string Folder(const char* lang = "Eng") const { return Project() + "Site_" + lang + "/"; }

  // A fresh workspace is built on every call, so a re-run reflects only the headers now on disk.
  SiteResult Run(PageLanguage set = PageLanguage::Eng) {
    CWorkSpaceObj ws;
    ws.m_strTitle = "Demo";
    ws.ParseHeaders(Project() + "Header Files/");
    ws.BuildChartRoots();
    SiteOptions options;
    options.projectDir = Project();
    options.language = LanguageCode(set);
    options.resourceFolder = QS_SOURCE_RESOURCES "/site/";
    return WriteSite(ws, options);
  }
};

// Reverses percent-encoding so that a link's file part can be looked up on disk, for example a%20b
// becomes a b. A '%' needs two characters after it to be read as an escape.
std::string PercentDecoded(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size()) {
      out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

// Turns &amp; and &quot; back into characters, as a browser does inside an attribute before
// following the link; other entities stay as they are.
std::string Unescaped(std::string text) {
  for (const auto& [entity, c] : std::map<std::string, std::string>{{"&amp;", "&"}, {"&quot;", "\""}})
    for (size_t at = text.find(entity); at != std::string::npos; at = text.find(entity, at))
      text.replace(at, entity.size(), c);
  return text;
}

// Links of every page that lead to no file, or to no element of that id.
std::vector<std::string> BrokenLinks(const std::string& site) {
  std::vector<std::string> broken;
  // Captures the double-quoted value of every href and src attribute; values in single quotes are
  // not checked.
  const std::regex link("(?:href|src)=\"([^\"]*)\"");
  for (const auto& e : fs::recursive_directory_iterator(site)) {
    if (e.path().extension() != ".html") continue;
    const std::string page = ReadFile(e.path());
    for (std::sregex_iterator it(page.begin(), page.end(), link), end; it != end; ++it) {
      const std::string target = Unescaped((*it)[1]);
      if (target.starts_with("http") || target.starts_with("mailto:")) continue;
      const size_t hash = target.find('#');
      const std::string file = PercentDecoded(target.substr(0, hash));
      // An empty file part (a link of only #id) points into the page itself. Otherwise the link is
      // resolved against the folder of the page that holds it, so links from classes/ pages must
      // climb with ../.
      const fs::path path = file.empty() ? e.path() : e.path().parent_path() / file;
      if (!fs::is_regular_file(path)) {
        broken.push_back(e.path().filename().string() + " -> " + target);
      } else if (hash != std::string::npos) {
        // The fragment is not decoded, so the text after '#' must equal an id attribute of the
        // target verbatim.
        const std::string id = "id=\"" + target.substr(hash + 1) + "\"";
        if (ReadFile(path).find(id) == std::string::npos)
          broken.push_back(e.path().filename().string() + " -> " + target);
      }
    }
  }
  return broken;
}

TEST(SiteWriter, PagesHoldDecodedEscapedTextAndEveryLinkArrives) {
  Site site;
  WriteHeaders(site.Project() + "Header Files/");
  const SiteResult r = site.Run();
  ASSERT_TRUE(r.Ok()) << r.firstFailure;
  EXPECT_EQ(r.indexPage, site.Folder() + "index.html");
  for (const char* file :
       {"index.html", "hierarchy.html", "az.html", "contents.js", "search-index.js", "site.css", "site.js",
        "classes/CShape.html", "classes/CCircle.html", "classes/CLatin.html"})
    EXPECT_TRUE(fs::is_regular_file(site.Folder() + file)) << file;
  // Every link must arrive, including those into escaped anchors such as operator-3d-3d and the
  // second Draw overload.
  EXPECT_EQ(BrokenLinks(site.Folder()), std::vector<std::string>{});

  const std::string shape = ReadFile(site.Folder() + "classes/CShape.html");
  EXPECT_TRUE(shape.starts_with("<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">"));
  EXPECT_NE(shape.find("绘制图形"), std::string::npos);
  // Angle brackets, ampersand and double quotes of the header comment are all escaped.
  EXPECT_NE(shape.find("Draws n &lt;times&gt; &amp; &quot;more&quot;"), std::string::npos);
  EXPECT_NE(shape.find("id=\"Draw\""), std::string::npos);
  EXPECT_NE(shape.find("id=\"Draw.2\""), std::string::npos);
  EXPECT_NE(shape.find("<svg "), std::string::npos);
  // The check is literal: a script tag with a src attribute does not match, so only inline scripts
  // are ruled out.
  EXPECT_EQ(shape.find("<script>"), std::string::npos);  // no inline scripts
  EXPECT_EQ(shape.find("style=\""), std::string::npos);
  EXPECT_NE(ReadFile(site.Folder() + "classes/CCircle.html").find("填充圆"), std::string::npos);
  EXPECT_NE(ReadFile(site.Folder() + "classes/CCircle.html").find("id=\"operator-3d-3d\""),
            std::string::npos);
  // The two Windows-1252 bytes come out as their two-byte UTF-8 forms.
  EXPECT_NE(ReadFile(site.Folder() + "classes/CLatin.html").find("\xC2\xA9 2003 Caf\xC3\xA9"),
            std::string::npos);
  // The search finds the Chinese words of the descriptions.
  const std::string search = ReadFile(site.Folder() + "search-index.js");
  EXPECT_NE(search.find("\"图形\":"), std::string::npos);
  // Search words are lowercased, so the capital C of the description is indexed as c.
  EXPECT_NE(search.find("\"caf\xC3\xA9\""), std::string::npos) << search;
}

TEST(SiteWriter, ReRunsWriteOnlyWhatChangedAndDropPagesOfGoneClasses) {
  Site site;
  const std::string headers = site.Project() + "Header Files/";
  WriteHeaders(headers);
  // A second class of one name: one page, written once.
  WriteFile(headers + "Twice.h", "class CCircle : public CObject\n{\npublic:\n\tvoid Roll();\n};\n");
  ASSERT_TRUE(site.Run().Ok());
  SiteResult again = site.Run();
  ASSERT_TRUE(again.Ok()) << again.firstFailure;
  // Nothing changed, so no file is written; more than nine unchanged means at least the ten files
  // checked in the test above.
  EXPECT_EQ(again.written, 0);
  EXPECT_GT(again.unchanged, 9);

  fs::remove(headers + "Latin.h");
  again = site.Run();
  ASSERT_TRUE(again.Ok()) << again.firstFailure;
  // Deleting Latin.h removes class CLatin, so exactly one page is deleted, and no remaining page
  // may still link to it.
  EXPECT_EQ(again.removed, 1);
  EXPECT_FALSE(fs::exists(site.Folder() + "classes/CLatin.html"));
  EXPECT_EQ(BrokenLinks(site.Folder()), std::vector<std::string>{});
}

TEST(SiteWriter, ChineseSitesSayTheirLanguage) {
  Site site;
  WriteHeaders(site.Project() + "Header Files/");
  // The same project is written once for each language into its own folder, and the GBK
  // description must come out the same on both.
  for (const auto& [set, folder, lang] :
       {std::tuple{PageLanguage::Chs, "Chs", "zh-Hans"}, std::tuple{PageLanguage::Cht, "Cht", "zh-Hant"}}) {
    const SiteResult r = site.Run(set);
    ASSERT_TRUE(r.Ok()) << r.firstFailure;
    const std::string index = ReadFile(site.Folder(folder) + "index.html");
    EXPECT_NE(index.find(std::string("<html lang=\"") + lang + "\">"), std::string::npos) << folder;
    EXPECT_NE(ReadFile(site.Folder(folder) + "classes/CShape.html").find("绘制图形"), std::string::npos);
  }
}

}  // namespace
}  // namespace qs
