// The hierarchy tab of the workspace window: the classes of the class model
// as an inheritance tree below the chart roots. A class with several
// project bases is listed under each of them.
#pragma once

#include "workspace/workspace_tree.h"

namespace qs::gui {

class ClassViewStruct : public WorkspaceTree {
  Q_OBJECT
 public:
  enum : int { kRootData = 900, kClassData = 1000 };

  explicit ClassViewStruct(QWidget* parent = nullptr);

  // Root "<project> Classes", the chart roots (computed anew) and below each
  // its derived classes, depth first; empty with no project open.
  void FillTree() override;

  // Opens the header declaring the item's class and hands its declaration
  // to the editor as the pending find.
  void OpenItem(QTreeWidgetItem* item);

 protected:
  void mouseDoubleClickEvent(QMouseEvent* event) override;
};

}  // namespace qs::gui
