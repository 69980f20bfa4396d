/*
 * Checks COurOwnTipDlg, a tip-of-the-day dialog that reads one tip per line from a file, starts at
 * a given tip number counted from 1, wraps with Next and Previous, and has a show-at-startup box
 * and a help button. Fixture files go into one temporary folder that lasts for the whole class;
 * initTestCase writes the three-tip file and installs a message-box answerer that only counts, and
 * cleanup after each slot requires that count to stay zero.
 */
#include "support/tip_dlg.h"

#include <QCheckBox>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "base/gui_text.h"
#include "base/message_box.h"
#include "support_tests.h"

using namespace qs::gui;

class TipDlgTest : public QObject {
  Q_OBJECT

 private:
  // Lives as long as the test object, so every fixture stays until the class finishes.
  QTemporaryDir m_dir;
  QString m_strThreeTips;
  int m_nBoxes = 0;

  // Writes the bytes and returns the path; the file is closed when the QFile goes out of scope,
  // and a failed open aborts the whole run through qFatal.
  QString WriteFile(const QString& name, const QByteArray& bytes) {
    const QString path = m_dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) qFatal("cannot write fixture");
    file.write(bytes);
    return path;
  }

 private Q_SLOTS:
  void initTestCase() {
    QVERIFY(m_dir.isValid());
    // The last line has no line end; CR LF ends are removed.
    m_strThreeTips = WriteFile(QStringLiteral("three.tip"), "first tip\r\nsecond tip\nthird tip");
    // No message box may appear: the dialog shows its warnings itself.
    SetMessageBoxAnswerer([this](const QString&, unsigned) -> int {
      ++m_nBoxes;
      return IDOK;
    });
  }

  void cleanup() { QCOMPARE(m_nBoxes, 0); }

  void cleanupTestCase() { SetMessageBoxAnswerer(nullptr); }

  // The rows show the rule: a start above the tip count goes to the first tip and one below 1 goes
  // to the last, so 4 and 40 show tip 1 while 0 and -5 show tip 3.
  void startingTipWrapsIntoRange_data() {
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("shown");
    QTest::addColumn<QString>("text");
    QTest::newRow("first") << 1 << 1 << "first tip";
    QTest::newRow("last") << 3 << 3 << "third tip";
    QTest::newRow("past the end") << 4 << 1 << "first tip";
    QTest::newRow("far past the end") << 40 << 1 << "first tip";
    QTest::newRow("zero") << 0 << 3 << "third tip";
    QTest::newRow("negative") << -5 << 3 << "third tip";
  }

  void startingTipWrapsIntoRange() {
    QFETCH(int, start);
    // The third argument is the show-at-startup flag the box starts with.
    COurOwnTipDlg dlg(m_strThreeTips, start, true);
    QCOMPARE(dlg.GetTipCount(), 3);
    QFETCH(int, shown);
    QFETCH(QString, text);
    QCOMPARE(dlg.GetCurrentTip(), shown);
    QCOMPARE(dlg.GetTipText(), text);
  }

  // Starting at 3, Next wraps to 1, Previous wraps back to 3, and Previous again gives 2.
  void nextAndPreviousWrapAround() {
    COurOwnTipDlg dlg(m_strThreeTips, 3, true);
    auto* next = dlg.findChild<QPushButton*>(QStringLiteral("button43057"));
    auto* prev = dlg.findChild<QPushButton*>(QStringLiteral("button43058"));
    QVERIFY(next && prev);
    QCOMPARE(next->text(), QStringLiteral("下一帖(&N)"));
    QCOMPARE(prev->text(), QStringLiteral("上一帖(&P)"));
    next->click();
    QCOMPARE(dlg.GetCurrentTip(), 1);
    QCOMPARE(dlg.GetTipText(), QStringLiteral("first tip"));
    prev->click();
    QCOMPARE(dlg.GetCurrentTip(), 3);
    QCOMPARE(dlg.GetTipText(), QStringLiteral("third tip"));
    prev->click();
    QCOMPARE(dlg.GetTipText(), QStringLiteral("second tip"));
  }

  // A missing file gives no tips and a warning naming the path, which stays the text whatever Next
  // and Previous do.
  void missingFileShowsWarningThroughout() {
    const QString path = m_dir.filePath(QStringLiteral("no such folder/todtest.tip"));
    COurOwnTipDlg dlg(path, 5, true);
    const QString warning = QStringLiteral("WARNING: Could not find: \"%1\"...").arg(path);
    QVERIFY(!dlg.TipFileFound());
    QCOMPARE(dlg.GetTipCount(), 0);
    QCOMPARE(dlg.GetTipText(), warning);
    dlg.OnNextTip();
    QCOMPARE(dlg.GetTipText(), warning);
    dlg.OnPrevTip();
    dlg.OnPrevTip();
    QCOMPARE(dlg.GetTipText(), warning);
    // Painting the warning must not fail either.
    QVERIFY(!dlg.grab().isNull());
  }

  // An empty file counts as found but holds no tips, so the text stays empty and moving does not
  // fail.
  void emptyFileShowsNothing() {
    COurOwnTipDlg dlg(WriteFile(QStringLiteral("empty.tip"), QByteArray()), 1, true);
    QVERIFY(dlg.TipFileFound());
    QCOMPARE(dlg.GetTipCount(), 0);
    QCOMPARE(dlg.GetTipText(), QString());
    dlg.OnNextTip();
    dlg.OnPrevTip();
    QCOMPARE(dlg.GetTipText(), QString());
  }

  // A file may mix encodings line by line: after a UTF-8 byte-order mark, one line is UTF-8 and
  // the next is in the project encoding, and both must read back as the same text.
  void tipLinesInEitherEncoding() {
    const std::string gbk = ToProject(QStringLiteral("旧的提示"));
    const QByteArray bytes = QByteArray("\xEF\xBB\xBF") + QStringLiteral("新的提示").toUtf8() + "\n" +
                             QByteArray(gbk.data(), qsizetype(gbk.size())) + "\n";
    const QString path = WriteFile(QStringLiteral("mixed.tip"), bytes);
    COurOwnTipDlg dlg(path, 1, true);
    QCOMPARE(dlg.GetTipText(), QStringLiteral("新的提示"));
    dlg.OnNextTip();
    QCOMPARE(dlg.GetTipText(), QStringLiteral("旧的提示"));
  }

  void longLineIsCut() {
    // A 700-character line still counts as one tip and is cut to kMaxTipLength characters.
    const QString path = WriteFile(QStringLiteral("long.tip"), QByteArray(700, 'x') + "\nshort\n");
    COurOwnTipDlg dlg(path, 1, true);
    QCOMPARE(dlg.GetTipCount(), 2);
    QCOMPARE(dlg.GetTipText(), QString(COurOwnTipDlg::kMaxTipLength, QLatin1Char('x')));
  }

  // Starting at tip 2 with the flag off, ticking the box and moving to tip 3, then accepting with
  // OK, must leave the new flag and tip readable afterwards.
  void showFlagAndTipReturnToCaller() {
    COurOwnTipDlg dlg(m_strThreeTips, 2, false);
    auto* check = dlg.findChild<QCheckBox*>(QStringLiteral("check43060"));
    QVERIFY(check);
    QCOMPARE(check->text(), QStringLiteral("在开始运行的时候显示每日一帖窗口。"));
    QVERIFY(!dlg.GetShowAtStartup());
    check->click();
    dlg.OnNextTip();
    dlg.open();
    dlg.findChild<QPushButton*>(QStringLiteral("button43056"))->click();
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    QVERIFY(dlg.GetShowAtStartup());
    QCOMPARE(dlg.GetCurrentTip(), 3);
    QCOMPARE(dlg.windowTitle(), QStringLiteral("每日一帖"));
  }

  // The help button must emit helpRequested exactly once per click.
  void helpButtonAsksForHelp() {
    COurOwnTipDlg dlg(m_strThreeTips, 1, true);
    int asked = 0;
    connect(&dlg, &COurOwnTipDlg::helpRequested, this, [&asked] { ++asked; });
    dlg.findChild<QPushButton*>(QStringLiteral("button43059"))->click();
    QCOMPARE(asked, 1);
  }

  void shippedTipFileHoldsTips() {
    // The shipped tip file must hold at least 10 tips, each with visible text and with no
    // replacement character, so every line decoded cleanly; ShowTip jumps straight to a tip
    // number.
    const QString path = QStringLiteral(QS_SOURCE_RESOURCES "/todtest.tip");
    COurOwnTipDlg dlg(path, 1, true);
    QVERIFY(dlg.TipFileFound());
    QVERIFY(dlg.GetTipCount() >= 10);
    for (int i = 1; i <= dlg.GetTipCount(); ++i) {
      dlg.ShowTip(i);
      QVERIFY2(!dlg.GetTipText().trimmed().isEmpty(), qPrintable(QString::number(i)));
      QVERIFY(!dlg.GetTipText().contains(QChar::ReplacementCharacter));
    }
  }
};

int RunTipDlgTest(int argc, char** argv) {
  TipDlgTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "tip_dlg_test.moc"
