/*
 * Moves anchored child controls on every resize. AddAnchor records each control's corner offsets
 * from two of the nine points that AnchorPos computes for the current size, and ArrangeLayout adds
 * the same offsets to the points for the new size. The first anchor, placement or show fixes the
 * minimum size at the current size when none was set. EnableSaveRestore reads the placement from
 * settings at once, and the destructor writes it back as comma-separated text.
 */
#include "support/resizable_dialog.h"

#include <QGuiApplication>
#include <QResizeEvent>
#include <QScreen>
#include <QSettings>
#include <QSizeGrip>
#include <QStyle>

#include "base/frame_services.h"

namespace qs::gui {

namespace {

// Window show commands kept in the placement text.
constexpr int kShowNormal = 1;
constexpr int kShowMinimized = 2;
// When restoring, only maximised is acted on; minimised is recorded but not reapplied.
constexpr int kShowMaximized = 3;

}  // namespace

CResizableDialog::CResizableDialog(QWidget* parent) : QDialog(parent) {
  setSizeGripEnabled(false);  // the dialog places its own grip
  m_pGrip = new QSizeGrip(this);
  // The grip is as large as a scroll bar is thick in the current style.
  const int extent = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
  m_pGrip->setFixedSize(extent, extent);
  PlaceGrip();
}

CResizableDialog::~CResizableDialog() {
  // The placement is saved only when EnableSaveRestore has given an entry.
  if (!m_strEntry.isEmpty()) SavePlacement();
}

QPoint CResizableDialog::AnchorPos(AnchorPoint point, const QSize& size) const {
  const int column = int(point) % 3;  // left, centre, right
  const int row = int(point) / 3;     // top, middle, bottom
  // Example: BOTTOM_CENTER is 7, which gives column 1 and row 2; in a 400x300 dialog that point is
  // (200, 300).
  return QPoint(size.width() * column / 2, size.height() * row / 2);
}

void CResizableDialog::InitMinimumSize() {
  if (m_bInitDone) return;
  m_bInitDone = true;
  // The size the dialog was designed with is the smallest it can be made.
  if (minimumSize().isNull()) setMinimumSize(size());
}

void CResizableDialog::AddAnchor(QWidget* control, AnchorPoint topLeft) {
  AddAnchor(control, topLeft, topLeft);
}

void CResizableDialog::AddAnchor(QWidget* control, AnchorPoint topLeft, AnchorPoint bottomRight) {
  if (!control) return;
  InitMinimumSize();
  // Removing first makes re-anchoring a control replace its old entry instead of adding a second
  // one.
  RemoveAnchor(control);
  const QRect rc = control->geometry();
  // Example: a control at 10,260 sized 80x25 in a 400x300 dialog, anchored BOTTOM_LEFT twice,
  // keeps the offsets (10,-40) and (90,-15) from (0,300).
  Anchor anchor{control, topLeft, bottomRight, rc.topLeft() - AnchorPos(topLeft, size()),
                QPoint(rc.x() + rc.width(), rc.y() + rc.height()) - AnchorPos(bottomRight, size())};
  m_listAnchors.append(anchor);
}

void CResizableDialog::RemoveAnchor(QWidget* control) {
  m_listAnchors.removeIf([control](const Anchor& a) { return a.control == control; });
}

void CResizableDialog::ArrangeLayout() {
  const QSize now = size();
  // All controls move in one go, painted once afterwards.
  const bool updates = updatesEnabled();
  setUpdatesEnabled(false);
  for (const Anchor& a : m_listAnchors) {
    // QPointer becomes null when a control is deleted, so its stale entry is skipped.
    if (!a.control) continue;
    const QPoint tl = AnchorPos(a.topLeft, now) + a.offsetTopLeft;
    const QPoint br = AnchorPos(a.bottomRight, now) + a.offsetBottomRight;
    a.control->setGeometry(QRect(tl, QSize(br.x() - tl.x(), br.y() - tl.y())));
  }
  PlaceGrip();
  // The earlier state is restored rather than forced on, so a caller that had turned updates off
  // keeps them off.
  setUpdatesEnabled(updates);
}

void CResizableDialog::ShowSizeGrip(bool show) { m_pGrip->setVisible(show); }

void CResizableDialog::PlaceGrip() {
  m_pGrip->move(width() - m_pGrip->width(), height() - m_pGrip->height());
  m_pGrip->raise();
}

void CResizableDialog::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  // A minimised dialog keeps its arrangement for when it comes back.
  if (isMinimized()) return;
  ArrangeLayout();
}

void CResizableDialog::showEvent(QShowEvent* event) {
  // The minimum is taken before the first show, while the size is still the designed one.
  InitMinimumSize();
  QDialog::showEvent(event);
}

QString CResizableDialog::PlacementText() const {
  const bool normal = !isMaximized() && !isMinimized();
  // normalGeometry is used while maximised or minimised, so the stored rectangle is the one the
  // dialog restores to.
  const QRect rc = normal ? geometry() : normalGeometry();
  const int show = isMinimized() ? kShowMinimized : (isMaximized() ? kShowMaximized : kShowNormal);
  return QStringLiteral("%1,%2,%3,%4,%5,%6")
      .arg(rc.left())
      .arg(rc.top())
      .arg(rc.left() + rc.width())
      .arg(rc.top() + rc.height())
      .arg(show)
      .arg(0);
}

bool CResizableDialog::ApplyPlacementText(const QString& text) {
  const QStringList parts = text.split(QLatin1Char(','));
  // Exactly six integers are needed; an empty or unset setting fails here and leaves the dialog
  // unchanged.
  if (parts.size() != 6) return false;
  int v[6];
  for (int i = 0; i < 6; ++i) {
    bool ok = false;
    v[i] = parts[i].trimmed().toInt(&ok);
    if (!ok) return false;
  }
  if (v[2] <= v[0] || v[3] <= v[1]) return false;
  InitMinimumSize();
  // The stored size never goes below the minimum: a stored 100x80 with a 300x200 minimum gives
  // 300x200.
  const QSize sz = QSize(v[2] - v[0], v[3] - v[1]).expandedTo(minimumSize());
  // A position on a screen that is no longer there is not restored.
  if (QGuiApplication::screenAt(QRect(QPoint(v[0], v[1]), sz).center()))
    setGeometry(QRect(QPoint(v[0], v[1]), sz));
  else
    resize(sz);
  if (v[4] == kShowMaximized) setWindowState(windowState() | Qt::WindowMaximized);
  return true;
}

void CResizableDialog::WithPlacementSettings(
    const std::function<void(QSettings&, const QString&)>& use) const {
  const QString key = m_strSection + QLatin1Char('/') + m_strEntry;
  // Explicit settings are used first, then the frame's settings, then a default QSettings made
  // only for this call.
  if (QSettings* store = m_pSettings ? m_pSettings : (Frame() ? &Frame()->Settings() : nullptr)) {
    use(*store, key);
  } else {
    QSettings fallback;
    use(fallback, key);
  }
}

void CResizableDialog::EnableSaveRestore(const QString& section, const QString& entry, QSettings* settings) {
  m_strSection = section;
  m_strEntry = entry;
  m_pSettings = settings;
  // The stored placement is applied immediately. AddAnchor takes its offsets from the size at that
  // moment, so anchors should be added before this call.
  WithPlacementSettings(
      [this](QSettings& store, const QString& key) { ApplyPlacementText(store.value(key).toString()); });
}

void CResizableDialog::SavePlacement() {
  WithPlacementSettings(
      [this](QSettings& store, const QString& key) { store.setValue(key, PlacementText()); });
}

}  // namespace qs::gui
