/*
 * Connects the project session and the main frame in both directions. CFrameProjectHost answers
 * the session's requests by forwarding them to the frame: message boxes, document handling, views,
 * window title, current folder, wait cursor and the status bar's progress sink.
 * CProjectCommands::Register installs frame handlers for the project commands, most of them
 * enabled only while a project is open, plus the recent-project entries. The handlers ask for
 * files, folders or wizard input and pass the answers to the session. The file, folder and wizard
 * dialogs go through process-wide hooks that, when set, replace the real dialogs for every
 * instance.
 */
#include "app/project_commands.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QMenu>

#include "app/main_frame.h"
#include "app/status_bar.h"
#include "base/command_ids.h"
#include "base/gui_text.h"
#include "base/message_box.h"
#include "core/project/project_messages.h"
#include "core/vcimport/project_import.h"
#include "dialogs/folder_add_live_dlg.h"
#include "dialogs/help_command_dlg.h"
#include "dialogs/output_command.h"
#include "dialogs/settings_command.h"
#include "dialogs/wizard_command.h"
#include "support/file_dialog.h"
#include "workspace/file_commands.h"

namespace qs::gui {

namespace {

// Each hook is a function-local static, empty until a Set function fills it, and shared by all
// CProjectCommands objects.
FileChooser& FileChooserHook() {
  static FileChooser chooser;
  return chooser;
}
FolderChooser& FolderChooserHook() {
  static FolderChooser chooser;
  return chooser;
}
NewProjectWizard& WizardHook() {
  static NewProjectWizard wizard;
  return wizard;
}

template <class T>
T Replace(T& slot, T value) {
  // Moves the old value out before storing the new one, so the caller gets back exactly what was
  // replaced.
  T previous = std::move(slot);
  slot = std::move(value);
  return previous;
}

std::vector<std::string> ToPaths(const QStringList& paths) {
  std::vector<std::string> out;
  out.reserve(size_t(paths.size()));
  // ToPath converts each Qt path to the session's string form, keeping the order.
  for (const QString& path : paths) out.push_back(ToPath(path));
  return out;
}

}  // namespace

// ---- the host ------------------------------------------------------------------

void CFrameProjectHost::ShowMessage(const std::string& text) {
  MessageBox(&m_frame, FromUtf8(text), MB_OK | MB_ICONINFORMATION);
}

void CFrameProjectHost::ShowFileWarning(const std::string& path, const std::string& text) {
  // The path comes first, then a blank line, then the warning text.
  MessageBox(&m_frame, FromPath(path) + QStringLiteral("\n\n") + FromUtf8(text), MB_OK | MB_ICONEXCLAMATION);
}

bool CFrameProjectHost::AskYesNo(const std::string& text) {
  // Only IDYES counts as yes; any other answer gives false.
  return MessageBox(&m_frame, FromUtf8(text), MB_YESNO | MB_ICONINFORMATION) == IDYES;
}

bool CFrameProjectHost::SaveModifiedDocuments() { return m_frame.SaveModifiedDocuments(); }

void CFrameProjectHost::CollectOpenWindowTitles(CStringList& titles) {
  m_frame.CollectOpenWindowTitles(titles);
}

void CFrameProjectHost::CloseAllDocuments() { m_frame.CloseAllDocuments(); }

bool CFrameProjectHost::OpenDocumentFile(const std::string& path) {
  // Success means the frame returned a window for the path.
  return m_frame.OpenDocumentFile(FromPath(path)) != nullptr;
}

// The frame refreshes from its own state, so the session passed in is not used.
void CFrameProjectHost::RefreshProjectViews(ProjectSession&) { m_frame.RefreshProjectViews(); }

void CFrameProjectHost::ShowWorkspaceWindow(bool show) { m_frame.ShowWorkspaceWindow(show); }

void CFrameProjectHost::SetMainWindowTitle(const std::string&) {
  // The frame keeps its own title rule, which gives the same text.
  m_frame.UpdateFrameTitle();
}

void CFrameProjectHost::ProjectFolderChanged(const std::string& folder) {
  // Changes the process's working folder, so later relative paths resolve against the project
  // folder.
  QDir::setCurrent(FromPath(folder));
}

// Qt stacks override cursors, so each BeginWaitCursor needs a matching EndWaitCursor to bring the
// previous cursor back.
void CFrameProjectHost::BeginWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
void CFrameProjectHost::EndWaitCursor() { QApplication::restoreOverrideCursor(); }

ProgressSink* CFrameProjectHost::Progress() {
  // Null when the frame has no status bar, in which case callers get no progress sink.
  MySECCustomStatusBar* bar = m_frame.StatusBar();
  return bar ? &bar->Sink() : nullptr;
}

// ---- commands --------------------------------------------------------------------

CProjectCommands::CProjectCommands(CMainFrame& frame) : m_frame(frame), m_session(frame.Session()) {}

bool CProjectCommands::ProjectOpen() const { return m_session.IsProjectOpen(); }

void CProjectCommands::Register() {
  // The shared enabled test, true while the session has a project open.
  auto project = [this] { return ProjectOpen(); };
  // Each handler gets a run function, an optional enabled test and an empty third member. Commands
  // given no test, such as NewProject and FileOpen, get an empty one.
  auto add = [this](int id, std::function<void()> run, std::function<bool()> enabled = {}) {
    m_frame.SetCommandHandler(id, {std::move(run), std::move(enabled), {}});
  };
  add(cmd::NewProject, [this] { OnNewProject(); });
  add(cmd::FileOpen, [this] { OnFileOpen(); });
  add(cmd::OpenProject, [this] { OnOpenProject(); });
  add(
      cmd::SaveProject, [this] { OnSaveProject(); }, project);
  add(
      cmd::CloseProject, [this] { OnCloseProject(); }, project);
  add(cmd::SaveAll, [this] { OnSaveAll(); });
  add(
      cmd::AddFiles, [this] { OnAddFiles(); }, project);
  add(
      cmd::AddFolderFiles, [this] { OnAddFolder(); }, project);
  add(
      cmd::ImportVcProject, [this] { OnImportVcProject(); }, project);
  add(
      cmd::OutputHtml, [this] { OnOutputHtml(); }, project);
  add(
      cmd::GenerateHelp, [this] { OnGenerateHelp(); }, project);
  add(
      cmd::OrganiseFiles, [this] { OnOrganiseFiles(); }, project);
  add(
      cmd::ProjectSettings, [this] { RunProjectSettingsCommand(&m_frame); }, project);
  // One handler per recent-project id. For example, RecentProjectFirst plus 2 runs
  // OpenRecentProject(2), and it is enabled only while the recent list has at least three entries.
  for (int id = cmd::RecentProjectFirst; id <= cmd::RecentProjectLast; ++id) {
    const int index = id - cmd::RecentProjectFirst;
    add(
        id, [this, index] { OpenRecentProject(index); },
        [this, index] { return size_t(index) < m_session.m_listRecentProjects.size(); });
  }
  // The menu is null when the template has no recent-projects popup. Otherwise it is refilled each
  // time it is about to show, and once now, which replaces the placeholder made by BuildMainMenu.
  if (QMenu* menu = m_frame.Menus().recentProjects) {
    connect(menu, &QMenu::aboutToShow, this, [this, menu] { FillRecentProjectsMenu(menu); });
    FillRecentProjectsMenu(menu);
  }
}

QStringList CProjectCommands::AskFiles(const FileDialogRequest& request) {
  // A set file chooser takes the place of the dialog.
  if (FileChooserHook()) return FileChooserHook()(&m_frame, request);
  return ChooseFiles(&m_frame, request);
}

void CProjectCommands::OnNewProject() {
  NewProjectRequest request = DefaultNewProjectRequest();
  const bool finished =
      WizardHook() ? WizardHook()(&m_frame, request) : RunNewProjectWizard(&m_frame, request);
  // A cancelled wizard leaves the current project untouched.
  if (finished) NewProject(request);
}

bool CProjectCommands::NewProject(const NewProjectRequest& request) {
  // The documents close with the old project: modified ones are answered
  // first, and a cancelled question keeps everything as it is.
  if (!m_frame.SaveAllModified()) return false;
  return m_session.NewProject(request);
}

// Multiple selection is on. A cancelled dialog gives an empty list, so nothing opens.
void CProjectCommands::OnFileOpen() { OpenFiles(AskFiles({QString(), FromUtf8(kOpenFilesFilter), true})); }

void CProjectCommands::OpenFiles(const QStringList& paths) {
  // Each path opens on its own; the results are not checked, and one failure does not stop the
  // rest.
  for (const QString& path : paths) m_frame.OpenDocumentFile(path);
}

void CProjectCommands::OnOpenProject() {
  const QStringList paths = AskFiles({QString(), FromUtf8(kOpenProjectFilter), false});
  // Single selection, and only the first path is used.
  if (!paths.isEmpty()) OpenProject(paths.front());
}

bool CProjectCommands::OpenProject(const QString& path) { return m_session.OpenProjectCommand(ToPath(path)); }

void CProjectCommands::OnSaveProject() { m_session.SaveProject(); }
void CProjectCommands::OnCloseProject() {
  // The project closes only after every modified document has been answered; a cancel keeps it
  // open.
  if (m_frame.SaveAllModified()) m_session.CloseProject();
}
// Saving everything is left to the session.
void CProjectCommands::OnSaveAll() { m_session.SaveAll(); }

void CProjectCommands::OnAddFiles() {
  const QStringList paths = AskFiles({QString(), FromUtf8(kAddFilesFilter), true});
  if (!paths.isEmpty()) AddFiles(paths);
}

void CProjectCommands::AddFiles(const QStringList& paths) { m_session.AddFiles(ToPaths(paths)); }

void CProjectCommands::OnAddFolder() {
  FolderChoice choice;
  const bool ok =
      FolderChooserHook() ? FolderChooserHook()(&m_frame, choice) : ChooseFolder(&m_frame, choice);
  // A cancelled folder dialog adds nothing.
  if (ok) AddFolder(choice);
}

void CProjectCommands::AddFolder(const FolderChoice& choice) {
  // The folder is converted to the session's path form; the extensions and the recurse flag pass
  // through unchanged.
  m_session.AddFolder(ToPath(choice.folder), choice.extensions, choice.recurse);
}

void CProjectCommands::OnImportVcProject() {
  const QStringList paths = AskFiles({QString(), FromUtf8(kBuildFileFilter), false});
  if (!paths.isEmpty()) ImportVcProject(paths.front());
}

bool CProjectCommands::ImportVcProject(const QString& path) {
  return m_session.ImportBuildFile(ToPath(path));
}

void CProjectCommands::OnOutputHtml() { RunOutputHtmlCommand(&m_frame); }

void CProjectCommands::OnGenerateHelp() { RunGenerateHelpCommand(&m_frame); }

// The organiser and the refresh after it are the workspace's file command
// (the file tree's menu runs the same one).
void CProjectCommands::OnOrganiseFiles() { RunOrganiseFilesCommand(&m_frame); }

// ---- recent projects ----

void CProjectCommands::FillRecentProjectsMenu(QMenu* menu) {
  // QMenu::clear deletes the actions the menu owns, which includes the ones made here last time
  // and the placeholder.
  menu->clear();
  for (const RecentMenuItem& item : m_session.RecentProjectMenu()) {
    auto* action = new QAction(FromPath(item.text), menu);
    action->setObjectName(QStringLiteral("cmd%1").arg(item.id));
    action->setData(item.id);
    // The session decides which entries are enabled.
    action->setEnabled(item.enabled);
    const int id = item.id;
    // Triggering goes through ExecuteCommand, so it reaches the handler that Register installed
    // for that id, together with its index and enabled test.
    connect(action, &QAction::triggered, this, [this, id] { m_frame.ExecuteCommand(id); });
    menu->addAction(action);
  }
}

void CProjectCommands::OpenRecentProject(int index) {
  // A negative index is ignored; the session handles larger indexes.
  if (index >= 0) m_session.OpenRecentProject(size_t(index));
}

// ---- dialogs ----

FileChooser CProjectCommands::SetFileChooser(FileChooser chooser) {
  return Replace(FileChooserHook(), std::move(chooser));
}
FolderChooser CProjectCommands::SetFolderChooser(FolderChooser chooser) {
  return Replace(FolderChooserHook(), std::move(chooser));
}
NewProjectWizard CProjectCommands::SetNewProjectWizard(NewProjectWizard wizard) {
  return Replace(WizardHook(), std::move(wizard));
}

QStringList CProjectCommands::ChooseFiles(QWidget* owner, const FileDialogRequest& request) {
  // An open dialog that hides the read-only box and requires existing files; multiple selection is
  // added only when the request asks for it.
  unsigned flags =
      CMyFileDialog::OFN_HIDEREADONLY | CMyFileDialog::OFN_FILEMUSTEXIST | CMyFileDialog::OFN_EXPLORER;
  if (request.multiple) flags |= CMyFileDialog::OFN_ALLOWMULTISELECT;
  CMyFileDialog dialog(true, QString(), QString(), flags, request.filter, owner);
  if (!request.caption.isEmpty()) dialog.setWindowTitle(request.caption);
  // A rejected dialog gives an empty list, which every caller here treats as nothing chosen.
  if (dialog.exec() != QDialog::Accepted) return {};
  return dialog.GetPathNames();
}

bool CProjectCommands::ChooseFolder(QWidget* owner, FolderChoice& choice) {
  CAddLiveFolderDlg dialog(owner);
  if (dialog.exec() != QDialog::Accepted) return false;
  choice.folder = dialog.m_strFolder;
  choice.extensions = dialog.m_listExtensions;
  // Any nonzero recurse value from the dialog means on.
  choice.recurse = dialog.m_bRecurse != 0;
  return true;
}

}  // namespace qs::gui
