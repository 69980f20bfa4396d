// The width of the docked workspace bar as the user set it. The main
// window's layout squeezes the bar when the window gets narrow and does not
// give the room back when it grows again; this keeps the width the user
// chose (or the default) and restores it whenever the window has room.
#pragma once

#include <QObject>

class QDockWidget;
class QMainWindow;

namespace qs::gui {

class WorkspaceBarWidth : public QObject {
  Q_OBJECT
 public:
  // width: the width to keep until the user drags the bar's edge.
  WorkspaceBarWidth(QMainWindow* frame, QDockWidget* bar, int width);

  int Width() const { return m_nWidth; }
  // Keeps width from now on and gives it to the bar.
  void SetWidth(int width);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Docked at the left or the right, and shown.
  bool IsDockedBeside() const;
  void Restore();

  QMainWindow* m_pFrame;
  QDockWidget* m_pBar;
  int m_nWidth;
  int m_nFrameWidth = -1;
};

}  // namespace qs::gui
