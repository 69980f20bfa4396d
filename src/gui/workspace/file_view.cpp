/*
 * Shows the project's source and header folders as two branches under one root. Each file item
 * carries its kind as item data and its file-system name in kNameRole. FillTree rebuilds
 * everything from disk, and PathOf, OpenItem and DeleteItem read those two values back, so they
 * ignore any item without a file kind. Double-click and Enter open a file; Delete and the context
 * menu remove it. A left press on a header arms a drag that carries an include line as text once
 * the pointer leaves the viewport.
 */
#include "workspace/file_view.h"

#include <QDrag>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>

#include "base/command_ids.h"
#include "base/gui_text.h"
#include "base/message_box.h"
#include "core/platform/dirlist.h"
#include "core/platform/file_system.h"
#include "core/project/project_files.h"
#include "core/project/project_session.h"
#include "workspace/file_commands.h"
#include "workspace/workspace_texts.h"

namespace qs::gui {

namespace {

// Indices into the image list handed to the base class by the constructor.
enum : int { kImageFolder = 0, kImageFile = 2, kImageRoot = 4 };

// Appends one item per plain file of folder, in listing order.
void AddFileItems(const FileView& view, QTreeWidgetItem* parent, const std::string& folder, int data) {
  QList<QTreeWidgetItem*> items;
  for (const std::string& path : ListPlainFiles(folder)) {
    const std::string name = KtExtFileSystem::FileNameOf(path);
    WorkspaceItem* item = view.NewItem(FromPath(name), kImageFile, data);
    // The shown text goes through FromPath, so the raw bytes of the name are kept separately and
    // the path can be rebuilt exactly from them.
    item->setData(0, FileView::kNameRole, QByteArray::fromStdString(name));
    items.append(item);
  }
  parent->addChildren(items);
}

}  // namespace

FileView::FileView(QWidget* parent) : WorkspaceTree(FileViewImages(), parent) {
  setObjectName(QStringLiteral("tree70004"));
  // With no project open the tree stays empty until FillTree is called.
  if (OpenSession()) FillTree();
}

void FileView::FillTree() {
  clear();
  // clear() has just deleted the old folder items, so the pointers are reset at once and the
  // accessors never hand out deleted items.
  m_hSourceFolder = m_hHeaderFolder = nullptr;
  ProjectSession* session = OpenSession();
  const QString name = session ? FromPath(session->m_strProjectName) : QString();
  WorkspaceItem* root = NewRootItem(name + " Files", kImageRoot, kFolderItem);
  WorkspaceItem* source = NewItem(QStringLiteral("Source Files"), kImageFolder, kFolderItem);
  root->addChild(source);
  if (session)
    AddFileItems(*this, source, session->m_strProjectDir + std::string(kSourceFolder), kSourceItem);
  WorkspaceItem* header = NewItem(QStringLiteral("Header Files"), kImageFolder, kFolderItem);
  root->addChild(header);
  if (session)
    AddFileItems(*this, header, session->m_strProjectDir + std::string(kHeaderFolder), kHeaderItem);
  m_hSourceFolder = source;
  m_hHeaderFolder = header;
  // The two folders are expanded only after the root has joined the tree.
  AddRoot(root);
  source->setExpanded(true);
  header->setExpanded(true);
}

std::string FileView::PathOf(const QTreeWidgetItem* item) const {
  ProjectSession* session = OpenSession();
  const intptr_t data = ItemDataOf(item);
  // Folder items, the root, and file items left over after the project closed all give an empty
  // path.
  if (!session || (data != kSourceItem && data != kHeaderItem)) return {};
  const std::string name = item->data(0, kNameRole).toByteArray().toStdString();
  // A stored name that IsPlainFileName rejects also yields an empty path, so DeleteItem then
  // deletes nothing.
  if (!IsPlainFileName(name)) return {};
  return session->m_strProjectDir + std::string(data == kSourceItem ? kSourceFolder : kHeaderFolder) + name;
}

void FileView::OpenItem(QTreeWidgetItem* item) {
  ProjectSession* session = OpenSession();
  const intptr_t data = ItemDataOf(item);
  if (!session || (data != kSourceItem && data != kHeaderItem)) return;
  const std::string name = item->data(0, kNameRole).toByteArray().toStdString();
  // Only the bare name is passed on; the item's kind picks which session call receives it.
  if (data == kSourceItem)
    session->OpenProjectSourceFile(name);
  else
    session->OpenProjectHeaderFile(name);
}

void FileView::DeleteItem(QTreeWidgetItem* item) {
  const std::string path = PathOf(item);
  if (path.empty()) return;
  if (MessageBox(this, QString::fromUtf8(wstext::kMsgConfirmDelete), MB_YESNO | MB_ICONINFORMATION) != IDYES)
    return;
  // A failed delete leaves the item in the tree and skips the re-analysis.
  if (!KtExtFileSystem::DeleteOneFile(path)) return;
  // Read before the item is deleted, because the item cannot be queried afterwards.
  const bool header = ItemDataOf(item) == kHeaderItem;
  delete item;
  // Only a deleted header leads to re-analysis; headersChanged is emitted even when the session
  // has closed in the meantime.
  if (!header) return;
  if (ProjectSession* session = OpenSession()) session->AnalyseProjectHeaders();
  Q_EMIT headersChanged();
}

QMenu* FileView::CreateContextMenu(QTreeWidgetItem* item) {
  if (!item) return nullptr;
  auto* menu = new QMenu(this);
  // The menu deletes itself once closed, so the caller does not have to own it.
  menu->setAttribute(Qt::WA_DeleteOnClose);
  const intptr_t data = ItemDataOf(item);
  const bool file = data == kSourceItem || data == kHeaderItem;
  // The add and import commands need only an open project, while open and delete also need a file
  // item.
  const bool project = OpenSession() != nullptr;
  // The commands act on the selected item: the item the menu is opened over.
  AddMenuCommand(*menu, treecmd::Open, QString::fromUtf8(wstext::kMenuOpen), file,
                 [this] { OpenItem(currentItem()); });
  menu->addSeparator();
  AddMenuCommand(*menu, treecmd::AddProjectFiles, QString::fromUtf8(wstext::kMenuAddProjectFiles), project,
                 [] { RunFrameCommand(cmd::AddFiles); });
  AddMenuCommand(*menu, treecmd::AddProjectFolder, QString::fromUtf8(wstext::kMenuAddFolderFiles), project,
                 [this] {
                   // When the frame has no enabled add-folder action, the dialog is run here
                   // instead.
                   if (!RunFrameCommand(cmd::AddFolderFiles)) RunAddFolderCommand(window());
                 });
  AddMenuCommand(*menu, treecmd::ImportProjectFiles, QString::fromUtf8(wstext::kMenuImport), project,
                 [] { RunFrameCommand(cmd::ImportVcProject); });
  menu->addSeparator();
  AddMenuCommand(*menu, treecmd::Delete, QString::fromUtf8(wstext::kMenuDelete), file,
                 [this] { DeleteItem(currentItem()); });
  return menu;
}

QString FileView::IncludeLineFor(const QString& headerName) {
  // For "Doc.h" this gives a tab, CR LF, #include "Doc.h", then a tab and CR LF again, so the line
  // stands apart wherever it is dropped.
  return "\t\r\n#include \"" + headerName + "\"\t\r\n";
}

QMimeData* FileView::CreateIncludeDragData(const QTreeWidgetItem* item) {
  if (!item) return nullptr;
  const QString text = item->text(0);
  // Only a name ending exactly in ".h" or ".H" qualifies; ".hpp" or ".hh" gives no drag.
  if (!text.endsWith(".h") && !text.endsWith(".H")) return nullptr;
  auto* mime = new QMimeData;
  mime->setText(IncludeLineFor(text));
  return mime;
}

void FileView::mouseDoubleClickEvent(QMouseEvent* event) {
  // Handled here in every case: the tree's own double-click (expanding)
  // does not run.
  OpenItem(itemAt(event->position().toPoint()));
  event->accept();
}

void FileView::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    // Enter opens the item under the mouse pointer, not the selected one.
    OpenItem(ItemUnderPointer());
    event->accept();
    return;
  }
  // Delete is handled here and the key is then still passed on to the base class.
  if (event->key() == Qt::Key_Delete) DeleteItem(currentItem());
  WorkspaceTree::keyPressEvent(event);
}

void FileView::mousePressEvent(QMouseEvent* event) {
  WorkspaceTree::mousePressEvent(event);
  // Cleared on every press, so a press off a header or with another button cannot start a drag.
  m_bDragArmed = false;
  if (event->button() != Qt::LeftButton) return;
  QTreeWidgetItem* item = itemAt(event->position().toPoint());
  if (item && (item->text(0).endsWith(".h") || item->text(0).endsWith(".H"))) {
    m_bDragArmed = true;
    // The press point is kept to find the header again when the drag starts, since the pointer has
    // moved away by then.
    m_dragStart = event->position().toPoint();
  }
}

void FileView::mouseMoveEvent(QMouseEvent* event) {
  // The include line is dragged once the pointer leaves the view.
  if (m_bDragArmed && (event->buttons() & Qt::LeftButton) &&
      !viewport()->rect().contains(event->position().toPoint())) {
    // Disarmed before exec so that each press starts at most one drag.
    m_bDragArmed = false;
    if (QMimeData* mime = CreateIncludeDragData(itemAt(m_dragStart))) {
      auto* drag = new QDrag(this);
      drag->setMimeData(mime);
      // exec blocks until the drop ends; copy is the default action offered.
      drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::CopyAction);
    }
    return;
  }
  WorkspaceTree::mouseMoveEvent(event);
}

void FileView::mouseReleaseEvent(QMouseEvent* event) {
  // A release inside the view ends the armed state without any drag.
  m_bDragArmed = false;
  WorkspaceTree::mouseReleaseEvent(event);
}

}  // namespace qs::gui
