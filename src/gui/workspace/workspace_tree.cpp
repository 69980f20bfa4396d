/*
 * Implements the tree widget shared by the workspace tabs, and its items. An item stores an index
 * into its tree's image list and an integer datum and reports both through data(). The tree sets
 * up a single column sized to its contents, the two fonts, and a right-button menu that subclasses
 * supply through CreateContextMenu. FrameProgress and WaitCursor are scope guards used around a
 * fill.
 */
#include "workspace/workspace_tree.h"

#include <QApplication>
#include <QCursor>
#include <QFontDatabase>
#include <QHeaderView>
#include <QMouseEvent>

#include "core/project/project_session.h"

namespace qs::gui {

WorkspaceItem::WorkspaceItem(const QString& text, int image, intptr_t data, const ImageList* images)
    : QTreeWidgetItem(UserType), m_pImages(images), m_nData(data), m_nImage(image) {
  setText(0, text);
}

QVariant WorkspaceItem::data(int column, int role) const {
  if (column == 0) {
    if (role == Qt::DecorationRole) {
      // With no list, or an index below zero or past its end, the item shows no icon.
      if (m_pImages && m_nImage >= 0 && size_t(m_nImage) < m_pImages->size())
        return (*m_pImages)[size_t(m_nImage)];
      return {};
    }
    if (role == kImageRole) return m_nImage;
    // Both custom roles are answered only in column 0; the datum is widened to qlonglong for the
    // QVariant.
    if (role == kItemDataRole) return qlonglong(m_nData);
  }
  return QTreeWidgetItem::data(column, role);
}

bool WorkspaceItem::operator<(const QTreeWidgetItem& other) const {
  // sortChildren uses this comparison, so "abc" sorts before "Bcd" although 'B' is below 'a' in
  // byte order.
  return text(0).compare(other.text(0), Qt::CaseInsensitive) < 0;
}

intptr_t ItemDataOf(const QTreeWidgetItem* item) {
  // A null item, or one that is not a WorkspaceItem, gives 0 here and -1 from ImageOf.
  const auto* w = dynamic_cast<const WorkspaceItem*>(item);
  return w ? w->ItemData() : 0;
}

int ImageOf(const QTreeWidgetItem* item) {
  const auto* w = dynamic_cast<const WorkspaceItem*>(item);
  return w ? w->Image() : -1;
}

// ---- tree ----------------------------------------------------------------------

WorkspaceTree::WorkspaceTree(const ImageList& images, QWidget* parent)
    : QTreeWidget(parent), m_imageList(images) {
  setHeaderHidden(true);
  setColumnCount(1);
  // Deep names keep their whole text: the column is as wide as its
  // widest item and the tree scrolls sideways.
  header()->setStretchLastSection(false);
  header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
  setTextElideMode(Qt::ElideNone);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setUniformRowHeights(true);
  setSelectionMode(SingleSelection);
  setEditTriggers(NoEditTriggers);
  setDragEnabled(false);
  setContextMenuPolicy(Qt::PreventContextMenu);  // the views show their menus on the right button's release
  // The icon size is the first size the first image offers, or 23 by 20 if it offers none; an
  // empty list keeps the widget's default.
  if (!images.empty()) setIconSize(images.front().availableSizes().value(0, QSize(23, 20)));
  // Both fonts are the system fixed-pitch font: items use weight 550 and roots use Bold.
  m_fontNormal = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  m_fontNormal.setWeight(QFont::Weight(550));
  m_fontBold = m_fontNormal;
  m_fontBold.setWeight(QFont::Bold);
  setFont(m_fontNormal);
}

WorkspaceItem* WorkspaceTree::NewItem(const QString& text, int image, intptr_t data) const {
  return new WorkspaceItem(text, image, data, &m_imageList);
}

WorkspaceItem* WorkspaceTree::NewRootItem(const QString& text, int image, intptr_t data) const {
  WorkspaceItem* root = NewItem(text, image, data);
  root->setFont(0, m_fontBold);
  return root;
}

void WorkspaceTree::AddRoot(WorkspaceItem* root) {
  // The whole tree is built detached and inserted at once: the model then
  // announces one row instead of one per item.
  addTopLevelItem(root);
  root->setExpanded(true);
  scrollToItem(root, PositionAtTop);
}

QTreeWidgetItem* WorkspaceTree::ItemUnderPointer() const {
  return itemAt(viewport()->mapFromGlobal(QCursor::pos()));
}

void WorkspaceTree::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::RightButton) {
    QTreeWidgetItem* item = itemAt(event->position().toPoint());
    // Empty space, or an item with no menu, falls through to QTreeWidget's own release handling.
    if (QMenu* menu = item ? CreateContextMenu(item) : nullptr) {
      setCurrentItem(item);
      menu->popup(event->globalPosition().toPoint());
      event->accept();
      return;
    }
  }
  QTreeWidget::mouseReleaseEvent(event);
}

void WorkspaceTree::Refresh() {
  WaitCursor wait;
  // Painting is off while FillTree runs, and one viewport repaint then shows the result; the wait
  // cursor is restored when wait goes out of scope.
  setUpdatesEnabled(false);
  FillTree();
  setUpdatesEnabled(true);
  viewport()->update();
}

ProjectSession* WorkspaceTree::OpenSession() {
  FrameServices* frame = Frame();
  if (!frame || !frame->Session().IsProjectOpen()) return nullptr;
  return &frame->Session();
}

void SortChildren(QTreeWidgetItem* item) { item->sortChildren(0, Qt::AscendingOrder); }

QAction* AddMenuCommand(QMenu& menu, int id, const QString& text, bool enabled, std::function<void()> run) {
  QAction* action = menu.addAction(text);
  action->setData(id);
  action->setObjectName(QStringLiteral("cmd%1").arg(id));
  action->setEnabled(enabled);
  // The menu is the connection's context object, so the connection ends when the menu is
  // destroyed; run is moved into the lambda.
  QObject::connect(action, &QAction::triggered, &menu, [run = std::move(run)] { run(); });
  return action;
}

// ---- progress and wait cursor -------------------------------------------------

FrameProgress::FrameProgress(const QString& text, int upper) {
  // An upper bound below 1 is raised to 1, so a fill of 0 items gets the range 0 to 1; each member
  // checks Frame() itself and does nothing without a frame.
  if (Frame()) Frame()->BeginProgress(text, 0, upper < 1 ? 1 : upper);
}

FrameProgress::~FrameProgress() {
  if (Frame()) Frame()->EndProgress();
}

void FrameProgress::SetPos(int pos) {
  if (Frame()) Frame()->SetProgressPos(pos);
}

WaitCursor::WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
WaitCursor::~WaitCursor() { QApplication::restoreOverrideCursor(); }

}  // namespace qs::gui
