/*
 * Builds and runs the drop-down palette. The constructor lays out the boxes, places the popup on
 * screen and shows it with focus. Mouse moves, arrow keys and releases go through BoxAt, NextBox
 * and ChangeSelection, which keeps m_nCurrentSel and m_crColour in step and emits SelChange.
 * EndSelection ends the choice once, guarded by m_bEnded: for the custom box it first runs the
 * colour chooser, then emits SelEndOK or SelEndCancel and closes. closeEvent turns a close from
 * outside into a cancel.
 */
#include "support/colour_popup.h"

#include <qdrawutil.h>

#include <QApplication>
#include <QCloseEvent>
#include <QColorDialog>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QStyle>
#include <QToolTip>

namespace qs::gui {

namespace {

// Function-local static holding the replaceable chooser, shared by every popup; when it is empty,
// EndSelection uses the toolkit's dialog.
CColourPopup::ColourChooser& ChooserHook() {
  static CColourPopup::ColourChooser chooser;
  return chooser;
}

bool SystemColourDialog(QWidget* parent, COLORREF initial, COLORREF& chosen) {
  // The toolkit's colour dialog always shows its full form and any colour.
  const QColor colour = QColorDialog::getColor(ToQColor(initial), parent);
  if (!colour.isValid()) return false;
  chosen = FromQColor(colour);
  return true;
}

// 39, the index of the grid's last box.
constexpr int kLastBox = kPaletteColumns * kPaletteRows - 1;

}  // namespace

CColourPopup::ColourChooser CColourPopup::SetColourChooser(ColourChooser chooser) {
  // Moves the current chooser out before storing the new one, so the caller gets it back to
  // restore later.
  ColourChooser previous = std::move(ChooserHook());
  ChooserHook() = std::move(chooser);
  return previous;
}

CColourPopup::CColourPopup(QWidget* picker, const QRect& pickerRect, COLORREF colour,
                           const QString& defaultText, const QString& customText)
    : QWidget(picker, Qt::Popup),
      m_crInitialColour(colour),
      m_crColour(colour),
      m_strDefaultText(defaultText),
      m_strCustomText(customText) {
  setObjectName(QStringLiteral("colourPopup"));
  setAttribute(Qt::WA_DeleteOnClose);
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);

  // The box of the colour the popup opens with: automatic, a palette box,
  // or the custom box for any other colour.
  if (colour == CLR_DEFAULT && !m_strDefaultText.isEmpty())
    m_nChosenColourSel = kDefaultBox;
  else if (int index = PaletteIndexOf(colour); index >= 0)
    m_nChosenColourSel = index;
  else if (!m_strCustomText.isEmpty())
    m_nChosenColourSel = kCustomBox;
  // The selection starts on the opening colour's box. When no box fits, for example an unlisted
  // colour with no custom box, both stay kInvalidBox.
  m_nCurrentSel = m_nChosenColourSel;

  // Layout must come first: PlaceOnScreen reads the width and height that setFixedSize fixes.
  Layout();
  PlaceOnScreen(pickerRect);
  // Leaving the program ends the choice as a cancel.
  connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
    // While the colour dialog is up, EndSelection is still running and decides the outcome, so a
    // state change then ends nothing.
    if (state != Qt::ApplicationActive && !m_bChildWindowVisible) EndSelection(false);
  });
  show();
  setFocus();
}

CColourPopup::~CColourPopup() = default;

void CColourPopup::Layout() {
  const QFontMetrics metrics(font());
  // Each text box is one font line plus two margins of padding above and below.
  const int textHeight = metrics.height() + 4 * m_nMargin;
  int width = kPaletteColumns * m_nBoxSize;
  // The width starts at the grid's 8 × 18 = 144 pixels and grows when a text and its padding need
  // more; a 160-pixel text gives 168.
  for (const QString* text : {&m_strDefaultText, &m_strCustomText})
    if (!text->isEmpty()) width = std::max(width, metrics.horizontalAdvance(*text) + 4 * m_nMargin);

  int y = m_nMargin;
  if (!m_strDefaultText.isEmpty()) {
    m_rectDefault = QRect(m_nMargin, y, width, textHeight);
    y += textHeight + m_nMargin;
  }
  // Centres the grid horizontally when a text has widened the popup.
  m_ptGrid = QPoint(m_nMargin + (width - kPaletteColumns * m_nBoxSize) / 2, y);
  y += kPaletteRows * m_nBoxSize;
  if (!m_strCustomText.isEmpty()) {
    // An etched line between the grid and the custom box.
    m_nLineY = y + m_nMargin;
    // Two margins around the two-pixel etched line.
    y += 2 * m_nMargin + 2;
    m_rectCustom = QRect(m_nMargin, y, width, textHeight);
    y += textHeight;
  }
  // Adds the outer margin on both sides and at the bottom. With both texts empty this gives 148
  // wide and 2 + 90 + 2 = 94 tall.
  setFixedSize(width + 2 * m_nMargin, y + m_nMargin);
}

void CColourPopup::PlaceOnScreen(const QRect& pickerRect) {
  QPoint pos = pickerRect.bottomLeft() + QPoint(0, 1);
  const QScreen* screen = QGuiApplication::screenAt(pickerRect.center());
  if (!screen) screen = QGuiApplication::primaryScreen();
  if (screen) {
    const QRect area = screen->availableGeometry();
    // Clamps to the right edge first, then the left, so a popup wider than the screen lines up
    // with the screen's left edge.
    if (pos.x() + width() > area.right() + 1) pos.setX(area.right() + 1 - width());
    if (pos.x() < area.left()) pos.setX(area.left());
    // Above the button when it would leave the bottom of the screen.
    if (pos.y() + height() > area.bottom() + 1) pos.setY(pickerRect.top() - height());
  }
  move(pos);
}

QRect CColourPopup::BoxRect(int box) const {
  if (box == kDefaultBox) return m_rectDefault;
  if (box == kCustomBox) return m_rectCustom;
  // Out-of-range numbers, kInvalidBox included, give an empty rectangle, which DrawBox skips.
  if (box < 0 || box > kLastBox) return {};
  // Example: box 10 is column 2, row 1, so it sits at the grid origin plus (36, 18).
  return QRect(m_ptGrid.x() + (box % kPaletteColumns) * m_nBoxSize,
               m_ptGrid.y() + (box / kPaletteColumns) * m_nBoxSize, m_nBoxSize, m_nBoxSize);
}

int CColourPopup::BoxAt(const QPoint& pos) const {
  // Text boxes are tested first. An absent one keeps an empty rectangle, which contains no point.
  for (int box : {kDefaultBox, kCustomBox})
    if (BoxRect(box).contains(pos)) return box;
  const QPoint p = pos - m_ptGrid;
  // Rejects points left of or above the grid before dividing, because integer division would round
  // small negatives to column or row 0.
  if (p.x() < 0 || p.y() < 0) return kInvalidBox;
  const int col = p.x() / m_nBoxSize, row = p.y() / m_nBoxSize;
  if (col >= kPaletteColumns || row >= kPaletteRows) return kInvalidBox;
  return row * kPaletteColumns + col;
}

QString CColourPopup::ToolTipFor(int box) const {
  if (box == kDefaultBox) return m_strDefaultText;
  if (box == kCustomBox) return m_strCustomText;
  if (box < 0 || box > kLastBox) return {};
  return QString::fromLatin1(ColourPalette()[size_t(box)].name);
}

COLORREF CColourPopup::ColourOf(int box) const {
  if (box == kDefaultBox) return CLR_DEFAULT;
  if (box >= 0 && box <= kLastBox) return ColourPalette()[size_t(box)].colour;
  // The custom box and kInvalidBox both give the opening colour.
  return m_crInitialColour;
}

int CColourPopup::NextBox(int box, int key) const {
  const bool hasDefault = !m_strDefaultText.isEmpty(), hasCustom = !m_strCustomText.isEmpty();
  // With nothing selected, any arrow key starts at the first palette box.
  if (box == kInvalidBox) return 0;
  constexpr int lastRow = (kPaletteRows - 1) * kPaletteColumns;
  // What lies past the end and before the start of the grid.
  const int afterGrid = hasCustom ? kCustomBox : hasDefault ? kDefaultBox : 0;
  const int beforeGrid = hasDefault ? kDefaultBox : hasCustom ? kCustomBox : kInvalidBox;
  switch (key) {
    case Qt::Key_Down:
    case Qt::Key_Right:
      if (box == kDefaultBox) return 0;
      if (box == kCustomBox) return hasDefault ? kDefaultBox : 0;
      if (key == Qt::Key_Down) return box + kPaletteColumns <= kLastBox ? box + kPaletteColumns : afterGrid;
      return box < kLastBox ? box + 1 : afterGrid;
    case Qt::Key_Up:
      if (box == kDefaultBox) return hasCustom ? kCustomBox : lastRow;
      if (box == kCustomBox) return lastRow;
      if (box >= kPaletteColumns) return box - kPaletteColumns;
      // With no text boxes, Up from the top row wraps to the same column of the bottom row, so box
      // 3 goes to 35.
      return beforeGrid != kInvalidBox ? beforeGrid : lastRow + box;
    case Qt::Key_Left:
      if (box == kDefaultBox) return hasCustom ? kCustomBox : kLastBox;
      if (box == kCustomBox) return kLastBox;
      if (box > 0) return box - 1;
      return beforeGrid != kInvalidBox ? beforeGrid : kLastBox;
    default:
      return box;
  }
}

void CColourPopup::ChangeSelection(int box) {
  // Selecting the same box again emits nothing, so mouse moves within one box don't repeat
  // SelChange.
  if (box == m_nCurrentSel) return;
  m_nCurrentSel = box;
  update();
  // The custom box stands for the colour the popup opened with until the
  // colour dialog gives another.
  m_crColour = ColourOf(box);
  emit SelChange(m_crColour);
}

void CColourPopup::EndSelection(bool ok, bool closing) {
  // m_bEnded makes the end happen only once, and a call while the colour dialog is up is dropped
  // so the dialog's own outcome decides.
  if (m_bEnded || m_bChildWindowVisible) return;
  if (ok && m_nCurrentSel == kCustomBox) {
    // Set before hiding, so closeEvent refuses to close and the application-state handler ends
    // nothing while the chooser runs.
    m_bChildWindowVisible = true;
    hide();
    COLORREF chosen = m_crInitialColour;
    // The chooser starts from the opening colour, not the selection, and a cancelled dialog turns
    // the whole choice into a cancel.
    const bool picked = ChooserHook() ? ChooserHook()(parentWidget(), m_crInitialColour, chosen)
                                      : SystemColourDialog(parentWidget(), m_crInitialColour, chosen);
    m_bChildWindowVisible = false;
    if (picked)
      m_crColour = chosen;
    else
      ok = false;
  }
  m_bEnded = true;
  if (ok) {
    emit SelEndOK(m_crColour);
  } else {
    // A cancel always reports the opening colour, whatever the selection passed over.
    m_crColour = m_crInitialColour;
    emit SelEndCancel(m_crColour);
  }
  // closing is true only from closeEvent, where the window is already closing, so close is not
  // called again.
  if (!closing) close();
}

bool CColourPopup::event(QEvent* event) {
  if (event->type() == QEvent::ToolTip) {
    auto* help = static_cast<QHelpEvent*>(event);
    const int box = BoxAt(help->pos());
    const QString text = ToolTipFor(box);
    if (text.isEmpty())
      QToolTip::hideText();
    else
      QToolTip::showText(help->globalPos(), text, this, BoxRect(box));
    // Consumes tooltip events so each box gets its own text, and the tip hides once the cursor
    // leaves that box's rectangle.
    return true;
  }
  return QWidget::event(event);
}

void CColourPopup::DrawBox(QPainter& painter, int box) const {
  const QRect rect = BoxRect(box);
  if (rect.isEmpty()) return;
  const QPalette& pal = palette();
  // The selected box raised, the box of the opening colour sunken.
  if (box == m_nCurrentSel)
    qDrawShadePanel(&painter, rect, pal, false, 1);
  else if (box == m_nChosenColourSel)
    qDrawShadePanel(&painter, rect, pal, true, 1);
  // Text boxes, which have negative numbers, show their label instead of a swatch.
  if (box < 0) {
    painter.setPen(pal.color(QPalette::ButtonText));
    painter.drawText(rect, Qt::AlignCenter, ToolTipFor(box));
    return;
  }
  // The swatch sits one pixel inside the margin, leaving room for the raised or sunken frame.
  const QRect swatch = rect.adjusted(m_nMargin + 1, m_nMargin + 1, -m_nMargin - 1, -m_nMargin - 1);
  painter.fillRect(swatch, ToQColor(ColourOf(box)));
  painter.setPen(pal.color(QPalette::Shadow));
  painter.drawRect(swatch.adjusted(0, 0, -1, -1));
}

void CColourPopup::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QPalette& pal = palette();
  painter.fillRect(rect(), pal.color(QPalette::Button));
  qDrawShadePanel(&painter, rect(), pal, false, 1);
  if (!m_strCustomText.isEmpty()) {
    painter.setPen(pal.color(QPalette::Dark));
    painter.drawLine(m_nMargin, m_nLineY, width() - m_nMargin - 1, m_nLineY);
    painter.setPen(pal.color(QPalette::Light));
    painter.drawLine(m_nMargin, m_nLineY + 1, width() - m_nMargin - 1, m_nLineY + 1);
  }
  // Runs from kDefaultBox (-3) up to 39, skipping -1; an absent text box has an empty rectangle
  // and draws nothing.
  for (int box = kDefaultBox; box <= kLastBox; ++box)
    if (box != kInvalidBox) DrawBox(painter, box);
}

void CColourPopup::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
      ChangeSelection(NextBox(m_nCurrentSel, event->key()));
      return;
    case Qt::Key_Escape:
      EndSelection(false);
      return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
      EndSelection(true);
      return;
    default:
      QWidget::keyPressEvent(event);
  }
}

void CColourPopup::mouseMoveEvent(QMouseEvent* event) {
  const int box = BoxAt(event->position().toPoint());
  // Moving over a gap or the border keeps the last selection.
  if (box != kInvalidBox) ChangeSelection(box);
}

void CColourPopup::mouseReleaseEvent(QMouseEvent* event) {
  const QPoint pos = event->position().toPoint();
  const int box = BoxAt(pos);
  if (box != kInvalidBox) {
    ChangeSelection(box);
    EndSelection(true);
  } else if (!rect().contains(pos)) {
    EndSelection(false);
  }
}

void CColourPopup::closeEvent(QCloseEvent* event) {
  // Closed from outside (a click elsewhere, the window manager): a cancel.
  if (!m_bEnded && !m_bChildWindowVisible) EndSelection(false, true);
  // Ignored while the colour dialog is up, so the popup survives until the EndSelection call that
  // opened the dialog has finished.
  if (m_bChildWindowVisible) {
    event->ignore();
    return;
  }
  QWidget::closeEvent(event);
}

}  // namespace qs::gui
