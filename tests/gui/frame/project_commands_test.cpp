// The project items of the File and Project menus run through their actions,
// with their dialogs answered: open, save, close, save all, add files, add
// from a folder, import, the recent-projects menu, and the documents stored
// with a project.
#include "app/project_commands.h"

#include <QAction>
#include <QDir>
#include <QDockWidget>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QtTest>

#include "app/main_frame.h"
#include "app/quillstack_app.h"
#include "base/command_ids.h"
#include "base/gui_text.h"
#include "common/app_fixture.h"
#include "common/test_classes.h"
#include "core/model/workspace.h"
#include "core/project/project_messages.h"
#include "core/project/project_session.h"

using namespace qs::gui;

namespace {

// A damaged project file (its chart fields readable, its end missing) in
// the fixture's folder "bad"; returns its path.
QString WriteDamagedProject(FrameFixture& f) {
  // The path is inside the fixture's folder, and its "bad" directory is created first.
  const QString bad = f.Location("bad/Bad.qsp");
  QDir().mkpath(f.Location("bad"));
  qs::CWorkSpaceObj damaged;
  // Each field is set away from the defaults checked in invalidProjectFileShowsMessage156. Any
  // value carried over from this file would therefore show up there.
  damaged.m_clrChartBackground = 0x00336699;
  damaged.m_clrBaseClass = 0x00FF00FF;
  damaged.m_nShadowSize = 1527610206;
  damaged.m_bShowShadow = 1;
  std::string bytes;
  damaged.StoreTo(bytes);
  QFile file(bad);
  // Returns an empty path if the file cannot be created. Callers check for that before going on.
  if (!file.open(QIODevice::WriteOnly)) return QString();
  // Writes every stored byte but the last. For example, 100 stored bytes give 99 on disk.
  file.write(bytes.data(), qint64(bytes.size() - 1));
  return bad;
}

// Answers every file dialog with the given files and records the requests.
class ChooserScope {
 public:
  // Installs a chooser that records each request and answers with the given files. An empty list
  // works as Cancel, as used at the end of addFilesCopiesAndRefreshes.
  explicit ChooserScope(QStringList files) : m_files(std::move(files)) {
    // The lambda holds this. That stays valid because the destructor puts back the previous
    // chooser before the object goes away.
    m_previous = CProjectCommands::SetFileChooser([this](QWidget*, const FileDialogRequest& request) {
      requests.append(request);
      return m_files;
    });
  }
  // Restoring the previous chooser lets scopes nest. It also means later triggers get whatever
  // chooser was there before.
  ~ChooserScope() { CProjectCommands::SetFileChooser(m_previous); }
  QList<FileDialogRequest> requests;

 private:
  QStringList m_files;
  FileChooser m_previous;
};

// Reads the project file straight from disk, apart from the session. A file that cannot be read
// gives "<unreadable>", so comparisons fail with a readable value.
qs::CStringList StoredTitles(const QString& projectFile) {
  qs::CWorkSpaceObj ws;
  if (!ws.LoadFromFile(ToPath(projectFile))) return {"<unreadable>"};
  return ws.m_listOpenWindows;
}

}  // namespace

class ProjectCommandsTest : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void openSaveCloseThroughTheMenu() {
    FrameFixture f;
    const QString project = f.MakeSampleProject("Demo");
    // The workspace bar is hidden first so that the check at 447 shows opening a project brings it
    // back.
    f.frame.ShowWorkspaceWindow(false);
    QVERIFY(f.frame.WorkspaceBar()->isHidden());
    {
      ChooserScope chooser({project});
      f.Trigger(cmd::OpenProject);
      QCOMPARE(chooser.requests.size(), 1);
      // The filter uses the "description|pattern||" form. The open dialog allows only one file.
      QCOMPARE(chooser.requests[0].filter, QString("Pagelorn Project(.qsp)|*.qsp||"));
      QVERIFY(!chooser.requests[0].multiple);
    }
    QCOMPARE(f.frame.windowTitle(), QString("Demo - Visual Pagelorn"));
    QCOMPARE(f.session.WorkSpace().m_listClasses.size(), size_t(30));
    QVERIFY(!f.frame.WorkspaceBar()->isHidden());
    QCOMPARE(FromPath(f.session.m_listRecentProjects.front()), project);

    // Save project stores the open windows' titles, the active one last.
    f.AddDocument("Shape.h");
    f.AddDocument("Layer.h");
    f.Trigger(cmd::SaveProject);
    // Layer.h was added last, so it is active and stored last.
    QCOMPARE(StoredTitles(project), (qs::CStringList{"Shape.h", "Layer.h"}));

    // Save all saves the modified documents first, without asking.
    FakeDocument* modified = f.AddDocument("Palette.h");
    // The document is marked modified. SaveAll should save it once and show it no question.
    modified->m_modified = true;
    f.Trigger(cmd::SaveAll);
    QCOMPARE(modified->m_saves, 1);
    QCOMPARE(modified->m_questions, 0);
    QCOMPARE(StoredTitles(project).back(), std::string("Palette.h"));

    // Close project saves it, closes the documents (unsaved changes are
    // dropped) and forgets it.
    modified->m_modified = true;
    f.Trigger(cmd::CloseProject);
    QCOMPARE(f.frame.DocumentWindows().size(), 0);
    QCOMPARE(f.frame.windowTitle(), QString("Visual Pagelorn"));
    QVERIFY(!f.session.IsProjectOpen());
    QVERIFY(f.session.WorkSpace().m_listClasses.empty());
    // Closing with unsaved changes shows no message box at all.
    QVERIFY(f.messages.isEmpty());
  }

  void openingTheSameProjectAgainDoesNothing() {
    FrameFixture f;
    const QString project = f.MakeSampleProject("Same", false);
    QVERIFY(f.frame.ProjectCommands().OpenProject(project));
    f.AddDocument("keep.h");
    // Opening the project that is already open returns false and leaves its document window alone.
    QVERIFY(!f.frame.ProjectCommands().OpenProject(project));
    QCOMPARE(f.frame.DocumentWindows().size(), 1);
    // Only ".qsp" files open as projects.
    QVERIFY(!f.frame.ProjectCommands().OpenProject(SampleHeaders().front()));
  }

  void openFilesOpensAProjectFileAsTheProject() {
    FrameFixture f;
    const QString project = f.MakeSampleProject("ByOpen", false);
    ChooserScope chooser({project});
    f.Trigger(cmd::FileOpen);
    // File Open allows several files. A .qsp among them becomes the project and opens no document
    // window.
    QVERIFY(chooser.requests[0].multiple);
    QVERIFY(chooser.requests[0].filter.startsWith("All Format (.cpp;.h;.txt;.htm;.java)|"));
    QCOMPARE(f.frame.windowTitle(), QString("ByOpen - Visual Pagelorn"));
    QCOMPARE(f.frame.DocumentWindows().size(), 0);
  }

  // A damaged project file is refused with a warning that names it, and
  // leaves nothing behind: the next new project has the default chart.
  void invalidProjectFileShowsMessage156() {
    FrameFixture f;
    const QString bad = WriteDamagedProject(f);
    QVERIFY(!bad.isEmpty());
    // OpenProject returns true here although the project stays closed. The refusal shows in the
    // message and the state checks that follow.
    QVERIFY(f.frame.ProjectCommands().OpenProject(bad));
    // The message is the file's path, a blank line, then the invalid-project text. It is shown
    // with OK and an exclamation icon.
    QCOMPARE(f.messages, QStringList{bad + "\n\n" + FromUtf8(qs::kMsgInvalidProjectFile)});
    QCOMPARE(f.types.front(), unsigned(MB_OK | MB_ICONEXCLAMATION));
    QVERIFY(!f.session.IsProjectOpen());
    QCOMPARE(f.frame.windowTitle(), QString("Visual Pagelorn"));

    qs::NewProjectRequest request = qs::DefaultNewProjectRequest();
    request.location = ToPath(f.Location("Fresh"));
    request.name = "Fresh";
    QVERIFY(f.frame.ProjectCommands().NewProject(request));
    qs::CWorkSpaceObj stored;
    QVERIFY(stored.LoadFromFile(f.session.ProjectFilePath()));
    // Both the session's workspace and the file written for Fresh must hold the defaults.
    for (const qs::CWorkSpaceObj* ws : {&f.session.WorkSpace(), &stored}) {
      QCOMPARE(ws->m_clrChartBackground, 0xFFFFFFu);
      QCOMPARE(ws->m_clrBaseClass, qs::kDefaultButtonFace);
      QCOMPARE(ws->m_nShadowSize, 3);
      QCOMPARE(ws->m_bShowShadow, 0);
    }
  }

  // Refused while a project is open: that project stays open with its
  // windows and its classes.
  void invalidProjectFileKeepsTheOpenProjectsWindows() {
    FrameFixture f;
    const QString project = f.MakeSampleProject("Kept");
    QVERIFY(f.frame.ProjectCommands().OpenProject(project));
    FakeDocument* document = f.AddDocument("keep.h");
    // The class count is taken before the failed open, so it can be compared with the count after
    // it.
    const size_t classes = f.session.WorkSpace().m_listClasses.size();
    QVERIFY(classes > 0);
    const QString bad = WriteDamagedProject(f);
    QVERIFY(!bad.isEmpty());
    QVERIFY(f.frame.ProjectCommands().OpenProject(bad));
    QCOMPARE(f.messages, QStringList{bad + "\n\n" + FromUtf8(qs::kMsgInvalidProjectFile)});
    QCOMPARE(f.types.front(), unsigned(MB_OK | MB_ICONEXCLAMATION));
    QCOMPARE(f.frame.DocumentWindows(), QList<DocumentWindow*>{document});
    QCOMPARE(f.frame.windowTitle(), QString("Kept - Visual Pagelorn"));
    QCOMPARE(f.session.WorkSpace().m_listClasses.size(), classes);
    QVERIFY(!f.frame.WorkspaceBar()->isHidden());
  }

  void storedDocumentsReopenFromDiagrams() {
    FrameFixture f;
    const QString project = f.MakeSampleProject("Reopen", false);
    QVERIFY(f.frame.ProjectCommands().OpenProject(project));
    // Stored documents are looked for in the Diagrams folder beside the project file.
    const QString diagrams = QFileInfo(project).path() + "/Diagrams";
    QDir().mkpath(diagrams);
    QFile note(diagrams + "/Note.txt");
    QVERIFY(note.open(QIODevice::WriteOnly));
    note.write("note\n");
    note.close();
    // Only Note.txt exists in Diagrams. Gone.h is missing, and chart.bmp is left out by its
    // extension, so one window reopens.
    f.AddDocument("Note.txt");
    f.AddDocument("Gone.h");
    f.AddDocument("chart.bmp");  // not an extension that reopens
    // Closing the project stores the three windows' titles in the project file.
    f.Trigger(cmd::CloseProject);
    QCOMPARE(f.frame.DocumentWindows().size(), 0);

    QVERIFY(f.frame.ProjectCommands().OpenProject(project));
    const QList<DocumentWindow*> documents = f.frame.DocumentWindows();
    QCOMPARE(documents.size(), 1);
    QCOMPARE(QFileInfo(documents[0]->FilePath()).canonicalFilePath(), QFileInfo(note).canonicalFilePath());
    // The missing one is said once.
    QCOMPARE(f.messages, QStringList{FromUtf8(qs::kMsgProjectFileMissing)});
  }

  void addFilesCopiesAndRefreshes() {
    FrameFixture f;
    QVERIFY(f.frame.ProjectCommands().OpenProject(f.MakeSampleProject("Add", false)));
    // This project starts with no classes, so the check at 581 shows that adding files ran the
    // analysis.
    QVERIFY(f.session.WorkSpace().m_listClasses.empty());
    const QStringList headers = SampleHeaders().mid(0, 2);
    {
      ChooserScope chooser(headers);
      f.Trigger(cmd::AddFiles);
      QVERIFY(chooser.requests[0].multiple);
      QVERIFY(chooser.requests[0].filter.startsWith("Source Files (.h;.cpp;"));
    }
    const QString dir = FromPath(f.session.m_strProjectDir);
    for (const QString& header : headers)
      QVERIFY(QFile::exists(dir + "Header Files/" + QFileInfo(header).fileName()));
    QVERIFY(!f.session.WorkSpace().m_listClasses.empty());
    QVERIFY(f.messages.isEmpty());

    // Adding one again asks message 159; No keeps the old file.
    {
      ChooserScope chooser(headers.mid(0, 1));
      f.Trigger(cmd::AddFiles);
    }
    QCOMPARE(f.messages.size(), 1);
    QVERIFY(f.messages[0].contains(QFileInfo(headers[0]).fileName()));
    // The repeat question is a Yes/No box with an information icon, and it names the file.
    QCOMPARE(f.types[0], unsigned(MB_YESNO | MB_ICONINFORMATION));

    // Cancel in the dialog does nothing.
    ChooserScope cancel({});
    f.Trigger(cmd::AddFiles);
    QCOMPARE(f.messages.size(), 1);
  }

  void addFromFolderAndImport() {
    FrameFixture f;
    QVERIFY(f.frame.ProjectCommands().OpenProject(f.MakeSampleProject("Folder", false)));
    FolderChooser previous = CProjectCommands::SetFolderChooser([](QWidget*, FolderChoice& choice) {
      choice.folder = SampleFolder();
      choice.extensions = {"h"};
      choice.recurse = true;
      return true;
    });
    f.Trigger(cmd::AddFolderFiles);
    CProjectCommands::SetFolderChooser(previous);
    QCOMPARE(f.session.m_listFolderFilter, std::vector<std::string>{"h"});
    QCOMPARE(f.session.WorkSpace().m_listClasses.size(), size_t(30));
    const QString dir = FromPath(f.session.m_strProjectDir);
    // Only .h was chosen, so nothing lands in "Source Code".
    QVERIFY(QDir(dir + "Source Code").entryList(QDir::Files).isEmpty());

    ChooserScope chooser({QStringLiteral(QS_FIXTURES "/vcimport/Demo/Demo.dsw")});
    f.Trigger(cmd::ImportVcProject);
    // The import dialog lists .dsw, .dsp and .mak. The imported sources are copied by kind: .cpp
    // to "Source Code" and .h to "Header Files".
    QVERIFY(chooser.requests[0].filter.startsWith("Supported Projects (.dsw;.dsp;.mak)|"));
    QVERIFY(QFile::exists(dir + "Source Code/Demo.cpp"));
    QVERIFY(QFile::exists(dir + "Header Files/MainFrm.h"));
  }

  void recentFilesMenu() {
    FrameFixture f;
    QMenu* menu = f.frame.Menus().recentFiles;
    QVERIFY(menu);
    const QString header = SampleHeaders().front();
    f.app.AddToRecentFileList(header);
    // The menu is filled when it is about to show, so the signal is emitted by hand.
    emit menu->aboutToShow();
    // File entries read "&n " followed by the path, and the first carries RecentFile1 as its data.
    QCOMPARE(menu->actions().front()->text(), "&1 " + header);
    QCOMPARE(menu->actions().front()->data().toInt(), cmd::RecentFile1);
    menu->actions().front()->trigger();
    QCOMPARE(f.frame.DocumentWindows().size(), 1);
    QCOMPARE(QFileInfo(f.frame.ActiveDocument()->FilePath()).canonicalFilePath(),
             QFileInfo(header).canonicalFilePath());
  }

  void recentProjectsMenu() {
    FrameFixture f;
    QMenu* menu = f.frame.Menus().recentProjects;
    QVERIFY(menu);
    f.session.m_listRecentProjects.clear();
    emit menu->aboutToShow();
    // An empty list gives one disabled placeholder entry. Its command also refuses to run.
    QCOMPARE(menu->actions().size(), 1);
    QCOMPARE(menu->actions()[0]->text(), QString("当前文件(&F)"));
    QVERIFY(!menu->actions()[0]->isEnabled());
    QVERIFY(!f.frame.ExecuteCommand(cmd::RecentProjectFirst));

    const QString open = f.MakeSampleProject("Recent", false);
    const QString missing = f.Location("Gone/Gone.qsp");
    // Six projects are listed but only four entries are shown. Project entries read "&n, "
    // followed by the path.
    f.session.m_listRecentProjects = {ToPath(missing), ToPath(open), "/x/3.qsp",
                                      "/x/4.qsp",      "/x/5.qsp",   "/x/6.qsp"};
    emit menu->aboutToShow();
    QStringList texts;
    for (QAction* action : menu->actions()) texts << action->text();
    QCOMPARE(texts, (QStringList{"&1, " + missing, "&2, " + open, "&3, /x/3.qsp", "&4, /x/4.qsp"}));
    QCOMPARE(menu->actions()[3]->data().toInt(), 33043);

    // A missing project leaves the list without a word.
    menu->actions()[0]->trigger();
    QCOMPARE(f.session.m_listRecentProjects.size(), size_t(5));
    QVERIFY(f.messages.isEmpty());
    // The entry of another project opens it; the open one's does nothing.
    emit menu->aboutToShow();
    menu->actions()[0]->trigger();
    QCOMPARE(f.frame.windowTitle(), QString("Recent - Visual Pagelorn"));
    f.AddDocument("stay.h");
    // The first entry is now the project that is already open. Triggering it does nothing, so
    // stay.h is still the only window.
    emit menu->aboutToShow();
    menu->actions()[0]->trigger();
    QCOMPARE(f.frame.DocumentWindows().size(), 1);
  }
};

static RegisterTest<ProjectCommandsTest> registerProjectCommandsTest;
#include "project_commands_test.moc"
