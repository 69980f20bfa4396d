/*
 * Checks CHyperLink and CCJHyperLink, text links that colour themselves by state, open their
 * address and report failures in a message box. No browser or process is used: init installs fakes
 * through SetOpeners, a desktop opener that records each address and answers m_bDesktopOpens and a
 * process starter that records program and arguments, writes m_nPid and answers m_bStarterStarts,
 * plus a message-box answerer that records each text and type. cleanup removes all three, so each
 * test function starts with both openers failing and nothing recorded.
 */
#include "support/hyperlink.h"

#include <QApplication>
#include <QDir>
#include <QEnterEvent>
#include <QTest>

#include "base/message_box.h"
#include "support/cj_hyperlink.h"
#include "support_tests.h"

using namespace qs::gui;

class HyperLinkTest : public QObject {
  Q_OBJECT

 private:
  // What the fake openers saw and answer.
  bool m_bDesktopOpens = false;
  // Answer of the fake process starter; m_nPid is the process id it reports.
  bool m_bStarterStarts = false;
  qint64 m_nPid = 0;
  // Each address handed to the desktop opener, in call order.
  QStringList m_desktopCalls;
  QString m_strProgram;
  // One argument list per start request; m_strProgram keeps only the last program.
  QList<QStringList> m_starterCalls;
  // Box texts and their types, kept at the same index.
  QStringList m_boxes;
  QList<unsigned> m_boxTypes;

  // Sends enter or leave events straight to the link, so the hover state changes at once without a
  // real mouse.
  static void Hover(CHyperLink& link, bool inside) {
    if (inside) {
      QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
      QApplication::sendEvent(&link, &enter);
    } else {
      QEvent leave(QEvent::Leave);
      QApplication::sendEvent(&link, &leave);
    }
  }

 private Q_SLOTS:
  // Runs before each test function and each data row, resetting the fakes' answers and records.
  void init() {
    m_bDesktopOpens = false;
    m_bStarterStarts = false;
    m_nPid = 0;
    m_desktopCalls.clear();
    m_starterCalls.clear();
    m_boxes.clear();
    m_boxTypes.clear();
    CHyperLink::SetOpeners(
        [this](const QString& url) {
          m_desktopCalls << url;
          return m_bDesktopOpens;
        },
        [this](const QString& program, const QStringList& args, qint64* pid) {
          m_strProgram = program;
          m_starterCalls << args;
          // The id is written only when the caller passes somewhere to put it.
          if (pid) *pid = m_nPid;
          return m_bStarterStarts;
        });
    SetMessageBoxAnswerer([this](const QString& text, unsigned type) {
      m_boxes << text;
      m_boxTypes << type;
      return int(IDOK);
    });
  }

  void cleanup() {
    CHyperLink::SetOpeners(nullptr, nullptr);
    SetMessageBoxAnswerer(nullptr);
  }

  // Defaults are link (0,0,238), visited (85,26,139) and hover taken from the palette's Highlight;
  // the shown colour is the palette's WindowText.
  void coloursFollowState() {
    CHyperLink link(QStringLiteral("site"), QStringLiteral("http://www.example.org/"));
    QCOMPARE(link.GetLinkColour(), QColor(0, 0, 238));
    QCOMPARE(link.GetVisitedColour(), QColor(85, 26, 139));
    QCOMPARE(link.GetHoverColour(), link.palette().color(QPalette::Highlight));
    QCOMPARE(link.palette().color(QPalette::WindowText), QColor(0, 0, 238));
    QVERIFY(link.font().underline());
    QCOMPARE(link.cursor().shape(), Qt::PointingHandCursor);

    // Three colours set link, visited and hover; hovering then shows the hover colour and leaving
    // returns to the link colour.
    link.SetColours(QColor(0, 0, 157), QColor(0, 0, 157), QColor(51, 101, 255));
    Hover(link, true);
    QVERIFY(link.IsHovering());
    QCOMPARE(link.palette().color(QPalette::WindowText), QColor(51, 101, 255));
    Hover(link, false);
    QCOMPARE(link.GetCurrentColour(), QColor(0, 0, 157));

    // The two-colour form leaves the hover colour as it was, as the next check shows.
    link.SetColours(QColor(1, 2, 3), QColor(4, 5, 6));
    QCOMPARE(link.GetHoverColour(), QColor(51, 101, 255));
    link.SetVisited(true);
    QCOMPARE(link.palette().color(QPalette::WindowText), QColor(4, 5, 6));
    link.SetUnderline(false);
    QVERIFY(!link.font().underline());
  }

  // A link with no address uses its text as the address, one with no text shows its address, and
  // either way the tooltip is the address; all are checked after the parent is shown.
  void textAndAddressFillEachOther() {
    QWidget parent;
    auto* noUrl = new CHyperLink(QStringLiteral("http://a.example/"), QString(), &parent);
    auto* noText = new CHyperLink(QString(), QStringLiteral("http://b.example/"), &parent);
    parent.show();
    QVERIFY(QTest::qWaitForWindowExposed(&parent));
    QCOMPARE(noUrl->GetURL(), QStringLiteral("http://a.example/"));
    QCOMPARE(noText->text(), QStringLiteral("http://b.example/"));
    QCOMPARE(noText->toolTip(), QStringLiteral("http://b.example/"));
    QCOMPARE(noUrl->toolTip(), QStringLiteral("http://a.example/"));
  }

  // Once shown, each link narrows to its text width: the right-aligned one keeps its right edge at
  // 299 (100 + 200 - 1) and the left-aligned one keeps its left edge at 100 while becoming
  // narrower than 200.
  void fitsTextKeepingAlignedEdge() {
    QWidget parent;
    parent.resize(400, 100);
    auto* right = new CHyperLink(QStringLiteral("short"), QStringLiteral("http://x.example/"), &parent);
    right->setAlignment(Qt::AlignRight | Qt::AlignTop);
    right->setGeometry(100, 10, 200, 30);
    auto* left = new CHyperLink(QStringLiteral("short"), QStringLiteral("http://x.example/"), &parent);
    left->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    left->setGeometry(100, 50, 200, 30);
    parent.show();
    QVERIFY(QTest::qWaitForWindowExposed(&parent));
    QCOMPARE(right->width(), right->sizeHint().width());
    QCOMPARE(right->geometry().right(), 299);
    QCOMPARE(left->geometry().left(), 100);
    QVERIFY(left->width() < 200);
  }

  // With the desktop opener succeeding, a click uses only that opener, marks the link visited,
  // switches to the visited colour and shows no box.
  void clickOpensAndMarksVisited() {
    m_bDesktopOpens = true;
    CHyperLink link(QStringLiteral("site"), QStringLiteral("http://www.example.org/"));
    link.show();
    QVERIFY(QTest::qWaitForWindowExposed(&link));
    QTest::mouseClick(&link, Qt::LeftButton);
    QCOMPARE(m_desktopCalls, QStringList{QStringLiteral("http://www.example.org/")});
    QVERIFY(m_starterCalls.isEmpty());
    QVERIFY(link.GetVisited());
    QCOMPARE(link.palette().color(QPalette::WindowText), QColor(85, 26, 139));
    QVERIFY(m_boxes.isEmpty());
  }

  // The desktop opener fails (init's default), so GotoURL falls back to starting xdg-open; the
  // address with spaces, ';' and shell characters must arrive as a single argument, compared as
  // URLs against QUrl::fromUserInput.
  void fallbackPassesAddressAsOneArgument() {
    m_bStarterStarts = true;
    const QString url = QStringLiteral("http://www.example.org/a b;rm -rf ~/$(x)");
    CHyperLink link(QStringLiteral("site"), url);
    QVERIFY(link.GotoURL(url));
    QVERIFY(link.GetVisited());
    QCOMPARE(m_starterCalls.size(), 1);
    QCOMPARE(m_starterCalls[0].size(), 1);
    QVERIFY(m_strProgram.endsWith(QStringLiteral("xdg-open")));
    QCOMPARE(QUrl(m_starterCalls[0][0]), QUrl::fromUserInput(url));
    QVERIFY(m_boxes.isEmpty());
  }

  // Both openers fail in these rows; each address must map to the given code, and the row names
  // tell which failure each code stands for.
  void failedOpenShowsReason_data() {
    QTest::addColumn<QString>("url");
    QTest::addColumn<int>("code");
    QTest::newRow("no handler") << "http://www.example.org/" << 31;
    QTest::newRow("missing file") << QDir::tempPath() + "/qs-no-such-file.htm" << 2;
    QTest::newRow("missing folder") << QDir::tempPath() + "/qs-no-such-folder/x/page.htm" << 3;
    QTest::newRow("empty address") << QString() << 2;
  }

  // A failed open returns false, leaves the link unvisited and shows exactly one box: the fixed
  // prefix plus the code's text, with an exclamation icon.
  void failedOpenShowsReason() {
    QFETCH(QString, url);
    QFETCH(int, code);
    CHyperLink link(QStringLiteral("site"), url);
    QCOMPARE(CHyperLink::ErrorCodeFor(url), code);
    QVERIFY(!link.GotoURL(url));
    QVERIFY(!link.GetVisited());
    QCOMPARE(m_boxes, QStringList{QStringLiteral("Unable to open hyperlink:\n\n") +
                                  CHyperLink::ReportErrorText(code)});
    // value(0) gives 0 when no box was shown, so the check fails instead of reading past the list.
    QCOMPARE(m_boxTypes.value(0) & MB_ICONMASK, unsigned(MB_ICONEXCLAMATION));
  }

  // Known codes give fixed texts, some with embedded line breaks and one with a trailing space;
  // any other code is named in the text, as 77 shows.
  void errorTexts_data() {
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");
    QTest::newRow("0") << 0 << "The operating system is out\nof memory or resources.";
    QTest::newRow("26") << 26 << "A sharing violation occurred. ";
    QTest::newRow("31") << 31 << "There is no application associated\nwith the given filename extension.";
    QTest::newRow("32") << 32 << "The specified dynamic-link library was not found.";
    QTest::newRow("unknown") << 77 << "Unknown Error (77) occurred.";
  }

  void errorTexts() {
    QFETCH(int, code);
    QFETCH(QString, text);
    QCOMPARE(CHyperLink::ReportErrorText(code), text);
  }

  // CCJHyperLink counts a start as opened only when a process id comes back: success with 4242
  // opens, success with 0 or a failed start does not, and each failure shows one box.
  void processFallbackNeedsAProcess_data() {
    QTest::addColumn<bool>("starts");
    QTest::addColumn<qint64>("pid");
    QTest::addColumn<bool>("opened");
    QTest::newRow("process created") << true << qint64(4242) << true;
    QTest::newRow("call succeeded without a process") << true << qint64(0) << false;
    QTest::newRow("call failed") << false << qint64(0) << false;
  }

  void processFallbackNeedsAProcess() {
    QFETCH(bool, starts);
    QFETCH(qint64, pid);
    QFETCH(bool, opened);
    m_bStarterStarts = starts;
    m_nPid = pid;
    CCJHyperLink link(QStringLiteral("report"), QStringLiteral("http://www.example.org/"));
    QCOMPARE(link.GotoURL(link.GetURL()), opened);
    QCOMPARE(link.GetVisited(), opened);
    QCOMPARE(m_boxes.size(), opened ? 0 : 1);
  }
};

int RunHyperLinkTest(int argc, char** argv) {
  HyperLinkTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "hyperlink_test.moc"
