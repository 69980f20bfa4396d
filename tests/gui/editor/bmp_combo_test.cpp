// The icon list: the text columns of an item and its drawing.
#include <QImage>
#include <QPainter>
#include <QtTest>

#include "common/test_classes.h"
#include "editor/bmp_combo_box.h"

using namespace qs::gui;

class BmpComboTest : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  // Each row pads the text before the last at sign to 40 characters and appends the text after it:
  // "CMyWnd" is 6 characters plus 34 spaces, then "window". An at sign at index 0 does not split,
  // so "@detail" is padded whole (7 + 33). A name of 45 characters gets no padding, and an empty
  // detail leaves only the padded name.
  void displayText_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("shown");
    QTest::newRow("six-character name") << "CMyWnd@window"
                                        << "CMyWnd" + QString(34, ' ') + "window";
    QTest::newRow("no at sign") << "plain"
                                << "plain" + QString(35, ' ');
    QTest::newRow("at sign first") << "@detail"
                                   << "@detail" + QString(33, ' ');
    QTest::newRow("last at sign splits") << "a@b@c"
                                         << "a@b" + QString(37, ' ') + "c";
    QTest::newRow("long name unpadded") << QString(45, 'n') + "@d" << QString(45, 'n') + "d";
    QTest::newRow("empty detail") << "name@"
                                  << "name" + QString(36, ' ');
  }
  void displayText() {
    QFETCH(QString, item);
    QFETCH(QString, shown);
    QCOMPARE(BmpItemDisplayText(item), shown);
  }

  // Draws one item straight through the delegate into an image, once selected and once not. The
  // row must be filled edge to edge with the palette's Highlight or Base colour, and the row
  // height must be the font height plus 6.
  void drawing() {
    KtExtBmpComboBox combo;
    combo.addItems({"CWnd@window", "CView@view"});
    auto* delegate = qobject_cast<KtExtBmpItemDelegate*>(combo.itemDelegate());
    QVERIFY(delegate);
    QPalette palette;
    palette.setColor(QPalette::Highlight, QColor(0, 0, 200));
    palette.setColor(QPalette::Base, QColor(255, 255, 255));
    const int height = KtExtBmpItemDelegate::ItemHeight(combo.font());
    QCOMPARE(height, QFontMetrics(combo.font()).height() + 6);
    for (bool selected : {true, false}) {
      QImage image(300, height, QImage::Format_RGB32);
      // Black is a colour neither palette entry uses, so a pixel the delegate failed to paint
      // would show up as black.
      image.fill(Qt::black);
      QPainter painter(&image);
      delegate->DrawItem(painter, image.rect(), "CWnd@window", combo.font(), palette, selected, false);
      painter.end();
      const QColor background = selected ? QColor(0, 0, 200) : QColor(255, 255, 255);
      QCOMPARE(image.pixelColor(299, 0), background);
      QCOMPARE(image.pixelColor(0, 0), background);
      // The icon's own background is transparent; its box is drawn.
      const int top = (height - 12) / 2;
      // The icon's expected left edge is a quarter of the average character width; an average
      // width of 8 pixels puts it at x = 2.
      const int left = QFontMetrics(combo.font()).averageCharWidth() / 4;
      // The icon's top-left corner is transparent, so it shows the row background. One pixel right
      // and down by (2, 1) lies on the box, drawn in 0x80 blue.
      QCOMPARE(image.pixelColor(left, top), background);
      QCOMPARE(image.pixelColor(left + 2, top + 1), QColor(0, 0, 0x80));
    }
    // The icon must carry transparency, either as an alpha channel or as a mask.
    QVERIFY(BmpItemIcon().hasAlphaChannel() || !BmpItemIcon().mask().isNull());
  }
};

// The static object adds this test class to the test runner when the program starts.
static RegisterTest<BmpComboTest> registerBmpComboTest;
#include "bmp_combo_test.moc"
