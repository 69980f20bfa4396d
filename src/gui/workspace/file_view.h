// The file tab of the workspace window: the files of the project's "Source
// Code" and "Header Files" folders. Opens them in the editor, deletes them
// and lets a header be dragged into an editor as an include line.
#pragma once

#include <QPoint>
#include <string>

#include "workspace/workspace_tree.h"

class QMimeData;

namespace qs::gui {

class FileView : public WorkspaceTree {
  Q_OBJECT
 public:
  // Item data: what a command may do with an item.
  enum : int {
    kFolderItem = 1000,  // the root and the two folder items
    kSourceItem = 2000,  // a file of "Source Code"
    kHeaderItem = 3000,  // a file of "Header Files"
  };
  // Role holding a file item's name as the file system spells it.
  static constexpr int kNameRole = Qt::UserRole + 3;

  explicit FileView(QWidget* parent = nullptr);

  // Root, "Source Files" with the source files, "Header Files" with the
  // headers, in listing order; only the three items with no project open.
  void FillTree() override;

  QTreeWidgetItem* SourceFolderItem() const { return m_hSourceFolder; }
  QTreeWidgetItem* HeaderFolderItem() const { return m_hHeaderFolder; }

  // Opens a file item in the editor; any other item (or none) does nothing.
  void OpenItem(QTreeWidgetItem* item);
  // Asks message 203 and deletes a file item's file and the item; a deleted
  // header makes the headers be analysed again (headersChanged follows).
  void DeleteItem(QTreeWidgetItem* item);

  // The context menu for an item (null for none): open, the three add
  // commands and delete.
  QMenu* CreateContextMenu(QTreeWidgetItem* item) override;
  // The drag object of a header item (name ending in ".h" or ".H"): the
  // include line as plain text. Null for any other item.
  static QMimeData* CreateIncludeDragData(const QTreeWidgetItem* item);
  static QString IncludeLineFor(const QString& headerName);

 Q_SIGNALS:
  // The class model was rebuilt after a header was deleted: the class and
  // hierarchy views are out of date.
  void headersChanged();

 protected:
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  // Full path of a file item's file ("" for any other item).
  std::string PathOf(const QTreeWidgetItem* item) const;

  QTreeWidgetItem* m_hSourceFolder = nullptr;
  QTreeWidgetItem* m_hHeaderFolder = nullptr;
  bool m_bDragArmed = false;
  QPoint m_dragStart;
};

}  // namespace qs::gui
