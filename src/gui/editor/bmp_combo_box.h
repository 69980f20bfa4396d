// A list of items drawn with a small icon and two text columns: each item
// string is a name, an at sign and a detail ("CWnd@window class"). The
// drawing is a delegate, so any list or combo box can use it; the combo box
// draws its closed face the same way.
#pragma once

#include <QComboBox>
#include <QPixmap>
#include <QStyledItemDelegate>

namespace qs::gui {

// Splits an item at its last at sign when that is not the first character;
// otherwise the whole string is the name and the detail is empty.
void SplitBmpItem(const QString& item, QString& name, QString& detail);
// The line an item shows: the name padded with blanks to 40 characters,
// then the detail.
QString BmpItemDisplayText(const QString& item);
// The 20 x 12 icon in front of every item, transparent where the picture
// has its top-left colour.
QPixmap BmpItemIcon();

class KtExtBmpItemDelegate : public QStyledItemDelegate {
  Q_OBJECT
 public:
  explicit KtExtBmpItemDelegate(QObject* parent = nullptr);

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

  // Draws one item into rect: selected items in the highlight colours, the
  // focus rectangle on the focused one.
  void DrawItem(QPainter& painter, const QRect& rect, const QString& item, const QFont& font,
                const QPalette& palette, bool selected, bool focused) const;
  // The height of an item: the font's height plus 6 pixels.
  static int ItemHeight(const QFont& font);

 private:
  QPixmap m_icon;
};

class KtExtBmpComboBox : public QComboBox {
  Q_OBJECT
 public:
  explicit KtExtBmpComboBox(QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  KtExtBmpItemDelegate* m_pDelegate;
};

}  // namespace qs::gui
