/*
 * Paints the separator itself instead of QLabel's text. It draws a two-pixel etched line in the
 * palette's Dark and Light colours, upright or level depending on the control's shape. A level
 * line also gets the label text drawn over it, on a patch of button colour, placed by the label's
 * horizontal alignment.
 */
#include "support/separator.h"

#include <QPainter>

namespace qs::gui {

CSeparator::CSeparator(QWidget* parent) : QLabel(parent) {}

CSeparator::CSeparator(const QString& text, QWidget* parent) : QLabel(text, parent) {}

void CSeparator::SetNoPrefix(bool noPrefix) {
  m_bNoPrefix = noPrefix;
  update();
}

void CSeparator::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QRect rc = rect();
  const QColor shadow = palette().color(QPalette::Dark);
  const QColor highlight = palette().color(QPalette::Light);

  // An etched line: shadow, then highlight one pixel further on.
  if (rc.height() > rc.width()) {
    // Example: a width of 10 puts the lines at x 4 and 5; a square control counts as level.
    const int x = rc.width() / 2 - 1;
    painter.setPen(shadow);
    painter.drawLine(x, rc.top(), x, rc.bottom());
    painter.setPen(highlight);
    painter.drawLine(x + 1, rc.top(), x + 1, rc.bottom());
    return;
  }
  const int y = rc.height() / 2 - 1;
  painter.setPen(shadow);
  painter.drawLine(rc.left(), y, rc.right(), y);
  painter.setPen(highlight);
  painter.drawLine(rc.left(), y + 1, rc.right(), y + 1);

  // Only a level separator reaches this point, so an upright one never shows text.
  if (text().isEmpty()) return;
  int flags = Qt::TextSingleLine | Qt::AlignVCenter;
  // Without no-prefix, "&x" underlines x and "&&" draws one "&".
  if (!m_bNoPrefix) flags |= Qt::TextShowMnemonic;
  const Qt::Alignment align = alignment();
  if (align & Qt::AlignRight)
    flags |= Qt::AlignRight;
  else if (align & Qt::AlignHCenter)
    flags |= Qt::AlignHCenter;
  else
    flags |= Qt::AlignLeft;
  painter.setFont(font());
  // The text sits on the button face, hiding the line behind it.
  const QRect textRect = painter.boundingRect(rc, flags, text()).intersected(rc);
  painter.fillRect(textRect, palette().color(QPalette::Button));
  painter.setPen(palette().color(QPalette::WindowText));
  painter.drawText(rc, flags, text());
}

}  // namespace qs::gui
