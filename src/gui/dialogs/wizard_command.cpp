/*
 * Runs the new-project command: the wizard fills a NewProjectRequest, then the frame's project
 * session acts on it, and a failed project-file write is reported in a message box.
 */
#include "dialogs/wizard_command.h"

#include "base/frame_services.h"
#include "base/gui_text.h"
#include "base/message_box.h"
#include "core/project/project_session.h"
#include "dialogs/wizard_new_project.h"

namespace qs::gui {

bool RunNewProjectWizard(QWidget* owner, NewProjectRequest& request) {
  FrameServices* frame = Frame();
  // Without an owner the wizard sits over the main window; without a frame it gets no component
  // registry, so page 1 lists only its id 0 entry.
  if (!owner && frame) owner = frame->MainWindow();
  CNewProjectMain wizard(frame ? &frame->Session().Registry() : nullptr, owner);
  // exec returns the code handed to done: Finish gives ID_WIZFINISH, while Exit, Escape and
  // closing give kWizardCancel, so request is left untouched unless Finish ended the run.
  if (wizard.exec() != ID_WIZFINISH) return false;
  request = wizard.Request();
  return true;
}

bool RunNewProjectCommand(QWidget* owner) {
  FrameServices* frame = Frame();
  if (!frame) return false;
  if (!owner) owner = frame->MainWindow();
  NewProjectRequest request;
  if (!RunNewProjectWizard(owner, request)) return false;

  // The session closes the open project, creates the new one and refreshes
  // the views through its host (the frame).
  ProjectSession& session = frame->Session();
  const bool saved = session.NewProject(request);
  frame->ShowWorkspaceWindow(true);
  if (!saved) {
    MessageBox(owner, QStringLiteral("无法写出工程文件：%1").arg(FromPath(session.ProjectFilePath())),
               MB_OK | MB_ICONEXCLAMATION);
    return false;
  }
  return true;
}

}  // namespace qs::gui
