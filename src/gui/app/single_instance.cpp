#include "app/single_instance.h"

#include <unistd.h>

#include <QDataStream>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>

namespace qs::gui {

namespace {
// The request: the verb and the path, as one data-stream record.
const QString kOpenVerb = QStringLiteral("open");
constexpr QDataStream::Version kStreamVersion = QDataStream::Qt_6_0;
}  // namespace

CSingleInstance::CSingleInstance(QString serverName, QObject* parent)
    : QObject(parent), m_strName(std::move(serverName)) {}

CSingleInstance::~CSingleInstance() = default;

QString CSingleInstance::DefaultServerName() {
  const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
  if (!runtime.isEmpty() && QDir::isAbsolutePath(runtime) && QFileInfo(runtime).isDir())
    return QDir(runtime).filePath(QStringLiteral("quillstack.sock"));
  return QDir(QDir::tempPath()).filePath(QStringLiteral("quillstack-%1.sock").arg(::getuid()));
}

bool CSingleInstance::SendOpen(const QString& path, int timeoutMs) const {
  QLocalSocket socket;
  socket.connectToServer(m_strName);
  if (!socket.waitForConnected(timeoutMs)) return false;
  QByteArray request;
  {
    QDataStream out(&request, QIODevice::WriteOnly);
    out.setVersion(kStreamVersion);
    out << kOpenVerb << path;
  }
  socket.write(request);
  while (socket.bytesToWrite() > 0)
    if (!socket.waitForBytesWritten(timeoutMs)) return false;
  // The running program answers once it has read the request.
  if (!socket.waitForReadyRead(timeoutMs)) return false;
  const bool taken = socket.readAll().startsWith('1');
  socket.disconnectFromServer();
  return taken;
}

bool CSingleInstance::Listen() {
  if (IsListening()) return true;
  // Listening with access options replaces a socket file of the same name,
  // so a program already listening is looked for first.
  {
    QLocalSocket probe;
    probe.connectToServer(m_strName);
    if (probe.waitForConnected(500)) return false;
  }
  auto* server = new QLocalServer(this);
  server->setSocketOptions(QLocalServer::UserAccessOption);
  bool listening = server->listen(m_strName);
  if (!listening && server->serverError() == QAbstractSocket::AddressInUseError) {
    QLocalServer::removeServer(m_strName);  // left behind by a program that ended
    listening = server->listen(m_strName);
  }
  if (!listening) {
    delete server;
    return false;
  }
  connect(server, &QLocalServer::newConnection, this, &CSingleInstance::OnNewConnection);
  m_pServer = server;
  return true;
}

bool CSingleInstance::IsListening() const { return m_pServer && m_pServer->isListening(); }

void CSingleInstance::OnNewConnection() {
  while (QLocalSocket* socket = m_pServer->nextPendingConnection()) {
    connect(socket, &QLocalSocket::readyRead, this, [this, socket] { ReadRequest(socket); });
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    if (socket->bytesAvailable() > 0) ReadRequest(socket);
  }
}

void CSingleInstance::ReadRequest(QLocalSocket* socket) {
  QDataStream in(socket);
  in.setVersion(kStreamVersion);
  in.startTransaction();
  QString verb, path;
  in >> verb >> path;
  if (!in.commitTransaction()) return;  // the rest is still on its way
  const bool taken = verb == kOpenVerb && !path.isEmpty();
  socket->write(taken ? "1" : "0");
  socket->flush();
  // Opened from the event loop, not inside the socket's signal: opening may
  // show boxes of its own.
  if (taken)
    QMetaObject::invokeMethod(
        this, [this, path] { emit openRequested(path); }, Qt::QueuedConnection);
}

}  // namespace qs::gui
