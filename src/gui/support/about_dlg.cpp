/*
 * Lays out the About box at fixed pixel positions: a 48-pixel picture, three stacked text lines,
 * two links and two buttons. The system-information button starts the first desktop tool found on
 * the search path, or whatever a finder installed with SetSystemInfoFinder returns. That finder
 * lives in one static shared by every dialog and is consulted once, when each dialog is
 * constructed.
 */
#include "support/about_dlg.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>

#include "base/gui_text.h"
#include "core/platform/support_defaults.h"
#include "support/hyperlink.h"
#include "support/version.h"

namespace qs::gui {

namespace {

std::function<QString()>& SystemInfoFinder() {
  // Empty until SetSystemInfoFinder stores one; as a function-local static it exists from first
  // use.
  static std::function<QString()> finder;
  return finder;
}

// The picture at the left of the box: the program's icon, or a drawn
// emblem when it has none.
QPixmap AboutBitmap() {
  const QIcon icon = QApplication::windowIcon();
  // The window icon wins whenever the application has one.
  if (!icon.isNull()) return icon.pixmap(48, 48);
  QPixmap pixmap(48, 48);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setBrush(QColor(16, 48, 112));
  painter.setPen(Qt::NoPen);
  painter.drawRoundedRect(QRectF(2, 2, 44, 44), 6, 6);
  painter.setPen(Qt::white);
  QFont f(QStringLiteral("Sans Serif"));
  f.setPixelSize(28);
  f.setBold(true);
  painter.setFont(f);
  painter.drawText(pixmap.rect(), Qt::AlignCenter, QStringLiteral("Q"));
  return pixmap;
}

}  // namespace

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("dialog100"));
  setWindowTitle(QStringLiteral("关于 Visual Quillstack"));
  // Fixed because every child below is placed with absolute geometry that would not follow a
  // resize.
  setFixedSize(530, 210);

  const CVersion version;
  auto* picture = new QLabel(this);
  picture->setObjectName(QStringLiteral("static112"));
  picture->setPixmap(AboutBitmap());
  picture->setGeometry(14, 14, 48, 48);

  struct Line {
    int id;
    QString text;
    int height;
  };
  // The operating-system line may need a second line.
  const Line lines[] = {
      {1221, QStringLiteral("Visual Pagelorn (") + version.GetBuildText() + QLatin1Char(')'), 22},
      {1222, QStringLiteral("产品版本:") + version.GetBuildText(), 22},
      {1219, QStringLiteral("当前操作系统:") + version.GetOSVersionText(), 40},
  };
  // Each line sits 4 pixels below the last, so their tops are 14, 40 and 66. Afterwards top is
  // 110, which puts the links at 116 and 142.
  int top = 14;
  for (const Line& line : lines) {
    auto* label = new QLabel(line.text, this);
    label->setObjectName(QStringLiteral("static%1").arg(line.id));
    // Plain text so a version or system string is never read as markup.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setGeometry(76, top, 330, line.height);
    top += line.height + 4;
  }

  const QString web = FromUtf8(kDefaultSupportWebAddress);
  const QString mailbox = FromUtf8(kDefaultSupportMailbox);
  auto* webLink = new CHyperLink(web, web, this);
  webLink->setObjectName(QStringLiteral("linkWeb"));
  webLink->move(76, top + 6);
  auto* mailLink = new CHyperLink(mailbox, QStringLiteral("mailto:") + mailbox, this);
  mailLink->setObjectName(QStringLiteral("linkMail"));
  mailLink->move(76, top + 32);

  auto* ok = new QPushButton(QStringLiteral("确定(&O)"), this);
  ok->setObjectName(QStringLiteral("button1"));
  ok->setGeometry(420, 14, 96, 28);
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);

  // Without a system-information program the button can do nothing, so it
  // is shown disabled.
  m_strSysInfo = FindSystemInfoProgram();
  m_pSysInfo = new QPushButton(QStringLiteral("系统(&S)..."), this);
  m_pSysInfo->setObjectName(QStringLiteral("button1020"));
  m_pSysInfo->setGeometry(420, 50, 96, 28);
  m_pSysInfo->setEnabled(!m_strSysInfo.isEmpty());
  connect(m_pSysInfo, &QPushButton::clicked, this, &CAboutDlg::OnSysInfo);
}

QString CAboutDlg::FindSystemInfoProgram() {
  // A set finder is used even when it returns an empty path, which leaves the button disabled.
  if (SystemInfoFinder()) return SystemInfoFinder()();
  // The first of these found on the search path wins.
  for (const char* name : {"hardinfo2", "hardinfo", "kinfocenter", "gnome-system-monitor"}) {
    const QString path = QStandardPaths::findExecutable(QString::fromLatin1(name));
    if (!path.isEmpty()) return path;
  }
  return QString();
}

void CAboutDlg::SetSystemInfoFinder(std::function<QString()> finder) {
  // Assigning an empty function makes the test at the top of FindSystemInfoProgram fail, restoring
  // the path search.
  SystemInfoFinder() = std::move(finder);
}

void CAboutDlg::OnSysInfo() {
  if (m_strSysInfo.isEmpty()) return;
  // Started detached without arguments, so it outlives the dialog.
  QProcess::startDetached(m_strSysInfo, QStringList());
}

}  // namespace qs::gui
