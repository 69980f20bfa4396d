/*
 * Writes the browser site for a workspace into a per-language folder below the project: an index
 * page, a hierarchy chart page, one page per class, an A-Z page, two script files and copied style
 * and script resources. WriteSite builds a SiteRun, and its Run fixes the order: make folders, lay
 * out charts, decide which class owns each shared page, choose every header's encoding, then
 * write. All writes go through OutputFile with a shared tally of written and unchanged files.
 * Failures are counted with only the first message kept, and stale class pages are deleted only
 * after a run with no failure or cancellation.
 */
#include "core/site/site_writer.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "core/chart/chart_layout.h"
#include "core/chart/svg_writer.h"
#include "core/generator/chart_files.h"
#include "core/generator/member_tables.h"
#include "core/generator/page_writer.h"
#include "core/model/workspace.h"
#include "core/platform/cstr.h"
#include "core/platform/datafolder.h"
#include "core/platform/dirlist.h"
#include "core/platform/file_system.h"
#include "core/platform/output_file.h"
#include "core/platform/textfile.h"
#include "core/project/project_files.h"
#include "core/project/project_text.h"
#include "core/site/header_text.h"
#include "core/site/search_index.h"
#include "core/site/site_names.h"
#include "core/site/site_texts.h"

namespace qs {

namespace {

// CopyResources copies these from the resource folder to the site root under the same names, and
// every page links both.
constexpr const char* kSiteResources[] = {"site.css", "site.js"};

// Any access other than public or protected, an unknown value included, is named private, matching
// AccessOrder.
const char* AccessIndexName(int access, const SiteTexts& t) {
  if (access == ACCESS_PUBLIC) return t.access[0];
  if (access == ACCESS_PROTECTED) return t.access[1];
  return t.access[2];
}

// What a member section shows of a function or a variable. tested is the
// text the stock sentence is chosen by: a function's name, a variable's type.
struct MemberView {
  // These view the member record's strings, so a MemberView must not outlive the record it was
  // made from.
  std::string_view name, declaration, comment, header, tested;
  bool isStatic = false, isVirtual = false;
};

MemberView ViewOf(const CMemberFunctionObj& fn) {
  return {fn.m_strName, fn.m_strDeclaration, fn.m_strComment, fn.m_strHeaderFile,
          fn.m_strName, fn.m_bStatic,        fn.m_bVirtual};
}

MemberView ViewOf(const CVariableObj& var) {
  return {var.m_strName,
          var.m_strDeclaration,
          var.m_strComment,
          var.m_strHeaderFile,
          var.m_strType,
          var.m_bStatic,
          false};
}

// Sort key for the three access groups WriteMembers walks: 0 is public, 1 is protected, and
// anything else is 2.
int AccessOrder(int access) { return access == ACCESS_PUBLIC ? 0 : access == ACCESS_PROTECTED ? 1 : 2; }

// One site generation, used once through Run. It holds references to the workspace and the
// options, so both must outlive it.
class SiteRun {
 public:
  // Headers are read from the project folder plus kHeaderFolder, with the options' source encoding
  // as the legacy code page.
  SiteRun(CWorkSpaceObj& ws, const SiteOptions& options)
      : m_ws(ws),
        m_options(options),
        m_set(PageLanguageOf(options.language)),
        m_t(SiteTextsFor(m_set)),
        m_headers(options.projectDir + std::string(kHeaderFolder), options.sourceEncoding) {
    m_result.folder = options.projectDir + SiteFolderFor(options.language);
    m_result.indexPage = m_result.folder + "index.html";
    m_output.root = options.projectDir;
    m_output.keepEqual = true;
    // The tally's written and unchanged counts become the result's counts at the end of Run.
    m_output.tally = &m_tally;
    m_title = ProjectTextToUtf8(ws.m_strTitle);
  }

  SiteResult Run();

 private:
  // A null cancel flag means the run cannot be cancelled.
  bool Cancelled() const { return m_options.cancel && m_options.cancel->load(); }
  void Fail(const std::string& what) {
    // Only the first failure's message is kept; later failures only raise the count.
    if (m_result.failures++ == 0) m_result.firstFailure = what;
  }
  bool MakeFolder(const std::string& folder);
  void Write(const std::string& relative, std::string_view bytes);

  std::string Text(const std::string& header, std::string_view text) { return m_headers.Utf8(header, text); }
  std::string ClassLink(std::string_view className, const std::string& root) {
    return root + HrefOf(SiteClassPage(className));
  }

  std::string Page(const std::string& root, const std::string& path, const std::string& title,
                   const std::string& body) const;
  void WriteIndex();
  void WriteHierarchy(ChartDrawing& chart);
  void WriteClassPage(const CFileObj& cls);
  void WriteMembers(std::string& out, const CFileObj& cls, bool functions,
                    const std::vector<std::string>& anchors);
  void WriteAz();
  void WriteScripts();
  void CopyResources();
  void RemoveStalePages();

  CWorkSpaceObj& m_ws;
  const SiteOptions& m_options;
  PageLanguage m_set;
  const SiteTexts& m_t;
  HeaderDecoder m_headers;
  OutputOptions m_output;
  OutputTally m_tally;
  SiteResult m_result;
  std::string m_title;
  std::set<std::string> m_classPages;      // file names written below classes/
  std::set<const CFileObj*> m_superseded;  // classes whose page a later class writes
};

bool SiteRun::MakeFolder(const std::string& folder) {
  // An existing path counts as success only if it is a real folder. A missing parent (ENOENT) lets
  // CreateFolders build the whole path.
  if (::mkdir(folder.c_str(), 0777) == 0 || (errno == EEXIST && IsRealFolder(folder))) return true;
  if (errno == ENOENT && KtExtFileSystem::CreateFolders(folder) && IsRealFolder(folder)) return true;
  // An existing non-folder is reported as "not a directory" rather than "exists".
  if (errno == EEXIST) errno = ENOTDIR;
  Fail("cannot create folder " + folder + ": " + OutputErrorText(errno));
  return false;
}

void SiteRun::Write(const std::string& relative, std::string_view bytes) {
  const std::string path = m_result.folder + relative;
  OutputFile file;
  // Open, Write and Commit short-circuit, so the error reported comes from the first step that
  // failed.
  if (file.Open(path, m_output) && file.Write(bytes) && file.Commit()) return;
  Fail("cannot write " + path + ": " + OutputErrorText(file.Error()));
}

std::string SiteRun::Page(const std::string& root, const std::string& path, const std::string& title,
                          const std::string& body) const {
  // Every page shares this frame: a header bar with the contents toggle, search box and theme
  // toggle, then a fixed contents list, then the body inside main. root is "" for pages at the
  // site root and "../" for class pages, so every link resolves from either depth.
  std::string out;
  out.reserve(body.size() + 2048);
  out += "<!DOCTYPE html>\n<html lang=\"";
  out += m_t.lang;
  out +=
      "\">\n<head>\n<meta charset=\"utf-8\">\n<meta name=\"viewport\" content=\"width=device-width, "
      "initial-scale=1\">\n<title>";
  out += HtmlEscape(title);
  // The project title is appended unless the page title already is that title: page "Index A–Z" in
  // project "Demo" gives "Index A–Z – Demo".
  if (!m_title.empty() && title != m_title) out += " \u2013 " + HtmlEscape(m_title);
  out += "</title>\n<link rel=\"stylesheet\" href=\"" + root + "site.css\">\n<script src=\"" + root +
         "site.js\" defer></script>\n</head>\n<body data-root=\"" + root + "\" data-page=\"" +
         HtmlEscape(path) + "\">\n<a class=\"skip\" href=\"#main\">";
  out += m_t.skip;
  out +=
      "</a>\n<header class=\"top\">\n<button type=\"button\" class=\"nav-toggle\" aria-controls=\"contents\" "
      "aria-expanded=\"false\">";
  out += m_t.contents;
  out += "</button>\n<a class=\"home\" href=\"" + root + "index.html\">" +
         HtmlEscape(m_title.empty() ? "Index" : m_title) +
         "</a>\n<div class=\"search\" role=\"search\">\n<input type=\"search\" id=\"q\" role=\"combobox\" "
         "aria-expanded=\"false\" aria-controls=\"results\" aria-autocomplete=\"list\" autocomplete=\"off\" "
         "aria-label=\"";
  out += m_t.search;
  out += "\" placeholder=\"";
  out += m_t.searchHint;
  out += "\" data-none=\"";
  out += m_t.noResults;
  out += "\" data-kinds=\"";
  // The three kind labels are joined with "|" in the order class, function, variable.
  out += std::string(m_t.kindClass) + "|" + m_t.kindFunction + "|" + m_t.kindVariable;
  out += "\">\n<ul id=\"results\" role=\"listbox\" aria-label=\"";
  out += m_t.search;
  out +=
      "\" hidden></ul>\n</div>\n<button type=\"button\" class=\"theme\" aria-pressed=\"false\" aria-label=\"";
  out += m_t.theme;
  out += "\" title=\"";
  out += m_t.theme;
  out += "\">\u25d0</button>\n</header>\n<div class=\"layout\">\n<nav id=\"contents\" aria-label=\"";
  out += m_t.contents;
  out += "\"><ul class=\"tree\"><li><a href=\"" + root + "index.html\">" +
         HtmlEscape(m_title.empty() ? "Index" : m_title) + "</a></li><li><a href=\"" + root +
         "hierarchy.html\">" + m_t.chartTitle + "</a></li><li><a href=\"" + root + "az.html\">" +
         m_t.azTitle + "</a></li></ul></nav>\n<main id=\"main\" tabindex=\"-1\">\n";
  out += body;
  out += "</main>\n</div>\n</body>\n</html>\n";
  return out;
}

SiteResult SiteRun::Run() {
  // Nothing can be written without both folders, so the run ends here with the failure recorded.
  if (!MakeFolder(m_result.folder) || !MakeFolder(m_result.folder + "classes/")) return m_result;

  // The chain charts and the hierarchy chart from the layout the bitmaps
  // are drawn from.
  GenContext ctx(m_ws, m_set);
  ctx.cancel = m_options.cancel;
  // The ancestor lists are cleared and rebuilt before anything reads m_listAncestors, which the
  // class pages use for breadcrumbs.
  ClearAncestorLists(m_ws);
  BuildAncestorLists(ctx);
  ChartDrawing chart;
  LayoutHierarchyChart(m_ws, chart);

  // Classes whose names give one page (the same name in two headers): the
  // last one's page is written, as in the page sets, and only its members
  // are in the contents, the A-Z page and the search.
  std::map<std::string, const CFileObj*> lastOfPage;
  // Later records overwrite earlier ones in the map, so each page path ends up mapped to the last
  // class that produces it.
  for (const auto& record : m_ws.m_listClasses)
    lastOfPage[SiteClassPage(record->m_strClassName)] = record.get();
  // Every other class that shares that path is skipped by the class pages, the A-Z page and the
  // scripts, but the index page still lists it.
  for (const auto& record : m_ws.m_listClasses)
    if (lastOfPage.at(SiteClassPage(record->m_strClassName)) != record.get())
      m_superseded.insert(record.get());

  // Every header's encoding is chosen before the pages, so the counts cover
  // all of them, not only those with text past ASCII.
  for (const auto& record : m_ws.m_listClasses) m_headers.EncodingOf(record->m_strHeaderFile);
  m_result.headerEncodings = m_headers.Counts();

  WriteIndex();
  WriteHierarchy(chart);
  for (const auto& record : m_ws.m_listClasses) {
    // Cancellation is checked only between class pages. Once it is set, the A-Z page, the scripts,
    // the resources and stale-page removal are all skipped, while the counts so far are still
    // reported.
    if (Cancelled()) {
      m_result.cancelled = true;
      break;
    }
    if (!m_superseded.contains(record.get())) WriteClassPage(*record);
  }
  if (!m_result.cancelled) {
    WriteAz();
    WriteScripts();
    CopyResources();
    // Stale pages are removed only when nothing failed, so a run with errors deletes nothing from
    // the classes folder.
    if (m_result.failures == 0) RemoveStalePages();
  }
  m_result.written = m_tally.written;
  m_result.unchanged = m_tally.unchanged;
  return m_result;
}

void SiteRun::WriteIndex() {
  std::string body = "<h1>";
  // The untitled text is used as it is, while the welcome text goes before the escaped project
  // title.
  body += m_title.empty() ? std::string(m_t.welcomeUntitled) : m_t.welcome + HtmlEscape(m_title);
  body += "</h1>\n";
  const std::string description = ProjectTextToUtf8(m_ws.m_strDescription);
  if (!description.empty()) body += "<p>" + HtmlEscape(description) + "</p>\n";
  body += std::string("<p><a href=\"hierarchy.html\">") + m_t.chartLink + "</a> \u00b7 <a href=\"az.html\">" +
          m_t.azTitle + "</a></p>\n<h2>" + m_t.classes + "</h2>\n<table class=\"classes\">\n<tbody>\n";
  // Every class is listed here, superseded ones included, each linking to the page its name gives.
  for (const auto& record : m_ws.m_listClasses) {
    const CFileObj& cls = *record;
    const std::string& header = cls.m_strHeaderFile;
    body += "<tr><th scope=\"row\"><a href=\"" + ClassLink(cls.m_strClassName, "") + "\">" +
            HtmlEscape(Text(header, cls.m_strClassName)) + "</a></th><td>";
    if (!cls.m_strBaseClassName.empty())
      body += std::string(m_t.derivedFrom) + " <code>" + HtmlEscape(Text(header, cls.m_strBaseClassName)) +
              "</code>. ";
    body += std::string(m_t.definedIn) + " <code>" + HtmlEscape(Text(header, header)) + "</code></td></tr>\n";
  }
  body += "</tbody>\n</table>\n<footer>\n";
  const std::string company = ProjectTextToUtf8(m_ws.m_strCompany);
  if (!company.empty()) body += "<p>" + HtmlEscape(company) + m_t.rights + "</p>\n";
  const std::string home = ProjectTextToUtf8(m_ws.m_strHomePage), mail = ProjectTextToUtf8(m_ws.m_strEmail);
  if (!home.empty())
    body += "<p>" + std::string(m_t.homePage) + ": <a href=\"" + HtmlEscape(home) + "\">" + HtmlEscape(home) +
            "</a></p>\n";
  // A bare "mailto:" counts as no address.
  if (!mail.empty() && mail != "mailto:")
    body += "<p>" + std::string(m_t.email) + ": <a href=\"" + HtmlEscape(mail) + "\">" + HtmlEscape(mail) +
            "</a></p>\n";
  body += "</footer>\n";
  Write("index.html", Page("", "index.html", m_title.empty() ? m_t.welcomeUntitled : m_title, body));
}

void SiteRun::WriteHierarchy(ChartDrawing& chart) {
  SvgChartOptions svg;
  svg.label = m_t.chartTitle;
  // Only names of classes in the workspace get a link; all other names are drawn without one.
  svg.href = [&](std::string_view name) {
    return m_ws.FindClass(std::string(name)) ? HrefOf(SiteClassPage(name)) : std::string();
  };
  // Chart labels have no header of their own, so they are decoded under the empty header name,
  // whose encoding is chosen and cached once like any other.
  svg.text = [&](std::string_view name) { return m_headers.Utf8({}, name); };
  std::string body = std::string("<h1>") + m_t.chartTitle +
                     "</h1>\n<div class=\"chart-tools\"><button type=\"button\" data-zoom=\"in\">" +
                     m_t.zoomIn + "</button><button type=\"button\" data-zoom=\"out\">" + m_t.zoomOut +
                     "</button><button type=\"button\" data-zoom=\"reset\">" + m_t.zoomReset +
                     "</button></div>\n<div class=\"chart-view\" tabindex=\"0\">\n";
  body += ChartSvg(chart, svg);
  body += "</div>\n";
  Write("hierarchy.html", Page("", "hierarchy.html", m_t.chartTitle, body));
}

void SiteRun::WriteMembers(std::string& out, const CFileObj& cls, bool functions,
                           const std::vector<std::string>& anchors) {
  const size_t count = functions ? cls.m_listFunctions.size() : cls.m_listVariables.size();
  if (count == 0) return;
  // Anchors list the variables first, so a function's anchor is offset by the variable count: with
  // 3 variables, the second function (i = 1) uses anchors[4].
  const size_t firstAnchor = functions ? cls.m_listVariables.size() : 0;
  out += functions ? "<h2 id=\"functions\">" : "<h2 id=\"variables\">";
  out += functions ? m_t.functions : m_t.variables;
  out += "</h2>\n";
  // Members are walked once per access group, which keeps listing order within each group and
  // opens a heading only for groups that have members.
  for (int group = 0; group < 3; ++group) {
    bool opened = false;
    for (size_t i = 0; i < count; ++i) {
      const int access = functions ? cls.m_listFunctions[i]->m_nAccess : cls.m_listVariables[i]->m_nAccess;
      if (AccessOrder(access) != group) continue;
      if (!opened) {
        out += "<h3>";
        out += AccessIndexName(access, m_t);
        out += "</h3>\n";
        opened = true;
      }
      const MemberView m = functions ? ViewOf(*cls.m_listFunctions[i]) : ViewOf(*cls.m_listVariables[i]);
      const std::string_view name = m.name, declaration = m.declaration, comment = m.comment,
                             tested = m.tested;
      const bool isStatic = m.isStatic, isVirtual = m.isVirtual;
      std::string header(m.header);
      // A member without a header of its own is decoded with its class's header encoding.
      if (header.empty()) header = cls.m_strHeaderFile;
      out += "<section class=\"member\" id=\"" + anchors[firstAnchor + i] + "\">\n<h4><code>" +
             HtmlEscape(Text(header, name)) + "</code>";
      if (isStatic || isVirtual) {
        out += " <span class=\"tags\">";
        if (isVirtual) out += m_t.isVirtual;
        // With both flags set, virtual comes first and one blank separates the two.
        if (isStatic) out += std::string(isVirtual ? " " : "") + m_t.isStatic;
        out += "</span>";
      }
      out += "</h4>\n<div class=\"decl\"><pre><code>" + HtmlEscape(Text(header, cs::Trimmed(declaration))) +
             "</code></pre><button type=\"button\" class=\"copy\" data-copied=\"" + m_t.copied + "\">" +
             m_t.copy + "</button></div>\n<p>";
      // A blank or whitespace-only comment falls back to the stock sentence, matched by the tested
      // text and the class name in the function-name or variable-type table of the page language.
      if (!cs::Trimmed(comment).empty()) {
        out += HtmlEscape(Text(header, cs::Trimmed(comment)));
      } else {
        // The sentence the member page of the page set gives.
        const MemberTextRow& row = MatchMemberRow(
            MemberTable(functions ? MemberTableKind::FunctionName : MemberTableKind::VariableType, m_set),
            tested, cls.m_strClassName);
        std::string sentence(row.before);
        // row.value picks what goes between before and after: the class name, the tested text
        // itself, the pointee of the tested text, or nothing for any other value.
        if (row.value == SummaryValue::ClassName) sentence += Text(header, cls.m_strClassName);
        if (row.value == SummaryValue::FunctionName) sentence += Text(header, tested);
        if (row.value == SummaryValue::Pointee) sentence += Text(header, PointeeOf(tested));
        sentence += row.after;
        out += HtmlEscape(cs::Trimmed(sentence));
      }
      out += "</p>\n</section>\n";
    }
  }
}

void SiteRun::WriteClassPage(const CFileObj& cls) {
  const std::string& header = cls.m_strHeaderFile;
  const std::string name = Text(header, cls.m_strClassName);
  std::string body = "<nav class=\"crumbs\" aria-label=\"";
  body += m_t.crumbs;
  body +=
      "\"><ol><li><a href=\"../index.html\">" + HtmlEscape(m_title.empty() ? "Index" : m_title) + "</a></li>";
  // The class after its bases, the farthest first.
  std::vector<std::string> ancestors(cls.m_listAncestors.begin(), cls.m_listAncestors.end());
  // Ancestors are walked backwards. The class's own name is skipped if present, and ancestors
  // missing from the workspace are shown without a link.
  for (auto it = ancestors.rbegin(); it != ancestors.rend(); ++it) {
    if (*it == cls.m_strClassName) continue;
    if (m_ws.FindClass(*it))
      body += "<li><a href=\"" + ClassLink(*it, "../") + "\">" + HtmlEscape(Text(header, *it)) + "</a></li>";
    else
      body += "<li>" + HtmlEscape(Text(header, *it)) + "</li>";
  }
  body += "<li aria-current=\"page\">" + HtmlEscape(name) + "</li></ol></nav>\n<h1>" + HtmlEscape(name) +
          m_t.classHeading + "</h1>\n<p>";
  // A class with no listed base gets the standalone sentence; otherwise its bases are joined by ",
  // " and linked where the workspace has them.
  if (cls.m_listBaseClasses.empty()) {
    body += m_t.standalone;
  } else {
    body += m_t.derivedFrom;
    for (size_t i = 0; i < cls.m_listBaseClasses.size(); ++i) {
      const std::string& base = cls.m_listBaseClasses[i];
      body += i == 0 ? " " : ", ";
      if (m_ws.FindClass(base))
        body += "<a href=\"" + ClassLink(base, "../") + "\"><code>" + HtmlEscape(Text(header, base)) +
                "</code></a>";
      else
        body += "<code>" + HtmlEscape(Text(header, base)) + "</code>";
    }
  }
  body += ". " + std::string(m_t.definedIn) + " <code>" + HtmlEscape(Text(header, header)) + "</code>.</p>\n";

  ChartDrawing chain;
  LayoutClassChart(m_ws, cls, chain);
  SvgChartOptions svg;
  svg.label = std::string(m_t.inheritance) + ": " + name;
  // In its own chain chart, the class itself and classes outside the workspace get no link.
  svg.href = [&](std::string_view base) {
    return base != cls.m_strClassName && m_ws.FindClass(std::string(base)) ? ClassLink(base, "../")
                                                                           : std::string();
  };
  svg.text = [&](std::string_view text) { return Text(header, text); };
  const std::string chart = ChartSvg(chain, svg);
  // An empty SVG leaves the figure out.
  if (!chart.empty()) body += "<figure class=\"chain\">\n" + chart + "</figure>\n";

  // WriteAz and WriteScripts use the same MemberAnchors order, so their links land on these
  // section ids.
  const std::vector<std::string> anchors = MemberAnchors(cls);
  WriteMembers(body, cls, true, anchors);
  WriteMembers(body, cls, false, anchors);

  const std::string page = SiteClassPage(cls.m_strClassName);
  // The page is recorded by file name without "classes/", the form RemoveStalePages compares
  // directory entries in.
  m_classPages.insert(page.substr(std::strlen("classes/")));
  Write(page, Page("../", page, name + m_t.classHeading, body));
}

void SiteRun::WriteAz() {
  struct Entry {
    std::string key, text, href, owner;
  };
  std::vector<Entry> entries;
  for (const auto& record : m_ws.m_listClasses) {
    if (m_superseded.contains(record.get())) continue;
    const CFileObj& cls = *record;
    const std::string& header = cls.m_strHeaderFile;
    const std::string page = HrefOf(SiteClassPage(cls.m_strClassName));
    const std::string className = Text(header, cls.m_strClassName);
    // Entries sort by their upper-cased name, and the displayed text keeps its case.
    entries.push_back({cs::MakeUpper(className), className, page, {}});
    const std::vector<std::string> anchors = MemberAnchors(cls);
    // at walks the anchors in MemberAnchors order, variables then functions, matching the two
    // loops below.
    size_t at = 0;
    for (const auto& var : cls.m_listVariables) {
      const std::string memberName = Text(header, var->m_strName);
      entries.push_back({cs::MakeUpper(memberName), memberName, page + "#" + anchors[at++], className});
    }
    for (const auto& fn : cls.m_listFunctions) {
      const std::string memberName = Text(header, fn->m_strName);
      entries.push_back({cs::MakeUpper(memberName), memberName, page + "#" + anchors[at++], className});
    }
  }
  // Equal keys are ordered by owner, so a class entry (empty owner) comes before members of the
  // same name. stable_sort keeps record order for any remaining ties.
  std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
    return a.key != b.key ? a.key < b.key : a.owner < b.owner;
  });
  // Letters: A-Z, then everything else under "#".
  auto letterOf = [](const Entry& e) -> std::string {
    // A key that starts with anything but A-Z, such as "_" or a byte past ASCII, goes under "#",
    // which gets the id "other".
    const char c = e.key.empty() ? '#' : e.key[0];
    return c >= 'A' && c <= 'Z' ? std::string(1, c) : "#";
  };
  std::string letters, list;
  std::string current;
  for (const Entry& e : entries) {
    const std::string letter = letterOf(e);
    // A new heading opens each time the letter changes, and the previous list is closed first.
    if (letter != current) {
      if (!current.empty()) list += "</ul>\n";
      current = letter;
      const std::string id = letter == "#" ? "other" : letter;
      letters += "<a href=\"#" + id + "\">" + letter + "</a> ";
      list += "<h2 id=\"" + id + "\">" + letter + "</h2>\n<ul class=\"az\">\n";
    }
    list += "<li><a href=\"" + e.href + "\">" + HtmlEscape(e.text) + "</a>";
    if (!e.owner.empty()) list += " <span class=\"owner\">" + HtmlEscape(e.owner) + "</span>";
    list += "</li>\n";
  }
  if (!current.empty()) list += "</ul>\n";
  std::string body = "<h1>";
  body += m_t.azTitle;
  body += "</h1>\n<nav class=\"letters\" aria-label=\"";
  body += m_t.azTitle;
  body += "\">" + letters + "</nav>\n" + list;
  Write("az.html", Page("", "az.html", m_t.azTitle, body));
}

void SiteRun::WriteScripts() {
  SearchIndexBuilder search;
  std::string contents = "qsContents([";
  bool first = true;
  for (const auto& record : m_ws.m_listClasses) {
    if (m_superseded.contains(record.get())) continue;
    const CFileObj& cls = *record;
    const std::string& header = cls.m_strHeaderFile;
    const std::string name = Text(header, cls.m_strClassName);
    const std::string page = HrefOf(SiteClassPage(cls.m_strClassName));
    // Classes get numbers in the order they are added, and member kinds in the search index refer
    // to these numbers.
    const int id = search.AddClass(name, page, {});
    const std::vector<std::string> anchors = MemberAnchors(cls);
    contents += first ? "[" : ",[";
    first = false;
    contents += JsonText(name) + "," + JsonText(page) + ",[";
    size_t at = 0;
    // Counts each anchor per class to give the overload number AddMember checks against the
    // anchor's suffix. It counts in MemberAnchors order, so a second "Get" passes 2 with the
    // anchor "Get.2", which the index writes as ".2".
    std::map<std::string, int> overloads;
    auto member = [&](std::string_view memberName, bool function, const std::string& comment) {
      const std::string text = Text(header, memberName);
      search.AddMember(text, function, id, ++overloads[SiteAnchor(memberName)], Text(header, comment),
                       anchors[at]);
      if (at > 0) contents += ',';
      // Each member entry is its name, its anchor, and 1 for a function or 0 for a variable,
      // flattened into the class's list.
      contents += JsonText(text) + "," + JsonText(anchors[at]) + "," + (function ? "1" : "0");
      ++at;
    };
    for (const auto& var : cls.m_listVariables) member(var->m_strName, false, var->m_strComment);
    for (const auto& fn : cls.m_listFunctions) member(fn->m_strName, true, fn->m_strComment);
    contents += "]]";
  }
  contents += "]);\n";
  Write("contents.js", contents);
  Write("search-index.js", search.Script());
}

void SiteRun::CopyResources() {
  // An empty resource folder option means the "site/" folder below DataFolder().
  const std::string from =
      m_options.resourceFolder.empty() ? DataFolder() + "site/" : m_options.resourceFolder;
  for (const char* name : kSiteResources) {
    std::string bytes;
    if (!ReadFileBytes(from + name, bytes)) {
      // errno may be zero after a failed read; ENOENT is reported in that case.
      Fail("cannot read " + from + name + ": " + std::strerror(errno ? errno : ENOENT));
      continue;
    }
    Write(name, bytes);
  }
}

void SiteRun::RemoveStalePages() {
  std::vector<DirEntry> entries;
  const std::string folder = m_result.folder + "classes/";
  // A folder that cannot be listed removes nothing and does not count as a failure.
  if (!ListDirectory(folder, entries)) return;
  // Only plain .html files not written in this run are deleted. Links and other files stay, and
  // each successful deletion is counted.
  for (const DirEntry& e : entries)
    if (e.isFile && !e.isLink && e.name.ends_with(".html") && !m_classPages.contains(e.name) &&
        KtExtFileSystem::DeleteOneFile(folder + e.name))
      ++m_result.removed;
}

}  // namespace

std::string SiteFolderFor(int language) {
  switch (PageLanguageOf(language)) {
    case PageLanguage::Chs:
      return "Site_Chs/";
    case PageLanguage::Cht:
      return "Site_Cht/";
    case PageLanguage::Eng:
      break;
  }
  // Eng, and any value outside the enumeration, gives the English folder.
  return "Site_Eng/";
}

// SiteRun is a temporary here, so the workspace and the options only need to outlive this call.
SiteResult WriteSite(CWorkSpaceObj& ws, const SiteOptions& options) { return SiteRun(ws, options).Run(); }

}  // namespace qs
