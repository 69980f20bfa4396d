/*
 * Checks the about dialog CAboutDlg builds: its labels, found by object name, must show the
 * program and version text and the operating system; its two links must point at a web page and a
 * mail address; and its OK button must accept the dialog. The system-information program is
 * supplied through SetSystemInfoFinder, which each test sets and cleanup resets to nullptr, so
 * whether the System button is enabled depends only on what the finder returns. RunAboutDlgTest is
 * the entry point the support tests' main calls.
 */
#include "support/about_dlg.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "support/hyperlink.h"
#include "support/version.h"
#include "support_tests.h"

using namespace qs::gui;

class AboutDlgTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // Runs after every test slot, so a fake finder never carries over into the next test.
  void cleanup() { CAboutDlg::SetSystemInfoFinder(nullptr); }

  void linesShowVersionRecord() {
    // An empty path stands for no system-information program, so the dialog does not depend on
    // what is installed.
    CAboutDlg::SetSystemInfoFinder([] { return QString(); });
    CAboutDlg dlg;
    const CVersion version;
    // Returns "<missing>" when no label has that name, so a missing label fails the comparison
    // with a readable value instead of dereferencing null.
    const auto text = [&dlg](const char* name) {
      auto* label = dlg.findChild<QLabel*>(QString::fromLatin1(name));
      return label ? label->text() : QStringLiteral("<missing>");
    };
    QCOMPARE(dlg.objectName(), QStringLiteral("dialog100"));
    // QS_TEST_VERSION is a string macro pasted into the literals at compile time.
    QCOMPARE(text("static1221"), QStringLiteral("Visual Pagelorn (V" QS_TEST_VERSION ")"));
    QCOMPARE(text("static1222"), QStringLiteral("产品版本:V" QS_TEST_VERSION));
    QCOMPARE(text("static1219"), QStringLiteral("当前操作系统:") + version.GetOSVersionText());
    QVERIFY(!version.GetOSVersionText().isEmpty());
    // A nonzero pixmap width shows the picture label was given its image.
    QVERIFY(dlg.findChild<QLabel*>(QStringLiteral("static112"))->pixmap().width() > 0);

    const QList<CHyperLink*> links = dlg.findChildren<CHyperLink*>();
    // Links come in creation order: the first is a web address, the second a mail address.
    QCOMPARE(links.size(), 2);
    QVERIFY(links[0]->GetURL().startsWith(QStringLiteral("http")));
    QVERIFY(links[1]->GetURL().startsWith(QStringLiteral("mailto:")));

    auto* ok = dlg.findChild<QPushButton*>(QStringLiteral("button1"));
    QCOMPARE(ok->text(), QStringLiteral("确定(&O)"));
    // open() shows the dialog without blocking, so the click can be made and the result read on
    // the same thread.
    dlg.open();
    ok->click();
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
  }

  // With no program found the System button must be disabled, and calling its slot directly must
  // not start anything.
  void sysInfoDisabledWithoutProgram() {
    CAboutDlg::SetSystemInfoFinder([] { return QString(); });
    CAboutDlg dlg;
    auto* button = dlg.findChild<QPushButton*>(QStringLiteral("button1020"));
    QCOMPARE(button->text(), QStringLiteral("系统(&S)..."));
    QVERIFY(!button->isEnabled());
    dlg.OnSysInfo();  // does nothing
  }

  // The finder returns a shell script that creates a marker file; clicking System must start it,
  // and QTRY waits up to 5 s because the process runs on its own.
  void sysInfoStartsProgram() {
    QTemporaryDir dir;
    const QString marker = dir.filePath(QStringLiteral("started"));
    const QString script = dir.filePath(QStringLiteral("sysinfo.sh"));
    QFile file(script);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("#!/bin/sh\ntouch \"" + marker.toLocal8Bit() + "\"\n");
    file.close();
    // Owner execute permission is needed, or the script could not be started.
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    CAboutDlg::SetSystemInfoFinder([script] { return script; });

    CAboutDlg dlg;
    auto* button = dlg.findChild<QPushButton*>(QStringLiteral("button1020"));
    QVERIFY(button->isEnabled());
    button->click();
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(marker), 5000);
  }

  // Uses the real lookup, so either nothing is found or the result is an executable file.
  void findsInstalledProgramOnPath() {
    const QString found = CAboutDlg::FindSystemInfoProgram();
    QVERIFY(found.isEmpty() || QFileInfo(found).isExecutable());
  }
};

int RunAboutDlgTest(int argc, char** argv) {
  AboutDlgTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "about_dlg_test.moc"
