// A separator static: an etched line, vertical through the middle of a
// control taller than wide, otherwise horizontal through the middle with
// the control's text over it.
#pragma once

#include <QLabel>

namespace qs::gui {

class CSeparator : public QLabel {
  Q_OBJECT
 public:
  explicit CSeparator(QWidget* parent = nullptr);
  explicit CSeparator(const QString& text, QWidget* parent = nullptr);

  // With no-prefix the text is drawn as it is; otherwise "&x" marks x as
  // the mnemonic and "&&" stands for "&".
  void SetNoPrefix(bool noPrefix);
  bool GetNoPrefix() const { return m_bNoPrefix; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  bool m_bNoPrefix = false;
};

}  // namespace qs::gui
