// The project commands on a session: opening with its failure rules, saving,
// closing, creating, adding files one by one, from a folder and from a
// Visual C++ build file, and the questions and messages they hand the host.
#include "core/project/project_session.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/model/workspace.h"
#include "core/project/project_files.h"
#include "core/project/project_messages.h"
#include "core/vcimport/project_import.h"
#include "project_test_support.h"

namespace qs {
namespace {

using test::ReadFile;
using test::RecordingHost;
using test::ScratchFolder;
using test::Snapshot;
using test::WriteFile;

// Each session in these tests is built on this fixture folder. The component classes seen after
// opening a project with component 1000 come from what the session reads there.
const std::string kDataFolder = std::string(QS_FIXTURES) + "/project/data/";

// Every test gets a fresh scratch folder, a recording host that logs calls, messages, questions,
// opened paths and added files, and a session wired to that host. host is declared before session,
// so it is built first and destroyed last, and it outlives the pointer the session keeps.
class SessionTest : public ::testing::Test {
 protected:
  SessionTest() : session(kDataFolder) { session.SetHost(&host); }

  // A project file at dir/rel with the given title, component and titles.
  std::string MakeProject(const std::string& rel, const std::string& title, int component = 0,
                          CStringList windows = {}) {
    CWorkSpaceObj ws;
    ws.m_strTitle = title;
    ws.m_nComponentLibrary = component;
    ws.m_listOpenWindows = std::move(windows);
    const std::string path = dir / rel;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    EXPECT_TRUE(ws.SaveToFile(path));
    return path;
  }

  // Creates an empty project Demo in dir/Demo/ through the new command.
  void NewDemo() {
    // This goes through the session's own new-project command. A failed ASSERT here ends only this
    // helper, not the calling test.
    NewProjectRequest r = DefaultNewProjectRequest();
    r.location = dir / "Demo";
    r.name = "Demo";
    ASSERT_TRUE(session.NewProject(r));
  }

  // Lists the names in the order the host received the add reports; the folder and import tests
  // compare this order.
  std::vector<std::string> AddedNames() const {
    std::vector<std::string> names;
    for (const AddFileResult& r : host.added) names.push_back(r.name);
    return names;
  }

  ScratchFolder dir;
  RecordingHost host;
  ProjectSession session;
};

TEST_F(SessionTest, OpenMissingFileOnlyLeavesTheRecentList) {
  const std::string path = dir / "Gone.qsp";
  session.m_listRecentProjects = {"/x/A.qsp", path, path};
  // The path appears twice in the recent list. A missing file removes only the first copy, shows
  // no message and makes no host call.
  EXPECT_EQ(session.OpenProjectFile(path), OpenOutcome::Missing);
  EXPECT_EQ(session.m_listRecentProjects, (RecentProjectList{"/x/A.qsp", path}));  // the first one only
  EXPECT_TRUE(host.messages.empty());
  EXPECT_TRUE(host.calls.empty());
  EXPECT_FALSE(session.IsProjectOpen());
}

TEST_F(SessionTest, OpenInvalidFileShowsMessage156) {
  const std::string good = MakeProject("Good/Good.qsp", "good");
  ASSERT_EQ(session.OpenProjectFile(good), OpenOutcome::Opened);
  session.WorkSpace().m_strHelpTitle = "Good help";
  const std::string bad = WriteFile(dir / "Bad/Bad.qsp", "\x04none");  // ends inside field 2
  session.m_listRecentProjects.push_back(bad);
  host.messages.clear();
  host.calls.clear();
  // Unlike a missing file, an invalid one shows one message and loses every copy of its path in
  // the recent list (count 0).
  EXPECT_EQ(session.OpenProjectFile(bad), OpenOutcome::Invalid);
  EXPECT_EQ(host.messages, std::vector<std::string>{std::string(kMsgInvalidProjectFile)});
  EXPECT_EQ(std::count(session.m_listRecentProjects.begin(), session.m_listRecentProjects.end(), bad), 0);
  // The open project stays as it was: nothing saved, closed or cleared.
  EXPECT_EQ(session.m_strProjectDir, dir / "Good/");
  // The project name is taken from the file name "Good.qsp", not from the stored title "good".
  EXPECT_EQ(session.m_strProjectName, "Good");
  EXPECT_EQ(session.WorkSpace().m_strHelpTitle, "Good help");
  EXPECT_TRUE(host.calls.empty());
}

// A document's save cancelled by the user stops the command before anything
// is saved or closed: no typed text goes without an answer.
TEST_F(SessionTest, CancelledDocumentSaveStopsOpenAndSaveAll) {
  const std::string first = MakeProject("First/First.qsp", "first");
  const std::string second = MakeProject("Second/Second.qsp", "second");
  ASSERT_EQ(session.OpenProjectFile(first), OpenOutcome::Opened);
  session.WorkSpace().m_strTitle = "unsaved";
  host.saveDocuments = false;
  host.calls.clear();
  EXPECT_EQ(session.OpenProjectFile(second), OpenOutcome::Cancelled);
  EXPECT_FALSE(session.SaveAll());
  // Opening the second project and SaveAll each call SaveModifiedDocuments once. When the host
  // returns false, both stop before closing or saving, so the stored file still has the title
  // "first".
  EXPECT_EQ(host.calls, (std::vector<std::string>{"SaveModifiedDocuments", "SaveModifiedDocuments"}));
  EXPECT_EQ(session.m_strProjectName, "First");
  EXPECT_EQ(session.WorkSpace().m_strTitle, "unsaved");
  CWorkSpaceObj stored;
  ASSERT_TRUE(stored.LoadFromFile(first));
  EXPECT_EQ(stored.m_strTitle, "first");
}

TEST_F(SessionTest, OpenMakesTheProjectCurrent) {
  WriteFile(dir / "P/Diagrams/View.h", "");
  const std::string path =
      MakeProject("P/Lib.qsp", "Lib", 1000, {"View.h", "Notes.TXT", "chart.bmp", "Gone.cpp"});
  WriteFile(dir / "P/Header Files/a.h", "class CA : public CWnd\n{\npublic:\n\tCA();\n};\n");
  host.analyse = true;
  session.m_listRecentProjects = {"/x/A.qsp", path};
  ASSERT_EQ(session.OpenProjectFile(path), OpenOutcome::Opened);

  EXPECT_EQ(session.m_strProjectDir, dir / "P/");
  EXPECT_EQ(session.m_strProjectName, "Lib");
  EXPECT_EQ(session.ProjectFilePath(), path);
  // The opened path moves to the front. The entry already in the list is not repeated.
  EXPECT_EQ(session.m_listRecentProjects, (RecentProjectList{path, "/x/A.qsp"}));
  EXPECT_EQ(session.WorkSpace().m_listComponentClasses, (CStringList{"CGridCtrl", "CGridCell"}));
  EXPECT_EQ(session.WorkSpace().m_listClasses.size(), 1u);  // the views' refresh analysed the headers
  EXPECT_EQ(host.title, "Lib - Visual Pagelorn");
  // Documents are saved, then closed, before the views are refreshed. The refresh is what analyses
  // the header and fills m_listClasses.
  EXPECT_EQ(host.calls, (std::vector<std::string>{"SaveModifiedDocuments", "CloseAllDocuments",
                                                  "RefreshProjectViews", "ShowWorkspaceWindow"}));
  // Stored titles of the reopenable kinds come back under their own names;
  // a missing one shows message 158.
  EXPECT_EQ(session.ReopenTitles(), (std::vector<std::string>{"View.h", "Notes.TXT", "Gone.cpp"}));
  // Trace of the four stored titles. View.h is found under Diagrams and opened. chart.bmp is not a
  // reopenable kind and is dropped. Notes.TXT and Gone.cpp have no file, which gives the two
  // messages below.
  EXPECT_EQ(host.opened, std::vector<std::string>{dir / "P/Diagrams/View.h"});
  EXPECT_EQ(host.messages, (std::vector<std::string>{std::string(kMsgProjectFileMissing),
                                                     std::string(kMsgProjectFileMissing)}));
}

// A window title is looked up in the project's own folders and in the page
// folder of the project's language, first match first.
TEST_F(SessionTest, ReopenedTitlesAreFoundWhereTheProjectKeepsThem) {
  WriteFile(dir / "P/Header Files/Shape.h", "");
  WriteFile(dir / "P/Source Code/Shape.cpp", "");
  WriteFile(dir / "P/Diagrams/Shape.h", "");
  WriteFile(dir / "P/Output_Eng/Htmls/Index.htm", "");
  WriteFile(dir / "P/Output_Eng/Htmls/CShape/CShape.htm", "");
  WriteFile(dir / "P/Output_Chs/Htmls/Chs.htm", "");
  CWorkSpaceObj ws;
  ws.m_nLanguage = 1002;
  // Trace for language 1002. Shape.h opens from Header Files, though Diagrams also has one,
  // because the first match wins. Index.htm and CShape.htm are found under Output_Eng/Htmls, the
  // second one a folder deeper. Chs.htm lies under Output_Chs, which is not searched, and "../x.h"
  // leads out of the folders; these two are the missing ones. "Shape.h*" is neither opened nor
  // reported.
  ws.m_listOpenWindows = {"Shape.h", "Shape.cpp", "Index.htm", "CShape.htm", "Chs.htm", "Shape.h*", "../x.h"};
  ASSERT_TRUE(ws.SaveToFile(dir / "P/P.qsp"));
  ASSERT_EQ(session.OpenProjectFile(dir / "P/P.qsp"), OpenOutcome::Opened);
  EXPECT_EQ(host.opened,
            (std::vector<std::string>{dir / "P/Header Files/Shape.h", dir / "P/Source Code/Shape.cpp",
                                      dir / "P/Output_Eng/Htmls/Index.htm",
                                      dir / "P/Output_Eng/Htmls/CShape/CShape.htm"}));
  // Another language's page and a name leading out of the folders are missing.
  EXPECT_EQ(host.messages, (std::vector<std::string>{std::string(kMsgProjectFileMissing),
                                                     std::string(kMsgProjectFileMissing)}));
}

TEST_F(SessionTest, OpeningAnotherProjectSavesTheOldOne) {
  const std::string a = MakeProject("A/A.qsp", "a", 0, {"a.h"});
  const std::string b = MakeProject("B/B.qsp", "b", 0, {"b.h"});
  ASSERT_EQ(session.OpenProjectFile(a), OpenOutcome::Opened);
  session.WorkSpace().m_strDescription = "changed";
  host.collectTitles = true;
  host.openTitles = {"x.h"};
  // Opening b first saves a, with the titles the host collects replacing a's stored list. Then b
  // loads with its own stored titles.
  ASSERT_EQ(session.OpenProjectFile(b), OpenOutcome::Opened);
  CWorkSpaceObj saved;
  ASSERT_TRUE(saved.LoadFromFile(a));
  EXPECT_EQ(saved.m_strDescription, "changed");
  EXPECT_EQ(saved.m_listOpenWindows, CStringList{"x.h"});
  // The titles of the old project are not carried into the new one.
  EXPECT_EQ(session.WorkSpace().m_listOpenWindows, CStringList{"b.h"});
  // The newly opened b goes in front of a, so the list stays in most-recent-first order.
  EXPECT_EQ(session.m_listRecentProjects, (RecentProjectList{b, a}));
}

TEST_F(SessionTest, IsOtherProject) {
  EXPECT_TRUE(session.IsOtherProject("/any/P.qsp"));  // nothing open
  const std::string path = MakeProject("Work/Demo.qsp", "d");
  ASSERT_EQ(session.OpenProjectFile(path), OpenOutcome::Opened);
  const struct {
    std::string path;
    bool other;
  } cases[] = {
      {path, false},
      {dir / "Work/DEMO.QSP", false},  // case is ignored
      {dir / "Work/Demo.bak", false},  // the extension is not compared
      {dir / "Work/Demo2.qsp", true},
      {dir / "Other/Demo.qsp", true},
      {dir / "Work/./Demo.qsp", false},
  };
  // The comparison uses folder and file stem after "./" is resolved, ignores case, and skips the
  // extension. So "DEMO.QSP" and "Demo.bak" both name the open project, but "Demo2.qsp" does not.
  for (const auto& c : cases) EXPECT_EQ(session.IsOtherProject(c.path), c.other) << c.path;
  // OpenProjectCommand returns false for the project already open and for a file that is not a
  // project.
  EXPECT_FALSE(session.OpenProjectCommand(path));
  EXPECT_FALSE(session.OpenProjectCommand(dir / "Work/Other.txt"));
}

TEST_F(SessionTest, IsProjectHeaderFile) {
  EXPECT_FALSE(session.IsProjectHeaderFile(dir / "Demo/Header Files/A.h"));  // nothing open
  NewDemo();
  const struct {
    std::string path;
    bool header;
  } cases[] = {
      {dir / "Demo/Header Files/A.h", true},
      {dir / "Demo/Header Files/./Notes.txt", true},  // every file of the folder is read
      {dir / "Demo/Source Code/../Header Files/B.h", true},
      {dir / "Demo/Header Files/Sub/C.h", false},  // subfolders are not read
      {dir / "Demo/Header Files/", false},
      {dir / "Demo/Source Code/A.cpp", false},
      {dir / "Demo/Header Files2/A.h", false},
      {dir / "Other/Header Files/A.h", false},
      {"", false},
  };
  // A path counts only when, after "." and ".." are resolved, it names a file directly inside the
  // open project's Header Files folder. Any extension qualifies.
  for (const auto& c : cases) EXPECT_EQ(session.IsProjectHeaderFile(c.path), c.header) << c.path;
}

TEST_F(SessionTest, RecentMenuOpensOtherProjectFiles) {
  const std::string a = MakeProject("A/A.qsp", "a");
  const std::string b = MakeProject("B/B.qsp", "b");
  session.m_listRecentProjects = {b, a, dir / "A/readme.txt"};
  // Index 1 is a, so a opens and moves to the front of the list.
  session.OpenRecentProject(1);
  EXPECT_EQ(session.m_strProjectName, "A");
  EXPECT_EQ(session.m_listRecentProjects.front(), a);
  host.calls.clear();
  session.OpenRecentProject(0);  // the open project again: nothing
  session.OpenRecentProject(2);  // not a project file: nothing
  // Index 9 is past the end of the three entries and is ignored like the two cases above.
  session.OpenRecentProject(9);
  EXPECT_TRUE(host.calls.empty());
  EXPECT_EQ(session.m_strProjectName, "A");
}

TEST_F(SessionTest, SaveAndClose) {
  EXPECT_FALSE(session.SaveProject());  // nothing open
  const std::string path = MakeProject("P/P.qsp", "p");
  ASSERT_EQ(session.OpenProjectFile(path), OpenOutcome::Opened);
  session.m_listRecentProjects = {"/x/X.qsp"};
  session.WorkSpace().m_strTitle = "saved";
  host.collectTitles = true;
  host.openTitles = {"a.h", "b.htm"};
  host.calls.clear();
  EXPECT_TRUE(session.SaveAll());
  // SaveAll saves the documents first, then collects the window titles that go into the project
  // file, and moves the project to the front of the recent list.
  EXPECT_EQ(host.calls, (std::vector<std::string>{"SaveModifiedDocuments", "CollectOpenWindowTitles"}));
  EXPECT_EQ(session.m_listRecentProjects, (RecentProjectList{path, "/x/X.qsp"}));

  session.WorkSpace().m_strHelpTitle = "help";
  // Closing saves the workspace, with the titles collected by SaveAll, and clears the project
  // folder. Closing again with nothing open returns false.
  EXPECT_TRUE(session.CloseProject());
  EXPECT_FALSE(session.IsProjectOpen());
  EXPECT_EQ(session.m_strProjectDir, "");
  EXPECT_EQ(session.WorkSpace().m_strHelpTitle, "help");  // closing leaves the help settings
  CWorkSpaceObj saved;
  ASSERT_TRUE(saved.LoadFromFile(path));
  EXPECT_EQ(saved.m_strTitle, "saved");
  EXPECT_EQ(saved.m_listOpenWindows, (CStringList{"a.h", "b.htm"}));
  EXPECT_FALSE(session.CloseProject());
}

TEST_F(SessionTest, NewProjectMakesFoldersCopiesFilesAndSaves) {
  const std::string old = MakeProject("Old/Old.qsp", "old");
  ASSERT_EQ(session.OpenProjectFile(old), OpenOutcome::Opened);
  session.WorkSpace().m_strHelpTitle = "old help";
  session.WorkSpace().m_nShadowSize = 7;
  const std::string h =
      WriteFile(dir / "in/View.h", "class CView : public CWnd\n{\npublic:\n\tCView();\n};\n");
  const std::string cpp = WriteFile(dir / "in/View.CPP", "// source\n");
  const std::string txt = WriteFile(dir / "in/readme.txt", "text");

  NewProjectRequest r = DefaultNewProjectRequest(1000);
  // The location has no trailing slash; the session's project folder gets one.
  r.location = dir / "Work/Demo";
  r.name = "Demo";
  r.component = 1000;
  r.title = "T";
  // The three files are routed by extension. View.h goes to Header Files and View.CPP to Source
  // Code, keeping its case. readme.txt matches neither folder and is not copied.
  r.files = {h, cpp, txt};
  host.analyse = true;
  ASSERT_TRUE(session.NewProject(r));

  const std::string folder = dir / "Work/Demo/";
  EXPECT_EQ(session.m_strProjectDir, folder);
  EXPECT_EQ(session.ProjectFilePath(), folder + "Demo.qsp");
  for (const char* sub : {"Header Files", "Source Code", "Output_Chs", "Output_GB5", "Output_Eng"})
    EXPECT_TRUE(std::filesystem::is_directory(folder + sub)) << sub;
  EXPECT_EQ(ReadFile(folder + "Header Files/View.h"), ReadFile(h));
  EXPECT_EQ(ReadFile(folder + "Source Code/View.CPP"), "// source\n");
  EXPECT_EQ(Snapshot(folder).size(), 8u);  // five folders, two files, the project file
  EXPECT_EQ(session.m_listRecentProjects, (RecentProjectList{folder + "Demo.qsp", old}));
  EXPECT_EQ(host.title, "Demo - Visual Pagelorn");
  // Component 1000 gives the same two component classes as when an existing project is opened.
  EXPECT_EQ(session.WorkSpace().m_listComponentClasses.size(), 2u);
  EXPECT_EQ(session.WorkSpace().m_listClasses.size(), 1u);

  CWorkSpaceObj saved;
  ASSERT_TRUE(saved.LoadFromFile(folder + "Demo.qsp"));
  EXPECT_EQ(saved.m_strTitle, "T");
  EXPECT_EQ(saved.m_nLanguage, 1000);
  EXPECT_EQ(saved.m_nComponentLibrary, 1000);
  EXPECT_EQ(saved.m_strAuthor, "Author Name");
  EXPECT_EQ(saved.m_strHelpTitle, "");  // help settings start empty
  EXPECT_EQ(saved.m_nShadowSize, 7);    // other settings carry over
  EXPECT_TRUE(saved.m_listOpenWindows.empty());
}

TEST_F(SessionTest, AddFileAsksBeforeReplacing) {
  NewDemo();
  const std::string src = WriteFile(dir / "in/Shape.h", "new");
  // The first add copies the file and asks no question, since nothing of that name is in Header
  // Files yet.
  EXPECT_TRUE(session.AddFileToProject(src));
  EXPECT_EQ(host.added.back().outcome, AddOutcome::Copied);
  EXPECT_TRUE(host.questions.empty());

  WriteFile(session.m_strProjectDir + "Header Files/Shape.h", "old");
  host.answer = false;
  // The existing project file triggers the question. Answering no keeps the old contents, reports
  // Kept and returns false.
  EXPECT_FALSE(session.AddFileToProject(src));
  EXPECT_EQ(host.questions, std::vector<std::string>{"文件Shape.h 已经在您的工程中存在，您要覆盖吗？"});
  EXPECT_EQ(host.added.back().outcome, AddOutcome::Kept);
  EXPECT_EQ(ReadFile(session.m_strProjectDir + "Header Files/Shape.h"), "old");

  host.answer = true;
  EXPECT_FALSE(session.AddFileToProject(src));  // false whatever the answer
  EXPECT_EQ(host.added.back().outcome, AddOutcome::Overwritten);
  EXPECT_EQ(ReadFile(session.m_strProjectDir + "Header Files/Shape.h"), "new");
  EXPECT_EQ(host.questions.size(), 2u);
}

TEST_F(SessionTest, AddFileRefusals) {
  NewDemo();
  const auto before = Snapshot(dir.Path());
  const std::string txt = WriteFile(dir / "in/notes.txt", "t");
  // A .txt file returns true even though nothing is copied; its report says NotProjectType.
  EXPECT_TRUE(session.AddFileToProject(txt));
  EXPECT_EQ(host.added.back().outcome, AddOutcome::NotProjectType);
  // A name from a build file never leads out of the subfolder.
  const std::string src = WriteFile(dir / "in/evil.h", "x");
  for (const char* name : {"../evil.h", "..", "a/b.h", ""}) {
    // The empty entry is passed as "." so the dot name is checked too. Each name is refused before
    // any copy.
    AddFileResult r = session.AddFile(src, name[0] ? name : ".");
    EXPECT_EQ(r.outcome, AddOutcome::BadName) << name;
  }
  host.answer = true;
  EXPECT_EQ(session.AddFile(dir / "in/missing.h").outcome, AddOutcome::SourceMissing);
  WriteFile(session.m_strProjectDir + "Header Files/there.h", "old");
  // A project file of that name exists, but the source is missing. SourceMissing is reported
  // before the overwrite question would come up.
  EXPECT_EQ(session.AddFile(dir / "in/there.h").outcome, AddOutcome::SourceMissing);
  EXPECT_TRUE(host.questions.empty());  // nothing to ask about a file that cannot be read
  auto after = Snapshot(dir.Path());
  after.erase("in/notes.txt");
  after.erase("in/evil.h");
  after.erase("in");
  after.erase("Demo/Header Files/there.h");
  // Once the files this test wrote are removed from the comparison, the tree matches the one taken
  // before, so none of the refusals created anything.
  EXPECT_EQ(after, before);
}

TEST_F(SessionTest, AddFolderTakesTheListedExtensions) {
  NewDemo();
  // Folder tree in listing order: files first, subfolders depth first.
  for (const char* rel : {"src/b.h", "src/A.CPP", "src/z.txt", "src/sub2/d.h", "src/sub1/c.H",
                          "src/sub1/deep/e.inl", "src/sub1/deep/f.cpp", "src/.hidden/g.h"})
    WriteFile(dir / rel, rel);

  // Without recursion only the files directly in src are taken, in listing order. The extensions
  // ignore case, and the filter is remembered in m_listFolderFilter.
  session.AddFolder(dir / "src", {"h", "cpp"}, false);
  EXPECT_EQ(AddedNames(), (std::vector<std::string>{"A.CPP", "b.h"}));
  EXPECT_EQ(session.m_listFolderFilter, (std::vector<std::string>{"h", "cpp"}));

  host.added.clear();
  host.answer = true;
  // The answer is yes because A.CPP and b.h are already in the project from the call above. The
  // trailing "/" changes nothing. The ".hidden" folder is walked too. e.inl and z.txt are outside
  // the filter.
  session.AddFolder(dir / "src/", {"h", "cpp"}, true);
  EXPECT_EQ(AddedNames(), (std::vector<std::string>{"A.CPP", "b.h", "g.h", "c.H", "f.cpp", "d.h"}));

  host.added.clear();
  // "*" takes every file, but z.txt still has no subfolder and is reported NotProjectType at index
  // 2.
  session.AddFolder(dir / "src", {"*"}, true);
  EXPECT_EQ(AddedNames(),
            (std::vector<std::string>{"A.CPP", "b.h", "z.txt", "g.h", "c.H", "e.inl", "f.cpp", "d.h"}));
  EXPECT_EQ(host.added[2].outcome, AddOutcome::NotProjectType);
  // Everything lands flat.
  EXPECT_EQ(ReadFile(session.m_strProjectDir + "Header Files/e.inl"), "src/sub1/deep/e.inl");
  EXPECT_EQ(ReadFile(session.m_strProjectDir + "Source Code/f.cpp"), "src/sub1/deep/f.cpp");
}

TEST_F(SessionTest, AddFolderMeetsTheQuestionForSameNames) {
  NewDemo();
  WriteFile(dir / "src/a/x.h", "first");
  WriteFile(dir / "src/b/x.h", "second");
  // The second x.h meets the copy made from the first. The host's answer leaves the first one's
  // contents, and only one question is asked.
  session.AddFolder(dir / "src", ParseExtensionList(".h"), true);
  EXPECT_EQ(host.questions.size(), 1u);
  EXPECT_EQ(ReadFile(session.m_strProjectDir + "Header Files/x.h"), "first");
}

TEST(ExtensionList, TypedForms) {
  // Leading "." and "*." are stripped, entries are lowercased, and both ";" and "," separate them.
  // Any "*" or "*.*" collapses the whole list to {"*"}, and blank entries are dropped.
  EXPECT_EQ(ParseExtensionList(".h;.CPP"), (std::vector<std::string>{"h", "cpp"}));
  EXPECT_EQ(ParseExtensionList("*.h, *.inl"), (std::vector<std::string>{"h", "inl"}));
  EXPECT_EQ(ParseExtensionList("*"), std::vector<std::string>{"*"});
  EXPECT_EQ(ParseExtensionList(".h;*.*"), std::vector<std::string>{"*"});
  EXPECT_EQ(ParseExtensionList(" ; "), std::vector<std::string>{});
  EXPECT_EQ(FolderFileTypes().front().extensions,
            (std::vector<std::string>{"c", "cpp", "cxx", "tli", "h", "hpp", "tlh", "inl", "rc"}));
  EXPECT_EQ(FolderFileTypes().back().extensions, std::vector<std::string>{"*"});
}

TEST_F(SessionTest, ImportCopiesListedFilesUnderTheirListedNames) {
  NewDemo();
  WriteFile(dir / "vc/App.cpp", "app");
  WriteFile(dir / "vc/inc/App.h", "hdr");
  WriteFile(dir / "vc/res/App.rc2", "rc2");
  WriteFile(
      dir / "vc/App.dsp",
      "# Begin Project\r\n# Begin Group \"Source Files\"\r\n# Begin Source File\r\nSOURCE=.\\APP.CPP\r\n"
      "# End Source File\r\n# Begin Source File\r\nSOURCE=.\\res\\App.rc2\r\n# End Source File\r\n# End "
      "Group\r\n"
      "# Begin Source File\r\nSOURCE=.\\inc\\App.h\r\n# End Source File\r\n# Begin Source File\r\n"
      "SOURCE=.\\Gone.h\r\n# End Source File\r\n# Begin Source File\r\nSOURCE=..\\..\\..\r\n"
      "# End Source File\r\n# End Project\r\n");
  const auto outside = Snapshot(dir / "vc");
  // SOURCE lines use backslashes relative to the .dsp's folder. APP.CPP is found although the disk
  // has App.cpp, and the copy keeps the listed spelling. Gone.h is missing. "..\..\.." leaves the
  // name "..", which is refused.
  ASSERT_TRUE(session.ImportBuildFile(dir / "vc/App.dsp"));
  EXPECT_EQ(AddedNames(), (std::vector<std::string>{"APP.CPP", "App.rc2", "App.h", "Gone.h", ".."}));
  EXPECT_EQ(ReadFile(session.m_strProjectDir + "Source Code/APP.CPP"), "app");  // the listed name
  EXPECT_EQ(ReadFile(session.m_strProjectDir + "Source Code/App.rc2"), "rc2");
  EXPECT_EQ(ReadFile(session.m_strProjectDir + "Header Files/App.h"), "hdr");
  EXPECT_EQ(host.added[3].outcome, AddOutcome::SourceMissing);
  EXPECT_EQ(host.added[4].outcome, AddOutcome::BadName);
  // The build file's folder is unchanged, so importing only reads from it.
  EXPECT_EQ(Snapshot(dir / "vc"), outside);
}

TEST_F(SessionTest, ImportFailuresShowTheReaderMessages) {
  NewDemo();
  WriteFile(dir / "vc/Broken.dsp", "no project here\n");
  WriteFile(dir / "vc/list.txt", "SOURCE=a.h\n");
  const struct {
    std::string file;
    std::string_view message;
  } cases[] = {
      {dir / "vc/Missing.dsp", kMsgProjectMissing},
      {dir / "vc/list.txt", kMsgProjectUnknownType},
      {dir / "vc/Broken.dsp", kMsgProjectUnreadable},
  };
  for (const auto& c : cases) {
    host.messages.clear();
    // A missing file, a file that is not a build file, and a .dsp with no project in it each fail
    // with that reader's single message and add nothing.
    EXPECT_FALSE(session.ImportBuildFile(c.file)) << c.file;
    EXPECT_EQ(host.messages, std::vector<std::string>{std::string(c.message)}) << c.file;
  }
  EXPECT_TRUE(host.added.empty());
}

TEST_F(SessionTest, ProjectTreeFiles) {
  NewDemo();
  WriteFile(session.m_strProjectDir + "Header Files/a.h", "");
  WriteFile(session.m_strProjectDir + "Source Code/a.cpp", "");
  EXPECT_TRUE(session.OpenProjectHeaderFile("a.h"));
  EXPECT_TRUE(session.OpenProjectSourceFile("a.cpp"));
  // Each command looks only in its own subfolder. a.h is not found in Source Code, and a name
  // leading out with "../" is refused; these two failures give the two messages.
  EXPECT_FALSE(session.OpenProjectSourceFile("a.h"));
  EXPECT_FALSE(session.OpenProjectHeaderFile("../Source Code/a.cpp"));
  EXPECT_EQ(host.opened, (std::vector<std::string>{session.m_strProjectDir + "Header Files/a.h",
                                                   session.m_strProjectDir + "Source Code/a.cpp"}));
  EXPECT_EQ(host.messages.size(), 2u);
}

}  // namespace
}  // namespace qs
