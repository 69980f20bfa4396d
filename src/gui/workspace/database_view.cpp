/*
 * Shows the project's help output as a tree. A root named by project and language holds "HTML
 * Files" (the page folder, read recursively), "Diagrams" (files of the page folder's Image2
 * subfolder), the language folder's help files filtered by extension, and "Site Files" once a site
 * folder exists. Each file or folder item carries the address of a CItemFileObj (path and folder
 * flag) held in m_listItemFiles, and RecordOf turns an item back into it. The commands from the
 * context menu, double click, Return and Delete act on the current item's record: they change
 * files on disk and then patch or rebuild the affected part of the tree. FillTree keeps folders
 * expanded across a refill by matching their text paths.
 */
#include "workspace/database_view.h"

#include <fcntl.h>
#include <stdio.h>

#include <QKeyEvent>
#include <QMouseEvent>
#include <QSet>
#include <QUrl>
#include <cerrno>

#include "base/desktop_open.h"
#include "base/gui_text.h"
#include "base/message_box.h"
#include "core/helpbuild/help_project.h"
#include "core/model/workspace.h"
#include "core/platform/cstr.h"
#include "core/platform/dirlist.h"
#include "core/platform/file_system.h"
#include "core/project/project_files.h"
#include "core/project/project_messages.h"
#include "core/project/project_session.h"
#include "core/site/site_writer.h"
#include "dialogs/auto_gen_help_dlg.h"
#include "dialogs/file_rename_dlg.h"
#include "dialogs/folder_copy_progress_dlg.h"
#include "dialogs/folder_new_dlg.h"
#include "support/file_dialog.h"
#include "workspace/workspace_texts.h"

namespace qs::gui {

namespace {

// The add-files command's filter, as the program has always written it.
constexpr const char* kHtmlFilesFilter = "Html Files (.htm;.html|*.htm;*.html|All Files (*.*)|*.*||";

// The plain files and the real subfolders (links excluded) of a folder, by
// name in listing order.
struct FolderListing {
  std::vector<std::string> files;
  std::vector<std::string> subfolders;
};

// Hidden files are skipped but hidden folders are kept; symbolic-link folders are skipped, so the
// recursive fill never follows a link.
FolderListing ListFolder(const std::string& folder) {
  FolderListing listing;
  std::vector<DirEntry> entries;
  ListDirectory(folder, entries);
  for (DirEntry& e : entries) {
    if (e.isFile && !e.isHidden)
      listing.files.push_back(std::move(e.name));
    else if (e.isFolder && !e.isLink)
      listing.subfolders.push_back(std::move(e.name));
  }
  return listing;
}

// Compared against names without a dot, e.g. "Page.HTM" gives "htm".
std::string LowerExtension(const std::string& name) { return cs::MakeLower(ExtensionOf(name)); }

bool IsPictureExtension(const std::string& ext) {
  // "bmp" is not in this list: PageFileImage shows a bitmap as other, and HelpFileImage shows it
  // as a chart.
  for (const char* e : {"gif", "tga", "jpg", "jpeg", "tif", "pcx", "png"})
    if (ext == e) return true;
  return false;
}

std::string WithoutTrailingSlash(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

// The subfolder of folder named like name without regard to ASCII case (the
// exact spelling first); "" when there is none.
std::string SubfolderNoCase(const std::string& folder, const std::string& name) {
  // Trying the exact spelling first avoids listing the folder.
  if (IsFolder(KtExtFileSystem::JoinPath(folder, name))) return KtExtFileSystem::JoinPath(folder, name);
  for (const std::string& sub : ListFolder(folder).subfolders)
    if (cs::MakeUpper(sub) == cs::MakeUpper(name)) return KtExtFileSystem::JoinPath(folder, sub);
  return {};
}

// Renames a file or folder unless something exists at the new path already
// (the same path counts as renamed). The check and the rename are one step
// where the file system supports it.
bool RenameNoReplace(const std::string& from, const std::string& to) {
  if (!PathExists(from)) return false;
  // A missing source fails, and renaming a path to itself succeeds without touching the file.
  if (from == to) return true;
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  // Only when the kernel or file system does not support the no-replace flag does it fall back to
  // a separate existence check and rename; any other error, an existing target included, fails.
  if (errno != EINVAL && errno != ENOSYS) return false;
  if (PathExists(to)) return false;
  return ::rename(from.c_str(), to.c_str()) == 0;
}

}  // namespace

// ---- application operations of this view ---------------------------------------

bool OpenPictureFile(QWidget* owner, const std::string& path) {
  if (!PathExists(path)) {
    // The missing file is reported here, so callers need not report it again.
    MessageBox(owner, FromUtf8(kMsgProjectFileMissing), MB_OK | MB_ICONINFORMATION);
    return false;
  }
  // With no frame nothing opens, but true is still returned.
  if (Frame()) Frame()->OpenDocumentFile(FromPath(path));
  return true;
}

bool CopyFileIntoFolder(QWidget* owner, const std::string& folder, const std::string& path) {
  const std::string name = KtExtFileSystem::FileNameOf(path);
  const std::string destination = KtExtFileSystem::JoinPath(folder, name);
  // Declining the overwrite question leaves the existing file.
  if (PathExists(destination) &&
      MessageBox(owner, FromPath(OverwriteQuestion(name)), MB_YESNO | MB_ICONINFORMATION) != IDYES)
    return true;
  CopyFileReplacing(path, destination);
  // True in every case, whatever the copy did, so a caller that must know checks the destination
  // itself, as AddHtmlFiles does.
  return true;
}

// ---- the view --------------------------------------------------------------------

DatabaseView::DatabaseView(QWidget* parent) : WorkspaceTree(OutputViewImages(), parent) {
  setObjectName(QStringLiteral("tree70002"));
  if (OpenSession()) FillTree();
}

DatabaseView::~DatabaseView() {
  clear();  // the items point at the records
}

int DatabaseView::PageFileImage(const std::string& ext) {
  // Only the exact extension "htm" gets the HTML image.
  if (ext == "htm") return kImageHtml;
  return IsPictureExtension(ext) ? kImagePicture : kImageOther;
}

int DatabaseView::DiagramImage(const std::string& ext) {
  if (ext == "htm") return kImageHtml;
  return IsPictureExtension(ext) ? kImagePicture : kImageChart;
}

int DatabaseView::HelpFileImage(const std::string& ext) {
  if (ext == "hhc") return kImageContents;
  if (ext == "hhk") return kImageIndex;
  if (ext == "hhp") return kImageHelpProject;
  if (ext == "chm") return kImageCompiledHelp;
  if (ext == "htm") return kImageHtml;
  if (ext == "bmp") return kImageChart;
  // -1 means the file gets no item in the help-file list.
  return IsPictureExtension(ext) ? kImagePicture : -1;
}

QString DatabaseView::RootSuffix(int language) {
  std::string folder = HelpLanguageFolderFor(language);
  // A language folder such as "lang/" gives the suffix " lang".
  return " " + FromPath(WithoutTrailingSlash(folder));
}

CItemFileObj* DatabaseView::RecordOf(const QTreeWidgetItem* item) {
  // Data of items in any other tree is not read as a record.
  if (!item || !dynamic_cast<const DatabaseView*>(item->treeWidget())) return nullptr;
  return reinterpret_cast<CItemFileObj*>(ItemDataOf(item));
}

WorkspaceItem* DatabaseView::NewFileItem(const std::string& path, const QString& text, int image,
                                         bool folder) {
  // Records of deleted items stay in the list until the next FillItems clears it.
  m_listItemFiles.push_back(std::make_unique<CItemFileObj>(CItemFileObj{path, folder ? 1 : 0}));
  return NewItem(text, image, reinterpret_cast<intptr_t>(m_listItemFiles.back().get()));
}

namespace {

// An item by the texts from its top item down to it.
QString ItemKey(const QTreeWidgetItem* item) {
  // For example, "Root\nHTML Files\nsub". Siblings with equal text share a key.
  QString key = item->text(0);
  for (const QTreeWidgetItem* parent = item->parent(); parent; parent = parent->parent())
    key = parent->text(0) + u'\n' + key;
  return key;
}

void CollectExpanded(const QTreeWidgetItem* item, QSet<QString>& keys) {
  // Descent stops at a collapsed item, so expanded folders inside a collapsed one are not
  // remembered.
  if (!item->isExpanded()) return;
  keys.insert(ItemKey(item));
  for (int i = 0; i < item->childCount(); ++i) CollectExpanded(item->child(i), keys);
}

void ExpandAgain(QTreeWidgetItem* item, const QSet<QString>& keys) {
  // A child is expanded again only if its parent's key matched too.
  if (!keys.contains(ItemKey(item))) return;
  item->setExpanded(true);
  for (int i = 0; i < item->childCount(); ++i) ExpandAgain(item->child(i), keys);
}

}  // namespace

void DatabaseView::FillTree() {
  // The folders open before the tree is filled anew (after an output run,
  // say) are open again where they still are.
  QSet<QString> expanded;
  for (int i = 0; i < topLevelItemCount(); ++i) CollectExpanded(topLevelItem(i), expanded);
  FillItems();
  for (int i = 0; i < topLevelItemCount(); ++i) ExpandAgain(topLevelItem(i), expanded);
}

void DatabaseView::FillItems() {
  // Items first, then the records they point at. The two kept item pointers are reset because
  // clear deletes their items.
  clear();
  m_listItemFiles.clear();
  m_hHtmlFiles = m_hDiagrams = nullptr;
  m_strPageFolder.clear();
  ProjectSession* session = OpenSession();
  if (!session) return;
  const int language = session->WorkSpace().m_nLanguage;
  const std::string& dir = session->m_strProjectDir;
  m_strPageFolder = HelpPageFolderFor(dir, language);
  WorkspaceItem* root = NewRootItem(FromPath(session->m_strProjectName) + RootSuffix(language), kImageRoot);

  // "HTML Files" gets a folder record, so the folder commands work on it. "Diagrams" below has
  // none.
  WorkspaceItem* html = NewFileItem(m_strPageFolder, QStringLiteral("HTML Files"), kImageFolder, true);
  root->addChild(html);
  FillFolder(m_strPageFolder, html);

  WorkspaceItem* diagrams = NewItem(QStringLiteral("Diagrams"), kImageFolder);
  root->addChild(diagrams);
  // Found without regard to case, so "image2" and "IMAGE2" are shown too.
  const std::string charts = SubfolderNoCase(m_strPageFolder, "Image2");
  if (!charts.empty()) {
    QList<QTreeWidgetItem*> items;
    for (const std::string& name : ListFolder(charts).files)
      items.append(NewFileItem(KtExtFileSystem::JoinPath(charts, name), FromPath(name),
                               DiagramImage(LowerExtension(name)), false));
    diagrams->addChildren(items);
  }

  const std::string languageFolder = dir + HelpLanguageFolderFor(language);
  QList<QTreeWidgetItem*> helpFiles;
  for (const std::string& name : ListFolder(languageFolder).files) {
    const int image = HelpFileImage(LowerExtension(name));
    // Extensions for which HelpFileImage returns -1 are left out.
    if (image >= 0)
      helpFiles.append(
          NewFileItem(KtExtFileSystem::JoinPath(languageFolder, name), FromPath(name), image, false));
  }
  root->addChildren(helpFiles);
  // The browser site, once one was written.
  const std::string site = dir + SiteFolderFor(language);
  if (IsFolder(site)) {
    WorkspaceItem* siteItem = NewFileItem(site, QStringLiteral("Site Files"), kImageFolder, true);
    root->addChild(siteItem);
    FillFolder(site, siteItem);
  }
  // Set only after filling, to items that now belong to the root.
  m_hHtmlFiles = html;
  m_hDiagrams = diagrams;
  AddRoot(root);
}

void DatabaseView::AddFolderFileItems(const std::string& folder, const std::vector<std::string>& files,
                                      QTreeWidgetItem* item) {
  QList<QTreeWidgetItem*> items;
  items.reserve(qsizetype(files.size()));
  for (const std::string& name : files)
    items.append(NewFileItem(KtExtFileSystem::JoinPath(folder, name), FromPath(name),
                             PageFileImage(LowerExtension(name)), false));
  item->addChildren(items);
}

void DatabaseView::FillFolder(const std::string& folder, QTreeWidgetItem* item) {
  const FolderListing listing = ListFolder(folder);
  // Files come first, then each subfolder filled completely, one progress step per subfolder.
  AddFolderFileItems(folder, listing.files, item);
  // The chart pictures' folder of the page folder is shown as "Diagrams".
  const bool pageFolder = WithoutTrailingSlash(folder) == WithoutTrailingSlash(m_strPageFolder);
  FrameProgress progress(QString::fromUtf8(wstext::kProgressOutput), int(listing.subfolders.size()));
  int position = 0;
  for (const std::string& name : listing.subfolders) {
    // Only in the page folder is a subfolder named image2 (any case, trimmed) left out, since
    // "Diagrams" shows it.
    if (!pageFolder || cs::MakeLower(cs::Trimmed(name)) != "image2")
      item->addChild(NewFilledFolderItem(KtExtFileSystem::JoinPath(folder, name), FromPath(name)));
    progress.SetPos(++position);
  }
}

void DatabaseView::AddSubfolders(const std::string& folder, QTreeWidgetItem* item) {
  // Adds only the subfolders, each filled completely; the folder's own files are not added.
  for (const std::string& name : ListFolder(folder).subfolders)
    item->addChild(NewFilledFolderItem(KtExtFileSystem::JoinPath(folder, name), FromPath(name)));
}

WorkspaceItem* DatabaseView::NewFilledFolderItem(const std::string& path, const QString& text) {
  WorkspaceItem* item = NewFileItem(path, text, kImageFolder, true);
  const FolderListing listing = ListFolder(path);
  AddFolderFileItems(path, listing.files, item);
  // Recursion depth follows folder depth; link folders are never entered.
  for (const std::string& name : listing.subfolders)
    item->addChild(NewFilledFolderItem(KtExtFileSystem::JoinPath(path, name), FromPath(name)));
  return item;
}

// ---- commands ----------------------------------------------------------------------

bool DatabaseView::HasRecordAndParentRecord(const QTreeWidgetItem* item) {
  // Items whose parent carries no record are excluded from rename and delete.
  return RecordOf(item) && RecordOf(item->parent());
}

bool DatabaseView::IsCommandEnabled(int id) const {
  const CItemFileObj* r = RecordOf(currentItem());
  switch (id) {
    case treecmd::Open:
      return r && !r->m_bFolder;
    case treecmd::NewFolder:
    case treecmd::AddHtmlFiles:
    case treecmd::AddFolderFiles:
      return r && r->m_bFolder;
    case treecmd::Delete:
      return currentItem() != nullptr;
    case treecmd::Rename:
      // Always enabled here; OnRename checks the item itself.
      return true;
    default:
      return false;
  }
}

QMenu* DatabaseView::CreateContextMenu(QTreeWidgetItem* item) {
  const CItemFileObj* r = RecordOf(item);
  if (!r) return nullptr;
  auto* menu = new QMenu(this);
  // The menu deletes itself once closed.
  menu->setAttribute(Qt::WA_DeleteOnClose);
  struct Entry {
    int id;
    const char* text;
    void (DatabaseView::*run)();
  };
  static const Entry entries[] = {
      {treecmd::NewFolder, wstext::kMenuNewFolder, &DatabaseView::OnNewFolder},
      {treecmd::AddHtmlFiles, wstext::kMenuAddHtmlFiles, &DatabaseView::OnAddHtmlFiles},
      {treecmd::AddFolderFiles, wstext::kMenuAddFolderFiles, &DatabaseView::OnAddFolderFiles},
      {treecmd::Open, wstext::kMenuOpen, &DatabaseView::OnOpen},
      {treecmd::Rename, wstext::kMenuRename, &DatabaseView::OnRename},
      {treecmd::Delete, wstext::kMenuDelete, &DatabaseView::OnDelete},
  };
  for (const Entry& e : entries) {
    if (e.id == treecmd::Open) menu->addSeparator();
    // Greyed by the record the menu is for: open for a folder, the three
    // folder commands for a file.
    const bool folderCommand =
        e.id == treecmd::NewFolder || e.id == treecmd::AddHtmlFiles || e.id == treecmd::AddFolderFiles;
    // For a folder only Open is greyed; for a file the three folder commands are greyed. Rename
    // and Delete are always enabled.
    const bool enabled = e.id == treecmd::Open ? !r->m_bFolder : !folderCommand || r->m_bFolder;
    // The member pointer is captured by value, so the lambda does not depend on the static table
    // entry.
    AddMenuCommand(*menu, e.id, QString::fromUtf8(e.text), enabled, [this, run = e.run] { (this->*run)(); });
  }
  return menu;
}

void DatabaseView::OnOpen() {
  const CItemFileObj* r = RecordOf(currentItem());
  if (!r || r->m_bFolder) return;
  // This list differs from IsPictureExtension. For example, "chart.jpeg" gives "JPEG", which is
  // not listed, so it goes to the desktop.
  const std::string ext = cs::MakeUpper(ExtensionOf(KtExtFileSystem::FileNameOf(r->m_strFilePath)));
  // PNG too: the charts of a run may be PNG files.
  for (const char* picture : {"BMP", "DIB", "EMF", "GIF", "ICO", "JPG", "PNG", "WMF"}) {
    if (ext == picture) {
      OpenPictureFile(this, r->m_strFilePath);
      return;
    }
  }
  // Everything else goes to the program the desktop associates with it; a
  // failure is not reported.
  OpenUrlWithDesktop(QUrl::fromLocalFile(FromPath(r->m_strFilePath)));
}

void DatabaseView::OnNewFolder() {
  QTreeWidgetItem* item = currentItem();
  const CItemFileObj* r = RecordOf(item);
  if (!r || !r->m_bFolder) return;
  CNewFolderDlg dlg(this);
  dlg.m_strParent = r->m_strFilePath;
  if (dlg.exec() != QDialog::Accepted) return;
  // The new item takes the path the dialog reports and the typed name as its text.
  item->addChild(NewFileItem(dlg.CreatedPath(), dlg.m_strName, kImageFolder, true));
  WaitCursor wait;
  SortChildren(item);
}

void DatabaseView::OnAddHtmlFiles() {
  QTreeWidgetItem* item = currentItem();
  const CItemFileObj* r = RecordOf(item);
  if (!r || !r->m_bFolder) return;
  // Several files may be picked, and each must exist.
  CMyFileDialog dlg(true, QString(), QString(),
                    CMyFileDialog::OFN_EXPLORER | CMyFileDialog::OFN_FILEMUSTEXIST |
                        CMyFileDialog::OFN_HIDEREADONLY | CMyFileDialog::OFN_ALLOWMULTISELECT,
                    QString::fromUtf8(kHtmlFilesFilter), this);
  if (dlg.exec() != QDialog::Accepted) return;
  AddHtmlFiles(item, dlg.GetPathNames());
}

void DatabaseView::AddHtmlFiles(QTreeWidgetItem* folderItem, const QStringList& files) {
  const CItemFileObj* r = RecordOf(folderItem);
  if (!r || !r->m_bFolder) return;
  const std::string folder = r->m_strFilePath;
  for (const QString& file : files) {
    const std::string source = ToPath(file);
    // The copy's result is not used; the existence check below decides whether an item is added.
    CopyFileIntoFolder(this, folder, source);
    const std::string name = KtExtFileSystem::FileNameOf(source);
    const std::string path = KtExtFileSystem::JoinPath(folder, name);
    // A file that is not there (the copy failed) or is listed already (the
    // question declined or answered Yes) gets no second item.
    bool listed = false;
    // Stops at the first file item with the same path.
    for (int i = 0; i < folderItem->childCount() && !listed; ++i) {
      const CItemFileObj* child = RecordOf(folderItem->child(i));
      listed = child && !child->m_bFolder && child->m_strFilePath == path;
    }
    if (!listed && PathExists(path))
      folderItem->addChild(NewFileItem(path, FromPath(name), kImageHtml, false));
  }
  // Every added item gets the HTML image, whatever its extension.
  SortChildren(folderItem);
}

void DatabaseView::OnAddFolderFiles() {
  QTreeWidgetItem* item = currentItem();
  const CItemFileObj* r = RecordOf(item);
  if (!r || !r->m_bFolder) return;
  CAutoGenHelpDlg dlg(this);
  dlg.m_strCurrentPath = FromPath(r->m_strFilePath);
  dlg.m_strFolder.clear();
  dlg.m_bSearchSubfolders = true;
  if (dlg.exec() != QDialog::Accepted) return;
  AddFolderFiles(item, dlg.m_strFolder, dlg.m_bSearchSubfolders);
}

QTreeWidgetItem* DatabaseView::AddFolderFiles(QTreeWidgetItem* folderItem, const QString& source,
                                              bool recurse) {
  const CItemFileObj* r = RecordOf(folderItem);
  // Nothing is copied from an empty source path (the current folder).
  if (!r || !r->m_bFolder || source.trimmed().isEmpty()) return nullptr;
  const std::string target = r->m_strFilePath;
  {
    CAddFolderProressDlg dlg(this);
    dlg.m_strSource = ToPath(source);
    dlg.m_strTarget = target;
    dlg.m_bRecurse = recurse;
    // The copy runs modally inside the dialog before the tree is rebuilt.
    dlg.exec();
  }
  // The folder item is listed anew at the end of its parent's children.
  QTreeWidgetItem* parent = folderItem->parent();
  const QString text = folderItem->text(0);
  // Compared before the delete, because the pointer means nothing afterwards.
  const bool html = folderItem == m_hHtmlFiles;
  delete folderItem;
  if (html) m_hHtmlFiles = nullptr;
  // An item without a parent is deleted and not rebuilt, and null is returned.
  if (!parent) return nullptr;
  // Rebuilt from disk so the copied files appear, at the end of the parent's children.
  WorkspaceItem* item = NewFileItem(target, text, kImageFolder, true);
  FillFolder(target, item);
  parent->addChild(item);
  if (html) m_hHtmlFiles = item;
  return item;
}

void DatabaseView::OnRename() {
  QTreeWidgetItem* item = currentItem();
  if (!HasRecordAndParentRecord(item)) return;
  const CItemFileObj* r = RecordOf(item);
  CReNameFileDlg dlg(this);
  // A folder shows its item text, a file its file name taken from the path.
  dlg.m_strOldName = r->m_bFolder ? item->text(0) : FromPath(KtExtFileSystem::FileNameOf(r->m_strFilePath));
  dlg.m_strNewName = dlg.m_strOldName;
  // Cancelling or keeping the same name changes nothing.
  if (dlg.exec() != QDialog::Accepted || dlg.m_strNewName == dlg.m_strOldName) return;
  RenameItem(item, dlg.m_strNewName);
}

bool DatabaseView::RenameItem(QTreeWidgetItem* item, const QString& newName) {
  if (!HasRecordAndParentRecord(item)) return false;
  CItemFileObj* r = RecordOf(item);
  const std::string name = ToPath(newName);
  // A typed name stays inside the folder it belongs to.
  if (!IsPlainFileName(name)) return false;
  const std::string oldPath = r->m_strFilePath;
  if (r->m_bFolder) {
    // The new path is the parent record's path joined with the typed name.
    const std::string newPath = KtExtFileSystem::JoinPath(RecordOf(item->parent())->m_strFilePath, name);
    // The old path loses its trailing slashes before the rename.
    if (!RenameNoReplace(WithoutTrailingSlash(oldPath), newPath)) return false;
    QTreeWidgetItem* parent = item->parent();
    // Every record below a folder holds the old path, so the folder item is rebuilt from disk
    // under the new path, at the end of its parent's children.
    delete item;
    WorkspaceItem* renamed = NewFileItem(newPath, newName, kImageFolder, true);
    FillFolder(newPath, renamed);
    parent->addChild(renamed);
    return true;
  }
  // A file keeps its folder: the folder part of the old path followed by the new name. Only its
  // record and text change.
  const std::string newPath = KtExtFileSystem::FolderOf(oldPath, true) + name;
  if (!RenameNoReplace(oldPath, newPath)) return false;
  r->m_strFilePath = newPath;
  item->setText(0, newName);
  return true;
}

void DatabaseView::OnDelete() {
  QTreeWidgetItem* item = currentItem();
  if (!HasRecordAndParentRecord(item)) return;
  if (MessageBox(this, QString::fromUtf8(wstext::kMsgConfirmDelete), MB_YESNO | MB_ICONINFORMATION) != IDYES)
    return;
  const CItemFileObj* r = RecordOf(item);
  // A path that is gone already keeps its item; a failed deletion does not.
  if (!PathExists(WithoutTrailingSlash(r->m_strFilePath))) return;
  if (r->m_bFolder)
    KtExtFileSystem::DeleteFolderTree(r->m_strFilePath, nullptr, true);
  else
    KtExtFileSystem::DeleteOneFile(r->m_strFilePath);
  // Once the path existed, the item goes whatever the deletion returned.
  delete item;
}

// ---- mouse and keys --------------------------------------------------------------------

void DatabaseView::mouseDoubleClickEvent(QMouseEvent* event) {
  // The tree's own double-click handling (expanding) runs as well.
  WorkspaceTree::mouseDoubleClickEvent(event);
  // Acts on the current item, not on the point clicked.
  OnOpen();
}

void DatabaseView::keyReleaseEvent(QKeyEvent* event) {
  // Auto-repeat is ignored, so holding Delete asks only once.
  if (!event->isAutoRepeat()) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
      OnOpen();
    else if (event->key() == Qt::Key_Delete)
      OnDelete();
  }
  // The base class still receives every key release.
  WorkspaceTree::keyReleaseEvent(event);
}

}  // namespace qs::gui
