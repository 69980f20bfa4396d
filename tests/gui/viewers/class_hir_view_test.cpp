/*
 * Tests the picture viewer window, CClassHirView, against bitmaps written into a temporary folder.
 * The pure layout helpers PlacePicture and PrintTarget are checked with table data. The other
 * tests open a shown window through ShowPicture with both scroll bars hidden, so the viewport is
 * exactly the requested client size. Painting is checked by CompareArea, which rebuilds the
 * expected viewport pixel by pixel from the placement and the scroll values. File dialogs are
 * replaced through SetPictureFileChooser and message boxes are captured by MessageLog, and each
 * test puts the previous chooser back.
 */
#include "viewers/class_hir_view.h"

#include <QAbstractScrollArea>
#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "base/command_ids.h"
#include "base/message_box.h"
#include "common/fake_frame.h"
#include "common/test_classes.h"
#include "test_pictures.h"
#include "viewers/class_hit_doc.h"
#include "viewers/picture_document_kind.h"
#include "viewers/picture_texts.h"

using namespace qs::gui;
using namespace qs::gui::test;

namespace {

// Result of asking the view about one command: whether the view handles it at all, and whether it
// is enabled.
struct CommandState {
  bool handled = false;
  bool enabled = false;
};

CommandState StateOf(const CClassHirView& view, int id) {
  CommandState state;
  bool checked = true;
  // The checked flag is filled in by UpdateCommand, but no test reads it.
  state.handled = view.UpdateCommand(id, state.enabled, checked);
  return state;
}

// Opens path in a shown window whose picture area is client large.
std::unique_ptr<CClassHirView> ShowPicture(const QString& path, const QSize& client = QSize(400, 300)) {
  // Returns null when Open fails or the window never becomes exposed, so callers only need
  // QVERIFY(view).
  QString error;
  std::unique_ptr<CClassHirView> view(CClassHirView::Open(path, error));
  if (!view) return view;
  // With both bars always off, the viewport takes the whole client size, and the scroll ranges the
  // tests compute use that size exactly.
  view->ScrollArea()->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  view->ScrollArea()->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  view->resize(client);
  view->show();
  if (!QTest::qWaitForWindowExposed(view.get())) view.reset();
  return view;
}

// The first pixel of the picture area that differs from what the picture
// shows there ("" when none): the picture's pixel under the scrolled
// placement at zoom factor (integer enlargements), white elsewhere.
QString CompareArea(CClassHirView& view, const QImage& picture, int factor) {
  // The scrolled origin is the target's top left moved back by the scroll values. Each viewport
  // pixel, less that origin, divided by the factor, gives the source pixel: at factor 2 a point 7
  // pixels into the target shows source pixel 3.
  QAbstractScrollArea* area = view.ScrollArea();
  const QImage shot = area->viewport()->grab().toImage();
  const PicturePlacement place = view.Placement();
  const QPoint origin = place.target.topLeft() -
                        QPoint(area->horizontalScrollBar()->value(), area->verticalScrollBar()->value());
  QImage expected(shot.size(), QImage::Format_RGB32);
  for (int y = 0; y < shot.height(); ++y) {
    for (int x = 0; x < shot.width(); ++x) {
      const QPoint at = QPoint(x, y) - origin;
      const bool inside =
          at.x() >= 0 && at.y() >= 0 && at.x() < place.target.width() && at.y() < place.target.height();
      expected.setPixel(x, y, inside ? picture.pixel(at.x() / factor, at.y() / factor) : qRgb(255, 255, 255));
    }
  }
  return FirstDifference(shot, expected);
}

}  // namespace

// Tests of the picture view; initTestCase writes the shared files once for every test.
class ClassHirViewTest : public QObject {
  Q_OBJECT
 private:
  QTemporaryDir m_dir;
  QString m_strSmall;    // 180 x 20, 10854 bytes
  QString m_strPattern;  // 300 x 200
  // Starts with "BM" but holds no bitmap, so it is taken for a bitmap and then fails to load.
  QString m_strGarbage;

 private Q_SLOTS:
  void initTestCase() {
    m_strSmall = m_dir.filePath(QStringLiteral("small chart.bmp"));
    m_strPattern = m_dir.filePath(QStringLiteral("pattern.bmp"));
    m_strGarbage = m_dir.filePath(QStringLiteral("garbage.bmp"));
    QVERIFY(WriteCoreBmp(m_strSmall, PatternImage(180, 20)));
    QVERIFY(WriteCoreBmp(m_strPattern, PatternImage(300, 200)));
    QFile garbage(m_strGarbage);
    QVERIFY(garbage.open(QIODevice::WriteOnly));
    garbage.write("BMnot really a bitmap");
  }

  // Zoom step n >= 0 enlarges n+1 times and step -n divides by n+1, and any axis that fits is
  // centred. Here 400 x 300 with 180 x 20 gives x = (400-180)/2 = 110 and y = (300-20)/2 = 140.
  // Step -50 gives 180/51 = 3 by 20/51 = 0, placed at 198 (half of 397, truncated) and 150.
  void placement_data() {
    QTest::addColumn<QSize>("client");
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<int>("zoom");
    QTest::addColumn<bool>("fit");
    QTest::addColumn<QRect>("target");
    QTest::addColumn<QSize>("content");
    QTest::newRow("centred") << QSize(400, 300) << QSize(180, 20) << 0 << false << QRect(110, 140, 180, 20)
                             << QSize(180, 20);
    QTest::newRow("step -1") << QSize(400, 300) << QSize(180, 20) << -1 << false << QRect(155, 145, 90, 10)
                             << QSize(90, 10);
    QTest::newRow("step 1 centred at its size")
        << QSize(400, 300) << QSize(180, 20) << 1 << false << QRect(20, 130, 360, 40) << QSize(360, 40);
    QTest::newRow("wider than the window")
        << QSize(100, 50) << QSize(180, 20) << 0 << false << QRect(0, 15, 180, 20) << QSize(180, 20);
    QTest::newRow("step 2 larger both ways")
        << QSize(400, 50) << QSize(180, 20) << 2 << false << QRect(0, 0, 540, 60) << QSize(540, 60);
    QTest::newRow("one pixel to spare")
        << QSize(181, 21) << QSize(180, 20) << 0 << false << QRect(0, 0, 180, 20) << QSize(180, 20);
    QTest::newRow("step -50") << QSize(400, 300) << QSize(180, 20) << -50 << false << QRect(198, 150, 3, 0)
                              << QSize(3, 0);
    // Fit to window stretches the picture over the whole client and reports no scrollable content,
    // whatever the zoom step.
    QTest::newRow("fit to window") << QSize(400, 300) << QSize(180, 20) << 3 << true << QRect(0, 0, 400, 300)
                                   << QSize(0, 0);
  }
  void placement() {
    QFETCH(QSize, client);
    QFETCH(QSize, picture);
    QFETCH(int, zoom);
    QFETCH(bool, fit);
    QFETCH(QRect, target);
    QFETCH(QSize, content);
    const PicturePlacement place = PlacePicture(client, picture, zoom, fit);
    QCOMPARE(place.target, target);
    QCOMPARE(place.content, content);
    // x0 and y0 follow the target's corner except in fit mode, where they stay 0.
    QCOMPARE(place.x0, fit ? 0 : target.x());
    QCOMPARE(place.y0, fit ? 0 : target.y());
  }

  // Print size scales the screen size by dpi/96 and then by the zoom. At 600 dpi, 180 x 20 becomes
  // 1125 x 125. A page narrower than that scales both sides together: 125 * 500 / 1125 = 55.6,
  // which becomes 56.
  void printTarget_data() {
    QTest::addColumn<int>("zoom");
    QTest::addColumn<int>("dpi");
    QTest::addColumn<QSize>("page");
    QTest::addColumn<QSize>("size");
    QTest::newRow("screen") << 0 << 96 << QSize(1000, 1000) << QSize(180, 20);
    QTest::newRow("600 dpi") << 0 << 600 << QSize(5000, 5000) << QSize(1125, 125);
    QTest::newRow("step 1") << 1 << 96 << QSize(1000, 1000) << QSize(360, 40);
    QTest::newRow("step -1") << -1 << 96 << QSize(1000, 1000) << QSize(90, 10);
    QTest::newRow("reduced to the page") << 0 << 600 << QSize(500, 500) << QSize(500, 56);
  }
  void printTarget() {
    QFETCH(int, zoom);
    QFETCH(int, dpi);
    QFETCH(QSize, page);
    QFETCH(QSize, size);
    QCOMPARE(PrintTarget(QSize(180, 20), zoom, dpi, page), QRect(QPoint(0, 0), size));
  }

  // The extensions are matched without regard to case. The picture kind can open documents but has
  // no create function.
  void theKindOpensPicturesAndReportsUnreadableOnes() {
    RegisterPictureDocumentKind();
    for (const char* name :
         {"chart.bmp", "Chart.BMP", "x.dib", "x.gif", "x.ico", "x.jpg", "x.png", "x.wmf"}) {
      const DocumentKind* kind = DocumentKindFor(QString::fromLatin1(name));
      QVERIFY2(kind && kind->name == QLatin1String("picture"), name);
    }
    const DocumentKind* kind = DocumentKindNamed(QStringLiteral("picture"));
    QVERIFY(kind && kind->open && !kind->create);

    QString error;
    const QString chart = SampleChartPath();
    QVERIFY(!chart.isEmpty());
    std::unique_ptr<DocumentWindow> window(kind->open(chart, error));
    QVERIFY2(window, qPrintable(error));
    QCOMPARE(window->Title(), QStringLiteral("A_Hierarchy_Chart.bmp"));
    QCOMPARE(window->windowTitle(), window->Title());
    QCOMPARE(window->FilePath(), QFileInfo(chart).absoluteFilePath());
    QVERIFY(!window->IsModified());

    // A non-bitmap file and a file that is not there must both fail, with a message that starts
    // with the native path.
    for (const QString& bad : {m_strGarbage, m_dir.filePath(QStringLiteral("none.bmp"))}) {
      error.clear();
      QVERIFY(!kind->open(bad, error));
      QVERIFY2(error.startsWith(QDir::toNativeSeparators(bad)), qPrintable(error));
    }
  }

  void zoomStepsLimitsAndEnabling() {
    auto view = ShowPicture(m_strSmall);
    QVERIFY(view);
    QCOMPARE(view->ZoomStep(), 0);
    for (int id : {cmd::ZoomIn, cmd::ZoomOut}) {
      const CommandState state = StateOf(*view, id);
      QVERIFY(state.handled && state.enabled);
    }
    // Fifty-one zoom-ins from step 0 must stop at kMaxZoom, and then only Zoom In is disabled; the
    // 101 zoom-outs below do the same at kMinZoom.
    for (int i = 0; i < 51; ++i) view->ExecuteCommand(cmd::ZoomIn);
    QCOMPARE(view->ZoomStep(), CClassHirView::kMaxZoom);
    QVERIFY(!StateOf(*view, cmd::ZoomIn).enabled);
    QVERIFY(StateOf(*view, cmd::ZoomOut).enabled);
    for (int i = 0; i < 101; ++i) view->OnZoomOut();
    QCOMPARE(view->ZoomStep(), CClassHirView::kMinZoom);
    QVERIFY(StateOf(*view, cmd::ZoomIn).enabled);
    QVERIFY(!StateOf(*view, cmd::ZoomOut).enabled);

    // Plus and minus zoom, from the numeric pad and from the main keyboard
    // (its plus key with Shift, or "=" without); with Ctrl they do not.
    const struct {
      const char* name;
      Qt::Key key;
      Qt::KeyboardModifiers modifiers;
      int step;
    } keys[] = {
        {"pad plus", Qt::Key_Plus, Qt::KeypadModifier, 1},
        {"plus with Shift", Qt::Key_Plus, Qt::ShiftModifier, 1},
        {"plus key without Shift", Qt::Key_Equal, Qt::NoModifier, 1},
        {"plus", Qt::Key_Plus, Qt::NoModifier, 1},
        {"pad minus", Qt::Key_Minus, Qt::KeypadModifier, -1},
        {"minus", Qt::Key_Minus, Qt::NoModifier, -1},
        {"Ctrl plus", Qt::Key_Plus, Qt::ControlModifier, 0},
        {"Ctrl minus", Qt::Key_Minus, Qt::ControlModifier, 0},
    };
    // The key presses go to the scroll area, so it needs the focus first.
    view->ScrollArea()->setFocus();
    // A step of 0 in the table means the key must leave the zoom unchanged.
    for (const auto& k : keys) {
      const int before = view->ZoomStep();
      QTest::keyClick(view->ScrollArea(), k.key, k.modifiers);
      QVERIFY2(view->ZoomStep() == before + k.step, k.name);
    }
  }

  // In fit mode both zoom commands stay enabled, but each one only shows an information message
  // and keeps step 0.
  void fitToWindowRefusesToZoom() {
    auto view = ShowPicture(m_strSmall);
    QVERIFY(view);
    view->SetFitToWindow(true);
    MessageLog log;
    for (int id : {cmd::ZoomIn, cmd::ZoomOut}) {
      QVERIFY(StateOf(*view, id).enabled);
      view->ExecuteCommand(id);
    }
    QCOMPARE(view->ZoomStep(), 0);
    QCOMPARE(log.texts.size(), 2);
    QCOMPARE(log.texts[0],
             QString::fromUtf8(
                 "You are on a\"Fit to screen\" mode\t\nPlease switch to a normal (1:1) aspect ratio\t"));
    QCOMPARE(log.types[0], unsigned(MB_OK | MB_ICONINFORMATION));
    // Fit mode reports no content size, so there is no horizontal range.
    QCOMPARE(view->ScrollArea()->horizontalScrollBar()->maximum(), 0);
  }

  void scrollRangeFollowsTheZoom() {
    auto view = ShowPicture(m_strPattern, QSize(250, 150));
    QVERIFY(view);
    QScrollBar* h = view->ScrollArea()->horizontalScrollBar();
    QScrollBar* v = view->ScrollArea()->verticalScrollBar();
    const QSize client = view->ScrollArea()->viewport()->size();
    QCOMPARE(client, QSize(250, 150));
    // Each range is the content size less the viewport, never below 0. At step 2 the picture is
    // 900 x 600, so the horizontal maximum is 900 - 250 = 650. The page step stays one viewport
    // width.
    const struct {
      int zoom;
      int width, height;
    } steps[] = {{0, 300, 200}, {1, 600, 400}, {2, 900, 600}, {1, 600, 400}, {0, 300, 200}, {-1, 150, 100}};
    for (const auto& step : steps) {
      while (view->ZoomStep() < step.zoom) view->OnZoomIn();
      while (view->ZoomStep() > step.zoom) view->OnZoomOut();
      QCOMPARE(h->maximum(), std::max(0, step.width - client.width()));
      QCOMPARE(v->maximum(), std::max(0, step.height - client.height()));
      QCOMPARE(h->pageStep(), client.width());
    }
    // A resized window: the range follows.
    view->OnZoomIn();
    view->resize(100, 80);
    QCOMPARE(h->maximum(), 300 - 100);
    QCOMPARE(v->maximum(), 200 - 80);
  }

  // With a 100-pixel viewport, scroll value 100 puts picture column 150 at its centre. Doubling
  // moves that column to 300, which is centred by 300 - 50 = 250; zooming out halves back to 100.
  void zoomKeepsTheCentredPointInPlace() {
    auto view = ShowPicture(m_strPattern, QSize(100, 100));
    QVERIFY(view);
    QScrollBar* h = view->ScrollArea()->horizontalScrollBar();
    QScrollBar* v = view->ScrollArea()->verticalScrollBar();
    h->setValue(100);  // picture column 150 at the centre
    v->setValue(50);   // picture row 100 at the centre
    view->OnZoomIn();
    QCOMPARE(h->value(), 2 * 150 - 50);
    QCOMPARE(v->value(), 2 * 100 - 50);
    view->OnZoomOut();
    QCOMPARE(h->value(), 100);
    QCOMPARE(v->value(), 50);
  }

  void paintsThePicturePixelsAt100Percent() {
    const QString chart = SampleChartPath();
    QVERIFY(!chart.isEmpty());
    QImage image;
    {
      CPicture picture;
      QString error;
      QVERIFY(picture.Load(chart, error));
      image = picture.Image();
    }
    // A window smaller than the chart: the top left, then scrolled.
    auto view =
        ShowPicture(chart, QSize(std::min(320, image.width() - 40), std::min(200, image.height() - 30)));
    QVERIFY(view);
    QCOMPARE(CompareArea(*view, image, 1), QString());
    // Right moves the horizontal bar and End moves the vertical bar to its end, so the second
    // comparison covers a scrolled view.
    QTest::keyClick(view->ScrollArea(), Qt::Key_Right);
    QTest::keyClick(view->ScrollArea(), Qt::Key_End);
    QVERIFY(view->ScrollArea()->horizontalScrollBar()->value() > 0);
    QVERIFY(view->ScrollArea()->verticalScrollBar()->value() > 0);
    QCOMPARE(CompareArea(*view, image, 1), QString());

    // A small picture in a large window: centred on white.
    auto small = ShowPicture(m_strSmall);
    QVERIFY(small);
    QCOMPARE(small->Placement().target.topLeft(), QPoint(110, 140));
    QCOMPARE(CompareArea(*small, PatternImage(180, 20), 1), QString());
  }

  void paintsWholePixelBlocksWhenEnlarged() {
    auto view = ShowPicture(m_strPattern, QSize(230, 170));
    QVERIFY(view);
    view->OnZoomIn();
    // Odd scroll offsets cut the enlarged 2 x 2 blocks at the viewport edges, so partial blocks
    // are compared too.
    view->ScrollArea()->horizontalScrollBar()->setValue(137);
    view->ScrollArea()->verticalScrollBar()->setValue(91);
    QCOMPARE(CompareArea(*view, PatternImage(300, 200), 2), QString());
    view->OnZoomIn();
    QCOMPARE(CompareArea(*view, PatternImage(300, 200), 3), QString());
  }

  // A chart many times the window's size: every step from the largest to
  // the smallest paints what is exposed, without making the whole picture
  // at that size.
  void paintsALargeChartAtEveryZoom() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("large.bmp"));
    const QImage pattern = PatternImage(4000, 1500);
    QVERIFY(WriteCoreBmp(path, pattern));
    auto view = ShowPicture(path, QSize(640, 480));
    QVERIFY(view);
    while (view->CanZoomIn()) view->OnZoomIn();
    QCOMPARE(view->ZoomStep(), CClassHirView::kMaxZoom);
    // At the largest step the chart is enlarged 51 times: 4000 * 51 - 640 = 203360.
    QCOMPARE(view->ScrollArea()->horizontalScrollBar()->maximum(), 4000 * 51 - 640);
    view->ScrollArea()->horizontalScrollBar()->setValue(123456);
    view->ScrollArea()->verticalScrollBar()->setValue(45678);
    QCOMPARE(CompareArea(*view, pattern, 51), QString());
    while (view->CanZoomOut()) view->OnZoomOut();
    // At the smallest step, 4000 / 51 = 78 by 1500 / 51 = 29. It is centred on white, so the
    // corner is white and the centre shows the pattern; masking with 0xFFFFFF ignores alpha.
    QCOMPARE(view->Placement().target.size(), QSize(4000 / 51, 1500 / 51));
    const QImage shot = view->ScrollArea()->viewport()->grab().toImage();
    QCOMPARE(shot.pixel(0, 0) & 0xFFFFFF, 0xFFFFFFu);
    QVERIFY((shot.pixel(view->Placement().target.center()) & 0xFFFFFF) != 0xFFFFFFu);
  }

  void keysScroll() {
    auto view = ShowPicture(m_strPattern, QSize(100, 60));
    QVERIFY(view);
    // Doubling gives a 600 x 400 picture in a 100 x 60 viewport, so both bars have room for the
    // 200-pixel arrow steps checked here.
    view->OnZoomIn();  // 600 x 400
    QScrollBar* h = view->ScrollArea()->horizontalScrollBar();
    QScrollBar* v = view->ScrollArea()->verticalScrollBar();
    h->setValue(0);
    v->setValue(0);
    QWidget* area = view->ScrollArea();
    QTest::keyClick(area, Qt::Key_Right);
    QTest::keyClick(area, Qt::Key_Down);
    QCOMPARE(h->value(), 200);
    QCOMPARE(v->value(), 200);
    QTest::keyClick(area, Qt::Key_Left);
    QTest::keyClick(area, Qt::Key_Up);
    QCOMPARE(h->value(), 0);
    QCOMPARE(v->value(), 0);
    QTest::keyClick(area, Qt::Key_Right);
    // End and Home move only the vertical bar; the horizontal value stays 200.
    QTest::keyClick(area, Qt::Key_End);
    QCOMPARE(v->value(), v->maximum());
    QCOMPARE(h->value(), 200);
    QTest::keyClick(area, Qt::Key_Home);
    QCOMPARE(v->value(), 0);
    QCOMPARE(h->value(), 200);
  }

  void titleAndStatusPane() {
    FakeFrame frame;
    // The size is fixed here because the status text shows it: 10854 / 1024 rounds down to 10Kb.
    QCOMPARE(QFileInfo(m_strSmall).size(), qint64(10854));
    auto view = ShowPicture(m_strSmall);
    QVERIFY(view);
    QCOMPARE(view->Title(), QStringLiteral("small chart.bmp"));
    // Width and height are right-aligned in five characters each, followed by the file size and
    // the zoom percentage.
    QCOMPARE(view->StatusText(), QString::fromUtf8("  180 x   20 (10Kb) 100%"));
    frame.active = view.get();
    view->activateWindow();
    view->ScrollArea()->setFocus();
    // The pane is updated only once the window is active, so this waits for the event loop.
    QTRY_VERIFY(!frame.paneTexts.isEmpty());
    QCOMPARE(frame.paneTexts.last(), qMakePair(1, QString::fromUtf8("  180 x   20 (10Kb) 100%")));
    // The pane follows the zoom.
    const struct {
      int key;
      const char* shown;
    } zooms[] = {{Qt::Key_Plus, "200%"},  {Qt::Key_Plus, "300%"}, {Qt::Key_Minus, "200%"},
                 {Qt::Key_Minus, "100%"}, {Qt::Key_Minus, "50%"}, {Qt::Key_Minus, "33%"}};
    for (const auto& z : zooms) {
      QTest::keyClick(view->ScrollArea(), Qt::Key(z.key));
      QCOMPARE(frame.paneTexts.last(),
               qMakePair(1, QString::fromUtf8("  180 x   20 (10Kb) ") + QString::fromUtf8(z.shown)));
    }
  }

  void fileOpenReplacesThePictureInTheSameWindow() {
    FakeFrame frame;
    auto view = ShowPicture(m_strSmall);
    QVERIFY(view);
    frame.active = view.get();
    view->OnZoomIn();
    QString answer;
    QString title, filter;
    // The replacement chooser refuses any save dialog. For an open dialog it records the title and
    // filter and answers with whatever answer holds at that moment.
    const PictureFileChooser previous = SetPictureFileChooser(
        [&](QWidget*, bool open, const QString& t, const QString& f, PictureFileChoice& choice) {
          if (!open) return false;
          title = t;
          filter = f;
          choice.path = answer;
          return true;
        });
    QSignalSpy titles(view.get(), &DocumentWindow::titleChanged);
    MessageLog log;

    answer = m_strPattern;
    QVERIFY(StateOf(*view, cmd::FileOpen).enabled);
    view->ExecuteCommand(cmd::FileOpen);
    QCOMPARE(title, QStringLiteral("Open a picture file"));
    QVERIFY(filter.startsWith(QStringLiteral("Picture Files (bmp.dib.emf.gif.ico.jpg.wmf)|*.bmp;*.dib;")));
    // Opening replaces the picture in the same window, resets the zoom to 0, renames the window
    // and emits titleChanged exactly once.
    QCOMPARE(view->Document().Picture().Size(), QSize(300, 200));
    QCOMPARE(view->ZoomStep(), 0);
    QCOMPARE(view->Title(), QStringLiteral("pattern.bmp"));
    QCOMPARE(view->FilePath(), m_strPattern);
    QCOMPARE(titles.size(), 1);
    QCOMPARE(frame.paneTexts.last().second, view->StatusText());
    QVERIFY(log.texts.isEmpty());

    // An unreadable picture: one message, the shown picture stays, and no
    // repaint tries it again.
    view->OnZoomIn();
    answer = m_strGarbage;
    view->ExecuteCommand(cmd::FileOpen);
    QCOMPARE(log.texts.size(), 1);
    QVERIFY(log.texts[0].startsWith(QDir::toNativeSeparators(m_strGarbage)));
    QCOMPARE(log.types[0], unsigned(MB_OK | MB_ICONSTOP));
    // A failed open must clear the pending path; otherwise a repaint would try the bad file again
    // and show a second message.
    QCOMPARE(view->Document().PendingPath(), QString());
    QCOMPARE(view->FilePath(), m_strPattern);
    QCOMPARE(view->ZoomStep(), 1);
    view->ScrollArea()->viewport()->repaint();
    QCOMPARE(CompareArea(*view, PatternImage(300, 200), 2), QString());
    QCOMPARE(log.texts.size(), 1);
    SetPictureFileChooser(previous);
  }

  void saveAsAppendsTheFilterExtensionAndShowsTheSavedFile_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("filter");
    QTest::addColumn<QString>("written");
    QTest::newRow("bitmap") << "chart" << 0 << "chart.bmp";
    QTest::newRow("icon") << "chart" << 1 << "chart.ico";
    // The chosen filter's extension is always appended, even when the typed name already ends with
    // it.
    QTest::newRow("typed extension") << "chart.bmp" << 0 << "chart.bmp.bmp";
  }
  void saveAsAppendsTheFilterExtensionAndShowsTheSavedFile() {
    QFETCH(QString, typed);
    QFETCH(int, filter);
    QFETCH(QString, written);
    QTemporaryDir dir;
    auto view = ShowPicture(m_strSmall);
    QVERIFY(view);
    QString title;
    const PictureFileChooser previous = SetPictureFileChooser(
        [&](QWidget*, bool open, const QString& t, const QString&, PictureFileChoice& choice) {
          if (open) return false;
          title = t;
          choice.path = dir.filePath(typed);
          choice.filter = filter;
          return true;
        });
    MessageLog log;
    QVERIFY(StateOf(*view, cmd::FileSaveAs).enabled);
    view->ExecuteCommand(cmd::FileSaveAs);
    SetPictureFileChooser(previous);
    QCOMPARE(title, QStringLiteral("Save picture as a Bitmap (BMP/ICO) file"));
    const QString path = dir.filePath(written);
    QVERIFY(QFileInfo::exists(path));
    // Exactly one file is written, the one named with the appended extension.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{written});
    QCOMPARE(view->FilePath(), path);
    QCOMPARE(view->Title(), written);
    QVERIFY(log.texts.isEmpty());
  }

  void saveAsAsksBeforeReplacingAndReportsFailures() {
    QTemporaryDir dir;
    auto view = ShowPicture(m_strSmall);
    QVERIFY(view);
    QString typed;
    // The chooser answers every dialog with typed and the bitmap filter, so each block below only
    // changes typed.
    const PictureFileChooser previous =
        SetPictureFileChooser([&](QWidget*, bool, const QString&, const QString&, PictureFileChoice& choice) {
          choice.path = typed;
          choice.filter = 0;
          return true;
        });
    // An existing file kept when the answer is No.
    typed = dir.filePath(QStringLiteral("old"));
    QFile old(typed + QStringLiteral(".bmp"));
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("keep");
    old.close();
    {
      // MessageLog answers IDNO to the replace question. The save then returns false, and the
      // existing 4-byte file is untouched.
      MessageLog log(IDNO);
      QVERIFY(!view->Document().OnFileSaveAs(view.get()));
      QCOMPARE(log.texts.size(), 1);
      QVERIFY(log.texts[0].contains(QStringLiteral("already exists")));
      QCOMPARE(old.size(), qint64(4));
    }
    // A file that cannot be created: the reason, and the window keeps its
    // picture.
    typed = dir.filePath(QStringLiteral("missing folder/chart"));
    {
      MessageLog log;
      QVERIFY(!view->Document().OnFileSaveAs(view.get()));
      QCOMPARE(log.texts.size(), 1);
      // The message names the full target path, with the appended ".bmp".
      QVERIFY(log.texts[0].startsWith(QDir::toNativeSeparators(typed + QStringLiteral(".bmp"))));
      QCOMPARE(log.types[0], unsigned(MB_OK | MB_ICONSTOP));
      QCOMPARE(view->Document().PendingPath(), QString());
      QCOMPARE(view->FilePath(), m_strSmall);
    }
    SetPictureFileChooser(previous);
  }

  // Save stays disabled, yet calling Save directly still succeeds without writing, as the
  // unchanged size of 10854 bytes shows.
  void plainSaveNeverRewritesThePicture() {
    auto view = ShowPicture(m_strSmall);
    QVERIFY(view);
    const CommandState save = StateOf(*view, cmd::FileSave);
    QVERIFY(save.handled && !save.enabled);
    QVERIFY(view->Save());
    QCOMPARE(QFileInfo(m_strSmall).size(), qint64(10854));
    // EditCopy is not handled by this view, so UpdateCommand must return false for it.
    QVERIFY(!StateOf(*view, cmd::EditCopy).handled);
  }

  void printsThePicture() {
    auto view = ShowPicture(m_strPattern);
    QVERIFY(view);
    for (int id : {cmd::FilePrint, cmd::FilePrintDirect, cmd::FilePrintPreview})
      QVERIFY(StateOf(*view, id).enabled);
    QTemporaryDir dir;
    // A high-resolution PDF printer writes the page to a file, so a size above 1000 bytes shows
    // that something was drawn.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("chart.pdf")));
    view->PrintPicture(printer);
    QVERIFY(QFileInfo(printer.outputFileName()).size() > 1000);
  }
};

static RegisterTest<ClassHirViewTest> registerClassHirViewTest;
#include "class_hir_view_test.moc"
