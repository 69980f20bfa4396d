/*
 * Holds a docked bar at a kept width by filtering the resize events of both the main window and
 * the bar. A window resize records the window width and widens a squeezed bar with resizeDocks. A
 * bar resize at an unchanged window width while the left button is down is taken as the user's
 * drag, and that width is kept.
 */
#include "workspace/workspace_bar_width.h"

#include <QApplication>
#include <QDockWidget>
#include <QEvent>
#include <QMainWindow>

namespace qs::gui {

WorkspaceBarWidth::WorkspaceBarWidth(QMainWindow* frame, QDockWidget* bar, int width)
    : QObject(frame), m_pFrame(frame), m_pBar(bar), m_nWidth(width) {
  frame->installEventFilter(this);
  bar->installEventFilter(this);
}

void WorkspaceBarWidth::SetWidth(int width) {
  m_nWidth = width;
  Restore();
}

bool WorkspaceBarWidth::IsDockedBeside() const {
  if (m_pBar->isHidden() || m_pBar->isFloating()) return false;
  const Qt::DockWidgetArea area = m_pFrame->dockWidgetArea(m_pBar);
  return area == Qt::LeftDockWidgetArea || area == Qt::RightDockWidgetArea;
}

void WorkspaceBarWidth::Restore() {
  if (IsDockedBeside() && m_pBar->width() != m_nWidth)
    m_pFrame->resizeDocks({m_pBar}, {m_nWidth}, Qt::Horizontal);
}

bool WorkspaceBarWidth::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Resize) {
    if (watched == m_pFrame) {
      // The layout has already fitted the bar to the new window size.
      m_nFrameWidth = m_pFrame->width();
      // Only a bar narrower than the kept width is widened; a wider one is left as the layout made
      // it.
      if (IsDockedBeside() && m_pBar->width() < m_nWidth) Restore();
    } else if (watched == m_pBar && IsDockedBeside() && m_pFrame->width() == m_nFrameWidth &&
               (QApplication::mouseButtons() & Qt::LeftButton)) {
      // The user dragged the bar's edge: that width is kept from now on.
      m_nWidth = m_pBar->width();
    }
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace qs::gui
