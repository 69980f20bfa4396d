// A static text in a large font: its background filled with its background
// colour, its text drawn in its text colour with the desktop's font at the
// control's height, bold (700) or semi-bold (550), aligned as the label is.
#pragma once

#include <QColor>
#include <QFont>
#include <QLabel>

namespace qs::gui {

class CRvLargeFontStatic : public QLabel {
  Q_OBJECT
 public:
  explicit CRvLargeFontStatic(QWidget* parent = nullptr);
  explicit CRvLargeFontStatic(const QString& text, QWidget* parent = nullptr);

  void SetBkColor(const QColor& colour);
  void SetTextColor(const QColor& colour);
  void SetBold(bool bold);
  QColor GetBkColor() const { return m_crBackground; }
  QColor GetTextColor() const { return m_crText; }
  bool IsBold() const { return m_bBold; }

  // The font the text is drawn in at the control's present height.
  QFont LargeFont() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QColor m_crBackground;
  QColor m_crText;
  bool m_bBold = true;
};

}  // namespace qs::gui
