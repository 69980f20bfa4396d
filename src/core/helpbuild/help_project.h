// The three source files of an HTML Help project built from the pages of one
// language's output folder: the project file (.hhp), the contents (.hhc) and
// the keyword index (.hhk). Every path they list is relative to the language
// folder and keeps backslashes ("Htmls\Index.htm"): the files are read by the
// Windows help compiler.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/model/page_language.h"
#include "core/platform/output_file.h"

namespace qs {

class PageStream;

// One folder of the page tree: its visible plain files and its subfolders,
// both in listing order.
struct HelpPageFolder {
  std::string name;
  std::vector<std::string> files;
  std::vector<HelpPageFolder> folders;
  // Files and folders (these with a "/" after the name) the help compiler
  // cannot read, see HelpCompilerReadsName.
  std::vector<std::string> leftOut;
};

// Whether the help compiler can read a file or folder name: it takes every
// byte 0x5C for a folder separator, also where the byte is the second one
// of a Big5 character (許, 功, 蓋 and others), and then finds no such file.
bool HelpCompilerReadsName(std::string_view name);

// Reads a folder tree into memory (names only). Hidden entries (names starting
// with ".") are left out, and so are links to folders, so a link can never
// lead the walk in a circle; names the help compiler cannot read are noted
// in leftOut and left out of the tree. A missing folder gives an empty tree.
HelpPageFolder ReadHelpPageTree(const std::string& folder);

// "Output_Chs/", "Output_GB5/" or "Output_Eng/" by the language code (any
// other value "Output_Chs/").
std::string HelpLanguageFolderFor(int language);
// The page folder of a language below a project folder: the language folder's
// "Htmls" subfolder, its name matched without regard to ASCII case as the
// pages' original file system did ("Htmls" itself when none exists). Ends in "/".
std::string HelpPageFolderFor(const std::string& projectDir, int language);

class CGenHtmlHelpClass {
 public:
  CGenHtmlHelpClass() = default;

  // Names written into the project file; the default topic is a page file
  // name inside "Htmls\".
  std::string m_strContentsFile;
  std::string m_strIndexFile;
  std::string m_strCompiledFile;
  std::string m_strDefaultTopic;
  std::string m_strTitle;

  // Where the pages come from: the project folder (ending in "/") and the
  // language code, which picks the page folder and the project's language
  // line. The page tree is read at the first write after this call and shared
  // by the three writers.
  void SetPageSource(const std::string& projectDir, int language);

  // Each creates (or truncates) the file at path and writes it with every
  // "\n" as CR LF. False when the file could not be created or written; the
  // writers are independent, so one failing does not keep the others from
  // writing.
  bool WriteProjectFile(const std::string& path);
  bool WriteContentsFile(const std::string& path);
  bool WriteIndexFile(const std::string& path);
  // The system's error number of the last of them that failed (0 when none
  // has).
  int LastError() const { return m_nLastError; }

  // Full paths of the files and folders (ending in "/") of the page tree
  // that the three files leave out because the compiler cannot read them.
  std::vector<std::string> LeftOutPaths();

 private:
  const HelpPageFolder& Pages();
  // The help files stay inside the project folder: no link below it is entered.
  OutputOptions Output() const {
    OutputOptions options;
    options.root = m_strProjectDir;
    return options;
  }

  // Notes the error of a writer that failed; gives ok.
  bool Finished(const PageStream& out, bool ok);

  std::string m_strProjectDir;
  int m_nLastError = 0;
  int m_nLanguage = LanguageCode(PageLanguage::Chs);
  HelpPageFolder m_pages;
  bool m_bPagesRead = false;
};

}  // namespace qs
