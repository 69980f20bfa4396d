// The frame of the program's modal progress dialogs: a popup painted white,
// with a caption but no close button, filled by a looping busy animation
// (object name "animate1005") that can turn into a bar of work done and,
// when the subclass asks for it, a status line under it (object name
// "static1006") that the caption repeats. The dialog grows to hold the texts
// it shows, up to a part of the screen. A subclass starts its work when the
// dialog is first shown and ends the dialog itself; the caption bar's close
// is ignored.
#pragma once

#include <QColor>
#include <QDialog>

class QLabel;
class QProgressBar;
class QVBoxLayout;

namespace qs::gui {

class CAnimatedProgressDlg : public QDialog {
  Q_OBJECT
 public:
  explicit CAnimatedProgressDlg(QWidget* parent = nullptr);

  bool AnimationPlaying() const;
  // The bar's range and value once it counts work (0 and 0 before).
  int ProgressTotal() const;
  int ProgressValue() const;
  // The status line as last set.
  QString StatusLine() const { return m_strStatus; }

 protected:
  // Called once, when the dialog is first shown.
  virtual void OnFirstShow() = 0;
  void PlayAnimation(bool play);
  // The animation becomes a bar of done out of total.
  void ShowProgress(int done, int total);
  // Puts a widget under the animation.
  void AddBelowAnimation(QWidget* widget);
  // Puts the status line under the animation, showing text.
  void AddStatusLine(const QString& text);
  // Shows text in the status line (shortened in the middle to its width)
  // and in the caption.
  void SetStatusLine(const QString& text);
  // Widens the dialog (never narrower, keeping its centre) so that a label
  // of the dialog, and the caption, hold text, up to the widest the screen
  // allows; beyond that the status line is shortened.
  void FitWidthTo(const QString& text);

  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

  QProgressBar* m_animate;
  QColor m_clrBackground{255, 255, 255};

 private:
  void ShowStatus();

  QVBoxLayout* m_layout;
  QLabel* m_staticStatus = nullptr;
  QString m_strStatus;
  bool m_bInitialised = false;
  bool m_bCounting = false;
};

}  // namespace qs::gui
