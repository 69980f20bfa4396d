#include "dialogs/animated_progress_dlg.h"

#include <QCloseEvent>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

namespace qs::gui {

CAnimatedProgressDlg::CAnimatedProgressDlg(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint) {
  setModal(true);
  // 135 by 81 dialog units, painted in the background colour.
  setFixedSize(202, 132);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, m_clrBackground);
  setPalette(palette);
  setAutoFillBackground(true);

  m_layout = new QVBoxLayout(this);
  m_animate = new QProgressBar(this);
  m_animate->setObjectName(QStringLiteral("animate1005"));
  m_animate->setTextVisible(false);
  m_layout->addStretch(1);
  m_layout->addWidget(m_animate);
  m_layout->addStretch(1);
  PlayAnimation(false);
}

bool CAnimatedProgressDlg::AnimationPlaying() const { return m_animate->maximum() == 0; }

void CAnimatedProgressDlg::PlayAnimation(bool play) {
  // A bar without a range plays the style's busy animation in a loop.
  m_animate->setRange(0, play ? 0 : 1);
  m_animate->setValue(0);
}

void CAnimatedProgressDlg::AddBelowAnimation(QWidget* widget) {
  m_layout->insertWidget(m_layout->count() - 1, widget);
}

void CAnimatedProgressDlg::AddStatusLine(const QString& text) {
  m_staticStatus = new QLabel(this);
  m_staticStatus->setObjectName(QStringLiteral("static1006"));
  m_staticStatus->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  AddBelowAnimation(m_staticStatus);
  SetStatusLine(text);
}

void CAnimatedProgressDlg::SetStatusLine(const QString& text) {
  m_strStatus = text;
  setWindowTitle(text);
  ShowStatus();
}

void CAnimatedProgressDlg::ShowStatus() {
  if (!m_staticStatus) return;
  const int width = m_staticStatus->width() > 0 ? m_staticStatus->width() : this->width();
  m_staticStatus->setText(m_staticStatus->fontMetrics().elidedText(m_strStatus, Qt::ElideMiddle, width));
  m_staticStatus->setToolTip(m_strStatus);
}

void CAnimatedProgressDlg::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  ShowStatus();
}

void CAnimatedProgressDlg::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (!m_bInitialised) {
    m_bInitialised = true;
    OnFirstShow();
  }
}

void CAnimatedProgressDlg::closeEvent(QCloseEvent* event) { event->ignore(); }

}  // namespace qs::gui
