// What the output and help commands start from: the running frame, its
// project session with a project open, and the window that owns their
// dialogs and messages.
#pragma once

class QWidget;

namespace qs {
class ProjectSession;
}

namespace qs::gui {

class FrameServices;

struct ProjectCommandFrame {
  FrameServices* frame = nullptr;
  ProjectSession* session = nullptr;
  QWidget* owner = nullptr;  // the owner given, else the main window
  // False when there is no frame or no project is open: the command then
  // does nothing.
  explicit operator bool() const { return session != nullptr; }
};

ProjectCommandFrame CurrentProjectCommandFrame(QWidget* owner);

}  // namespace qs::gui
