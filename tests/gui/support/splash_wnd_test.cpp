/*
 * Checks CMySplashWnd: ShowSplash shows a splash that goes away after the given milliseconds,
 * GetOwnerName returns the account's name, and that name is drawn onto the given picture. The
 * account record is read here through getpwuid so the expected name does not come from the code
 * under test.
 */
#include "support/splash_wnd.h"

#include <pwd.h>
#include <unistd.h>

#include <QPointer>
#include <QTest>

#include "support_tests.h"

using namespace qs::gui;

class SplashWndTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void closesAfterItsTime() {
    // The QPointer turns null when the window is deleted, which is how the test sees the splash
    // close: still present at 50 ms, gone within 3 s.
    QPointer<CMySplashWnd> splash = CMySplashWnd::ShowSplash(nullptr, 150);
    QVERIFY(splash);
    QVERIFY(splash->isVisible());
    QCOMPARE(splash->DisplayTime(), 150);
    QVERIFY(splash->width() > 0 && splash->height() > 0);
    QTest::qWait(50);
    QVERIFY(splash);  // still there before its time
    QTRY_VERIFY_WITH_TIMEOUT(splash.isNull(), 3000);
  }

  void ownerIsTheAccountsName() {
    const passwd* pw = getpwuid(getuid());
    QVERIFY(pw);
    // The full name is the first comma-separated field of the account's comment field, trimmed,
    // with a null field read as empty; when it is empty the login name is expected.
    const QString full =
        QString::fromLocal8Bit(pw->pw_gecos ? pw->pw_gecos : "").section(QLatin1Char(','), 0, 0).trimmed();
    const QString expected = full.isEmpty() ? QString::fromLocal8Bit(pw->pw_name) : full;
    QCOMPARE(CMySplashWnd::GetOwnerName(), expected);
  }

  // The name is drawn in black, centred in the window moved 40 left and
  // 40 down.
  void ownerIsDrawnOffCentre() {
    // On a white 300 by 200 picture only the drawn name is dark (gray below 100); the bounding box
    // of those pixels must centre within 3 of 110,140. The 10000 ms keeps it open during the
    // check.
    QPixmap white(300, 200);
    white.fill(Qt::white);
    CMySplashWnd splash(white, 10000);
    QCOMPARE(splash.size(), QSize(300, 200));
    const QImage image = splash.grab().toImage();
    QRect dark;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        if (qGray(image.pixel(x, y)) < 100) dark |= QRect(x, y, 1, 1);
    QVERIFY(!dark.isNull());
    QVERIFY(qAbs(dark.center().x() - (150 - 40)) <= 3);
    QVERIFY(qAbs(dark.center().y() - (100 + 40)) <= 3);
  }
};

int RunSplashWndTest(int argc, char** argv) {
  SplashWndTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "splash_wnd_test.moc"
