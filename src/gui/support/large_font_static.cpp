/*
 * Paints a label itself, in a font sized to the control's height. The colours are captured from
 * the palette at construction, and each setter stores its value and schedules a repaint;
 * paintEvent reads them through LargeFont.
 */
#include "support/large_font_static.h"

#include <QApplication>
#include <QPainter>

namespace qs::gui {

CRvLargeFontStatic::CRvLargeFontStatic(QWidget* parent) : CRvLargeFontStatic(QString(), parent) {}

CRvLargeFontStatic::CRvLargeFontStatic(const QString& text, QWidget* parent)
    : QLabel(text, parent),
      m_crBackground(palette().color(QPalette::Window)),
      m_crText(palette().color(QPalette::WindowText)) {}

void CRvLargeFontStatic::SetBkColor(const QColor& colour) {
  m_crBackground = colour;
  update();
}

void CRvLargeFontStatic::SetTextColor(const QColor& colour) {
  m_crText = colour;
  update();
}

void CRvLargeFontStatic::SetBold(bool bold) {
  m_bBold = bold;
  update();
}

QFont CRvLargeFontStatic::LargeFont() const {
  QFont font = QApplication::font();
  // The pixel size equals the height: a control 48 pixels tall gets a 48-pixel font. The floor of
  // 1 keeps a zero-height control valid.
  font.setPixelSize(std::max(1, height()));
  font.setWeight(QFont::Weight(m_bBold ? 700 : 550));
  return font;
}

void CRvLargeFontStatic::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), m_crBackground);
  painter.setFont(LargeFont());
  painter.setPen(m_crText);
  painter.drawText(contentsRect(), int(alignment()), text());
}

}  // namespace qs::gui
