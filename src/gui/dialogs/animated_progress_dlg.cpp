#include "dialogs/animated_progress_dlg.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>

namespace qs::gui {

namespace {
constexpr int kMinWidth = 360;
constexpr int kMaxWidth = 720;
constexpr int kHeight = 140;
// What a caption bar takes besides its text: the icon, the margins and the
// room the window manager keeps for its buttons.
constexpr int kCaptionAllowance = 120;
}  // namespace

CAnimatedProgressDlg::CAnimatedProgressDlg(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint) {
  setModal(true);
  // Wide enough for the usual status texts; painted in the background
  // colour.
  setFixedSize(kMinWidth, kHeight);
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

int CAnimatedProgressDlg::ProgressTotal() const { return m_bCounting ? m_animate->maximum() : 0; }

int CAnimatedProgressDlg::ProgressValue() const { return m_bCounting ? m_animate->value() : 0; }

void CAnimatedProgressDlg::PlayAnimation(bool play) {
  // A bar without a range plays the style's busy animation in a loop.
  m_bCounting = false;
  m_animate->setRange(0, play ? 0 : 1);
  m_animate->setValue(0);
}

void CAnimatedProgressDlg::ShowProgress(int done, int total) {
  m_bCounting = true;
  // A range of 0 to 0 would be the busy animation again.
  m_animate->setRange(0, std::max(total, 1));
  m_animate->setValue(std::clamp(done, 0, m_animate->maximum()));
}

void CAnimatedProgressDlg::FitWidthTo(const QString& text) {
  // The caption's font is the window manager's, often bold: the bold
  // application font with room for the caption's icon and margins.
  QFont captionFont = font();
  captionFont.setBold(true);
  const int margins = m_layout->contentsMargins().left() + m_layout->contentsMargins().right();
  const int wanted = std::max(fontMetrics().horizontalAdvance(text) + margins + 8,
                              QFontMetrics(captionFont).horizontalAdvance(text) + kCaptionAllowance);
  int widest = kMaxWidth;
  if (const QScreen* screen = this->screen())
    widest = std::min(widest, screen->availableGeometry().width() * 3 / 4);
  const int width = std::clamp(wanted, this->width(), std::max(widest, this->width()));
  if (width == this->width()) return;
  const int left = x() - (width - this->width()) / 2;
  setFixedSize(width, height());
  if (isVisible()) move(std::max(left, 0), y());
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
  FitWidthTo(text);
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
