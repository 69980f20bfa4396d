// A dialog whose controls follow its size: each control is anchored by its
// top-left and bottom-right corners to one of nine points of the dialog and
// keeps the offsets it had from them when it was added. The dialog shows a
// size grip, cannot be made smaller than it first was, and can keep its
// placement in the settings.
#pragma once

#include <QDialog>
#include <QList>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <functional>

class QSettings;
class QSizeGrip;

namespace qs::gui {

// Anchor points: fractions of the dialog's width and height.
enum AnchorPoint {
  TOP_LEFT,
  TOP_CENTER,
  TOP_RIGHT,
  MIDDLE_LEFT,
  MIDDLE_CENTER,
  MIDDLE_RIGHT,
  BOTTOM_LEFT,
  BOTTOM_CENTER,
  BOTTOM_RIGHT,
};

class CResizableDialog : public QDialog {
  Q_OBJECT
 public:
  explicit CResizableDialog(QWidget* parent = nullptr);
  ~CResizableDialog() override;

  // Anchors control (a child placed with its geometry in the dialog's
  // current size). Without a bottom-right anchor the control keeps its size
  // and moves with its top-left anchor.
  void AddAnchor(QWidget* control, AnchorPoint topLeft);
  void AddAnchor(QWidget* control, AnchorPoint topLeft, AnchorPoint bottomRight);
  void RemoveAnchor(QWidget* control);
  // Moves every anchored control for the current size.
  void ArrangeLayout();

  void ShowSizeGrip(bool show);
  QSizeGrip* SizeGrip() const { return m_pGrip; }

  // Stores the placement at destruction as "%d,%d,%d,%d,%d,%d" (left, top,
  // right, bottom of the normal rectangle, show command, flags) under
  // section/entry of settings (the frame's settings when null), and restores
  // a stored placement now.
  void EnableSaveRestore(const QString& section, const QString& entry, QSettings* settings = nullptr);
  // The placement text of the dialog now.
  QString PlacementText() const;
  // Applies a placement text; false when it is not one.
  bool ApplyPlacementText(const QString& text);

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  struct Anchor {
    QPointer<QWidget> control;
    AnchorPoint topLeft;
    AnchorPoint bottomRight;
    QPoint offsetTopLeft;
    QPoint offsetBottomRight;
  };
  QPoint AnchorPos(AnchorPoint point, const QSize& size) const;
  void PlaceGrip();
  void InitMinimumSize();
  void SavePlacement();
  // Runs use with the settings holding the placement and its key.
  void WithPlacementSettings(const std::function<void(QSettings&, const QString&)>& use) const;

  QList<Anchor> m_listAnchors;
  QSizeGrip* m_pGrip = nullptr;
  bool m_bInitDone = false;
  QString m_strSection;
  QString m_strEntry;
  QSettings* m_pSettings = nullptr;
};

}  // namespace qs::gui
