// A list control in report view that takes files and folders dropped on it
// from the desktop's file manager (text/uri-list). Symbolic links and
// ".desktop" link files stand for their targets; what the drop mode does
// not accept is ignored silently. An item's text is the full path; it is
// shown as the file name first and its folder shortened in the middle, with
// the full path as the item's tooltip.
#pragma once

#include <QFontMetrics>
#include <QString>
#include <QStringList>
#include <QTreeWidget>
#include <functional>

namespace qs::gui {

class CFileDropListCtrl : public QTreeWidget {
  Q_OBJECT
 public:
  // Drop mode bits.
  enum : unsigned {
    DL_ACCEPT_FILES = 1,
    DL_ACCEPT_FOLDERS = 2,
    DL_ALLOW_DUPLICATES = 4,
    DL_FILTER_EXTENSION = 16,
    DL_USE_CALLBACK = 32,
  };
  using DropCallback = std::function<void(CFileDropListCtrl* list, const QString& path)>;

  explicit CFileDropListCtrl(QWidget* parent = nullptr);

  // False (and nothing changed) for the callback bit without a callback.
  // extension: with DL_FILTER_EXTENSION the only extension taken, with or
  // without its dot, any case.
  bool SetDropMode(unsigned mode, const QString& extension = QString(), DropCallback callback = {});
  unsigned GetDropMode() const { return m_nDropMode; }

  // Inserts path as a new item at the top (text only); -1 when duplicates
  // are not allowed and an item already holds exactly that text.
  int InsertFile(const QString& path);

  // How a path is shown in width pixels of font: the file name, then the
  // folder (shortened in the middle to the room left).
  static QString DisplayText(const QString& path, const QFontMetrics& font, int width);

  // What a dropped path stands for: the target of a symbolic link (all
  // levels) or of a ".desktop" link to a local file; the path itself
  // otherwise; "" for links that run in a loop.
  static QString ResolveShortcut(const QString& path);
  // Handles dropped paths as a drop does: resolves, filters, then inserts
  // or hands each to the callback. Returns the number accepted.
  int DropPaths(const QStringList& paths);

  unsigned m_nDropMode = DL_ACCEPT_FILES;
  QString m_strExtension;
  DropCallback m_pfnCallback;

 protected:
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  // Every item, however it was added, has its full path as its tooltip.
  void rowsInserted(const QModelIndex& parent, int start, int end) override;
};

}  // namespace qs::gui
