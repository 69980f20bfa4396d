// The drop-down palette of the colour picker: 40 colour boxes in a grid of
// eight columns, an "Automatic" box above and a "More Colours..." box below
// them. It tells its picker about every change of the selection and how the
// choice ended; it closes and deletes itself when the choice has ended.
#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

#include "support/colour_palette.h"

namespace qs::gui {

class CColourPopup : public QWidget {
  Q_OBJECT
 public:
  // Box numbers besides the palette's 0 to 39.
  static constexpr int kInvalidBox = -1;
  static constexpr int kCustomBox = -2;   // "More Colours..."
  static constexpr int kDefaultBox = -3;  // "Automatic"

  // Opens below the rectangle (global coordinates) of the picker button,
  // kept on the screen. colour is the picker's current colour; an empty
  // default or custom text leaves that box out.
  CColourPopup(QWidget* picker, const QRect& pickerRect, COLORREF colour, const QString& defaultText,
               const QString& customText);
  ~CColourPopup() override;

  // The box the keys and the mouse have selected (shown raised) and the box
  // of the colour the popup opened with (shown sunken).
  int CurrentSel() const { return m_nCurrentSel; }
  int ChosenSel() const { return m_nChosenColourSel; }
  COLORREF InitialColour() const { return m_crInitialColour; }

  // Layout: the rectangle of a box, the box at a point (kInvalidBox for
  // none), its tooltip and the colour choosing it gives.
  QRect BoxRect(int box) const;
  int BoxAt(const QPoint& pos) const;
  QString ToolTipFor(int box) const;
  COLORREF ColourOf(int box) const;

  // The box an arrow key leads to from a box (Qt::Key_Up, Down, Left,
  // Right): within the grid, onto the automatic and custom boxes at its ends.
  int NextBox(int box, int key) const;

  // The colour dialog behind "More Colours...": true with the colour chosen,
  // false when it was cancelled. Replaceable (tests); an empty function
  // restores the system colour dialog. Returns the previous one.
  using ColourChooser = std::function<bool(QWidget* parent, COLORREF initial, COLORREF& chosen)>;
  static ColourChooser SetColourChooser(ColourChooser chooser);

 Q_SIGNALS:
  // The selection moved to another box (custom box: the initial colour).
  void SelChange(COLORREF colour);
  // The choice ended with a colour.
  void SelEndOK(COLORREF colour);
  // The choice was cancelled; colour is the one the popup opened with.
  void SelEndCancel(COLORREF colour);

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void Layout();
  void PlaceOnScreen(const QRect& pickerRect);
  void ChangeSelection(int box);
  void EndSelection(bool ok, bool closing = false);
  void DrawBox(class QPainter& painter, int box) const;

  COLORREF m_crInitialColour;
  COLORREF m_crColour;
  QString m_strDefaultText;
  QString m_strCustomText;
  int m_nCurrentSel = kInvalidBox;
  int m_nChosenColourSel = kInvalidBox;
  bool m_bEnded = false;
  bool m_bChildWindowVisible = false;  // the colour dialog is up

  int m_nMargin = 2;  // one edge width
  int m_nBoxSize = 18;
  QRect m_rectDefault;
  QRect m_rectCustom;
  QPoint m_ptGrid;
  int m_nLineY = 0;
};

}  // namespace qs::gui
