/*
 * Tests reading old project build files (.dsp, .dsw and .mak), finding their listed paths on disk
 * whatever the letter case, and opening them through CProjectObj. Walk collects each (path, name)
 * pair that AddListedFiles hands over and trims the fixture root so the tables can be relative.
 * kDemoFiles is the list of the fixture project, and the workspace test extends it with its other
 * projects. CProjectObj keeps its current project until a later open succeeds, and reports each
 * failed open once through its message callback.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "../platform/temp_folder.h"
#include "core/vcimport/listed_paths.h"
#include "core/vcimport/project_import.h"

namespace qs {
namespace {

using test::TempFolder;
using test::WriteFile;
using Files = std::vector<std::pair<std::string, std::string>>;  // path, name

const std::string kFixtures = std::string(QS_FIXTURES) + "/vcimport/";
// The name of the fixture's over-long entry, as it is left after the reader cuts the line.
const std::string kLongName(246, 'L');

// The files an import hands over, paths below the fixture folder shortened.
Files Walk(const RvProjectBaseObj& project, const std::string& root = kFixtures) {
  Files files;
  AddListedFiles(project, [&](const std::string& path, const std::string& name) {
    // Only paths that begin with root lose that prefix; drive paths such as C:\Shared\y.h come
    // back whole.
    files.emplace_back(path.compare(0, root.size(), root) == 0 ? path.substr(root.size()) : path, name);
  });
  return files;
}

// Each pair is the path with the letter case of the file found on disk, then the bare name with
// the case it was listed in.
const Files kDemoFiles = {
    {"Demo/Demo.cpp", "Demo.cpp"},
    {"Demo/MainFrm.cpp", "Mainfrm.cpp"},  // found without regard to case, copied as written
    {"Demo/../Shared/Common.cpp", "common.cpp"},
    {"Demo/\"./Quoted File.cpp\"", "Quoted File.cpp\""},  // no such file: handed over as listed
    {"Demo/MainFrm.h", "MainFrm.h"},
    {"C:\\Shared\\y.h", "y.h"},
    {"Demo/res/Demo.rc2", "Demo.rc2"},
    {"Demo/Top.cpp", "Top.cpp"},
    {"Demo/" + kLongName, kLongName},
};

TEST(ListedPaths, Resolve) {
  TempFolder tmp;
  // Several entries differ only in letter case (README.TXT and ReadMe.txt, src and Src, Both and
  // both), so the resolver has to choose among them.
  for (const char* f : {"P/MainFrm.cpp", "P/Res/App.rc2", "P/README.TXT", "P/ReadMe.txt", "P/src/a.cpp",
                        "P/Src/b.cpp", "P/Lib/LIB.H", "Shared/Y.h", "P/Both/x.h", "P/both/y.h"})
    WriteFile(tmp / f, "x");
  const std::string base = tmp / "P/";
  struct Case {
    const char* folder;
    const char* name;
    const char* resolved;  // below tmp, or absolute when it starts with "C:"
  };
  const Case cases[] = {
      {"", "MainFrm.cpp", "P/MainFrm.cpp"},
      {"", "Mainfrm.cpp", "P/MainFrm.cpp"},
      {"", "MAINFRM.CPP", "P/MainFrm.cpp"},
      {"", "res\\app.RC2", "P/Res/App.rc2"},
      {".\\", "RES/App.rc2", "P/Res/App.rc2"},
      {"", ".\\.\\Res\\\\App.rc2", "P/Res/App.rc2"},
      {"", "..\\shared\\y.H", "P/../Shared/Y.h"},
      {"LIB\\", "lib.h", "P/Lib/LIB.H"},
      // Several entries differ only in case: the exact one, else the first
      // in listing order.
      {"", "ReadMe.txt", "P/ReadMe.txt"},
      {"", "readme.txt", "P/README.TXT"},
      {"", "BOTH\\x.h", "P/Both/x.h"},
      {"", "SRC\\a.cpp", "P/SRC/a.cpp"},  // the first match, Src, lacks a.cpp: not found
      {"", "src\\B.cpp", "P/src/B.cpp"},  // the exact folder src lacks b.cpp: not found
      {"", "missing.cpp", "P/missing.cpp"},
      {"", "res\\missing.rc2", "P/res/missing.rc2"},
      {"", "Res", "P/Res"},  // a folder is no file
      {"", "C:\\Shared\\y.h", "C:\\Shared\\y.h"},
      {"ignored\\", "c:y.h", "c:y.h"},
  };
  ListedPathResolver resolver;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.folder) + c.name);
    std::string expected = c.resolved;
    // Drive paths are expected verbatim, and every other expectation is joined onto tmp, so the
    // table does not depend on where the temporary folder lies.
    if (!HasDrive(expected)) expected = tmp / expected;
    EXPECT_EQ(resolver.Resolve(base, c.folder, c.name), expected);
  }
}

TEST(ListedPaths, NamesAndFolders) {
  // The folder part keeps its trailing separator and treats '/' and '\' alike; a name with no
  // separator has an empty folder.
  EXPECT_EQ(ListedFolderOf("sub dir\\Tool.dsp"), "sub dir\\");
  EXPECT_EQ(ListedFolderOf("a/b\\c.dsp"), "a/b\\");
  EXPECT_EQ(ListedFolderOf("Demo.dsp"), "");
  EXPECT_EQ(ListedFileNameOf("..\\Shared\\common.cpp"), "common.cpp");
  EXPECT_EQ(ListedFileNameOf("C:\\x/y.h"), "y.h");
  // The file name is what follows the last separator of either kind, so a path that ends in one
  // has an empty name.
  EXPECT_EQ(ListedFileNameOf("res\\"), "");
  EXPECT_TRUE(HasDrive("C:\\x"));
  // As these cases show, a digit before ':' counts as a drive, while a bare letter or a UNC path
  // does not.
  EXPECT_TRUE(HasDrive("1:"));
  EXPECT_FALSE(HasDrive("C"));
  EXPECT_FALSE(HasDrive("\\\\server\\x"));
}

TEST(Import, DspFilesInFileOrder) {
  RvMsDspProjectObj dsp;
  ASSERT_TRUE(dsp.Open(kFixtures + "Demo/Demo.dsp"));
  EXPECT_EQ(Walk(dsp), kDemoFiles);
}

// Demo.dsp's files come first, unchanged from the project test; the other projects follow in
// workspace order, each path built from that project's own folder, and Gone.dsp adds nothing.
TEST(Import, WorkspaceFilesRelativeToTheirProjects) {
  RvMsDswProjectObj dsw;
  ASSERT_TRUE(dsw.Open(kFixtures + "Demo/Demo.dsw"));
  Files expected = kDemoFiles;
  expected.push_back({"Demo/sub dir/tool.cpp", "tool.cpp"});
  expected.push_back({"Demo/lib/x.cpp", "X.CPP"});
  expected.push_back({"Demo/../Shared/y.h", "y.h"});
  EXPECT_EQ(Walk(dsw), expected);
}

TEST(Import, MakefileFiles) {
  RvMsMakProjectObj mak;
  ASSERT_TRUE(mak.Open(kFixtures + "Demo/Demo.mak"));
  // Entries are not merged, so Demo.cpp appears twice; MAINFRM.CPP resolves to MainFrm.cpp on disk
  // but keeps its listed name.
  const Files expected = {
      {"Demo/Demo.cpp", "Demo.cpp"}, {"Demo/MainFrm.cpp", "MAINFRM.CPP"}, {"Demo/Demo.cpp", "Demo.cpp"},
      {"Demo/../Shared/y.h", "y.h"}, {"C:\\Shared\\y.h", "y.h"},          {"Demo/res/Demo.rc2", "Demo.rc2"},
  };
  EXPECT_EQ(Walk(mak), expected);
}

TEST(Import, DeeplyNestedGroupsDoNotExhaustTheStack) {
  TempFolder tmp;
  std::string dsp = "# Begin Project\r\n";
  // Two hundred thousand nested groups would exhaust the stack if either reading or walking
  // recursed per level; the item count is one per group plus the single file.
  const int depth = 200000;
  for (int i = 0; i < depth; ++i) dsp += "# Begin Group \"g\"\r\n";
  dsp += "# Begin Source File\r\nSOURCE=.\\deep.cpp\r\n# End Source File\r\n";
  WriteFile(tmp / "deep.dsp", dsp);
  RvMsDspProjectObj reader;
  ASSERT_TRUE(reader.Open(tmp / "deep.dsp"));
  EXPECT_EQ(reader.m_listItems.size(), static_cast<size_t>(depth) + 1);
  // The root is passed because this project lies under tmp, not under the fixture folder.
  EXPECT_EQ(Walk(reader, tmp.path() + "/"), (Files{{"deep.cpp", "deep.cpp"}}));
}

TEST(Import, OpenBuildFileMessages) {
  TempFolder tmp;
  // An upper-case extension is still recognised, a SOURCE= line outside any block is ignored, and
  // the missing end lines do not make the open fail.
  WriteFile(tmp / "UPPER.DSP", "# Begin Project\r\nSOURCE=x\r\n# Begin Source File\r\nSOURCE=.\\a.cpp\r\n");
  WriteFile(tmp / "noext", "");
  struct Case {
    std::string path;
    std::string message;  // "" when the open succeeds
  };
  // There is one message for each kind of failure: a path that does not exist, an extension that
  // is no project type (a folder too), and a known type that cannot be read.
  const Case cases[] = {
      {kFixtures + "Demo/Gone.dsw", "Project does not exist."},
      {kFixtures + "Broken/notes.txt", "Unknown project type."},
      {tmp / "noext", "Unknown project type."},
      {kFixtures + "Broken/NoBegin.dsp", "Project cannot be opened."},
      {kFixtures + "Demo/res", "Unknown project type."},
      {tmp / "UPPER.DSP", ""},
      {kFixtures + "Demo/Demo.mak", ""},
      {kFixtures + "Demo/Demo.dsw", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    std::vector<std::pair<std::string, std::string>> shown;
    CProjectObj importer(
        [&](const std::string& text, const std::string& file) { shown.emplace_back(text, file); });
    EXPECT_EQ(importer.OpenBuildFile(c.path), c.message.empty());
    if (c.message.empty()) {
      EXPECT_TRUE(shown.empty());
      ASSERT_NE(importer.GetProject(), nullptr);
      EXPECT_EQ(importer.GetProject()->m_strPath, c.path);
    } else {
      // A failed open shows exactly one message, paired with the path that was given.
      EXPECT_EQ(shown, (decltype(shown){{c.message, c.path}}));
      EXPECT_EQ(importer.GetProject(), nullptr);
    }
  }
}

TEST(Import, FailedOpenKeepsTheCurrentProject) {
  CProjectObj importer;  // no message callback: messages are dropped
  int added = 0;
  auto count = [&](const std::string&, const std::string&) { ++added; };
  // There is no project yet, so nothing is handed over; the count of 6 checked later equals the
  // makefile's six entries, which proves this call added none.
  EXPECT_FALSE(importer.AddFilesToProject(count));

  ASSERT_TRUE(importer.OpenBuildFile(kFixtures + "Demo/Demo.mak"));
  // Neither a file that exists but cannot be read nor a missing file replaces the makefile project
  // opened before.
  EXPECT_FALSE(importer.OpenBuildFile(kFixtures + "Broken/EndFirst.dsp"));
  EXPECT_FALSE(importer.OpenBuildFile(kFixtures + "Broken/none.dsp"));
  ASSERT_NE(importer.GetProject(), nullptr);
  EXPECT_EQ(importer.GetProject()->m_strPath, kFixtures + "Demo/Demo.mak");
  EXPECT_TRUE(importer.AddFilesToProject(count));
  EXPECT_EQ(added, 6);

  // A successful open replaces the project, and Tool.dsp lists a single file.
  ASSERT_TRUE(importer.OpenBuildFile(kFixtures + "Demo/sub dir/Tool.dsp"));
  added = 0;
  EXPECT_TRUE(importer.AddFilesToProject(count));
  EXPECT_EQ(added, 1);
}

}  // namespace
}  // namespace qs
