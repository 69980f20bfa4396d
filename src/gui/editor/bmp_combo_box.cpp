/*
 * Draws list items as an icon followed by a name column and a detail column, both taken from one
 * string split at its last at sign. The delegate paints popup rows through paint and sizes them
 * through sizeHint, and both go through BmpItemDisplayText, so a row's measured width matches its
 * drawn text. The combo box reuses DrawItem for its closed face, so the face and the rows look
 * alike. Each delegate builds its icon once, in its constructor, from the picture table.
 */
#include "editor/bmp_combo_box.h"

#include <QAbstractItemView>
#include <QBitmap>
#include <QImage>
#include <QPainter>
#include <QStyleOptionComboBox>
#include <QStylePainter>

namespace qs::gui {

namespace {

// The icon's size in pixels, used to place the text after it and to centre it vertically;
// kNameWidth is the name column's width in characters.
constexpr int kIconWidth = 20;
constexpr int kIconHeight = 12;
constexpr int kNameWidth = 40;

// The icon's picture: a little class box on a background that the mask
// makes transparent.
const char* const kIconXpm[] = {
    "20 12 4 1",
    "  c #FF00FF",
    ". c #000080",
    "+ c #FFFF80",
    "o c #808080",
    "                    ",
    "  ............      ",
    "  .++++++++++.      ",
    "  ............      ",
    "  .++++++++++.o     ",
    "  .+..+++++++.o     ",
    "  .++++++++++.o     ",
    "  .+...++++++.o     ",
    "  .++++++++++.o     ",
    "  ............o     ",
    "   oooooooooooo     ",
    "                    ",
};

// The dialog base width unit: the average character width of the font.
int BaseWidthUnit(const QFont& font) { return QFontMetrics(font).averageCharWidth(); }

}  // namespace

void SplitBmpItem(const QString& item, QString& name, QString& detail) {
  // An at sign at index 0 does not split: "@x" stays the whole name, while "a@b@c" gives name
  // "a@b" and detail "c".
  const qsizetype at = item.lastIndexOf(QLatin1Char('@'));
  if (at > 0) {
    name = item.left(at);
    detail = item.mid(at + 1);
  } else {
    name = item;
    detail.clear();
  }
}

QString BmpItemDisplayText(const QString& item) {
  QString name;
  QString detail;
  SplitBmpItem(item, name, detail);
  // leftJustified does not truncate by default, so a name of 40 characters or more runs straight
  // into the detail with no blank between them.
  return name.leftJustified(kNameWidth, QLatin1Char(' ')) + detail;
}

QPixmap BmpItemIcon() {
  // The pixmap is turned back into an image so its top-left pixel can be read and used as the mask
  // colour.
  QPixmap pixmap = QPixmap::fromImage(QImage(kIconXpm));
  const QImage image = pixmap.toImage();
  pixmap.setMask(QBitmap::fromImage(image.createMaskFromColor(image.pixel(0, 0), Qt::MaskInColor)));
  return pixmap;
}

KtExtBmpItemDelegate::KtExtBmpItemDelegate(QObject* parent)
    : QStyledItemDelegate(parent), m_icon(BmpItemIcon()) {}

int KtExtBmpItemDelegate::ItemHeight(const QFont& font) { return QFontMetrics(font).height() + 6; }

void KtExtBmpItemDelegate::DrawItem(QPainter& painter, const QRect& rect, const QString& item,
                                    const QFont& font, const QPalette& palette, bool selected,
                                    bool focused) const {
  const QColor background = palette.color(selected ? QPalette::Highlight : QPalette::Base);
  const QColor text = palette.color(selected ? QPalette::HighlightedText : QPalette::Text);
  // A quarter of the average character width, rounded down: with an average width of 7 it is 1, so
  // the text starts 20 + 2 = 22 pixels from the row's left edge.
  const int quarter = BaseWidthUnit(font) / 4;
  painter.save();
  // Clipping keeps a long line of text from painting past the row.
  painter.setClipRect(rect);
  painter.fillRect(rect, background);
  painter.setFont(font);
  painter.setPen(text);
  const QRect textRect = rect.adjusted(kIconWidth + 2 * quarter, 0, 0, 0);
  painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, BmpItemDisplayText(item));
  // The icon is centred vertically: in a 20-pixel row its top is 4 pixels down.
  painter.drawPixmap(rect.left() + quarter, rect.top() + (rect.height() - kIconHeight) / 2, m_icon);
  if (focused) {
    painter.setPen(QPen(text, 1, Qt::DotLine));
    painter.setBrush(Qt::NoBrush);
    // Shrinking by one pixel keeps the right and bottom edges of the one-pixel pen inside rect.
    painter.drawRect(rect.adjusted(0, 0, -1, -1));
  }
  painter.restore();
}

void KtExtBmpItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const {
  if (!index.isValid()) return;
  DrawItem(*painter, option.rect, index.data(Qt::DisplayRole).toString(), option.font, option.palette,
           option.state & QStyle::State_Selected, option.state & QStyle::State_HasFocus);
}

QSize KtExtBmpItemDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
  const QString text = BmpItemDisplayText(index.data(Qt::DisplayRole).toString());
  // The same layout DrawItem uses: icon, two quarter units, then the text's advance, with no
  // padding on the right.
  const int width =
      kIconWidth + 2 * (BaseWidthUnit(option.font) / 4) + QFontMetrics(option.font).horizontalAdvance(text);
  return QSize(width, ItemHeight(option.font));
}

KtExtBmpComboBox::KtExtBmpComboBox(QWidget* parent)
    : QComboBox(parent), m_pDelegate(new KtExtBmpItemDelegate(this)) {
  setItemDelegate(m_pDelegate);
}

void KtExtBmpComboBox::paintEvent(QPaintEvent* event) {
  (void)event;
  QStylePainter painter(this);
  QStyleOptionComboBox option;
  initStyleOption(&option);
  // The text and icon are cleared so the style draws only the frame and the arrow; DrawItem then
  // paints the current item into the edit field.
  option.currentText.clear();
  option.currentIcon = QIcon();
  painter.drawComplexControl(QStyle::CC_ComboBox, option);
  if (currentIndex() < 0) return;  // nothing is drawn for no item
  const QRect field =
      style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
  // hasFocus() is passed as selected, so a focused combo box shows its face in the highlight
  // colours; no focus rectangle is drawn.
  m_pDelegate->DrawItem(painter, field, currentText(), font(), palette(), hasFocus(), false);
}

}  // namespace qs::gui
