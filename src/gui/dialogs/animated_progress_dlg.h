// The frame of the program's modal progress dialogs: a small popup painted
// white, with a caption but no close button, filled by a looping busy
// animation (object name "animate1005"). A subclass starts its work when the
// dialog is first shown and ends the dialog itself; the caption bar's close
// is ignored.
#pragma once

#include <QColor>
#include <QDialog>

class QProgressBar;
class QVBoxLayout;

namespace qs::gui {

class CAnimatedProgressDlg : public QDialog {
  Q_OBJECT
 public:
  explicit CAnimatedProgressDlg(QWidget* parent = nullptr);

  bool AnimationPlaying() const;

 protected:
  // Called once, when the dialog is first shown.
  virtual void OnFirstShow() = 0;
  void PlayAnimation(bool play);
  // Puts a widget (a status line) under the animation.
  void AddBelowAnimation(QWidget* widget);

  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

  QProgressBar* m_animate;
  QColor m_clrBackground{255, 255, 255};

 private:
  QVBoxLayout* m_layout;
  bool m_bInitialised = false;
};

}  // namespace qs::gui
