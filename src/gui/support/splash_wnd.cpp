/*
 * A frameless, always-on-top splash window that draws its picture with the owner's name over it
 * and closes itself once its display time has passed after the first show. WA_DeleteOnClose makes
 * the close also delete it, so a pointer returned by ShowSplash must not be used after that. The
 * owner name is read once at construction from the system account database, and a null picture is
 * replaced by one painted in code.
 */
#include "support/splash_wnd.h"

#include <pwd.h>
#include <unistd.h>

#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QScreen>
#include <QTimer>

#include "support/version.h"

namespace qs::gui {

CMySplashWnd::CMySplashWnd(const QPixmap& bitmap, int milliseconds, QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      m_bitmap(bitmap.isNull() ? DefaultBitmap() : bitmap),
      m_strOwner(GetOwnerName()),
      m_nDisplayTime(milliseconds) {
  setAttribute(Qt::WA_DeleteOnClose);
  setObjectName(QStringLiteral("splash131"));
  // Device-independent size keeps a high-density picture from making the window oversized.
  setFixedSize(m_bitmap.deviceIndependentSize().toSize());
}

CMySplashWnd* CMySplashWnd::ShowSplash(QWidget* parent, int milliseconds) {
  auto* wnd = new CMySplashWnd(QPixmap(), milliseconds, parent);
  // The window is centred on the parent's screen, or else the primary screen, within the area not
  // covered by panels; with no screen it stays where the toolkit puts it.
  QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
  if (screen) {
    QRect rc(QPoint(), wnd->size());
    rc.moveCenter(screen->availableGeometry().center());
    wnd->move(rc.topLeft());
  }
  wnd->show();
  wnd->raise();
  return wnd;
}

QString CMySplashWnd::GetOwnerName() {
  // The account's full name is the first comma-separated field of its
  // comment (GECOS) field; the login name stands in when that is empty.
  if (const passwd* pw = getpwuid(getuid())) {
    // A null comment field is skipped, and the login name is tried next.
    if (pw->pw_gecos) {
      const QString full = QString::fromLocal8Bit(pw->pw_gecos).section(QLatin1Char(','), 0, 0).trimmed();
      if (!full.isEmpty()) return full;
    }
    if (pw->pw_name && *pw->pw_name) return QString::fromLocal8Bit(pw->pw_name);
  }
  // This fixed text is used when there is no account entry or both names are empty.
  return QStringLiteral("使用者姓名");
}

QPixmap CMySplashWnd::DefaultBitmap() {
  // The 400x260 picture is painted at run time, so no image file is needed; its second line is the
  // build text from CVersion.
  QPixmap pixmap(400, 260);
  QPainter painter(&pixmap);
  QLinearGradient gradient(0, 0, 0, pixmap.height());
  gradient.setColorAt(0.0, QColor(16, 48, 112));
  gradient.setColorAt(0.6, QColor(120, 160, 220));
  gradient.setColorAt(1.0, QColor(235, 240, 250));
  painter.fillRect(pixmap.rect(), gradient);
  painter.setPen(Qt::white);
  QFont title(QStringLiteral("Sans Serif"));
  title.setPixelSize(30);
  title.setBold(true);
  painter.setFont(title);
  painter.drawText(QRect(0, 30, pixmap.width(), 50), Qt::AlignCenter, QStringLiteral("Visual Quillstack"));
  QFont small(QStringLiteral("Sans Serif"));
  small.setPixelSize(12);
  painter.setFont(small);
  painter.drawText(QRect(0, 80, pixmap.width(), 20), Qt::AlignCenter, CVersion().GetBuildText());
  painter.setPen(QColor(16, 48, 112));
  painter.drawText(QRect(0, pixmap.height() - 28, pixmap.width(), 20), Qt::AlignCenter,
                   QStringLiteral("Vantrell Software"));
  painter.setPen(QColor(16, 48, 112));
  // The rectangle is shrunk by one pixel so the one-pixel border lies inside the picture.
  painter.drawRect(pixmap.rect().adjusted(0, 0, -1, -1));
  return pixmap;
}

void CMySplashWnd::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.drawPixmap(0, 0, m_bitmap);
  // The user's name, one line, centred in the window rectangle moved 40
  // pixels left and 40 pixels down.
  painter.setPen(Qt::black);
  painter.drawText(rect().translated(-40, 40), Qt::AlignCenter | Qt::TextSingleLine, m_strOwner);
}

void CMySplashWnd::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // The timer starts only once; showing the window again after a hide does not restart it.
  if (m_bTimerStarted) return;
  m_bTimerStarted = true;
  // The timer is bound to this window, so it is dropped if the window is destroyed sooner.
  QTimer::singleShot(m_nDisplayTime, this, &QWidget::close);
}

}  // namespace qs::gui
