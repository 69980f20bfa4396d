/*
 * Checks CResizableDialog, which moves and stretches child controls by anchors as it resizes,
 * keeps its starting size as the minimum, shows a size grip, and saves and restores a placement
 * text in a QSettings. AddAnchor takes a control with one or two anchor points, and ArrangeLayout
 * applies them, either called directly or after a shown dialog is resized. The anchor test resizes
 * out and back to show that a control's place depends only on the current size.
 */
#include "support/resizable_dialog.h"

#include <QPushButton>
#include <QSettings>
#include <QSizeGrip>
#include <QTemporaryDir>
#include <QTest>

#include "support_tests.h"

using namespace qs::gui;

// Lets AnchorPoint serve as a QTest data column type.
Q_DECLARE_METATYPE(qs::gui::AnchorPoint)

class ResizableDialogTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // A 300x200 dialog grows to 400x260; a control at 20,30 sized 50x40
  // keeps the offsets from its anchors.
  void anchorsKeepOffsets_data() {
    // Anchors for the control's top-left and bottom-right corners, and the control's geometry
    // after the growth.
    QTest::addColumn<AnchorPoint>("topLeft");
    QTest::addColumn<AnchorPoint>("bottomRight");
    QTest::addColumn<QRect>("expected");
    QTest::newRow("top-left only") << TOP_LEFT << TOP_LEFT << QRect(20, 30, 50, 40);
    QTest::newRow("top-right only") << TOP_RIGHT << TOP_RIGHT << QRect(120, 30, 50, 40);
    QTest::newRow("bottom-right only") << BOTTOM_RIGHT << BOTTOM_RIGHT << QRect(120, 90, 50, 40);
    QTest::newRow("stretch both ways") << TOP_LEFT << BOTTOM_RIGHT << QRect(20, 30, 150, 100);
    QTest::newRow("stretch across") << TOP_LEFT << TOP_RIGHT << QRect(20, 30, 150, 40);
    // The dialog grows by 100 by 60, so a centre anchor moves by half: x 20 + 50 = 70 and y 30 +
    // 30 = 60; a bottom-centre corner moves by 50 and 60, giving 70,90, or a 100 by 100 size when
    // only the bottom-right corner uses it.
    QTest::newRow("centre") << MIDDLE_CENTER << MIDDLE_CENTER << QRect(70, 60, 50, 40);
    QTest::newRow("left half grows") << TOP_LEFT << BOTTOM_CENTER << QRect(20, 30, 100, 100);
    QTest::newRow("bottom-centre") << BOTTOM_CENTER << BOTTOM_CENTER << QRect(70, 90, 50, 40);
  }

  void anchorsKeepOffsets() {
    QFETCH(AnchorPoint, topLeft);
    QFETCH(AnchorPoint, bottomRight);
    CResizableDialog dlg;
    dlg.resize(300, 200);
    auto* control = new QPushButton(QStringLiteral("x"), &dlg);
    control->setGeometry(20, 30, 50, 40);
    dlg.AddAnchor(control, topLeft, bottomRight);
    // Shown first so resizes go through the window system; QTRY waits for them to land.
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    dlg.resize(400, 260);
    QTRY_COMPARE(dlg.size(), QSize(400, 260));
    QFETCH(QRect, expected);
    QTRY_COMPARE(control->geometry(), expected);
    // Back to the first size, back to the first place.
    dlg.resize(300, 200);
    QTRY_COMPARE(control->geometry(), QRect(20, 30, 50, 40));
  }

  // Without showing, ArrangeLayout is called by hand; a single anchor applies to both corners, so
  // the button moves 200 right (200 + 200 = 400) and keeps its size.
  void singleAnchorMovesWithoutResizing() {
    CResizableDialog dlg;
    dlg.resize(300, 200);
    auto* button = new QPushButton(QStringLiteral("确定(&O)"), &dlg);
    button->setGeometry(200, 10, 80, 24);
    dlg.AddAnchor(button, TOP_RIGHT);
    dlg.resize(500, 300);
    dlg.ArrangeLayout();
    QCOMPARE(button->geometry(), QRect(400, 10, 80, 24));
  }

  // The size at first show becomes the minimum, so shrinking to 100 by 100 is clamped; the grip's
  // bottom-right is the last pixel, 419,299 for a 420 by 300 dialog.
  void initialSizeIsMinimumAndGripSitsInCorner() {
    CResizableDialog dlg;
    dlg.resize(320, 240);
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    QCOMPARE(dlg.minimumSize(), QSize(320, 240));
    dlg.resize(100, 100);
    QTRY_COMPARE(dlg.size(), QSize(320, 240));
    dlg.resize(420, 300);
    QTRY_COMPARE(dlg.size(), QSize(420, 300));
    QSizeGrip* grip = dlg.SizeGrip();
    QVERIFY(grip->isVisible());
    QCOMPARE(grip->geometry().bottomRight(), QPoint(419, 299));
    dlg.ShowSizeGrip(false);
    QVERIFY(!grip->isVisible());
  }

  // The anchored control is deleted before the layout runs; the test passes only if ArrangeLayout
  // still completes.
  void deletedControlIsSkipped() {
    CResizableDialog dlg;
    dlg.resize(300, 200);
    auto* control = new QPushButton(&dlg);
    control->setGeometry(10, 10, 20, 20);
    dlg.AddAnchor(control, TOP_LEFT, BOTTOM_RIGHT);
    delete control;
    dlg.resize(400, 300);
    dlg.ArrangeLayout();  // must not touch the deleted control
  }

  // The dialog stores its placement when it is destroyed at the end of the scope, under
  // "Windows/WindowDlg"; from 40,50 at 360 by 230 the first four fields are 40, 50, 400 (40 + 360)
  // and 280 (50 + 230).
  void placementIsStoredAndRestored() {
    QTemporaryDir dir;
    QSettings settings(dir.filePath(QStringLiteral("placement.ini")), QSettings::IniFormat);
    {
      CResizableDialog dlg;
      dlg.resize(300, 200);
      dlg.EnableSaveRestore(QStringLiteral("Windows"), QStringLiteral("WindowDlg"), &settings);
      dlg.setGeometry(40, 50, 360, 230);
    }
    QCOMPARE(settings.value(QStringLiteral("Windows/WindowDlg")).toString(),
             QStringLiteral("40,50,400,280,1,0"));

    // Restoring gives back the saved size, while the minimum stays the size the dialog had before
    // restoring.
    CResizableDialog again;
    again.resize(300, 200);
    again.EnableSaveRestore(QStringLiteral("Windows"), QStringLiteral("WindowDlg"), &settings);
    QCOMPARE(again.size(), QSize(360, 230));
    QCOMPARE(again.minimumSize(), QSize(300, 200));
  }

  // Rows: no text, five fields instead of six, fields that are not numbers, and a right or bottom
  // below the left or top; each must be refused and leave the size unchanged.
  void badPlacementTextIsIgnored_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << QString();
    QTest::newRow("too few") << "1,2,3,4,1";
    QTest::newRow("not numbers") << "a,b,c,d,1,0";
    QTest::newRow("inverted") << "100,100,50,50,1,0";
  }

  void badPlacementTextIsIgnored() {
    CResizableDialog dlg;
    dlg.resize(300, 200);
    QFETCH(QString, text);
    QVERIFY(!dlg.ApplyPlacementText(text));
    QCOMPARE(dlg.size(), QSize(300, 200));
  }
};

int RunResizableDialogTest(int argc, char** argv) {
  ResizableDialogTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "resizable_dialog_test.moc"
