// A file changed by another program: the watcher's notification flashes the
// main window, the text is reloaded without a question when the window is
// activated, and a save while a change is pending saves the disk's text.
#include <QDialog>
#include <QTemporaryDir>
#include <QtTest>

#include "common/fake_frame.h"
#include "common/test_classes.h"
#include "common/test_files.h"
#include "editor/code_edit.h"
#include "editor/edit_code_doc.h"
#include "editor/edit_code_view.h"

using namespace qs::gui;
using namespace qs::gui::test;

namespace {
constexpr int kWatchTimeout = 5000;
}

class ReloadTest : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void init() {
    m_pDir = std::make_unique<QTemporaryDir>();
    m_pFrame = std::make_unique<FakeFrame>();
    m_strPath = m_pDir->filePath("w.h");
    QVERIFY(WriteBytes(m_strPath, "first\n"));
  }
  void cleanup() {
    m_pFrame.reset();
    m_pDir.reset();
  }

  void reloadsOnActivationWithoutAsking() {
    CEditCodeView view;
    QVERIFY(view.Document().OnOpenDocument(m_strPath));
    view.Edit().insertAt("unsaved ", 0, 0);
    QVERIFY(WriteBytes(m_strPath, "second version\n"));
    QTRY_VERIFY_WITH_TIMEOUT(view.Document().IsChangedOnDisk(), kWatchTimeout);
    // The main window was not active: it flashes; the text waits.
    QVERIFY(m_pFrame->flashes >= 1);
    QCOMPARE(view.Edit().text(), QString("unsaved first\n"));
    QFocusEvent focus(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
    QCoreApplication::sendEvent(&view.Edit(), &focus);
    QCOMPARE(view.Edit().text(), QString("second version\n"));
    QVERIFY(!view.IsModified());
    QVERIFY(!view.Document().IsChangedOnDisk());
    // It goes on watching: a second change is noticed too.
    QVERIFY(WriteBytes(m_strPath, "third\n"));
    QTRY_VERIFY_WITH_TIMEOUT(view.Document().IsChangedOnDisk(), kWatchTimeout);
    view.OnActivateView();
    QCOMPARE(view.Edit().text(), QString("third\n"));
  }

  // While a window of the program itself is in front (a dialog of its own
  // writing the file, say), the change is only noted: no flashing.
  void changeWhileTheProgramIsInFrontOnlyMarksTheText() {
    CEditCodeView view;
    QVERIFY(view.Document().OnOpenDocument(m_strPath));
    QDialog dialog;
    dialog.show();
    dialog.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    QVERIFY(WriteBytes(m_strPath, "written by the program\n"));
    QTRY_VERIFY_WITH_TIMEOUT(view.Document().IsChangedOnDisk(), kWatchTimeout);
    QCOMPARE(m_pFrame->flashes, 0);
    view.OnActivateView();
    QCOMPARE(view.Edit().text(), QString("written by the program\n"));
  }

  void saveWithPendingChangeSavesTheDiskText() {
    CEditCodeView view;
    QVERIFY(view.Document().OnOpenDocument(m_strPath));
    view.Edit().insertAt("lost ", 0, 0);
    QVERIFY(WriteBytes(m_strPath, "from outside\n"));
    QTRY_VERIFY_WITH_TIMEOUT(view.Document().IsChangedOnDisk(), kWatchTimeout);
    QVERIFY(view.Save());
    QCOMPARE(ReadBytes(m_strPath), QByteArray("from outside\n"));
    QCOMPARE(view.Edit().text(), QString("from outside\n"));
    QVERIFY(!view.Document().IsChangedOnDisk());
  }

  void ownSaveIsNotReported() {
    CEditCodeView view;
    QVERIFY(view.Document().OnOpenDocument(m_strPath));
    view.Edit().insertAt("mine ", 0, 0);
    QVERIFY(view.Save());
    QTest::qWait(300);
    QVERIFY(!view.Document().IsChangedOnDisk());
    QCOMPARE(m_pFrame->flashes, 0);
  }

  // A file deleted by another program leaves the text as the only copy: it
  // is kept, marked modified.
  void deletedFileKeepsTheText() {
    CEditCodeView view;
    QVERIFY(view.Document().OnOpenDocument(m_strPath));
    QVERIFY(QFile::remove(m_strPath));
    QTRY_VERIFY_WITH_TIMEOUT(view.Document().IsChangedOnDisk(), kWatchTimeout);
    view.OnActivateView();
    QCOMPARE(view.Edit().text(), QString("first\n"));
    QVERIFY(view.IsModified());
    QVERIFY(view.Save());
    QCOMPARE(ReadBytes(m_strPath), QByteArray("first\n"));
  }

  void closingStopsWatching() {
    auto view = std::make_unique<CEditCodeView>();
    QVERIFY(view->Document().OnOpenDocument(m_strPath));
    QVERIFY(view->Document().IsWatching());
    view->Document().OnCloseDocument();
    QVERIFY(!view->Document().IsWatching());
    QVERIFY(WriteBytes(m_strPath, "changed later\n"));
    QTest::qWait(300);
    QVERIFY(!view->Document().IsChangedOnDisk());
  }

 private:
  std::unique_ptr<QTemporaryDir> m_pDir;
  std::unique_ptr<FakeFrame> m_pFrame;
  QString m_strPath;
};

static RegisterTest<ReloadTest> registerReloadTest;
#include "reload_test.moc"
