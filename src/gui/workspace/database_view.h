// The output tab of the workspace window: what the generation run and the
// help project writer left in the output folder of the project's language
// (the page folder with its subfolders, the chart pictures, the help
// files). Opens files, and creates, fills, renames and deletes the page
// folders' files and folders on disk at once; the tree follows.
#pragma once

#include <QStringList>
#include <memory>
#include <string>
#include <vector>

#include "workspace/workspace_tree.h"

namespace qs::gui {

// The file or folder an item stands for (the root and "Diagrams" have none).
struct CItemFileObj {
  std::string m_strFilePath;  // full path; a folder's may end in "/"
  int m_bFolder = 0;
};

class DatabaseView : public WorkspaceTree {
  Q_OBJECT
 public:
  // Images by index.
  enum : int {
    kImageRoot = 0,
    kImageCompiledHelp = 1,
    kImageHtml = 3,
    kImageFolder = 4,
    kImageChart = 5,
    kImageContents = 6,
    kImageIndex = 7,
    kImageHelpProject = 8,
    kImagePicture = 9,
    kImageOther = 10,
  };

  explicit DatabaseView(QWidget* parent = nullptr);
  ~DatabaseView() override;

  // Root "<project> Output_xxx" with "HTML Files" (the page folder),
  // "Diagrams" (the page folder's Image2 pictures) and the help files of
  // the language folder; empty with no project open.
  void FillTree() override;
  // The tree as the output folders hold it now, the root expanded.
  void FillItems();
  // A folder's files, then each subfolder (except the chart pictures'
  // "image2" of the page folder) with its files and subfolders.
  void FillFolder(const std::string& folder, QTreeWidgetItem* item);
  // Each subfolder of folder with its files and subfolders, at any depth.
  void AddSubfolders(const std::string& folder, QTreeWidgetItem* item);

  // The record of an item of this view (null for none).
  static CItemFileObj* RecordOf(const QTreeWidgetItem* item);
  QTreeWidgetItem* HtmlFilesItem() const { return m_hHtmlFiles; }
  QTreeWidgetItem* DiagramsItem() const { return m_hDiagrams; }

  // Whether a command is enabled for the selected item.
  bool IsCommandEnabled(int id) const;
  // The context menu for an item with a record (null otherwise).
  QMenu* CreateContextMenu(QTreeWidgetItem* item) override;

  // The commands, each on the selected item.
  void OnOpen();
  void OnNewFolder();
  void OnAddHtmlFiles();
  void OnAddFolderFiles();
  void OnRename();
  void OnDelete();

  // The add-files command after its file dialog: copies files (full paths)
  // into a folder item's folder and lists them under it, sorted.
  void AddHtmlFiles(QTreeWidgetItem* folderItem, const QStringList& files);
  // The add-folder command after its folder dialog: copies the files of
  // source (with its subfolders when recurse) into the folder item's folder
  // under the progress dialog and lists the folder item anew. Returns the
  // new item (null when none was made).
  QTreeWidgetItem* AddFolderFiles(QTreeWidgetItem* folderItem, const QString& source, bool recurse);
  // Renames the item's file or folder to newName; false (nothing changed)
  // when the name is unsafe, the item is not renameable, the source is
  // missing or the new name is taken.
  bool RenameItem(QTreeWidgetItem* item, const QString& newName);

  // Images by lower-cased extension: a file of a page folder, of "Diagrams",
  // of the language folder (-1: not shown).
  static int PageFileImage(const std::string& ext);
  static int DiagramImage(const std::string& ext);
  static int HelpFileImage(const std::string& ext);
  // " Output_Chs", " Output_GB5" or " Output_Eng" by language code.
  static QString RootSuffix(int language);

 protected:
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;

 private:
  WorkspaceItem* NewFileItem(const std::string& path, const QString& text, int image, bool folder);
  // A folder item for path with its files and, at any depth, its subfolders.
  WorkspaceItem* NewFilledFolderItem(const std::string& path, const QString& text);
  // Appends the plain files of folder under item with the page-folder images.
  void AddFolderFileItems(const std::string& folder, const std::vector<std::string>& files,
                          QTreeWidgetItem* item);
  // Whether the item and its parent both have records (rename, delete).
  static bool HasRecordAndParentRecord(const QTreeWidgetItem* item);

  std::vector<std::unique_ptr<CItemFileObj>> m_listItemFiles;
  std::string m_strPageFolder;  // the page folder of the last fill
  QTreeWidgetItem* m_hHtmlFiles = nullptr;
  QTreeWidgetItem* m_hDiagrams = nullptr;
};

// Opens a picture in the picture view; a missing file shows message 157.
bool OpenPictureFile(QWidget* owner, const std::string& path);
// Copies path into folder; an existing file of that name is replaced only
// when message 159 is answered Yes. True in every case.
bool CopyFileIntoFolder(QWidget* owner, const std::string& folder, const std::string& path);

}  // namespace qs::gui
