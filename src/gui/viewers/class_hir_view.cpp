/*
 * The view owns its document and a scroll area; the area passes paint, resize, key and focus
 * events back to the view. PlacePicture is the one computation of where the picture sits for a
 * viewport size, zoom step and fit mode, and Placement, UpdateScrollSizes, OnDraw, OnKey and
 * SetZoom all recompute it instead of storing it, so any change to m_nZoom or m_bFitToWindow has
 * to be followed by UpdateScrollSizes and a repaint. Document changes reach OnUpdate through the
 * updateAllViews signal. Printing sizes the picture separately, through PrintTarget.
 */
#include "viewers/class_hir_view.h"

#include <QAbstractScrollArea>
#include <QIcon>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>
#include <climits>
#include <cmath>

#include "base/command_ids.h"
#include "base/message_box.h"
#include "viewers/class_hit_doc.h"
#include "viewers/picture_texts.h"

namespace qs::gui {

namespace {

// What one line of the scroll bars and one wheel notch scroll by.
constexpr int kLineStep = 20;

// Narrows a 64-bit drawn size to int, capping it at INT_MAX so very large zooms cannot wrap round.
int ClampToInt(qint64 value) { return int(std::clamp<qint64>(value, 0, INT_MAX)); }

}  // namespace

// The scrolling area the picture is painted in; the view does the work.
class CPictureArea : public QAbstractScrollArea {
 public:
  // The area's parent is the view, so it is deleted with it; the constructor of the view then
  // places it in its layout.
  explicit CPictureArea(CClassHirView& view) : QAbstractScrollArea(&view), m_view(view) {
    setObjectName(QStringLiteral("pictureArea"));
    setFocusPolicy(Qt::StrongFocus);
    setFrameShape(QFrame::NoFrame);
    // Every paint fills what it exposes.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
  }

 protected:
  // A scroll area is painted through its viewport, so the painter is opened on the viewport and
  // not on the area.
  void paintEvent(QPaintEvent* event) override {
    QPainter painter(viewport());
    m_view.OnDraw(painter, event->rect());
  }
  // Called for the area's viewport: the scroll sizes follow its size.
  void resizeEvent(QResizeEvent*) override { m_view.UpdateScrollSizes(); }
  // Only the strip the scroll uncovers is painted again.
  void scrollContentsBy(int dx, int dy) override { viewport()->scroll(dx, dy); }
  void keyPressEvent(QKeyEvent* event) override {
    // Keys the view does not handle go to the base class, which keeps its own scroll-bar handling
    // for them.
    if (!m_view.OnKey(event->key(), event->modifiers())) QAbstractScrollArea::keyPressEvent(event);
  }
  void focusInEvent(QFocusEvent* event) override {
    // Focus moving into the area brings its picture's text back into the status pane.
    QAbstractScrollArea::focusInEvent(event);
    m_view.ShowStatus();
  }

 private:
  CClassHirView& m_view;
};

PicturePlacement PlacePicture(const QSize& client, const QSize& picture, int zoom, bool fitToWindow) {
  PicturePlacement place;
  // Fit mode returns a target covering the whole area with content 0 x 0 and margins 0, so both
  // scroll ranges become 0.
  if (fitToWindow) {
    place.target = QRect(QPoint(0, 0), client);
    return place;
  }
  qint64 width = 0, height = 0;
  // Step 2 draws a 100 x 50 picture 3 times as large, 300 x 150; step -2 divides by 3 with integer
  // division, giving 33 x 16.
  if (zoom >= 0) {
    width = qint64(picture.width()) * (zoom + 1);
    height = qint64(picture.height()) * (zoom + 1);
  } else {
    const int divisor = 1 - zoom;
    width = picture.width() / divisor;
    height = picture.height() / divisor;
  }
  const int drawnWidth = ClampToInt(width), drawnHeight = ClampToInt(height);
  // A 300-pixel-wide drawing in a 500-pixel area gets a margin of 100; once the drawing is wider
  // than the area the margin is 0 and the scroll bar takes over.
  place.x0 = std::max(0, (client.width() - drawnWidth) / 2);
  place.y0 = std::max(0, (client.height() - drawnHeight) / 2);
  place.target = QRect(place.x0, place.y0, drawnWidth, drawnHeight);
  place.content = QSize(drawnWidth, drawnHeight);
  return place;
}

QRect PrintTarget(const QSize& picture, int zoom, int dpi, const QSize& page) {
  // An empty picture or page gives an empty rectangle.
  if (picture.isEmpty() || page.isEmpty()) return {};
  // Step 1 gives factor 2, step -1 gives 0.5.
  const double factor = zoom >= 0 ? double(zoom + 1) : 1.0 / double(1 - zoom);
  // Screen pixels are taken as 96 per inch: 100 pixels at 600 dpi and step 0 become 625 dots.
  double width = picture.width() * double(dpi) / 96.0 * factor;
  double height = picture.height() * double(dpi) / 96.0 * factor;
  // Both sides shrink by one factor so proportions hold: 8000 x 4000 on a 4000 x 6000 page gives
  // scale min(0.5, 1.5) = 0.5, so 4000 x 2000.
  if (width > page.width() || height > page.height()) {
    const double scale = std::min(page.width() / width, page.height() / height);
    width *= scale;
    height *= scale;
  }
  // Each side is rounded and kept at least 1 dot.
  return {0, 0, std::max(1, int(std::lround(width))), std::max(1, int(std::lround(height)))};
}

CClassHirView::CClassHirView(QWidget* parent) : DocumentWindow(parent) {
  setObjectName(QStringLiteral("classHirView"));
  // The document is a child of the view and is deleted with it.
  m_pDoc = new CClassHitDoc(this);
  m_pArea = new CPictureArea(*this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(m_pArea);
  setFocusProxy(m_pArea);
  const QIcon icon = QIcon::fromTheme(QStringLiteral("image-x-generic"));
  if (!icon.isNull()) setWindowIcon(icon);
  // File Open and Save As in the document end in this signal, which brings their picture into the
  // view.
  connect(m_pDoc, &CClassHitDoc::updateAllViews, this, &CClassHirView::OnUpdate);
}

CClassHirView::~CClassHirView() = default;

// The caller owns the returned view; on failure the view is deleted here and error holds the
// message. The scroll sizes are set after loading because the constructor saw no picture yet.
CClassHirView* CClassHirView::Open(const QString& path, QString& error) {
  auto* view = new CClassHirView;
  if (!view->m_pDoc->OnOpenDocument(path, error)) {
    delete view;
    return nullptr;
  }
  view->UpdateScrollSizes();
  view->UpdateWindowTitle();
  return view;
}

QString CClassHirView::FilePath() const { return m_pDoc->PathName(); }
QString CClassHirView::Title() const { return m_pDoc->Title(); }
QAbstractScrollArea* CClassHirView::ScrollArea() const { return m_pArea; }

bool CClassHirView::UpdateCommand(int id, bool& enabled, bool& checked) const {
  // Save As and the print commands need a loaded picture.
  const bool picture = !m_pDoc->Picture().IsNull();
  checked = false;
  switch (id) {
    case cmd::ZoomIn:
      // In fit mode the zoom commands stay enabled so that choosing one shows the fit-to-screen
      // message.
      enabled = m_bFitToWindow || CanZoomIn();
      return true;
    case cmd::ZoomOut:
      enabled = m_bFitToWindow || CanZoomOut();
      return true;
    case cmd::FileOpen:
      enabled = true;
      return true;
    // Nothing of a picture is unsaved; a plain save never rewrites the file.
    case cmd::FileSave:
      enabled = false;
      return true;
    case cmd::FileSaveAs:
    case cmd::FilePrint:
    case cmd::FilePrintDirect:
    case cmd::FilePrintPreview:
      enabled = picture;
      return true;
    // False tells the caller this window does not handle the id.
    default:
      return false;
  }
}

bool CClassHirView::ExecuteCommand(int id) {
  switch (id) {
    case cmd::ZoomIn:
      OnZoomIn();
      return true;
    case cmd::ZoomOut:
      OnZoomOut();
      return true;
    case cmd::FileOpen:
      m_pDoc->OnFileOpen(this);
      return true;
    case cmd::FileSave:
      // Save is accepted and does nothing.
      return true;
    case cmd::FileSaveAs:
      m_pDoc->OnFileSaveAs(this);
      return true;
    case cmd::FilePrint:
      Print(true);
      return true;
    case cmd::FilePrintDirect:
      Print(false);
      return true;
    case cmd::FilePrintPreview:
      PrintPreview();
      return true;
    default:
      return false;
  }
}

// ---- zoom ----

void CClassHirView::SetFitToWindow(bool fit) {
  // Only the mode changes, so no re-centring: status text, then scroll ranges for the new
  // placement, then a repaint.
  m_bFitToWindow = fit;
  ShowStatus();
  UpdateScrollSizes();
  m_pArea->viewport()->update();
}

bool CClassHirView::CanZoomIn() const {
  const QSize size = m_pDoc->Picture().Size();
  // The next step draws the picture m_nZoom + 2 times as large; the check keeps its longer side
  // within kMaxDrawnSide. A 1000-pixel side at step 0 would become 2000. With an empty picture
  // only kMaxZoom limits.
  return m_nZoom < kMaxZoom && qint64(m_nZoom + 2) * std::max(size.width(), size.height()) <= kMaxDrawnSide;
}

// Zooming out only shrinks the picture, so only the step's lower bound is checked.
bool CClassHirView::CanZoomOut() const { return m_nZoom > kMinZoom; }

void CClassHirView::OnZoomIn() {
  // In fit mode the zoom step has no effect on the drawing, so a message is shown and the step
  // stays.
  if (m_bFitToWindow) {
    MessageBox(this, QString::fromUtf8(kMsgFitToScreen), MB_OK | MB_ICONINFORMATION,
               QString::fromUtf8(kFitToScreenCaption));
    return;
  }
  if (CanZoomIn()) SetZoom(m_nZoom + 1);
}

void CClassHirView::OnZoomOut() {
  if (m_bFitToWindow) {
    MessageBox(this, QString::fromUtf8(kMsgFitToScreen), MB_OK | MB_ICONINFORMATION,
               QString::fromUtf8(kFitToScreenCaption));
    return;
  }
  if (CanZoomOut()) SetZoom(m_nZoom - 1);
}

void CClassHirView::SetZoom(int zoom) {
  QScrollBar* h = m_pArea->horizontalScrollBar();
  QScrollBar* v = m_pArea->verticalScrollBar();
  const QSize client = m_pArea->viewport()->size();
  // The picture point at the window's centre, as a share of the picture.
  const PicturePlacement before = Placement();
  // The share of the picture lying under the window's centre: scroll 200, half width 200, margin
  // 0, width 1000 gives 0.4. A picture of zero width counts as centred, 0.5.
  auto share = [](int scroll, int half, int margin, int extent) {
    return extent > 0 ? (scroll + half - margin) / double(extent) : 0.5;
  };
  const double sx = share(h->value(), client.width() / 2, before.x0, before.target.width());
  const double sy = share(v->value(), client.height() / 2, before.y0, before.target.height());
  // The step and scroll ranges must change before the new scroll values are set, since setValue
  // clamps to the old range otherwise.
  m_nZoom = zoom;
  ShowStatus();
  UpdateScrollSizes();
  const PicturePlacement after = Placement();
  // Scrolls so the same share is at the centre again: share 0.4 of a new width of 2000, margin 0,
  // half width 200, gives 600. The scroll bar clamps the value to its range, so a centred picture
  // ends at 0.
  h->setValue(int(std::lround(sx * after.target.width())) + after.x0 - client.width() / 2);
  v->setValue(int(std::lround(sy * after.target.height())) + after.y0 - client.height() / 2);
  m_pArea->viewport()->update();
}

// ---- drawing ----

PicturePlacement CClassHirView::Placement() const {
  return PlacePicture(m_pArea->viewport()->size(), m_pDoc->Picture().Size(), m_nZoom, m_bFitToWindow);
}

void CClassHirView::UpdateScrollSizes() {
  const QSize client = m_pArea->viewport()->size();
  const PicturePlacement place = Placement();
  QScrollBar* h = m_pArea->horizontalScrollBar();
  QScrollBar* v = m_pArea->verticalScrollBar();
  // The range is the drawn size minus the viewport; centred pictures and fit mode's 0 x 0 content
  // give a range of 0.
  h->setRange(0, std::max(0, place.content.width() - client.width()));
  v->setRange(0, std::max(0, place.content.height() - client.height()));
  // One page is one viewport; max(1) keeps the step positive for a viewport of zero size.
  h->setPageStep(std::max(1, client.width()));
  v->setPageStep(std::max(1, client.height()));
  h->setSingleStep(kLineStep);
  v->setSingleStep(kLineStep);
}

void CClassHirView::OnDraw(QPainter& painter, const QRect& exposed) const {
  painter.fillRect(exposed, Qt::white);
  const PicturePlacement place = Placement();
  // The placement is in unscrolled coordinates; subtracting the scroll values moves it into
  // viewport coordinates.
  const QRect target = place.target.translated(-m_pArea->horizontalScrollBar()->value(),
                                               -m_pArea->verticalScrollBar()->value());
  m_pDoc->Picture().Render(painter, target, exposed);
}

bool CClassHirView::OnKey(int key, Qt::KeyboardModifiers modifiers) {
  QScrollBar* h = m_pArea->horizontalScrollBar();
  QScrollBar* v = m_pArea->verticalScrollBar();
  const PicturePlacement place = Placement();
  switch (key) {
    case Qt::Key_Home:
      v->setValue(v->minimum());
      return true;
    case Qt::Key_End:
      v->setValue(v->maximum());
      return true;
    case Qt::Key_Left:
      // QScrollBar clamps setValue to its range, so stepping past either end stops at the end.
      h->setValue(h->value() - kScrollStep);
      return true;
    case Qt::Key_Up:
      v->setValue(v->value() - kScrollStep);
      return true;
    // A centred picture has nothing more to show that way.
    case Qt::Key_Right:
      // Right and Down scroll only when the margin that way is 0, that is, when the picture is not
      // centred that way; the key is consumed either way.
      if (place.x0 == 0) h->setValue(h->value() + kScrollStep);
      return true;
    case Qt::Key_Down:
      if (place.y0 == 0) v->setValue(v->value() + kScrollStep);
      return true;
    // Plus and minus of the numeric pad and of the main keyboard, whose plus
    // key gives "=" without Shift; with Ctrl or Alt they are shortcuts.
    case Qt::Key_Plus:
    case Qt::Key_Equal:
      // With Ctrl, Alt or Meta the key is left unhandled so that it can act as a shortcut.
      if (modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
      OnZoomIn();
      return true;
    case Qt::Key_Minus:
      if (modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
      OnZoomOut();
      return true;
    default:
      return false;
  }
}

// ---- document ----

void CClassHirView::OnUpdate() {
  // With no waiting path the update is only a repaint.
  if (m_pDoc->PendingPath().isEmpty()) {
    m_pArea->viewport()->update();
    return;
  }
  QString error;
  PictureError kind = PictureError::None;
  // On failure the shown picture stays and the error is shown with the icon for its kind.
  if (!m_pDoc->LoadPending(error, &kind)) {
    ShowPictureError(this, error, kind);
    return;
  }
  // A new picture starts at step 0, not fitted, scrolled to its top left; the scroll sizes are
  // recomputed for it before the scroll values are reset.
  m_nZoom = 0;
  m_bFitToWindow = false;
  UpdateScrollSizes();
  m_pArea->horizontalScrollBar()->setValue(0);
  m_pArea->verticalScrollBar()->setValue(0);
  m_pArea->viewport()->update();
  UpdateWindowTitle();
  ShowStatus();
}

void CClassHirView::UpdateWindowTitle() {
  setWindowTitle(Title());
  Q_EMIT titleChanged();
}

QString CClassHirView::StatusText() const {
  const CPicture& picture = m_pDoc->Picture();
  // The picture's size, then how large it is drawn: step z draws it z + 1
  // times as large, a negative step 1 - z times as small.
  const int percent = m_nZoom >= 0 ? 100 * (m_nZoom + 1) : int(std::lround(100.0 / (1 - m_nZoom)));
  // The file size is shown in whole kilobytes, rounded down; fit mode shows its text in place of a
  // percentage.
  return QString::asprintf(kPictureStatusFormat, picture.Width(), picture.Height(),
                           int(picture.FileSize() / 1024)) +
         (m_bFitToWindow ? QStringLiteral("适应窗口") : QStringLiteral("%1%").arg(percent));
}

void CClassHirView::ShowStatus() {
  FrameServices* frame = Frame();
  if (!frame) return;
  // Pane 1 changes only for the active document or a focused area, so a window in the background
  // does not replace the active window's text.
  if (frame->ActiveDocument() == this || m_pArea->hasFocus()) frame->SetPaneText(1, StatusText());
}

// ---- printing ----

void CClassHirView::Print(bool withDialog) {
  // Without the dialog the picture goes straight to the printer as QPrinter sets it up by default.
  QPrinter printer(QPrinter::HighResolution);
  printer.setDocName(Title());
  if (withDialog) {
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() != QDialog::Accepted) return;
  }
  PrintPicture(printer);
}

void CClassHirView::PrintPreview() {
  QPrinter printer(QPrinter::HighResolution);
  printer.setDocName(Title());
  QPrintPreviewDialog preview(&printer, this);
  // The preview asks for the pages each time it redraws them; capturing this is fine because the
  // preview lives only during exec.
  connect(&preview, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter* p) { PrintPicture(*p); });
  preview.exec();
}

void CClassHirView::PrintPicture(QPrinter& printer) const {
  QPainter painter(&printer);
  // The painter is inactive when printing could not start; nothing is drawn then.
  if (!painter.isActive()) return;
  // The printable area in device pixels at the printer's resolution, the same dpi PrintTarget
  // scales by.
  const QSize page = printer.pageLayout().paintRectPixels(printer.resolution()).size();
  // Fit mode prints the picture at step 0 size; PrintTarget then shrinks it to the page if needed.
  const int zoom = m_bFitToWindow ? 0 : m_nZoom;
  m_pDoc->Picture().RenderWhole(painter,
                                PrintTarget(m_pDoc->Picture().Size(), zoom, printer.resolution(), page));
}

}  // namespace qs::gui
