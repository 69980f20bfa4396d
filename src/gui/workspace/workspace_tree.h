// The tree control every tab of the workspace window is made of: an image
// list drawn for the tab, a bold root font and a normal font for the other
// items, items that carry an image index and an item datum (a number or
// the address of a record the view owns), the status-bar progress display
// and the wait cursor of a refresh.
#pragma once

#include <QMenu>
#include <QTreeWidget>
#include <QTreeWidgetItem>
#include <cstdint>
#include <functional>
#include <vector>

#include "base/frame_services.h"
#include "workspace/workspace_images.h"

namespace qs {
class ProjectSession;
}

namespace qs::gui {

// Commands of the trees' context menus (their actions carry the id as data
// and the object name "cmd<id>").
namespace treecmd {
inline constexpr int Open = 32817;
inline constexpr int Delete = 32818;
inline constexpr int NewFolder = 32819;           // output view
inline constexpr int AddHtmlFiles = 32820;        // output view
inline constexpr int AddFolderFiles = 32821;      // output view
inline constexpr int Rename = 32822;              // output view
inline constexpr int AddProjectFiles = 32823;     // file view: the add-files command
inline constexpr int AddProjectFolder = 32824;    // file view: the add-from-folder command
inline constexpr int ImportProjectFiles = 32825;  // file view: the Visual C++ import
}  // namespace treecmd

// Roles under which an item shows its image index and its item datum.
inline constexpr int kImageRole = Qt::UserRole + 1;
inline constexpr int kItemDataRole = Qt::UserRole + 2;

// A tree item: text, an index into its tree's image list (normal and
// selected images are the same) and an item datum.
class WorkspaceItem : public QTreeWidgetItem {
 public:
  WorkspaceItem(const QString& text, int image, intptr_t data, const ImageList* images);

  int Image() const { return m_nImage; }
  intptr_t ItemData() const { return m_nData; }
  void SetItemData(intptr_t data) { m_nData = data; }

  QVariant data(int column, int role) const override;
  // Sorting compares the texts without regard to case.
  bool operator<(const QTreeWidgetItem& other) const override;

 private:
  const ImageList* m_pImages;
  intptr_t m_nData;
  int m_nImage;
};

// The item datum of an item (0 for none or a foreign item).
intptr_t ItemDataOf(const QTreeWidgetItem* item);
int ImageOf(const QTreeWidgetItem* item);

class WorkspaceTree : public QTreeWidget {
  Q_OBJECT
 public:
  explicit WorkspaceTree(const ImageList& images, QWidget* parent = nullptr);

  const ImageList& Images() const { return m_imageList; }
  const QFont& BoldFont() const { return m_fontBold; }

  // A new item of this tree's look; the root gets the bold font.
  WorkspaceItem* NewItem(const QString& text, int image, intptr_t data = 0) const;
  WorkspaceItem* NewRootItem(const QString& text, int image, intptr_t data = 0) const;
  // Appends a filled root item at the top level, expands it and shows it.
  void AddRoot(WorkspaceItem* root);

  // The item under a point of the viewport, or under the mouse pointer now.
  QTreeWidgetItem* ItemAt(const QPoint& viewportPos) const { return itemAt(viewportPos); }
  QTreeWidgetItem* ItemUnderPointer() const;

  // The context menu for an item (null: none, the tree's own handling
  // runs). The right button's release over an item shows it there; the
  // item becomes the selected one first, so that the menu's commands act on
  // the item the menu was opened over.
  virtual QMenu* CreateContextMenu(QTreeWidgetItem* item) {
    (void)item;
    return nullptr;
  }

  // Under a wait cursor: every item deleted, FillTree(), repainted.
  void Refresh();
  virtual void FillTree() = 0;

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;

  // The open project's session, or null when none is open (or there is no
  // frame).
  static ProjectSession* OpenSession();

 private:
  const ImageList& m_imageList;
  QFont m_fontBold;
  QFont m_fontNormal;
};

// Sorts an item's children by their texts in ascending order, without
// regard to case (equal texts keep their order).
void SortChildren(QTreeWidgetItem* item);

// Appends a context-menu entry for command id that runs run when chosen.
QAction* AddMenuCommand(QMenu& menu, int id, const QString& text, bool enabled, std::function<void()> run);

// The status-bar progress display of the frame for the life of the object
// (nothing without a frame).
class FrameProgress {
 public:
  FrameProgress(const QString& text, int upper);
  ~FrameProgress();
  FrameProgress(const FrameProgress&) = delete;
  FrameProgress& operator=(const FrameProgress&) = delete;
  void SetPos(int pos);
};

// The wait cursor for the life of the object.
class WaitCursor {
 public:
  WaitCursor();
  ~WaitCursor();
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;
};

}  // namespace qs::gui
