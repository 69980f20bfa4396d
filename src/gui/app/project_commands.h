// The project commands of the main window: the project session's questions
// answered by the desktop program (message boxes, document windows, views,
// title, status-bar progress), and the handlers of the project items of the
// File and Project menus with their dialogs. Each command has a form that
// takes the dialog's answer directly, so it can be run without the dialog.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <string>
#include <vector>

#include "core/project/new_project.h"
#include "core/project/project_session.h"

class QMenu;

namespace qs::gui {

class CMainFrame;

// The project session's front end in the desktop program.
class CFrameProjectHost : public ProjectHost {
 public:
  explicit CFrameProjectHost(CMainFrame& frame) : m_frame(frame) {}

  void ShowMessage(const std::string& text) override;
  void ShowFileWarning(const std::string& path, const std::string& text) override;
  bool AskYesNo(const std::string& text) override;
  bool SaveModifiedDocuments() override;
  void CollectOpenWindowTitles(CStringList& titles) override;
  void CloseAllDocuments() override;
  bool OpenDocumentFile(const std::string& path) override;
  void RefreshProjectViews(ProjectSession& session) override;
  void ShowWorkspaceWindow(bool show) override;
  void SetMainWindowTitle(const std::string& title) override;
  void ProjectFolderChanged(const std::string& folder) override;
  void BeginWaitCursor() override;
  void EndWaitCursor() override;
  ProgressSink* Progress() override;

 private:
  CMainFrame& m_frame;
};

// What a project command's file dialog asks for.
struct FileDialogRequest {
  QString caption;
  QString filter;  // classic filter text ("Text|*.h;*.cpp|...||")
  bool multiple = false;
};
// Shows the dialog; the chosen files in selection order, none on Cancel.
using FileChooser = std::function<QStringList(QWidget* owner, const FileDialogRequest& request)>;

// The add-from-folder choice: the folder, the extensions (lower case, no
// dot, "*" for every file) and whether subfolders are searched.
struct FolderChoice {
  QString folder;
  std::vector<std::string> extensions;
  bool recurse = false;
};
// Shows the folder dialog; false on Cancel.
using FolderChooser = std::function<bool(QWidget* owner, FolderChoice& choice)>;

// The new-project wizard: false when it ended without Finish.
using NewProjectWizard = std::function<bool(QWidget* owner, NewProjectRequest& request)>;

class CProjectCommands : public QObject {
  Q_OBJECT
 public:
  explicit CProjectCommands(CMainFrame& frame);

  // Installs the handlers of the project commands and the recent-projects
  // menu on the frame.
  void Register();

  // ---- the commands, dialog first ----
  void OnNewProject();
  void OnFileOpen();
  void OnOpenProject();
  void OnSaveProject();
  void OnCloseProject();
  void OnSaveAll();
  void OnAddFiles();
  void OnAddFolder();
  void OnImportVcProject();
  void OnOutputHtml();
  void OnGenerateHelp();
  void OnOrganiseFiles();

  // ---- the same with the dialog's answer ----
  bool NewProject(const NewProjectRequest& request);
  // Every file through the application's document opening (a project file
  // opens as the project).
  void OpenFiles(const QStringList& paths);
  // Opens path when it is another project's ".qsp" file.
  bool OpenProject(const QString& path);
  void AddFiles(const QStringList& paths);
  void AddFolder(const FolderChoice& choice);
  bool ImportVcProject(const QString& path);

  // ---- recent projects ----
  // Rebuilds the submenu from the session's recent list.
  void FillRecentProjectsMenu(QMenu* menu);
  void OpenRecentProject(int index);

  // ---- the dialogs, replaceable (tests, and parts that bring their own) ----
  // Each returns the previous one; an empty function restores the default.
  static FileChooser SetFileChooser(FileChooser chooser);
  static FolderChooser SetFolderChooser(FolderChooser chooser);
  static NewProjectWizard SetNewProjectWizard(NewProjectWizard wizard);

  // The default dialogs.
  static QStringList ChooseFiles(QWidget* owner, const FileDialogRequest& request);
  static bool ChooseFolder(QWidget* owner, FolderChoice& choice);

 private:
  QStringList AskFiles(const FileDialogRequest& request);
  bool ProjectOpen() const;

  CMainFrame& m_frame;
  ProjectSession& m_session;
};

}  // namespace qs::gui
