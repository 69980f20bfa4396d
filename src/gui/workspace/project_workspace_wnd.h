// The workspace window docked at the left of the main window: four tabs
// holding the hierarchy, class, file and output trees of the open project.
#pragma once

#include <QTabWidget>

namespace qs::gui {

class ClassView;
class ClassViewStruct;
class DatabaseView;
class FileView;

class ProjectWorkspaceWnd : public QTabWidget {
  Q_OBJECT
 public:
  // Tab indexes.
  enum : int { kHierarchyTab = 0, kClassTab = 1, kFileTab = 2, kOutputTab = 3 };

  explicit ProjectWorkspaceWnd(QWidget* parent = nullptr);
  ~ProjectWorkspaceWnd() override;

  // Refreshes the class view, the hierarchy view, the file view and the
  // output view, in this order, from the project session of Frame().
  void RefreshAllViews();
  void RefreshOutputView();
  // The class and hierarchy views (after the headers were analysed again).
  void RefreshClassViews();
  void RefreshFileView();

  // The width that shows all four tabs with their labels.
  int TabsWidth() const;

  ClassViewStruct* HierarchyView() const { return m_pHierarchyView; }
  ClassView* ClassesView() const { return m_pClassView; }
  FileView* FilesView() const { return m_pFileView; }
  DatabaseView* OutputView() const { return m_pOutputView; }

  // The most recently created workspace window still alive (the frame's),
  // or null.
  static ProjectWorkspaceWnd* Current();

 private:
  ClassViewStruct* m_pHierarchyView;
  ClassView* m_pClassView;
  FileView* m_pFileView;
  DatabaseView* m_pOutputView;
};

}  // namespace qs::gui
