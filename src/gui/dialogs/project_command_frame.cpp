/*
 * Gathers what a project command starts from: an empty context when there is no frame or no open
 * project, otherwise the frame, its session and an owner that defaults to the main window.
 */
#include "dialogs/project_command_frame.h"

#include "base/frame_services.h"
#include "core/project/project_session.h"

namespace qs::gui {

ProjectCommandFrame CurrentProjectCommandFrame(QWidget* owner) {
  ProjectCommandFrame context;
  FrameServices* frame = Frame();
  if (!frame || !frame->Session().IsProjectOpen()) return context;
  context.frame = frame;
  context.session = &frame->Session();
  context.owner = owner ? owner : frame->MainWindow();
  return context;
}

}  // namespace qs::gui
