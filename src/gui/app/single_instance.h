// One running program per user for opening files: a start with a file hands
// the path to the program already running over a local socket and ends; the
// running program opens it as the desktop's "open" request.
#pragma once

#include <QObject>
#include <QString>

class QLocalServer;
class QLocalSocket;

namespace qs::gui {

class CSingleInstance : public QObject {
  Q_OBJECT
 public:
  // serverName: the socket (an absolute path, or a name Qt places in the
  // temporary folder); the default is the user's own.
  explicit CSingleInstance(QString serverName = DefaultServerName(), QObject* parent = nullptr);
  ~CSingleInstance() override;

  // The user's socket: "quillstack.sock" in $XDG_RUNTIME_DIR (private to the
  // user), else "quillstack-<uid>.sock" in the temporary folder.
  static QString DefaultServerName();
  const QString& ServerName() const { return m_strName; }

  // Hands path to the program listening on the socket; true when it was
  // delivered, false when no program listens (or it did not take it in
  // time). Blocks up to timeoutMs.
  bool SendOpen(const QString& path, int timeoutMs = 3000) const;

  // Starts listening. A socket left behind by a program that ended is
  // removed; false when another program listens already or the socket
  // cannot be made. Only the user may connect.
  bool Listen();
  bool IsListening() const;

 Q_SIGNALS:
  // A second start asked to open path.
  void openRequested(const QString& path);

 private:
  void OnNewConnection();
  void ReadRequest(QLocalSocket* socket);

  QString m_strName;
  QLocalServer* m_pServer = nullptr;
};

}  // namespace qs::gui
