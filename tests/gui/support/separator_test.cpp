/*
 * Checks how CSeparator paints: an etched line across when wider than tall and down when taller,
 * with an optional caption covering part of the line by its alignment. Each test gives the widget
 * distinct colours with Paint, renders it with grab and reads pixels: red is the line's Dark half,
 * green its Light half, blue the Button colour behind the caption, white the window background.
 */
#include "support/separator.h"

#include <QTest>

#include "support_tests.h"

using namespace qs::gui;

class SeparatorTest : public QObject {
  Q_OBJECT

 private:
  // Colours that tell the parts of the painting apart.
  static void Paint(CSeparator& sep) {
    QPalette pal = sep.palette();
    pal.setColor(QPalette::Dark, QColor(255, 0, 0));
    pal.setColor(QPalette::Light, QColor(0, 255, 0));
    pal.setColor(QPalette::Button, QColor(0, 0, 255));
    pal.setColor(QPalette::WindowText, Qt::black);
    pal.setColor(QPalette::Window, Qt::white);
    sep.setPalette(pal);
    // Without filled background the untouched pixels would not read as the white window colour.
    sep.setAutoFillBackground(true);
  }

  // Columns where the line is hidden by the text's background.
  static QPair<int, int> Covered(const QImage& image, int y) {
    // Both stay -1 when the whole row is line-coloured; otherwise they span from the first to the
    // last non-red pixel, gaps inside the caption included.
    int first = -1;
    int last = -1;
    for (int x = 0; x < image.width(); ++x) {
      if (image.pixelColor(x, y) != QColor(255, 0, 0)) {
        if (first < 0) first = x;
        last = x;
      }
    }
    return {first, last};
  }

 private Q_SLOTS:
  // At 120 by 20 the dark row is 9 and the light row 10, checked at both ends and the middle so
  // the line spans the width; row 3 is background.
  void horizontalLineWithoutText() {
    CSeparator sep;
    Paint(sep);
    sep.resize(120, 20);
    const QImage image = sep.grab().toImage();
    for (int x : {0, 60, 119}) {
      QCOMPARE(image.pixelColor(x, 9), QColor(255, 0, 0));
      QCOMPARE(image.pixelColor(x, 10), QColor(0, 255, 0));
      QCOMPARE(image.pixelColor(x, 3), QColor(Qt::white));
    }
  }

  // At 10 by 80 the line runs down columns 4 (dark) and 5 (light) over the full height, and column
  // 8 stays background.
  void verticalLineWhenTaller() {
    CSeparator sep(QStringLiteral("ignored"));
    Paint(sep);
    sep.resize(10, 80);
    const QImage image = sep.grab().toImage();
    for (int y : {0, 40, 79}) {
      QCOMPARE(image.pixelColor(4, y), QColor(255, 0, 0));
      QCOMPARE(image.pixelColor(5, y), QColor(0, 255, 0));
      QCOMPARE(image.pixelColor(8, y), QColor(Qt::white));
    }
  }

  void textSitsWhereAligned_data() {
    QTest::addColumn<int>("align");
    QTest::newRow("left") << int(Qt::AlignLeft);
    QTest::newRow("centre") << int(Qt::AlignHCenter);
    QTest::newRow("right") << int(Qt::AlignRight);
  }

  // Row 9 is scanned; the covered span must be under half the 300 width and start with the blue
  // caption background, touching 0 for left, 299 for right, or centred within 2 of 150.
  void textSitsWhereAligned() {
    QFETCH(int, align);
    const Qt::Alignment alignment(align);
    CSeparator sep(QStringLiteral("问题"));
    Paint(sep);
    sep.setAlignment(alignment | Qt::AlignVCenter);
    sep.resize(300, 20);
    const QImage image = sep.grab().toImage();
    const auto [first, last] = Covered(image, 9);
    QVERIFY(first >= 0);
    QVERIFY(last - first < 150);
    QCOMPARE(image.pixelColor(first, 9), QColor(0, 0, 255));
    if (alignment & Qt::AlignLeft) QCOMPARE(first, 0);
    if (alignment & Qt::AlignRight) QCOMPARE(last, 299);
    if (alignment & Qt::AlignHCenter) QVERIFY(qAbs((first + last) / 2 - 150) <= 2);
  }

  // With prefix handling, "&&" draws one '&' and the lone '&' marks a mnemonic and is not drawn;
  // with SetNoPrefix all six characters are drawn. Widths must match the font metrics within 2
  // pixels.
  void prefixHandling() {
    CSeparator with(QStringLiteral("A&&B&C"));
    CSeparator without(QStringLiteral("A&&B&C"));
    without.SetNoPrefix(true);
    for (CSeparator* sep : {&with, &without}) {
      Paint(*sep);
      sep->resize(300, 20);
    }
    const auto [f1, l1] = Covered(with.grab().toImage(), 9);
    const auto [f2, l2] = Covered(without.grab().toImage(), 9);
    const QFontMetrics fm(with.font());
    // "A&B" shown with a mnemonic against all six characters shown as typed.
    QVERIFY(qAbs((l1 - f1 + 1) - fm.horizontalAdvance(QStringLiteral("A&BC"))) <= 2);
    QVERIFY(qAbs((l2 - f2 + 1) - fm.horizontalAdvance(QStringLiteral("A&&B&C"))) <= 2);
  }
};

int RunSeparatorTest(int argc, char** argv) {
  SeparatorTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "separator_test.moc"
