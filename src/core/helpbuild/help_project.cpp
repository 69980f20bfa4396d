#include "core/helpbuild/help_project.h"

#include <algorithm>
#include <atomic>
#include <optional>
#include <string_view>
#include <thread>

#include "core/generator/page_writer.h"
#include "core/platform/cstr.h"
#include "core/platform/dirlist.h"

namespace qs {

namespace {

// The chart page stays out of the help: it is a large picture page, and the
// help has its own contents tree.
constexpr std::string_view kChartPage = "Hierarchy_Chart.htm";
constexpr std::string_view kPageFolderName = "Htmls";

constexpr std::string_view kSitemapHead =
    "<!DOCTYPE HTML PUBLIC \"-//IETF//DTD HTML//EN\">\n"
    "<HTML>\n"
    "<HEAD>\n"
    "<meta name=\"GENERATOR\" content=\"Microsoft&reg; HTML Help Workshop 4.1\">\n"
    "<!-- Sitemap 1.0 -->\n"
    "</HEAD><BODY>\n";
constexpr std::string_view kSitemapObject = "<LI> <OBJECT type=\"text/sitemap\">\n";

// "Language=0x804 中文(中国)" with the Chinese words as GB2312 bytes.
constexpr std::string_view kLanguageChinese = "Language=0x804 \xD6\xD0\xCE\xC4(\xD6\xD0\xB9\xFA)";
constexpr std::string_view kLanguageEnglish = "Language=0x409 English (United States)";

// Extension after the last "." ("" when the name has none).
std::string_view ExtensionOf(std::string_view name) {
  int dot = cs::ReverseFind(name, '.');
  return dot < 0 ? std::string_view() : name.substr(static_cast<size_t>(dot) + 1);
}

std::string_view BaseNameOf(std::string_view name) {
  int dot = cs::ReverseFind(name, '.');
  return dot < 0 ? name : name.substr(0, static_cast<size_t>(dot));
}

bool IsPage(std::string_view name) {
  std::string ext = cs::MakeLower(ExtensionOf(name));
  return ext == "htm" || ext == "html";
}

// Folders of support files that the contents and the index leave out.
bool IsSkippedFolder(std::string_view name) { return cs::StartsWith(name, "_") || name == "images"; }

// Lists one folder into node: its visible files, and a child node for each
// folder (links left out) whose path is returned, in the same order.
std::vector<std::string> ListPageFolder(const std::string& folder, HelpPageFolder& node) {
  std::vector<DirEntry> entries;
  ListDirectory(folder, entries);
  std::vector<std::string> paths;
  for (DirEntry& e : entries) {
    if (e.isHidden) continue;
    if (!HelpCompilerReadsName(e.name)) {
      if (e.isFile || (e.isFolder && !e.isLink)) node.leftOut.push_back(e.isFile ? e.name : e.name + "/");
      continue;
    }
    if (e.isFile) {
      node.files.push_back(std::move(e.name));
    } else if (e.isFolder && !e.isLink) {
      paths.push_back(JoinFolder(folder, e.name));
      node.folders.emplace_back().name = std::move(e.name);
    }
  }
  return paths;
}

void ReadTreeInto(const std::string& folder, HelpPageFolder& node) {
  const std::vector<std::string> paths = ListPageFolder(folder, node);
  for (size_t i = 0; i < paths.size(); ++i) ReadTreeInto(paths[i], node.folders[i]);
}

// Relative path prefix of a folder's files: "Htmls\" + the folder names, each
// followed by a backslash.
std::string ChildPrefix(const std::string& prefix, const HelpPageFolder& folder) {
  return prefix + folder.name + "\\";
}

// A folder entry; the name is a folder of the page tree (a class name) or,
// for the top entry, the help title as the user typed it.
template <class Name>
void WriteFolderEntry(PageStream& out, const std::string& indent, const Name& name) {
  out << indent << kSitemapObject;
  out << indent << "\t<param name=\"Name\" value=\"" << name << "\">\n";
  out << indent << "\t</OBJECT>\n";
}

// A page entry; entries of deeper folders have one blank before "<LI>". The
// compiler takes "Local" as a link: a "#" in a name would start a fragment.
void WritePageEntry(PageStream& out, const std::string& indent, std::string_view lead, std::string_view file,
                    const std::string& prefix) {
  out << indent << lead << kSitemapObject;
  out << indent << "\t<param name=\"Name\" value=\"" << Html(BaseNameOf(file)) << "\">\n";
  out << indent << "\t<param name=\"Local\" value=\"" << Html(LinkPath(prefix)) << Html(LinkPath(file))
      << "\">\n";
  out << indent << "\t</OBJECT>\n";
}

void WritePageEntries(PageStream& out, const HelpPageFolder& folder, const std::string& indent,
                      std::string_view lead, const std::string& prefix) {
  for (const std::string& file : folder.files)
    if (IsPage(file)) WritePageEntry(out, indent, lead, file, prefix);
}

// [FILES]: every file below a folder, the folder's own files first, then its
// subfolders depth first.
void WriteFileList(PageStream& out, const HelpPageFolder& folder, const std::string& prefix) {
  for (const std::string& file : folder.files) out << prefix << file << "\n";
  for (const HelpPageFolder& sub : folder.folders) WriteFileList(out, sub, ChildPrefix(prefix, sub));
}

// Contents entries of the folders below the first level. entry and list are
// the indentations of folder entries and of their lists; both grow with every
// folder written and are not reset between siblings, and a folder's own list
// is closed before its subfolders follow, so folders from the third level on
// stand beside their parent.
void WriteDeeperFolders(PageStream& out, const HelpPageFolder& folder, std::string entry, std::string list,
                        const std::string& prefix) {
  for (const HelpPageFolder& sub : folder.folders) {
    if (IsSkippedFolder(sub.name)) continue;
    std::string subPrefix = ChildPrefix(prefix, sub);
    WriteFolderEntry(out, entry, Html(sub.name));
    out << list << "<UL>\n";
    entry += '\t';
    list += '\t';
    WritePageEntries(out, sub, entry, " ", subPrefix);
    out << list << "</UL>\n";
    if (!sub.folders.empty()) {
      entry += '\t';
      list += '\t';
      WriteDeeperFolders(out, sub, entry + '\t', list + '\t', subPrefix);
    }
  }
}

// Index entries of a folder's pages, then of its subfolders depth first.
void WriteIndexEntries(PageStream& out, const HelpPageFolder& folder, const std::string& prefix) {
  WritePageEntries(out, folder, "\t", "", prefix);
  for (const HelpPageFolder& sub : folder.folders)
    if (!IsSkippedFolder(sub.name)) WriteIndexEntries(out, sub, ChildPrefix(prefix, sub));
}

bool IsRootListed(std::string_view file) { return file != kChartPage; }

void CollectLeftOut(const HelpPageFolder& folder, const std::string& path, std::vector<std::string>& paths) {
  for (const std::string& name : folder.leftOut) paths.push_back(path + name);
  for (const HelpPageFolder& sub : folder.folders) CollectLeftOut(sub, path + sub.name + "/", paths);
}

std::string RootPrefix() { return std::string(kPageFolderName) + "\\"; }

}  // namespace

bool HelpCompilerReadsName(std::string_view name) { return !cs::Contains(name, '\\'); }

HelpPageFolder ReadHelpPageTree(const std::string& folder) {
  // The root is listed here; its folders (one per class in a generated
  // tree) are read on a few threads, each subtree into its own node, since
  // the walk of thousands of folders is nearly all system calls.
  HelpPageFolder root;
  const std::vector<std::string> paths = ListPageFolder(folder, root);
  std::atomic<size_t> next{0};
  auto work = [&] {
    for (size_t i = next++; i < paths.size(); i = next++) ReadTreeInto(paths[i], root.folders[i]);
  };
  const size_t threads =
      std::min<size_t>(paths.size() / 64, std::max(1u, std::thread::hardware_concurrency()) - 1);
  std::vector<std::thread> helpers;
  for (size_t t = 0; t < std::min<size_t>(threads, 3); ++t) helpers.emplace_back(work);
  work();
  for (std::thread& t : helpers) t.join();
  return root;
}

std::string HelpLanguageFolderFor(int language) {
  return std::string(LanguageFolder(PageLanguageOf(language)));
}

std::string HelpPageFolderFor(const std::string& projectDir, int language) {
  std::string languageFolder = JoinFolder(projectDir, HelpLanguageFolderFor(language));
  std::vector<DirEntry> entries;
  ListDirectory(languageFolder, entries);
  std::string name(kPageFolderName);
  std::string upper = cs::MakeUpper(kPageFolderName);
  const DirEntry* match = nullptr;
  for (const DirEntry& e : entries) {
    if (!e.isFolder) continue;
    if (e.name == kPageFolderName) {
      match = &e;
      break;
    }
    if (!match && cs::MakeUpper(e.name) == upper) match = &e;
  }
  if (match) name = match->name;
  return languageFolder + name + "/";
}

void CGenHtmlHelpClass::SetPageSource(const std::string& projectDir, int language) {
  m_strProjectDir = projectDir;
  m_nLanguage = language;
  m_pages = HelpPageFolder();
  m_bPagesRead = false;
}

const HelpPageFolder& CGenHtmlHelpClass::Pages() {
  if (!m_bPagesRead) {
    m_pages = ReadHelpPageTree(HelpPageFolderFor(m_strProjectDir, m_nLanguage));
    m_bPagesRead = true;
  }
  return m_pages;
}

bool CGenHtmlHelpClass::Finished(const PageStream& out, bool ok) {
  if (!ok) m_nLastError = out.Error();
  return ok;
}

bool CGenHtmlHelpClass::WriteProjectFile(const std::string& path) {
  PageStream out;
  if (!out.Open(path, Output())) return Finished(out, false);
  const std::optional<PageLanguage> exact = ExactPageLanguage(m_nLanguage);
  const bool chinese = exact && *exact != PageLanguage::Eng;
  out << "[OPTIONS]\n"
      << "Compatibility=1.1\n"
      << "Compiled file=" << m_strCompiledFile << "\n"
      << "Contents file=" << m_strContentsFile << "\n"
      << "Default topic=" << RootPrefix() << m_strDefaultTopic << "\n"
      << "Display compile progress=No\n"
      << "Index file=" << m_strIndexFile << "\n"
      << (chinese ? kLanguageChinese : kLanguageEnglish) << "\n"
      << "Title=" << m_strTitle << "\n"
      << "\n\n"
      << "[FILES]\n";
  const HelpPageFolder& pages = Pages();
  const std::string prefix = RootPrefix();
  for (const std::string& file : pages.files)
    if (IsRootListed(file)) out << prefix << file << "\n";
  for (const HelpPageFolder& sub : pages.folders) WriteFileList(out, sub, ChildPrefix(prefix, sub));
  return Finished(out, out.Close());
}

bool CGenHtmlHelpClass::WriteContentsFile(const std::string& path) {
  PageStream out;
  if (!out.Open(path, Output())) return Finished(out, false);
  out << kSitemapHead;
  out << "<OBJECT type=\"text/site properties\">\n"
      << "\t<param name=\"Window Styles\" value=\"0x800025\">\n"
      << "\t<param name=\"ImageType\" value=\"Folder\">\n"
      << "</OBJECT>\n"
      << "<UL>\n"
      << "\t<UL>\n";
  WriteFolderEntry(out, "\t", m_strTitle);
  out << "\t<UL>\n";

  const HelpPageFolder& pages = Pages();
  const std::string prefix = RootPrefix();
  const std::string rootIndent(2, '\t');
  for (const std::string& file : pages.files)
    if (IsRootListed(file) && IsPage(file)) WritePageEntry(out, rootIndent, "", file, prefix);
  out << "\t\t</UL>\n";

  const std::string folderIndent(3, '\t');
  const std::string pageIndent(4, '\t');
  for (const HelpPageFolder& sub : pages.folders) {
    if (IsSkippedFolder(sub.name)) continue;
    std::string subPrefix = ChildPrefix(prefix, sub);
    WriteFolderEntry(out, folderIndent, Html(sub.name));
    out << "\t\t<UL>\n";
    WritePageEntries(out, sub, pageIndent, "", subPrefix);
    WriteDeeperFolders(out, sub, std::string(5, '\t'), std::string(4, '\t'), subPrefix);
    out << "\t\t\t</UL>\n";
  }
  out << "\t</UL>\n"
      << "</UL>\n"
      << "</BODY></HTML>\n";
  return Finished(out, out.Close());
}

bool CGenHtmlHelpClass::WriteIndexFile(const std::string& path) {
  PageStream out;
  if (!out.Open(path, Output())) return Finished(out, false);
  out << kSitemapHead << "<UL>\n";
  const HelpPageFolder& pages = Pages();
  const std::string prefix = RootPrefix();
  for (const std::string& file : pages.files)
    if (IsRootListed(file) && IsPage(file)) WritePageEntry(out, "\t", "", file, prefix);
  for (const HelpPageFolder& sub : pages.folders)
    if (!IsSkippedFolder(sub.name)) WriteIndexEntries(out, sub, ChildPrefix(prefix, sub));
  out << "</UL>\n"
      << "</BODY></HTML>\n";
  return Finished(out, out.Close());
}

std::vector<std::string> CGenHtmlHelpClass::LeftOutPaths() {
  std::vector<std::string> paths;
  CollectLeftOut(Pages(), HelpPageFolderFor(m_strProjectDir, m_nLanguage), paths);
  return paths;
}

}  // namespace qs
