// The editor document's watch on its file: the file change watcher's
// notifications, which come on the watcher's own thread, handed to the
// user-interface thread as a queued signal.
#pragma once

#include <QObject>
#include <QString>

#include "core/watch/file_event.h"

namespace qs::gui {

class CEditorWatch : public QObject, private CFileEvent {
  Q_OBJECT
 public:
  explicit CEditorWatch(QObject* parent = nullptr);
  ~CEditorWatch() override;

  // Watches path from now on (its present time and size are the reference).
  void Watch(const QString& path);
  // Stops watching path; no notification about it arrives afterwards.
  void Unwatch(const QString& path);
  bool IsWatching(const QString& path) const;

 Q_SIGNALS:
  // Delivered on the thread the watch lives in; flags are FE_TIME and/or
  // FE_SIZE, or FE_GONE (the file is no longer watched then).
  void fileChanged(int flags, const QString& path);

 private:
  void OnFileEvent(int flags, const std::string& path) override;
};

}  // namespace qs::gui
