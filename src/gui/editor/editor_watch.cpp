#include "editor/editor_watch.h"

#include <QMetaObject>

#include "base/gui_text.h"

namespace qs::gui {

CEditorWatch::CEditorWatch(QObject* parent) : QObject(parent) {}

CEditorWatch::~CEditorWatch() {
  // The worker calls OnFileEvent on this object: it must have ended first.
  StopWatching();
}

void CEditorWatch::Watch(const QString& path) {
  // The worker is stopped while the file list changes and started again.
  StopWatching();
  AddFile(ToPath(path));
  StartWatching();
}

void CEditorWatch::Unwatch(const QString& path) {
  StopWatching();
  RemoveFile(ToPath(path));
  if (!WatchedFolders().empty()) StartWatching();
}

bool CEditorWatch::IsWatching(const QString& path) const { return IsWatched(ToPath(path)); }

void CEditorWatch::OnFileEvent(int flags, const std::string& path) {
  const QString file = FromPath(path);
  QMetaObject::invokeMethod(
      this, [this, flags, file] { Q_EMIT fileChanged(flags, file); }, Qt::QueuedConnection);
}

}  // namespace qs::gui
