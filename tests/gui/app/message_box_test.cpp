// The message-box routine: the dialog it builds for each type (buttons and
// their captions, icon defaulting, default button, Escape and the close box
// only with Cancel, caption, layout sizes) and the answerer hook.
#include "base/message_box.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QtTest>

#include "base/message_box_dialog.h"
#include "common/test_classes.h"

using namespace qs::gui;

// MessageIcon has to be a registered meta-type to serve as a QTest data column and to be read back
// with QFETCH.
Q_DECLARE_METATYPE(qs::gui::MessageIcon)

class MessageBoxTest : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  // Each row gives the type bits, the button captions expected in order, the icon shown, the id of
  // the default button and whether the box can be cancelled.
  void buildsTheTypesBox_data() {
    QTest::addColumn<unsigned>("type");
    QTest::addColumn<QStringList>("captions");
    QTest::addColumn<MessageIcon>("icon");
    QTest::addColumn<int>("defaultId");
    QTest::addColumn<bool>("canCancel");
    // The captions of a Chinese desktop, with their keys.
    const QString okText = QString::fromUtf8("确定"), cancel = QString::fromUtf8("取消"),
                  yes = QString::fromUtf8("是(&Y)"), no = QString::fromUtf8("否(&N)"),
                  retry = QString::fromUtf8("重试(&R)");
    const QStringList ok{okText}, okCancel{okText, cancel},
        ari{QString::fromUtf8("终止(&A)"), retry, QString::fromUtf8("忽略(&I)")}, ync{yes, no, cancel},
        yn{yes, no}, rc{retry, cancel};
    // Without an icon the four common sets get the exclamation, the others none.
    QTest::newRow("ok") << unsigned(MB_OK) << ok << MessageIcon::Exclamation << int(IDOK) << false;
    QTest::newRow("ok-cancel") << unsigned(MB_OKCANCEL) << okCancel << MessageIcon::Exclamation << int(IDOK)
                               << true;
    QTest::newRow("abort-retry-ignore")
        << unsigned(MB_ABORTRETRYIGNORE) << ari << MessageIcon::None << int(IDABORT) << false;
    QTest::newRow("yes-no-cancel") << unsigned(MB_YESNOCANCEL) << ync << MessageIcon::Exclamation
                                   << int(IDYES) << true;
    QTest::newRow("yes-no") << unsigned(MB_YESNO) << yn << MessageIcon::Exclamation << int(IDYES) << false;
    QTest::newRow("retry-cancel") << unsigned(MB_RETRYCANCEL) << rc << MessageIcon::None << int(IDRETRY)
                                  << true;
    // An icon given is kept.
    QTest::newRow("info") << unsigned(MB_OK | MB_ICONINFORMATION) << ok << MessageIcon::Information
                          << int(IDOK) << false;
    QTest::newRow("stop retry") << unsigned(MB_RETRYCANCEL | MB_ICONSTOP) << rc << MessageIcon::Stop
                                << int(IDRETRY) << true;
    QTest::newRow("question") << unsigned(MB_YESNO | MB_ICONQUESTION) << yn << MessageIcon::Question
                              << int(IDYES) << false;
    // Default button by the bits; the first when the bits name a button not shown.
    QTest::newRow("def2") << unsigned(MB_YESNOCANCEL | MB_DEFBUTTON2) << ync << MessageIcon::Exclamation
                          << int(IDNO) << true;
    QTest::newRow("def3") << unsigned(MB_YESNOCANCEL | MB_DEFBUTTON3) << ync << MessageIcon::Exclamation
                          << int(IDCANCEL) << true;
    // MB_DEFBUTTON3 on a two-button box names no button, so the first one, Yes, is the default.
    QTest::newRow("def3 of two") << unsigned(MB_YESNO | MB_DEFBUTTON3) << yn << MessageIcon::Exclamation
                                 << int(IDYES) << false;
    // Default-button bits beyond the third also fall back to the first button.
    QTest::newRow("def4 bits") << unsigned(MB_OKCANCEL | 0x300) << okCancel << MessageIcon::Exclamation
                               << int(IDOK) << true;
  }
  void buildsTheTypesBox() {
    QFETCH(unsigned, type);
    QFETCH(QStringList, captions);
    QFETCH(MessageIcon, icon);
    QFETCH(int, defaultId);
    QFETCH(bool, canCancel);
    CMessageBoxDialog box(nullptr, "Some text", "Quillstack", type);
    QStringList seen;
    for (QPushButton* b : box.Buttons()) seen << b->text();
    QCOMPARE(seen, captions);
    QCOMPARE(box.Icon(), icon);
    // The icon label named messageIcon is created only when an icon is shown.
    QCOMPARE(box.findChild<QLabel*>("messageIcon") != nullptr, icon != MessageIcon::None);
    QCOMPARE(box.DefaultButtonId(), defaultId);
    QVERIFY(box.DefaultButton()->isDefault());
    QCOMPARE(box.CanCancel(), canCancel);
    // The title bar's close button is offered only when the box has a Cancel answer.
    QCOMPARE(bool(box.windowFlags() & Qt::WindowCloseButtonHint), canCancel);
    QCOMPARE(box.windowTitle(), QString("Quillstack"));

    // Escape and the close box answer Cancel, and only where it exists.
    box.open();
    QTest::keyClick(&box, Qt::Key_Escape);
    // Escape closes the box with IDCANCEL where Cancel exists and leaves it open otherwise.
    QCOMPARE(box.isVisible(), !canCancel);
    if (canCancel) QCOMPARE(box.result(), int(IDCANCEL));
    QCloseEvent close;
    QApplication::sendEvent(&box, &close);
    // The close event is accepted only when the box can answer Cancel.
    QCOMPARE(close.isAccepted(), canCancel);
    // Closes a box that is still open after the checks.
    box.done(0);
  }

  void buttonAnswersItsId() {
    CMessageBoxDialog box(nullptr, "Save?", "Quillstack", MB_YESNOCANCEL);
    // The zero-delay timer fires once Run's event loop is running. Buttons are named "button" plus
    // their id, so button7 is the button that must make Run return IDNO.
    QTimer::singleShot(0, &box, [&] { box.findChild<QPushButton*>("button7")->click(); });
    QCOMPARE(box.Run(), int(IDNO));
  }

  // The keys the captions show are the buttons' keys.
  void captionKeysAreTheButtonsKeys() {
    CMessageBoxDialog ync(nullptr, "Save?", "Quillstack", MB_YESNOCANCEL);
    CMessageBoxDialog ari(nullptr, "Again?", "Quillstack", MB_ABORTRETRYIGNORE);
    const struct {
      CMessageBoxDialog* box;
      int id;
      QKeySequence key;
    } cases[] = {
        {&ync, IDYES, QKeySequence(Qt::ALT | Qt::Key_Y)},
        {&ync, IDNO, QKeySequence(Qt::ALT | Qt::Key_N)},
        {&ync, IDCANCEL, QKeySequence()},
        {&ari, IDABORT, QKeySequence(Qt::ALT | Qt::Key_A)},
        {&ari, IDRETRY, QKeySequence(Qt::ALT | Qt::Key_R)},
        {&ari, IDIGNORE, QKeySequence(Qt::ALT | Qt::Key_I)},
    };
    for (const auto& c : cases) {
      auto* button = c.box->findChild<QPushButton*>(QString("button%1").arg(c.id));
      QVERIFY(button);
      // Cancel carries no Alt shortcut; every other button gets Alt plus the letter its caption
      // marks.
      QCOMPARE(button->shortcut(), c.key);
    }
  }

  void layoutFollowsTheRules() {
    // The wrap width is half the primary screen's width plus 100; on a 1920-pixel screen that is
    // 1060.
    const int half = QGuiApplication::primaryScreen()->geometry().width() / 2 + 100;
    const QString longText = QString("word ").repeated(400);
    CMessageBoxDialog plain(nullptr, longText, "Quillstack", MB_ABORTRETRYIGNORE);
    QCOMPARE(plain.WrapWidth(), half);
    // The label may exceed the wrap width by at most two pixels.
    QVERIFY(plain.TextLabel()->width() <= half + 2);
    // A height of more than three lines shows that the long text was wrapped rather than laid out
    // on one line.
    QVERIFY(plain.TextLabel()->height() > 3 * plain.fontMetrics().height());  // wrapped
    CMessageBoxDialog withIcon(nullptr, longText, "Quillstack", MB_OK);
    // An icon narrows the text by more than 84 pixels from the same width.
    QVERIFY(withIcon.WrapWidth() < half - 84);
    // Buttons 82 x 23 at a pitch of 88, centred below the text.
    const QList<QPushButton*>& b = plain.Buttons();
    QCOMPARE(b[0]->size(), QSize(82, 23));
    QCOMPARE(b[1]->x() - b[0]->x(), 88);
    QCOMPARE(b[2]->x() - b[1]->x(), 88);
    // The gap before the first button equals the gap after the last one, within a pixel, so the
    // row is centred.
    QVERIFY(qAbs((b[0]->x()) - (plain.width() - b[2]->geometry().right() - 1)) <= 1);
    QVERIFY(b[0]->y() >= plain.TextLabel()->geometry().bottom());
    // A short text gives a box no wider than its buttons need.
    CMessageBoxDialog small(nullptr, "Hi", "Quillstack", MB_OK);
    QVERIFY(small.width() < 200);
  }

  void textIsPlain() {
    // The markup and the tab are kept as plain characters in the label.
    CMessageBoxDialog box(nullptr, "<b>a</b>\tb", "Quillstack", MB_OK);
    QCOMPARE(box.TextLabel()->textFormat(), Qt::PlainText);
    QCOMPARE(box.TextLabel()->text(), QString("<b>a</b>\tb"));
  }

  void answererTakesEveryBox() {
    QStringList texts;
    QList<unsigned> types;
    // The answerer replaces every dialog. It gets the text and the type but not the caption, and
    // MessageBox returns whatever it returns. The previous answerer is handed back so that it can
    // be restored.
    MessageBoxAnswerer previous = SetMessageBoxAnswerer([&](const QString& text, unsigned type) {
      texts << text;
      types << type;
      return int(IDRETRY);
    });
    QCOMPARE(MessageBox(nullptr, "one", MB_RETRYCANCEL), int(IDRETRY));
    QCOMPARE(MessageBox(nullptr, "two", MB_OK | MB_ICONSTOP, "Access Violation"), int(IDRETRY));
    QCOMPARE(texts, QStringList({"one", "two"}));
    QCOMPARE(types, QList<unsigned>({unsigned(MB_RETRYCANCEL), unsigned(MB_OK | MB_ICONSTOP)}));
    // Restoring the previous answerer keeps this test's answerer from catching the boxes of later
    // tests.
    SetMessageBoxAnswerer(previous);
  }
};

static RegisterTest<MessageBoxTest> registerMessageBoxTest;
#include "message_box_test.moc"
