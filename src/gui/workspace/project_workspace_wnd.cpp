#include "workspace/project_workspace_wnd.h"

namespace qs::gui {

ProjectWorkspaceWnd::ProjectWorkspaceWnd(QWidget* parent) : QTabWidget(parent) {
  setObjectName(QStringLiteral("workspace2003"));
}

void ProjectWorkspaceWnd::RefreshAllViews() {}
void ProjectWorkspaceWnd::RefreshOutputView() {}

}  // namespace qs::gui
