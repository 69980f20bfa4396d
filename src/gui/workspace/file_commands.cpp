/*
 * Runs the project commands on source files: each first asks for an open session and shows its
 * dialog, and only then touches the session or the workspace window. The organiser path analyses
 * the headers again and refreshes the class and file views through the current workspace window.
 * The add-folder path leaves refreshing to the session. RunFrameCommand reaches the main window's
 * own commands by looking up child actions named after their ids.
 */
#include "workspace/file_commands.h"

#include <QAction>
#include <QWidget>

#include "base/frame_services.h"
#include "base/gui_text.h"
#include "core/project/project_session.h"
#include "dialogs/file_organise_dlg.h"
#include "dialogs/folder_add_live_dlg.h"
#include "workspace/project_workspace_wnd.h"

namespace qs::gui {

namespace {

// Null both when there is no frame and when the frame has no project open, so each caller needs
// only one check.
ProjectSession* OpenSession() {
  FrameServices* frame = Frame();
  if (!frame || !frame->Session().IsProjectOpen()) return nullptr;
  return &frame->Session();
}

}  // namespace

bool RunOrganiseFilesCommand(QWidget* owner) {
  ProjectSession* session = OpenSession();
  if (!session) return false;
  COrgSourceFileDlg dlg(session->m_strProjectDir, owner);
  dlg.exec();
  if (!dlg.m_bChanged) return false;
  // The project is checked again after the dialog closes rather than relying on the check made
  // before it opened.
  if (session->IsProjectOpen()) session->AnalyseProjectHeaders();
  if (ProjectWorkspaceWnd* workspace = ProjectWorkspaceWnd::Current()) {
    workspace->RefreshClassViews();
    workspace->RefreshFileView();
  }
  return true;
}

bool RunAddFolderCommand(QWidget* owner) {
  ProjectSession* session = OpenSession();
  if (!session) return false;
  CAddLiveFolderDlg dlg(owner);
  if (dlg.exec() != QDialog::Accepted) return false;
  // The session adds the matching files flat by extension and refreshes
  // the project views under a wait cursor.
  session->AddFolder(ToPath(dlg.m_strFolder), dlg.m_listExtensions, dlg.m_bRecurse != 0);
  return true;
}

bool RunFrameCommand(int id) {
  FrameServices* frame = Frame();
  QWidget* window = frame ? frame->MainWindow() : nullptr;
  if (!window) return false;
  const QString name = QStringLiteral("cmd%1").arg(id);
  // Several actions may share the name; the first enabled one in findChildren order runs, and
  // disabled ones are skipped rather than ending the search.
  for (QAction* action : window->findChildren<QAction*>(name)) {
    if (action->isEnabled()) {
      action->trigger();
      return true;
    }
  }
  return false;
}

}  // namespace qs::gui
