/*
 * Writes the Index.htm page of a language's output folder: the page head, a body chosen by the
 * context's page set, then the page end. Each body lists every class of the project in list order,
 * with a link to its class page, its base class and its header file. The Simplified Chinese and
 * English bodies put the classes in a table and close with company, home page and e-mail lines;
 * the Traditional Chinese body writes paragraphs only. Fixed text goes through the context's
 * LiteralEncoder and class data through Html, while the title, description, company, home page and
 * e-mail are written as stored.
 */
#include "core/generator/index_page.h"

#include <cerrno>

#include "core/model/workspace.h"

namespace qs {

namespace {

// Link from the index page to a class page: the class folder, then the page.
std::string ClassPageLink(const std::string& className) {
  // The class folder name, after FixPageFileName, is also the page's file name, so the link is
  // "folder/page.htm", passed through LinkPath.
  std::string folder = PathName(className);
  return LinkPath(folder + "/" + FixPageFileName(folder) + ".htm");
}

void WriteChsIndexBody(PageStream& out, GenContext& ctx) {
  LiteralEncoder& lit = ctx.lit;
  const CWorkSpaceObj& ws = ctx.ws;
  out << "<h1><a name=\"secbrowseeditbase\"></a>";
  // An empty project title falls back to a fixed heading text, so the h1 is never empty.
  if (ws.m_strTitle.empty())
    out << lit("标题文本");
  else
    out << ws.m_strTitle;
  out << "</h1> \n";
  out << "<p>" << ws.m_strDescription << "</p> \n";
  out << lit("<p><b><a href=\"Hierarchy_Chart.htm\">类库总体结构层次图</a></b></p> \n");
  out << lit("<h1>类库基本类列表</h1>\n\n<p class=\"label\"><b>类列表</b></p>\n");

  // One row per class; the class name is escaped both in the href and in the visible link text.
  out << "<table border=\"1\" cellPadding=\"5\" cols=\"2\" frame=\"below\" rules=\"rows\">\n  <tbody>\n";
  for (const auto& cls : ws.m_listClasses) {
    const std::string& c = cls->m_strClassName;
    out << "<tr vAlign=\"top\">\n"
        << "      <td width=\"22%\"><a href=\"" << Html(ClassPageLink(c)) << "\">" << Html(c) << "</a></td>\n"
        << lit("      <td width=\"78%\">类描述\n") << "        .\n"
        << lit("        <p><b>基类:</b>") << Html(cls->m_strBaseClassName) << lit(", <b>定义文件:</b>")
        << Html(cls->m_strHeaderFile) << "</td>\n"
        << "    </tr>\n";
  }
  out << "  </tbody>\n</table>\n\n";

  // The font tag is encoded once and reused in both footer lines.
  const std::string& f = lit("<font face=\"宋体\" size=\"2\">");
  out << "<p class=\"indent\"><b>" << f << ws.m_strCompany << lit(".2001-2003,版权所有.</font></b></p>\n");
  out << "<p class=\"indent\"><b>" << f << lit("公司主页:") << "<a href=\"" << ws.m_strHomePage << "\">"
      << ws.m_strHomePage << "</a>,E-Mail:<a href=\"" << ws.m_strEmail << "\">" << ws.m_strEmail
      << "</a></font></b></p>\n";
}

void WriteEngIndexBody(PageStream& out, GenContext& ctx) {
  LiteralEncoder& lit = ctx.lit;
  const CWorkSpaceObj& ws = ctx.ws;
  // This font opening is reused in every table cell and in both footer lines of the English page.
  const char* f = "<font face=\"verdana,arial,helvetica\" size=\"2\">";
  // The anchor name is the company text, written without escaping.
  out << "<h1><font face=\"verdana,arial,helvetica\" size=\"5\"><a name=\"" << ws.m_strCompany << "\"></a>";
  if (ws.m_strTitle.empty())
    out << "Welcome to our world!.";
  else
    out << "Welcome to the " << ws.m_strTitle;
  out << "</font></h1> \n";
  out << "<p>" << ws.m_strDescription << "</p>\n";
  out << "<p><b>" << f
      << "The <a href=\"Hierarchy_Chart.htm\">class hierarchy chart</a>details the class relationships in "
         "the "
         "class library.</font></b></p>\n";
  out << lit("<h4>The library’s classes are presented here in the following categories: </h4>\n") << "\n"
      << "<p class=\"label\"><b>" << f << "Classes</font></b></p>\n";

  out << "<table border=\"1\" cellPadding=\"5\" cols=\"2\" frame=\"below\" rules=\"rows\">\n  <tbody>\n";
  for (const auto& cls : ws.m_listClasses) {
    const std::string& c = cls->m_strClassName;
    out << "<tr vAlign=\"top\">\n"
        << "      <td width=\"22%\">" << f << "<a href=\"" << Html(ClassPageLink(c)) << "\">" << Html(c)
        << "</a></font></td>\n"
        << "      <td width=\"78%\">" << f << "Class Description\n"
        << "        .\n"
        << "        <p><b>Base class name:</b>" << Html(cls->m_strBaseClassName) << ", <b>Defined in:</b>"
        << Html(cls->m_strHeaderFile) << "</td>\n"
        << "    </font></tr>\n";
  }
  out << "  </tbody>\n</table>\n\n";

  out << "<p class=\"indent\"><b>" << f << ws.m_strCompany
      << ".Copyright 2001-2003.All rights reserved.</font></b></p>\n";
  out << "<p class=\"indent\"><b>" << f << "Home page:<a href=\"" << ws.m_strHomePage << "\">"
      << ws.m_strHomePage << "</a>,E-Mail:<a href=\"" << ws.m_strEmail << "\">" << ws.m_strEmail
      << "</a></font></b></p>\n";
}

void WriteChtIndexBody(PageStream& out, GenContext& ctx) {
  LiteralEncoder& lit = ctx.lit;
  const CWorkSpaceObj& ws = ctx.ws;
  out << "<h1><a name=\"secbrowseeditbase\"></a>";
  if (ws.m_strTitle.empty())
    out << "Help Title";
  else
    out << ws.m_strTitle;
  out << "</h1> \n";
  out << "<p>" << ws.m_strDescription << "</p> \n";
  out << "<p><b>The <a href=\"Hierarchy_Chart.htm\">class hierarchy chart</a>details the class relationships "
         "in "
         "the class library.</b></p>\n";
  // Unlike the other two sets, this body has no table and no footer lines: each class is a "dt"
  // paragraph followed by indented base-class and header-file lines.
  out << lit("<h1>類別庫基本類別列表</h1>\n");
  for (const auto& cls : ws.m_listClasses) {
    const std::string& c = cls->m_strClassName;
    out << "<p class=\"dt\"><a href=\"" << Html(ClassPageLink(c)) << "\">" << Html(c) << "</a><b>\n"
        << lit("<p class=\"indent\">此類別是從類別") << Html(cls->m_strBaseClassName)
        << lit("繼承下來的</p> \n") << lit("<p class=\"indent\">定義文件:</b>") << Html(cls->m_strHeaderFile)
        << "</p> \n"
        << "<b>\n";
  }
}

}  // namespace

bool WriteIndexPage(GenContext& ctx, const std::string& outputFolder) {
  PageStream out;
  // When the file cannot be opened, errno takes the stream's error so the caller can tell why, and
  // nothing else is written.
  if (!out.Open(outputFolder + "Index.htm", ctx.output)) {
    errno = out.Error();
    return false;
  }
  WritePageHead(out, ctx.lit, ctx.ws.m_strTitle);
  // A set outside these three cases gets a head and an end with no body.
  switch (ctx.Set()) {
    case PageLanguage::Chs:
      WriteChsIndexBody(out, ctx);
      break;
    case PageLanguage::Eng:
      WriteEngIndexBody(out, ctx);
      break;
    case PageLanguage::Cht:
      WriteChtIndexBody(out, ctx);
      break;
  }
  WritePageEnd(out);
  // Closing can fail as well; errno then carries the stream's error in the same way as for a
  // failed open.
  if (out.Close()) return true;
  errno = out.Error();
  return false;
}

}  // namespace qs
