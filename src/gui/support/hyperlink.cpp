/*
 * Implements the clickable link label. Its look follows the hover, visited and underline state
 * through UpdateAppearance, which every state setter calls. PositionWindow fills the text and the
 * address from each other and, on each show, resizes a control that no layout manages to fit its
 * text. A left click that is pressed and released inside the control emits clicked and then opens
 * the address: the desktop handler is tried first and xdg-open second, and process-wide hooks set
 * by SetOpeners can replace either one. When both fail, ErrorCodeFor guesses a reason from the
 * address and ReportErrorText words it.
 */
#include "support/hyperlink.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QLayout>
#include <QMouseEvent>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

#include "base/message_box.h"

namespace qs::gui {

namespace {

// A function-local static, so one hook exists for the whole process and is shared by every link;
// an empty function means the real opener is used.
CHyperLink::DesktopOpener& DesktopOpenerHook() {
  static CHyperLink::DesktopOpener hook;
  return hook;
}

CHyperLink::ProgramStarter& ProgramStarterHook() {
  static CHyperLink::ProgramStarter hook;
  return hook;
}

// The address as the desktop understands it: "www.x.org" becomes an http
// address, a path a file address.
QUrl NormalisedUrl(const QString& url) {
  // A relative path resolves against the current directory, and AssumeLocalFile makes an ambiguous
  // name count as a file rather than as a host.
  return QUrl::fromUserInput(url, QDir::currentPath(), QUrl::AssumeLocalFile);
}

bool OpenWithDesktop(const QString& url) {
  // A set hook decides alone; otherwise an address that gives no valid URL fails without the
  // desktop being asked.
  if (DesktopOpenerHook()) return DesktopOpenerHook()(url);
  const QUrl target = NormalisedUrl(url);
  return target.isValid() && QDesktopServices::openUrl(target);
}

}  // namespace

CHyperLink::CHyperLink(QWidget* parent) : QLabel(parent) { Init(); }

CHyperLink::CHyperLink(const QString& text, const QString& url, QWidget* parent)
    : QLabel(text, parent), m_strURL(url) {
  Init();
}

void CHyperLink::Init() {
  m_crLinkColour = QColor(0, 0, 238);
  m_crVisitedColour = QColor(85, 26, 139);
  // The hover colour is taken from the palette once, at construction, so a later palette change
  // does not alter it.
  m_crHoverColour = palette().color(QPalette::Highlight);
  // Addresses are shown as they are, never as markup.
  setTextFormat(Qt::PlainText);
  setCursor(Qt::PointingHandCursor);
  setToolTip(m_strURL);
  UpdateAppearance();
}

void CHyperLink::SetURL(const QString& url) {
  m_strURL = url;
  // Only a visible control is re-fitted now; a hidden one is fitted by showEvent, and the tooltip
  // below covers both cases.
  if (isVisible()) PositionWindow();
  setToolTip(m_strURL);
}

void CHyperLink::SetColours(const QColor& link, const QColor& visited, const QColor& hover) {
  m_crLinkColour = link;
  m_crVisitedColour = visited;
  if (hover.isValid()) m_crHoverColour = hover;
  UpdateAppearance();
}

QColor CHyperLink::GetCurrentColour() const {
  // Hover wins over visited, so a hovered visited link shows the hover colour.
  if (m_bOverControl) return m_crHoverColour;
  return m_bVisited ? m_crVisitedColour : m_crLinkColour;
}

void CHyperLink::SetVisited(bool visited) {
  m_bVisited = visited;
  UpdateAppearance();
}

void CHyperLink::SetUnderline(bool underline) {
  m_bUnderline = underline;
  UpdateAppearance();
  if (isVisible()) PositionWindow();
}

void CHyperLink::SetAutoSize(bool autoSize) {
  m_bAdjustToFit = autoSize;
  if (isVisible()) PositionWindow();
}

void CHyperLink::SetLinkCursor(const QCursor& cursor) { setCursor(cursor); }

void CHyperLink::UpdateAppearance() {
  QPalette pal = palette();
  // QLabel draws its text in the WindowText role, so the colour goes there; the font is replaced
  // only when the underline differs, avoiding needless font changes.
  pal.setColor(QPalette::WindowText, GetCurrentColour());
  setPalette(pal);
  QFont f = font();
  if (f.underline() != m_bUnderline) {
    f.setUnderline(m_bUnderline);
    setFont(f);
  }
}

void CHyperLink::PositionWindow() {
  // The order matters: with text "Home" and no address, the address becomes "Home"; with only an
  // address, the text shows the address.
  if (m_strURL.isEmpty()) m_strURL = text();
  if (text().isEmpty()) setText(m_strURL);
  setToolTip(m_strURL);
  UpdateAppearance();
  // With auto-size off, text, tooltip and colour are still refreshed, but the geometry is left
  // alone.
  if (!m_bAdjustToFit) return;
  // A layout places the control itself; only a freely placed control is
  // fitted to its text.
  if (parentWidget() && parentWidget()->layout() && parentWidget()->layout()->indexOf(this) >= 0) return;

  // Example: old geometry 10,10 200x20, right-aligned, size hint 80x16. The right edge stays at
  // 209, so left becomes 130; with neither VCenter nor Bottom set, top stays at 10.
  const QSize fit = sizeHint();
  const QRect old = geometry();
  QRect rc(old.topLeft(), fit);
  const Qt::Alignment align = alignment();
  if (align & Qt::AlignRight)
    rc.moveRight(old.right());
  else if (align & Qt::AlignHCenter)
    rc.moveLeft(old.left() + (old.width() - fit.width()) / 2);
  if (align & Qt::AlignVCenter)
    rc.moveTop(old.top() + (old.height() - fit.height()) / 2);
  else if (align & Qt::AlignBottom)
    rc.moveBottom(old.bottom());
  setGeometry(rc);
}

// ErrorCodeFor only ever yields 2, 3, 5, 27 or 31; any other code comes from a caller and falls to
// the default text.
QString CHyperLink::ReportErrorText(int error) {
  switch (error) {
    case 0:
      return QStringLiteral("The operating system is out\nof memory or resources.");
    case 2:
      return QStringLiteral("The specified file was not found.");
    case 3:
      return QStringLiteral("The specified path was not found.");
    case 5:
      return QStringLiteral("The operating system denied\naccess to the specified file.");
    case 8:
      return QStringLiteral("There was not enough memory to complete the operation.");
    case 11:
      return QStringLiteral("The .EXE file is invalid\n(non-Win32 .EXE or error in .EXE image).");
    case 26:
      return QStringLiteral("A sharing violation occurred. ");
    case 27:
      return QStringLiteral("The filename association is\nincomplete or invalid.");
    case 28:
      return QStringLiteral("The DDE transaction could not\nbe completed because the request timed out.");
    case 29:
      return QStringLiteral("The DDE transaction failed.");
    case 30:
      return QStringLiteral(
          "The DDE transaction could not\nbe completed because other DDE transactions\nwere being "
          "processed.");
    case 31:
      return QStringLiteral("There is no application associated\nwith the given filename extension.");
    case 32:
      return QStringLiteral("The specified dynamic-link library was not found.");
    default:
      return QStringLiteral("Unknown Error (%1) occurred.").arg(error);
  }
}

// Guesses the reason afterwards from the address alone, without retrying the open. A missing file
// in an existing folder gives 2, a missing folder gives 3, and an existing readable file or any
// web address gives 31.
int CHyperLink::ErrorCodeFor(const QString& url) {
  if (url.trimmed().isEmpty()) return 2;
  const QUrl target = NormalisedUrl(url);
  if (!target.isValid()) return 27;
  if (target.isLocalFile()) {
    const QFileInfo info(target.toLocalFile());
    if (!info.exists()) return info.absoluteDir().exists() ? 2 : 3;
    if (!info.isReadable()) return 5;
  }
  // The address exists (or is not a file) but nothing on the desktop
  // opens it.
  return 31;
}

bool CHyperLink::StartOpener(const QString& url, qint64* pid) {
  // When xdg-open is not on the PATH, the real start fails at once, but a test hook is still
  // called with the bare name.
  const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
  // The address travels as one argument of its own, never through a shell.
  const QStringList args{NormalisedUrl(url).toString(QUrl::FullyEncoded)};
  if (ProgramStarterHook())
    return ProgramStarterHook()(opener.isEmpty() ? QStringLiteral("xdg-open") : opener, args, pid);
  // The detached child outlives this process; pid may be null.
  return !opener.isEmpty() && QProcess::startDetached(opener, args, QString(), pid);
}

void CHyperLink::SetOpeners(DesktopOpener desktop, ProgramStarter starter) {
  // The functions are moved into the shared statics, so they apply to every link until they are
  // reset with empty functions.
  DesktopOpenerHook() = std::move(desktop);
  ProgramStarterHook() = std::move(starter);
}

// The pid is discarded; the method is virtual so a subclass can supply its own fallback.
bool CHyperLink::OpenWithProgram(const QString& url) { return StartOpener(url, nullptr); }

bool CHyperLink::GotoURL(const QString& url) {
  // The program fallback runs only when the desktop handler returns false, and only a success
  // marks the link visited.
  if (OpenWithDesktop(url) || OpenWithProgram(url)) {
    SetVisited(true);
    return true;
  }
  QApplication::beep();
  MessageBox(this, QStringLiteral("Unable to open hyperlink:\n\n") + ReportErrorText(ErrorCodeFor(url)),
             MB_OK | MB_ICONEXCLAMATION);
  return false;
}

void CHyperLink::showEvent(QShowEvent* event) {
  QLabel::showEvent(event);
  // Fitting happens on every show, after QLabel's own handling.
  PositionWindow();
}

void CHyperLink::enterEvent(QEnterEvent* event) {
  QLabel::enterEvent(event);
  m_bOverControl = true;
  UpdateAppearance();
}

void CHyperLink::leaveEvent(QEvent* event) {
  QLabel::leaveEvent(event);
  m_bOverControl = false;
  UpdateAppearance();
}

void CHyperLink::mousePressEvent(QMouseEvent* event) {
  // Only a left press arms the click, so a release whose press began elsewhere opens nothing.
  if (event->button() == Qt::LeftButton) m_bPressed = true;
  QLabel::mousePressEvent(event);
}

void CHyperLink::mouseReleaseEvent(QMouseEvent* event) {
  // Dragging off the control before release cancels the click, because the release point must lie
  // inside rect().
  const bool click =
      m_bPressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
  m_bPressed = false;
  QLabel::mouseReleaseEvent(event);
  if (!click) return;
  // Hover is cleared so the link is redrawn in its link or visited colour rather than the hover
  // colour.
  m_bOverControl = false;
  UpdateAppearance();
  // clicked is emitted before the open, so listeners run even when opening fails.
  Q_EMIT clicked();
  GotoURL(m_strURL);
}

}  // namespace qs::gui
