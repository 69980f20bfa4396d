// The hand-off of a file from a second start to the running program over the
// user's local socket.
#include "app/single_instance.h"

#include <unistd.h>

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <future>

#include "common/test_classes.h"

using namespace qs::gui;

class SingleInstanceTest : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void secondStartHandsThePathOver() {
    QTemporaryDir dir;
    const QString name = dir.filePath("qs.sock");
    CSingleInstance running(name);
    QVERIFY(running.Listen());
    QSignalSpy opened(&running, &CSingleInstance::openRequested);

    // A second program finds the first one listening and does not take over.
    CSingleInstance second(name);
    QVERIFY(!second.Listen());
    const QString path = QString::fromUtf8("/tmp/工程 dir/Demo.qsp");
    // The second start blocks on its socket; the running one answers from
    // its event loop.
    std::future<bool> sent = std::async(std::launch::async, [&] { return second.SendOpen(path, 5000); });
    QTRY_COMPARE(opened.count(), 1);
    QCOMPARE(opened.at(0).at(0).toString(), path);
    QVERIFY(sent.get());
  }

  void nobodyListening() {
    QTemporaryDir dir;
    CSingleInstance alone(dir.filePath("none.sock"));
    QVERIFY(!alone.SendOpen("/a.h", 500));
  }

  void socketLeftBehindIsTakenOver() {
    QTemporaryDir dir;
    const QString name = dir.filePath("stale.sock");
    QFile stale(name);
    QVERIFY(stale.open(QIODevice::WriteOnly));
    stale.close();
    CSingleInstance instance(name);
    QVERIFY(instance.Listen());
    QVERIFY(instance.IsListening());
  }

  void socketIsTheUsers() {
    QTemporaryDir runtime;
    const QByteArray saved = qgetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
    QCOMPARE(CSingleInstance::DefaultServerName(), runtime.filePath("quillstack.sock"));
    qunsetenv("XDG_RUNTIME_DIR");
    QVERIFY(CSingleInstance::DefaultServerName().endsWith(QString("quillstack-%1.sock").arg(::getuid())));
    qputenv("XDG_RUNTIME_DIR", saved);
  }
};

static RegisterTest<SingleInstanceTest> registerSingleInstanceTest;
#include "single_instance_test.moc"
