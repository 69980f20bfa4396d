// The workspace window docked at the left of the main window: four tabs
// holding the file, class, hierarchy and output trees of the open project.
#pragma once

#include <QTabWidget>

namespace qs::gui {

class ProjectWorkspaceWnd : public QTabWidget {
  Q_OBJECT
 public:
  explicit ProjectWorkspaceWnd(QWidget* parent = nullptr);

  // Refreshes the class view, the hierarchy view, the file view and the
  // output view, in this order, from the project session of Frame().
  void RefreshAllViews();
  void RefreshOutputView();
};

}  // namespace qs::gui
