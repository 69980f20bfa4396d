/*
 * Draws the picker button and runs its side of the drop-down. A click creates a CColourPopup over
 * the button's screen rectangle and connects its three signals. Each handler updates the stored
 * colour as needed and passes the event on through Send, which emits the matching typed signal and
 * then Notify. m_bActive stays set while a popup is open, so a second click opens no second popup.
 */
#include "support/colour_picker.h"

#include <qdrawutil.h>

#include <QPainter>
#include <QStyle>
#include <QStyleOption>

#include "support/colour_popup.h"

namespace qs::gui {

namespace {
constexpr int kEdge = 2;  // width of a 3D edge
}

CColourPicker::CColourPicker(int id, QWidget* parent)
    : QPushButton(parent), m_nID(id), m_crColourText(FromQColor(palette().color(QPalette::WindowText))) {
  setObjectName(QStringLiteral("button%1").arg(id));
  connect(this, &QPushButton::clicked, this, &CColourPicker::OnClicked);
}

CColourPicker::~CColourPicker() = default;

void CColourPicker::SetColour(COLORREF colour) {
  m_crColourBk = colour;
  update();
}

void CColourPicker::SetTextColour(COLORREF colour) {
  m_crColourText = colour;
  update();
}

int CColourPicker::ArrowWidth() const {
  // Example: with kEdge 2 the floor is 10 pixels; a style whose scroll bar is 16 wide gives 16.
  return std::max(5 * kEdge, style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this));
}

void CColourPicker::Send(int message, COLORREF colour) {
  switch (message) {
    case CPN_SELCHANGE:
      emit SelChange(colour, m_nID);
      break;
    case CPN_DROPDOWN:
      emit DropDown(colour, m_nID);
      break;
    case CPN_CLOSEUP:
      emit CloseUp(colour, m_nID);
      break;
    case CPN_SELENDOK:
      emit SelEndOK(colour, m_nID);
      break;
    case CPN_SELENDCANCEL:
      emit SelEndCancel(colour, m_nID);
      break;
    // Unknown ids return before Notify, so Notify never carries an id without its typed signal.
    default:
      return;
  }
  emit Notify(message, colour, m_nID);
}

void CColourPicker::OnClicked() {
  if (m_bActive) return;
  m_bActive = true;
  // The popup deletes itself on close, and m_pPopup, a QPointer, becomes null then.
  m_pPopup = new CColourPopup(this, QRect(mapToGlobal(QPoint(0, 0)), size()), m_crColourBk, m_strDefaultText,
                              m_strCustomText);
  connect(m_pPopup, &CColourPopup::SelChange, this, &CColourPicker::OnSelChange);
  connect(m_pPopup, &CColourPopup::SelEndOK, this, &CColourPicker::OnSelEndOK);
  connect(m_pPopup, &CColourPopup::SelEndCancel, this, &CColourPicker::OnSelEndCancel);
  Send(CPN_DROPDOWN, m_crColourBk);
}

void CColourPicker::OnSelChange(COLORREF colour) {
  // Without tracking, the button keeps its colour while the selection moves, but the dialog still
  // hears of each move.
  if (m_bTrackSelection) SetColour(colour);
  Send(CPN_SELCHANGE, colour);
}

void CColourPicker::OnSelEndOK(COLORREF colour) {
  // Read before SetColour so a last SELCHANGE goes out only when the final colour differs. With
  // tracking, the button already holds the last colour passed over, so a matching choice sends
  // none.
  const COLORREF before = m_crColourBk;
  m_bActive = false;
  SetColour(colour);
  Send(CPN_CLOSEUP, colour);
  Send(CPN_SELENDOK, colour);
  if (colour != before) Send(CPN_SELCHANGE, colour);
}

void CColourPicker::OnSelEndCancel(COLORREF colour) {
  m_bActive = false;
  // The popup reports its opening colour on cancel, so this undoes any colour that tracking put on
  // the button.
  SetColour(colour);
  Send(CPN_CLOSEUP, colour);
  Send(CPN_SELENDCANCEL, colour);
}

void CColourPicker::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QPalette& pal = palette();
  QRect rect = this->rect();
  painter.fillRect(rect, pal.color(QPalette::Button));
  qDrawShadePanel(&painter, rect, pal, true, kEdge);
  rect.adjust(kEdge, kEdge, -kEdge, -kEdge);

  // The drop-down arrow on the right.
  QRect arrow = rect;
  // The arrow takes a strip ArrowWidth wide at the inner right edge, with a dark separator line
  // just left of it.
  arrow.setLeft(rect.right() + 1 - ArrowWidth());
  QStyleOption option;
  option.initFrom(this);
  option.rect = arrow.adjusted(2, 2, -2, -2);
  style()->drawPrimitive(QStyle::PE_IndicatorArrowDown, &option, &painter, this);
  painter.setPen(pal.color(QPalette::Dark));
  painter.drawLine(arrow.left() - 1, arrow.top() + 2, arrow.left() - 1, arrow.bottom() - 2);

  // The colour with the window text centred on it.
  QRect colour = rect;
  colour.setRight(arrow.left() - 2);
  colour.adjust(2, 2, -2, -2);
  // A disabled button shows no colour, drawn like the automatic one.
  const bool automatic = m_crColourBk == CLR_DEFAULT || !isEnabled();
  painter.fillRect(colour, automatic ? pal.color(QPalette::Button) : ToQColor(m_crColourBk));
  painter.setPen(pal.color(QPalette::Shadow));
  painter.drawRect(colour.adjusted(0, 0, -1, -1));
  if (!text().isEmpty()) {
    painter.setPen(isEnabled() ? ToQColor(m_crColourText)
                               : pal.color(QPalette::Disabled, QPalette::ButtonText));
    painter.drawText(colour, Qt::AlignCenter | Qt::TextShowMnemonic, text());
  }
  if (hasFocus()) {
    QStyleOptionFocusRect focus;
    focus.initFrom(this);
    focus.rect = colour.adjusted(2, 2, -2, -2);
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
  }
}

}  // namespace qs::gui
