/*
 * Implements the drop-only list. A drag is accepted only while it carries URLs; on release the
 * local paths go to DropPaths, which resolves links, filters them by the drop mode, then inserts
 * each one or hands it to the callback. A delegate draws column 0 with the file name before its
 * folder, and rowsInserted gives each new top-level row its full path as tooltip.
 */
#include "dialogs/wizard_file_drop_list.h"

#include <sys/stat.h>

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QMimeData>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QUrl>

#include "base/gui_text.h"

namespace qs::gui {

namespace {

// Links deeper than this are taken as a loop.
constexpr int kMaxLinkDepth = 40;

// ".cpp" and "cpp" both give "cpp", so the extension may be set either way.
QString WithoutDot(const QString& extension) {
  return extension.startsWith(u'.') ? extension.mid(1) : extension;
}

// The "URL" of a ".desktop" file of type Link, when it names a local file.
QString DesktopLinkTarget(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return {};
  bool inEntry = false, isLink = false;
  QString url;
  while (!file.atEnd()) {
    const QString line = QString::fromUtf8(file.readLine()).trimmed();
    // A group header starts a new group; only keys inside [Desktop Entry] count, and a later key
    // overrides an earlier one.
    if (line.startsWith(u'[')) {
      inEntry = line == QLatin1String("[Desktop Entry]");
      continue;
    }
    if (!inEntry) continue;
    const qsizetype eq = line.indexOf(u'=');
    if (eq < 0) continue;
    const QString key = line.left(eq).trimmed(), value = line.mid(eq + 1).trimmed();
    if (key == QLatin1String("Type")) isLink = value == QLatin1String("Link");
    if (key == QLatin1String("URL")) url = value;
  }
  if (!isLink || url.isEmpty()) return {};
  if (url.startsWith(u'/')) return url;
  const QUrl target(url);
  return target.isLocalFile() ? target.toLocalFile() : QString();
}

// Draws the first column's paths as DisplayText gives them for the room
// the cell has.
class FileNameFirstDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

 protected:
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
    QStyledItemDelegate::initStyleOption(option, index);
    const QStyle* style = option->widget ? option->widget->style() : QApplication::style();
    const QRect text = style->subElementRect(QStyle::SE_ItemViewItemText, option, option->widget);
    // The style's own margin inside the text rectangle.
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, option->widget) + 1;
    // DisplayText fits the path into the text rectangle less the margin on both sides; the
    // right-elide mode covers any width it still exceeds.
    option->text =
        CFileDropListCtrl::DisplayText(option->text, option->fontMetrics, text.width() - 2 * margin);
    option->textElideMode = Qt::ElideRight;
  }
};

}  // namespace

CFileDropListCtrl::CFileDropListCtrl(QWidget* parent) : QTreeWidget(parent) {
  setAcceptDrops(true);
  setDragDropMode(QAbstractItemView::DropOnly);
  setRootIsDecorated(false);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setItemDelegateForColumn(0, new FileNameFirstDelegate(this));
}

QString CFileDropListCtrl::DisplayText(const QString& path, const QFontMetrics& font, int width) {
  const qsizetype slash = path.lastIndexOf(u'/');
  if (slash < 0 || slash + 1 == path.size()) return path;
  const QString name = path.mid(slash + 1);
  const QString gap = QStringLiteral("   ");
  const QString folder = path.left(slash + 1);
  const int room = width - font.horizontalAdvance(name + gap);
  // Example: for "/home/u/src/a.cpp" the width of "a.cpp" plus three spaces is taken first; the
  // rest goes to "/home/u/src/", elided in the middle, and if that rest is no wider than "/…/" the
  // name is shown alone.
  if (room <= font.horizontalAdvance(QStringLiteral("/…/"))) return name;
  return name + gap + font.elidedText(folder, Qt::ElideMiddle, room);
}

void CFileDropListCtrl::rowsInserted(const QModelIndex& parent, int start, int end) {
  QTreeWidget::rowsInserted(parent, start, end);
  if (parent.isValid()) return;
  for (int row = start; row <= end; ++row)
    if (QTreeWidgetItem* item = topLevelItem(row)) item->setToolTip(0, item->text(0));
}

bool CFileDropListCtrl::SetDropMode(unsigned mode, const QString& extension, DropCallback callback) {
  // A refused call leaves mode, extension and callback as they were.
  if ((mode & DL_USE_CALLBACK) && !callback) return false;
  m_nDropMode = mode;
  m_strExtension = extension;
  m_pfnCallback = std::move(callback);
  return true;
}

int CFileDropListCtrl::InsertFile(const QString& path) {
  if (!(m_nDropMode & DL_ALLOW_DUPLICATES)) {
    for (int i = 0; i < topLevelItemCount(); ++i)
      if (topLevelItem(i)->text(0) == path) return -1;
  }
  auto* item = new QTreeWidgetItem;
  item->setText(0, path);
  // New items go to the top, so the returned row is always 0; the duplicate test above is exact
  // and case-sensitive.
  insertTopLevelItem(0, item);
  return 0;
}

QString CFileDropListCtrl::ResolveShortcut(const QString& path) {
  QString target = path;
  for (int depth = 0; depth < kMaxLinkDepth; ++depth) {
    const QFileInfo info(target);
    // Each symbolic link or .desktop link followed uses one of the kMaxLinkDepth steps;
    // symLinkTarget gives an absolute path, so a relative link resolves against its own folder.
    if (info.isSymLink()) {
      target = info.symLinkTarget();
      continue;
    }
    if (target.endsWith(QLatin1String(".desktop"), Qt::CaseInsensitive)) {
      if (QString linked = DesktopLinkTarget(target); !linked.isEmpty()) {
        target = linked;
        continue;
      }
    }
    return target;
  }
  return {};  // links in a loop lead nowhere
}

int CFileDropListCtrl::DropPaths(const QStringList& paths) {
  int accepted = 0;
  for (const QString& dropped : paths) {
    const QString path = ResolveShortcut(dropped);
    struct stat st {};
    // stat follows any link still left; a path that cannot be stat-ed is skipped without a
    // message.
    if (path.isEmpty() || ::stat(ToPath(path).c_str(), &st) != 0) continue;
    if (S_ISDIR(st.st_mode)) {
      if (!(m_nDropMode & DL_ACCEPT_FOLDERS)) continue;
    } else {
      if (!(m_nDropMode & DL_ACCEPT_FILES)) continue;
      // Example: with extension ".cpp", "main.CPP" passes and "main.h" is skipped; folders are
      // never filtered by extension.
      if ((m_nDropMode & DL_FILTER_EXTENSION) &&
          QFileInfo(path).suffix().compare(WithoutDot(m_strExtension), Qt::CaseInsensitive) != 0)
        continue;
    }
    // Through the callback each path that passed counts; through InsertFile a refused duplicate
    // does not.
    if ((m_nDropMode & DL_USE_CALLBACK) && m_pfnCallback) {
      m_pfnCallback(this, path);
      ++accepted;
    } else if (InsertFile(path) >= 0) {
      ++accepted;
    }
  }
  return accepted;
}

void CFileDropListCtrl::dragEnterEvent(QDragEnterEvent* event) {
  if (event->mimeData()->hasUrls())
    event->acceptProposedAction();
  else
    event->ignore();
}

void CFileDropListCtrl::dragMoveEvent(QDragMoveEvent* event) {
  if (event->mimeData()->hasUrls())
    event->acceptProposedAction();
  else
    event->ignore();
}

void CFileDropListCtrl::dropEvent(QDropEvent* event) {
  if (!event->mimeData()->hasUrls()) {
    event->ignore();
    return;
  }
  QStringList paths;
  for (const QUrl& url : event->mimeData()->urls())
    if (url.isLocalFile()) paths << url.toLocalFile();
  DropPaths(paths);
  event->acceptProposedAction();
}

}  // namespace qs::gui
