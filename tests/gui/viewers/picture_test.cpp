/*
 * Tests CPicture: loading, failure reporting, saving and partial rendering. ParseBmp24 reads a
 * 24-bit bitmap straight from its bytes, independently of CPicture, and BmpHeader writes
 * header-only bitmaps with any declared size. Both rely on LittleEndian to read and write the
 * header fields. Pictures come from WriteCoreBmp and PatternImage, and images are compared with
 * FirstDifference, which returns "" when they match.
 */
#include "viewers/picture.h"

#include <QBuffer>
#include <QDir>
#include <QImageWriter>
#include <QPainter>
#include <QTemporaryDir>
#include <QtTest>

#include "common/test_classes.h"
#include "common/test_files.h"
#include "test_pictures.h"
#include "viewers/picture_texts.h"

using namespace qs::gui;
using namespace qs::gui::test;

namespace {

// Bytes are read from the highest one down, so the first byte is the least significant: 36 00 00
// 00 gives 54. The result is reinterpreted as signed.
qint32 LittleEndian(const QByteArray& bytes, int at, int size) {
  quint32 value = 0;
  for (int i = size - 1; i >= 0; --i) value = (value << 8) | uchar(bytes[at + i]);
  return qint32(value);
}

// The pixels of a 24-bit bottom-up bitmap file, read straight from its
// bytes as the file format lays them out.
QImage ParseBmp24(const QByteArray& bytes) {
  // The header is 54 bytes. Offset 28 holds the bits per pixel, 10 the pixel-data offset, 18 the
  // width and 22 the height.
  if (bytes.size() < 54 || !bytes.startsWith("BM") || LittleEndian(bytes, 28, 2) != 24) return {};
  const int offset = LittleEndian(bytes, 10, 4), width = LittleEndian(bytes, 18, 4),
            height = LittleEndian(bytes, 22, 4);
  // Rows are padded to a multiple of 4 bytes: a width of 37 gives 111 bytes, stored as 112.
  const int rowSize = (width * 3 + 3) & ~3;
  // A height of 0 or less is rejected, so top-down files give a null image. The size check uses
  // qint64 so that large dimensions cannot overflow it.
  if (width <= 0 || height <= 0 || offset + qint64(rowSize) * height > bytes.size()) return {};
  QImage image(width, height, QImage::Format_RGB32);
  for (int y = 0; y < height; ++y) {
    // The file stores the bottom row first, so image row y is read from file row height-1-y. Each
    // pixel is stored blue, green, red.
    const char* row = bytes.constData() + offset + qint64(rowSize) * (height - 1 - y);
    for (int x = 0; x < width; ++x)
      image.setPixel(x, y, qRgb(uchar(row[x * 3 + 2]), uchar(row[x * 3 + 1]), uchar(row[x * 3])));
  }
  return image;
}

// A bitmap header declaring width x height 24-bit pixels, with no pixels.
QByteArray BmpHeader(int width, int height) {
  // All fields not set below stay zero, and no pixel bytes follow the header.
  QByteArray bytes(54, '\0');
  auto put = [&bytes](int at, quint32 value, int size) {
    for (int i = 0; i < size; ++i) bytes[at + i] = char((value >> (8 * i)) & 0xFF);
  };
  bytes[0] = 'B';
  bytes[1] = 'M';
  // The file size and the pixel-data offset are both 54, the header's own length, and 40 is the
  // size of the info header.
  put(2, 54, 4);
  put(10, 54, 4);
  put(14, 40, 4);
  put(18, quint32(width), 4);
  put(22, quint32(height), 4);
  put(26, 1, 2);
  put(28, 24, 2);
  return bytes;
}

}  // namespace

// Every test loads from files written into a fresh temporary folder.
class PictureTest : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void loadsABitmapOfTheCoreWriter() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("pattern.bmp"));
    // An odd width: every row of the file is padded.
    const QImage pattern = PatternImage(37, 11);
    QVERIFY(WriteCoreBmp(path, pattern));
    CPicture picture;
    QString error;
    QVERIFY2(picture.Load(path, error), qPrintable(error));
    QCOMPARE(picture.Size(), QSize(37, 11));
    QCOMPARE(picture.FileSize(), QFileInfo(path).size());
    QCOMPARE(picture.Format(), QByteArray("bmp"));
    QCOMPARE(FirstDifference(picture.Image(), pattern), QString());
  }

  void showsTheGeneratedHierarchyChartAsWritten() {
    const QString chart = SampleChartPath();
    QVERIFY2(!chart.isEmpty(), "the sample library's chart was not generated");
    const QImage expected = ParseBmp24(ReadBytes(chart));
    QVERIFY(!expected.isNull());
    CPicture picture;
    QString error;
    QVERIFY2(picture.Load(chart, error), qPrintable(error));
    QCOMPARE(picture.Size(), expected.size());
    QCOMPARE(FirstDifference(picture.Image(), expected), QString());
  }

  // Each row names a file, its contents, the expected PictureError kind, and the text the error
  // message must start with.
  void failuresSayWhyAndKeepThePictureShown_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");  // "<none>": nothing there, "<folder>": a folder
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("text");  // the message starts with it; "<path>": the file's path
    QTest::newRow("missing") << "missing.bmp" << QByteArray("<none>") << int(PictureError::File) << "<path>";
    QTest::newRow("folder") << "folder.bmp" << QByteArray("<folder>") << int(PictureError::File) << "<path>";
    QTest::newRow("empty") << "empty.bmp" << QByteArray() << int(PictureError::Format) << "<path>";
    QTest::newRow("text") << "notes.bmp" << QByteArray("no picture here\r\n") << int(PictureError::Format)
                          << "<path>";
    QTest::newRow("metafile") << "drawing.wmf" << QByteArray("\xD7\xCD\xC6\x9A\0\0\0\0\0\0\0\0", 12)
                              << int(PictureError::Format) << "<path>";
    QTest::newRow("header only") << "cut.bmp" << BmpHeader(64, 64) << int(PictureError::Format) << "<path>";
    // 40000 x 40000 at 3 bytes per pixel declares 4.8 billion bytes, which must be reported as
    // Memory rather than Format.
    QTest::newRow("too large bitmap") << "huge.bmp" << BmpHeader(40000, 40000) << int(PictureError::Memory)
                                      << QString::fromUtf8(kMsgPictureNoMemory);
    QTest::newRow("too large graymap") << "huge.pgm" << QByteArray("P5\n30000 30000\n255\n")
                                       << int(PictureError::Memory) << QString::fromUtf8(kMsgPictureNoMemory);
  }
  void failuresSayWhyAndKeepThePictureShown() {
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(int, kind);
    QFETCH(QString, text);
    QTemporaryDir dir;
    const QString good = dir.filePath(QStringLiteral("good.bmp"));
    QVERIFY(WriteCoreBmp(good, PatternImage(5, 4)));
    const QString path = dir.filePath(name);
    if (bytes == "<folder>")
      QVERIFY(QDir(dir.path()).mkdir(name));
    else if (bytes != "<none>")
      QVERIFY(WriteBytes(path, bytes));

    CPicture picture;
    QString error;
    // A good picture is loaded first, so the test can check that a failed load leaves that
    // picture's size and file size in place.
    QVERIFY(picture.Load(good, error));
    PictureError why = PictureError::None;
    QVERIFY(!picture.Load(path, error, &why));
    QCOMPARE(int(why), kind);
    QVERIFY2(error.startsWith(text == "<path>" ? QDir::toNativeSeparators(path) : text), qPrintable(error));
    // Format messages mention "bmp", so the message lists the readable kinds.
    if (kind == int(PictureError::Format)) QVERIFY2(error.contains(QStringLiteral("bmp")), qPrintable(error));
    QCOMPARE(picture.Size(), QSize(5, 4));
    QCOMPARE(picture.FileSize(), QFileInfo(good).size());
  }

  // A bitmap stored under an .ico name is read as a bitmap: the contents decide the format, not
  // the name.
  void theContentNamesTheFormat() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bitmap.ico"));
    QVERIFY(WriteCoreBmp(path, PatternImage(6, 3)));
    CPicture picture;
    QString error;
    QVERIFY2(picture.Load(path, error), qPrintable(error));
    QCOMPARE(picture.Format(), QByteArray("bmp"));
    QCOMPARE(FirstDifference(picture.Image(), PatternImage(6, 3)), QString());
  }

  void savingWritesTheFormatOfThePictureRead() {
    QTemporaryDir dir;
    // A bitmap writes a bitmap, whatever the name it gets.
    const QString bmp = dir.filePath(QStringLiteral("a.bmp"));
    QVERIFY(WriteCoreBmp(bmp, PatternImage(9, 5)));
    CPicture picture;
    QString error;
    QVERIFY(picture.Load(bmp, error));
    const QString saved = dir.filePath(QStringLiteral("copy.ico"));
    // Saving under an .ico name still writes a bitmap, as its "BM" start and its pixels show.
    QVERIFY2(picture.SaveAsBitmap(saved, error), qPrintable(error));
    const QByteArray bytes = ReadBytes(saved);
    QVERIFY(bytes.startsWith("BM"));
    QCOMPARE(FirstDifference(ParseBmp24(bytes), PatternImage(9, 5)), QString());

    // An icon writes an icon.
    const QString ico = dir.filePath(QStringLiteral("b.ico"));
    QVERIFY(PatternImage(16, 16).save(ico, "ico"));
    QVERIFY(picture.Load(ico, error));
    const QString iconCopy = dir.filePath(QStringLiteral("b2.bmp"));
    QVERIFY2(picture.SaveAsBitmap(iconCopy, error), qPrintable(error));
    // An icon that was read is saved as an icon, despite the .bmp name; it is checked by its
    // leading bytes and by reading it back.
    QVERIFY(ReadBytes(iconCopy).startsWith(QByteArray("\0\0\1\0", 4)));
    CPicture again;
    QVERIFY(again.Load(iconCopy, error));
    QCOMPARE(FirstDifference(again.Image(), PatternImage(16, 16)), QString());

    // A file that cannot be created: its path and the reason, nothing written.
    const QString nowhere = dir.filePath(QStringLiteral("no such folder/c.bmp"));
    QVERIFY(!picture.SaveAsBitmap(nowhere, error));
    QVERIFY2(error.startsWith(QDir::toNativeSeparators(nowhere)), qPrintable(error));
    QVERIFY(!QFileInfo::exists(nowhere));
  }

  // Only the exposed part is drawn; 1:1 and whole-number enlargements give
  // the source pixels exactly, a reduction the smoothly scaled picture.
  void rendersOnlyTheExposedPart_data() {
    QTest::addColumn<QRect>("target");
    QTest::addColumn<QRect>("exposed");
    QTest::newRow("1:1") << QRect(10, 5, 37, 11) << QRect(0, 0, 200, 100);
    QTest::newRow("1:1 clipped") << QRect(-7, -3, 37, 11) << QRect(4, 2, 13, 5);
    QTest::newRow("x3") << QRect(2, 1, 111, 33) << QRect(0, 0, 200, 100);
    QTest::newRow("x3 clipped") << QRect(-40, -10, 111, 33) << QRect(5, 3, 31, 17);
    QTest::newRow("halved") << QRect(3, 3, 18, 5) << QRect(0, 0, 200, 100);
  }
  void rendersOnlyTheExposedPart() {
    QFETCH(QRect, target);
    QFETCH(QRect, exposed);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("p.bmp"));
    const QImage pattern = PatternImage(37, 11);
    QVERIFY(WriteCoreBmp(path, pattern));
    CPicture picture;
    QString error;
    QVERIFY(picture.Load(path, error));

    // Pixels still magenta after rendering are ones that Render did not draw.
    const QRgb marker = qRgb(255, 0, 255);
    QImage canvas(200, 100, QImage::Format_RGB32);
    canvas.fill(marker);
    {
      QPainter painter(&canvas);
      painter.setClipRect(exposed);
      picture.Render(painter, target, exposed);
    }
    // Only a target narrower than the source counts as a reduction, and it is compared with a
    // smooth scale. Otherwise each pixel maps to source pixel px * width / target width: in the x3
    // row, px 5 gives 5 * 37 / 111 = 1.
    const QImage scaled = target.width() < pattern.width()
                              ? pattern.scaled(target.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                              : QImage();
    QImage expected(canvas.size(), QImage::Format_RGB32);
    for (int y = 0; y < canvas.height(); ++y) {
      for (int x = 0; x < canvas.width(); ++x) {
        const QPoint at(x, y);
        QRgb want = marker;
        // Pixels outside the target or outside the exposed rectangle must keep the marker.
        if (target.contains(at) && exposed.contains(at)) {
          const int px = x - target.left(), py = y - target.top();
          want = scaled.isNull() ? pattern.pixel(px * pattern.width() / target.width(),
                                                 py * pattern.height() / target.height())
                                 : scaled.pixel(px, py);
        }
        expected.setPixel(x, y, want);
      }
    }
    QCOMPARE(FirstDifference(canvas, expected), QString());
  }
};

static RegisterTest<PictureTest> registerPictureTest;
#include "picture_test.moc"
