/*
 * Builds and runs the program's message boxes. The public MessageBox routines first ask the
 * answerer held in a function-local static; when one is set, its answer is returned and no window
 * appears. Otherwise they pick an owner window, build a CMessageBoxDialog from the type bits and
 * run it modally. The dialog places its icon, wrapped text and centred buttons by fixed geometry
 * rather than layouts. MessageIconFor, MessageButtonIds and MessageButtonCaption turn type bits
 * and ids into what it shows, and SetDetails can add a toggled details box after construction and
 * before Run.
 */
#include "base/message_box.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <algorithm>

#include "base/frame_services.h"
#include "base/message_box_dialog.h"

namespace qs::gui {

namespace {

// A function-local static, so the answerer exists before its first use from any caller;
// SetMessageBoxAnswerer replaces it and the MessageBox routines test it for emptiness.
MessageBoxAnswerer& Answerer() {
  static MessageBoxAnswerer answerer;
  return answerer;
}

// Gap in pixels between the box's edges, the icon, the text and the row of buttons.
constexpr int kMargin = 12;
// Room beside the text that an icon takes besides its own width.
constexpr int kIconAllowance = 84;
// The box of details, when shown.
constexpr int kDetailsWidth = 560;
constexpr int kDetailsHeight = 220;

// Exclamation and any value not listed fall to the warning pixmap; the dialog never asks for None
// because it builds no icon then.
QStyle::StandardPixmap PixmapOf(MessageIcon icon) {
  switch (icon) {
    case MessageIcon::Stop:
      return QStyle::SP_MessageBoxCritical;
    case MessageIcon::Question:
      return QStyle::SP_MessageBoxQuestion;
    case MessageIcon::Information:
      return QStyle::SP_MessageBoxInformation;
    default:
      return QStyle::SP_MessageBoxWarning;
  }
}

// The window that owns a box: the given one's top-level window, else the
// active window, else the main window (null: the desktop).
QWidget* SafeOwner(QWidget* owner) {
  // A child widget is replaced by its top-level window, so the box belongs to the whole window.
  if (owner) return owner->window();
  // A modal widget that is up is preferred to the active window, so a box raised over a dialog is
  // owned by that dialog.
  if (QWidget* modal = QApplication::activeModalWidget()) return modal;
  if (QWidget* active = QApplication::activeWindow()) return active;
  if (FrameServices* frame = Frame()) return frame->MainWindow();
  return nullptr;
}

}  // namespace

// The icon bits decide first: a known icon value gives its icon, and an unknown nonzero value such
// as 0x50 gives none. Only when the icon bits are 0 does the button set choose. Example: MB_YESNO
// | MB_ICONQUESTION = 0x24 gives Question, plain MB_YESNO = 0x4 gives Exclamation, and plain
// MB_RETRYCANCEL = 0x5 gives None.
MessageIcon MessageIconFor(unsigned type) {
  switch (type & MB_ICONMASK) {
    case MB_ICONSTOP:
      return MessageIcon::Stop;
    case MB_ICONQUESTION:
      return MessageIcon::Question;
    case MB_ICONEXCLAMATION:
      return MessageIcon::Exclamation;
    case MB_ICONINFORMATION:
      return MessageIcon::Information;
    case 0:
      break;
    default:
      return MessageIcon::None;
  }
  switch (type & MB_TYPEMASK) {
    case MB_OK:
    case MB_OKCANCEL:
    case MB_YESNO:
    case MB_YESNOCANCEL:
      return MessageIcon::Exclamation;
    default:
      return MessageIcon::None;
  }
}

// Unknown button sets, 0x6 to 0xF, fall to the single OK button like MB_OK.
QList<int> MessageButtonIds(unsigned type) {
  switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL:
      return {IDOK, IDCANCEL};
    case MB_ABORTRETRYIGNORE:
      return {IDABORT, IDRETRY, IDIGNORE};
    case MB_YESNOCANCEL:
      return {IDYES, IDNO, IDCANCEL};
    case MB_YESNO:
      return {IDYES, IDNO};
    case MB_RETRYCANCEL:
      return {IDRETRY, IDCANCEL};
    default:
      return {IDOK};
  }
}

// The captions a Chinese desktop gives its own message boxes, each with the
// key that presses it.
QString MessageButtonCaption(int id) {
  switch (id) {
    case IDOK:
      return QStringLiteral("确定");
    case IDCANCEL:
      return QStringLiteral("取消");
    case IDABORT:
      return QStringLiteral("终止(&A)");
    case IDRETRY:
      return QStringLiteral("重试(&R)");
    case IDIGNORE:
      return QStringLiteral("忽略(&I)");
    case IDYES:
      return QStringLiteral("是(&Y)");
    case IDNO:
      return QStringLiteral("否(&N)");
    // Any other id gives an empty caption.
    default:
      return QString();
  }
}

// Every child is placed by absolute geometry: the icon at the top-left margin, the text to its
// right, and the buttons centred on a row below. The dialog's size is then fixed.
CMessageBoxDialog::CMessageBoxDialog(QWidget* owner, const QString& text, const QString& caption,
                                     unsigned type)
    : QDialog(owner) {
  setObjectName(QStringLiteral("messageBox"));
  setWindowTitle(caption);
  setModal(true);
  setFont(QApplication::font("QMessageBox"));
  m_icon = MessageIconFor(type);

  const QList<int> ids = MessageButtonIds(type);
  // Whether a Cancel button exists decides the close box here and what Escape and closing do in
  // reject and closeEvent.
  m_bCanCancel = ids.contains(IDCANCEL);
  // CustomizeWindowHint with only the title hint drops the window manager's default buttons; the
  // close button is added back only where Cancel exists.
  Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
  if (m_bCanCancel) flags |= Qt::WindowCloseButtonHint;
  if (type & MB_SYSTEMMODAL) flags |= Qt::WindowStaysOnTopHint;
  setWindowFlags(flags);

  const QScreen* screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
  // Without any screen, the wrap width is worked from a 1024-pixel width.
  const int screenWidth = screen ? screen->geometry().width() : 1024;
  int iconSize = 0;
  QLabel* iconLabel = nullptr;
  m_nWrapWidth = screenWidth / 2 + 100;
  if (m_icon != MessageIcon::None) {
    iconSize = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    iconLabel = new QLabel(this);
    iconLabel->setObjectName(QStringLiteral("messageIcon"));
    iconLabel->setPixmap(style()->standardIcon(PixmapOf(m_icon), nullptr, this).pixmap(iconSize, iconSize));
    iconLabel->setGeometry(kMargin, kMargin, iconSize, iconSize);
    // Example: on a 1920-pixel screen the text wraps at 1060 pixels; with a 32-pixel style icon it
    // drops to 1060 − (32 + 84) = 944. It never falls below one button's width, 82.
    m_nWrapWidth = std::max(m_nWrapWidth - (iconSize + kIconAllowance), kButtonWidth);
  }

  // The text measured with word wrap in the wrap width.
  const QFontMetrics metrics(font());
  // The text is measured before the label exists, so the label and the dialog can get fixed sizes
  // from it.
  const QRect measured =
      metrics.boundingRect(QRect(0, 0, m_nWrapWidth, 0), Qt::TextWordWrap | Qt::TextExpandTabs, text);
  const int textLeft = iconSize ? kMargin + iconSize + kMargin : kMargin;
  m_pText = new QLabel(this);
  m_pText->setObjectName(QStringLiteral("messageText"));
  m_pText->setTextFormat(Qt::PlainText);
  m_pText->setWordWrap(true);
  m_pText->setText(text);
  m_pText->setTextInteractionFlags(Qt::TextSelectableByMouse);
  // The text area is at least as tall as the icon, and a text shorter than the icon is centred
  // vertically beside it.
  const int textHeight = std::max(measured.height(), iconSize);
  m_pText->setGeometry(textLeft, kMargin, measured.width() + 2, textHeight);
  m_pText->setAlignment(Qt::AlignLeft | (iconSize > measured.height() ? Qt::AlignVCenter : Qt::AlignTop));

  // Buttons centred below the text.
  const int rowWidth = int(ids.size()) * kButtonPitch - (kButtonPitch - kButtonWidth);
  // The dialog takes the wider of the text with its margins and the button row with its margins.
  const int width = std::max(textLeft + measured.width() + 2 + kMargin, rowWidth + 2 * kMargin);
  const int buttonsTop = kMargin + textHeight + kMargin;
  // Example: a 400-pixel dialog and a 258-pixel row put the first button at x = 71.
  int x = (width - rowWidth) / 2;
  for (int id : ids) {
    auto* button = new QPushButton(MessageButtonCaption(id), this);
    button->setObjectName(QStringLiteral("button%1").arg(id));
    button->setGeometry(x, buttonsTop, kButtonWidth, kButtonHeight);
    button->setAutoDefault(true);
    // Each button ends the dialog with its own id as exec's result.
    connect(button, &QPushButton::clicked, this, [this, id] { done(id); });
    m_buttons.push_back(button);
    x += kButtonPitch;
  }
  // The default-button bits shifted down give a button index: MB_DEFBUTTON2 (0x100) gives 1. An
  // index past the row, such as MB_DEFBUTTON3 on an OK/Cancel box, falls back to the first button,
  // which always exists.
  const int def = int((type & MB_DEFMASK) >> 8);
  m_pDefault = m_buttons[def < m_buttons.size() ? def : 0];
  m_pDefault->setDefault(true);
  m_pDefault->setFocus();
  setFixedSize(width, buttonsTop + kButtonHeight + kMargin);
}

// Only the first call has effect. The details button goes left of the existing buttons, which
// shift one pitch right, and the dialog widens if the longer row needs it.
void CMessageBoxDialog::SetDetails(const QString& details) {
  if (m_pDetailsButton) return;
  m_pDetailsButton = new QPushButton(QStringLiteral("详细信息(&D)"), this);
  m_pDetailsButton->setObjectName(QStringLiteral("detailsButton"));
  m_pDetailsButton->setCheckable(true);
  m_pDetailsButton->setAutoDefault(false);
  // The row of buttons, the details button first, centred again.
  const int rowWidth = int(m_buttons.size() + 1) * kButtonPitch - (kButtonPitch - kButtonWidth);
  const int width = std::max(this->width(), rowWidth + 2 * kMargin);
  // The row keeps the top the constructor gave it.
  const int buttonsTop = m_buttons.front()->y();
  int x = (width - rowWidth) / 2;
  m_pDetailsButton->setGeometry(x, buttonsTop, kButtonWidth, kButtonHeight);
  // x is advanced before each move, so the first old button lands one pitch right of the details
  // button.
  for (QPushButton* button : m_buttons) button->move(x += kButtonPitch, buttonsTop);
  // The details box is placed at the current height, just below the closed dialog, where the fixed
  // size keeps it out of view.
  const int closedHeight = height();
  m_pDetails = new QPlainTextEdit(details, this);
  m_pDetails->setObjectName(QStringLiteral("detailsText"));
  m_pDetails->setReadOnly(true);
  m_pDetails->setLineWrapMode(QPlainTextEdit::NoWrap);
  // The details box is at least 560 − 24 = 536 pixels wide, so opening it can widen the dialog.
  m_pDetails->setGeometry(kMargin, closedHeight, std::max(width, kDetailsWidth) - 2 * kMargin,
                          kDetailsHeight);
  m_pDetails->hide();
  setFixedSize(width, closedHeight);
  // width and closedHeight are captured by value, so each close returns to the same size. When
  // open, the dialog is at least 560 wide and grows by 220 plus a margin.
  connect(m_pDetailsButton, &QPushButton::toggled, this, [this, width, closedHeight](bool shown) {
    m_pDetails->setVisible(shown);
    setFixedSize(shown ? std::max(width, kDetailsWidth) : width,
                 shown ? closedHeight + kDetailsHeight + kMargin : closedHeight);
  });
}

int CMessageBoxDialog::DefaultButtonId() const {
  // Reads the id back from the object name "button<id>" by skipping its six letters, so "button6"
  // gives 6. It gives 0 when there is no default button.
  return m_pDefault ? m_pDefault->objectName().mid(6).toInt() : 0;
}

// Escape ends the dialog only where Cancel exists; otherwise the key is ignored and the box stays.
void CMessageBoxDialog::reject() {
  if (m_bCanCancel) done(IDCANCEL);
}

// Closing through the close box answers IDCANCEL where Cancel exists, or is refused.
void CMessageBoxDialog::closeEvent(QCloseEvent* event) {
  if (m_bCanCancel) {
    done(IDCANCEL);
    event->accept();
  } else {
    event->ignore();
  }
}

// Boxes with an icon beep first. Any result outside 1 to 7, such as 0 (QDialog::Rejected), becomes
// IDCANCEL.
int CMessageBoxDialog::Run() {
  if (m_icon != MessageIcon::None) QApplication::beep();
  const int result = exec();
  return result >= IDOK && result <= IDNO ? result : IDCANCEL;
}

// The current answerer is moved out before the new one moves in, so the caller gets back exactly
// what was installed and can restore it.
MessageBoxAnswerer SetMessageBoxAnswerer(MessageBoxAnswerer answerer) {
  MessageBoxAnswerer previous = std::move(Answerer());
  Answerer() = std::move(answerer);
  return previous;
}

int MessageBox(QWidget* owner, const QString& text, unsigned type) {
  return MessageBox(owner, text, type, QStringLiteral("Quillstack"));
}

int MessageBoxWithDetails(QWidget* owner, const QString& text, const QString& details, unsigned type) {
  // An installed answerer sees only text and type; the details are not passed to it.
  if (Answerer()) return Answerer()(text, type);
  CMessageBoxDialog box(SafeOwner(owner), text, QStringLiteral("Quillstack"), type);
  // Empty details add no details button.
  if (!details.isEmpty()) box.SetDetails(details);
  return box.Run();
}

int MessageBox(QWidget* owner, const QString& text, unsigned type, const QString& caption) {
  if (Answerer()) return Answerer()(text, type);
  CMessageBoxDialog box(SafeOwner(owner), text, caption, type);
  return box.Run();
}

}  // namespace qs::gui
