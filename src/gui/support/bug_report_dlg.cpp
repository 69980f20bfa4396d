/*
 * Collects a problem report, checks it and mails it over SMTP on a worker thread. Submit runs
 * CheckEntries, builds the message from the endpoint settings, disables the form and starts the
 * worker. The worker posts a SendResult back to the dialog's thread, where OnSendFinished joins
 * it, re-enables the form and saves name and e-mail. It then closes on success or shows
 * FailureText in the status line. While sending, Submit and reject do nothing, and the worker must
 * be joined before m_worker is reassigned or destroyed.
 */
#include "support/bug_report_dlg.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QVBoxLayout>

#include "base/frame_services.h"
#include "base/gui_text.h"
#include "base/message_box.h"
#include "core/mail/smtp_connection.h"
#include "core/platform/cstr.h"
#include "core/platform/support_defaults.h"
#include "support/cj_hyperlink.h"
#include "support/separator.h"
#include "support/version.h"

namespace qs::gui {

namespace {

// Every status line starts with this, so GetStatusText() returns it followed by the last status.
const QString kStatusPrefix = QStringLiteral("状态: ");

// Created on first use and kept for the program's lifetime; a default-constructed QSettings uses
// the application's organisation and name.
QSettings& DefaultSettings() {
  static QSettings settings;
  return settings;
}

// A key missing from settings yields the compiled-in fallback, converted from UTF-8.
QString Setting(QSettings& settings, const char* key, std::string_view fallback) {
  return settings.value(QString::fromLatin1(key), FromUtf8(fallback)).toString();
}

// Trimmed on both sides with the project's set of blanks.
QString TrimmedText(const QString& text) { return FromProject(cs::Trimmed(ToProject(text))); }

QLineEdit* NewLineEdit(int id, QWidget* parent) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(QStringLiteral("edit%1").arg(id));
  return edit;
}

QPlainTextEdit* NewTextEdit(int id, int height, QWidget* parent) {
  auto* edit = new QPlainTextEdit(parent);
  edit->setObjectName(QStringLiteral("edit%1").arg(id));
  // Tab moves to the next field instead of inserting a tab character.
  edit->setTabChangesFocus(true);
  edit->setMinimumHeight(height);
  return edit;
}

QComboBox* NewDropList(int id, const QStringList& items, QWidget* parent) {
  auto* combo = new QComboBox(parent);
  combo->setObjectName(QStringLiteral("combo%1").arg(id));
  combo->addItems(items);
  return combo;
}

QLabel* NewLabel(const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setTextFormat(Qt::PlainText);
  return label;
}

CSeparator* NewSeparator(int id, const QString& text, QWidget* parent) {
  auto* separator = new CSeparator(text, parent);
  separator->setObjectName(QStringLiteral("static%1").arg(id));
  return separator;
}

// Selects the item of the text; no selection when no item has it.
void SelectText(QComboBox* combo, const QString& text) { combo->setCurrentIndex(combo->findText(text)); }

}  // namespace

// The settings pointer falls back in order: the one given, then the frame's, then the shared
// default. It is not owned and must outlive the dialog.
CBugReportDlg::CBugReportDlg(QWidget* parent, QSettings* settings)
    : QDialog(parent),
      m_pSettings(settings  ? settings
                  : Frame() ? &Frame()->Settings()
                            : &DefaultSettings()) {
  setObjectName(QStringLiteral("dialog134"));
  setWindowTitle(QStringLiteral("技术支持"));
  CreateControls();

  m_pLink->SetColours(QColor(0, 0, 157), QColor(0, 0, 157), QColor(51, 101, 255));
  // Pointed at the configured support site, so changing that setting moves the link.
  m_pLink->SetURL(Setting(*m_pSettings, kSupportWebSiteKey, kDefaultSupportWebAddress));

  const CVersion version;
  m_strVersion = QStringLiteral("Visual Pagelorn ") + version.GetBuildText();
  // Joined with CRLF as the mail body uses; the read-only box shows it with plain newlines.
  m_strSystemInfo = version.GetOSVersionText() + QStringLiteral("\r\n") + version.GetToolkitText();
  m_strName = m_pSettings->value(QString::fromLatin1(kReportNameKey)).toString();
  m_strEmail = m_pSettings->value(QString::fromLatin1(kReportEmailKey)).toString();
  // The type starts from a text no item has, so the list shows no selection.
  m_strType = QStringLiteral("技术支持");
  // Unlike the type, this text is the first priority item, so the list starts on it.
  m_strPriority = QStringLiteral("低");

  m_pName->setText(m_strName);
  m_pEmail->setText(m_strEmail);
  m_pVersion->setText(m_strVersion);
  m_pSystemInfo->setPlainText(QString(m_strSystemInfo).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
  SelectText(m_pType, m_strType);
  SelectText(m_pPriority, m_strPriority);
  // Shows the prefix alone.
  SetStatus(QString());
}

// Joining here is required: the worker uses this, and destroying a joinable std::thread calls
// std::terminate.
CBugReportDlg::~CBugReportDlg() { JoinWorker(); }

void CBugReportDlg::CreateControls() {
  m_pLink = new CCJHyperLink(
      QStringLiteral("在您提交问题之前，也许Vantrell Software网站已经有了此问题的答案..."), QString(), this);
  m_pLink->setObjectName(QStringLiteral("static1040"));
  m_pName = NewLineEdit(1044, this);
  m_pEmail = NewLineEdit(1036, this);
  m_pVersion = NewLineEdit(1223, this);
  m_pVersion->setReadOnly(true);
  m_pSystemInfo = NewTextEdit(1216, 44, this);
  m_pSystemInfo->setReadOnly(true);
  m_pType = NewDropList(1026,
                        {QStringLiteral("技术问题"), QStringLiteral("软件错误"), QStringLiteral("建议"),
                         QStringLiteral("文档错误")},
                        this);
  m_pPriority = NewDropList(1210, {QStringLiteral("低"), QStringLiteral("中等"), QStringLiteral("高")}, this);
  m_pSummary = NewLineEdit(1215, this);
  m_pDescription = NewTextEdit(1030, 90, this);
  m_pHowToRepeat = NewTextEdit(1208, 60, this);
  m_pStatus = new QLabel(this);
  m_pStatus->setObjectName(QStringLiteral("static1213"));
  m_pStatus->setTextFormat(Qt::PlainText);
  m_pSubmit = new QPushButton(QStringLiteral("提交(&S)"), this);
  m_pSubmit->setObjectName(QStringLiteral("button1"));
  m_pSubmit->setDefault(true);
  m_pCancel = new QPushButton(QStringLiteral("取消(&C)"), this);
  m_pCancel->setObjectName(QStringLiteral("button2"));
  connect(m_pSubmit, &QPushButton::clicked, this, &CBugReportDlg::OnOK);
  connect(m_pCancel, &QPushButton::clicked, this, &CBugReportDlg::reject);

  auto* grid = new QGridLayout;
  int row = 0;
  grid->addWidget(m_pLink, row++, 0, 1, 4);
  grid->addWidget(NewSeparator(1214, QStringLiteral("提交信息："), this), row++, 0, 1, 4);
  grid->addWidget(NewLabel(QStringLiteral("姓名:"), this), row, 0);
  grid->addWidget(m_pName, row, 1);
  grid->addWidget(NewLabel(QStringLiteral("E-mail:"), this), row, 2);
  grid->addWidget(m_pEmail, row++, 3);
  grid->addWidget(NewSeparator(1037, QStringLiteral("环境"), this), row++, 0, 1, 4);
  grid->addWidget(NewLabel(QStringLiteral("版本:"), this), row, 0);
  grid->addWidget(m_pVersion, row++, 1, 1, 3);
  grid->addWidget(NewLabel(QStringLiteral("系统信息:"), this), row, 0, Qt::AlignTop);
  grid->addWidget(m_pSystemInfo, row++, 1, 1, 3);
  grid->addWidget(NewSeparator(1198, QStringLiteral("问题"), this), row++, 0, 1, 4);
  grid->addWidget(NewLabel(QStringLiteral("类型:"), this), row, 0);
  grid->addWidget(m_pType, row, 1);
  grid->addWidget(NewLabel(QStringLiteral("优先级:"), this), row, 2);
  grid->addWidget(m_pPriority, row++, 3);
  grid->addWidget(NewLabel(QStringLiteral("简述:"), this), row, 0);
  grid->addWidget(m_pSummary, row++, 1, 1, 3);
  grid->addWidget(NewLabel(QStringLiteral("详细描述:"), this), row, 0, Qt::AlignTop);
  grid->addWidget(m_pDescription, row++, 1, 1, 3);
  grid->addWidget(NewLabel(QStringLiteral("重复情况:"), this), row, 0, Qt::AlignTop);
  grid->addWidget(m_pHowToRepeat, row++, 1, 1, 3);
  grid->setColumnStretch(1, 1);
  grid->setColumnStretch(3, 1);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(m_pStatus, 1);
  buttons->addWidget(m_pSubmit);
  buttons->addWidget(m_pCancel);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addLayout(buttons);
  resize(520, 520);
}

QString CBugReportDlg::GetStatusText() const { return m_pStatus->text(); }

void CBugReportDlg::SetStatus(const QString& text) {
  m_pStatus->setText(kStatusPrefix + text);
  // Painted at once rather than on the next event-loop pass.
  m_pStatus->repaint();
  // Listeners get the prefixed text, the same as GetStatusText().
  Q_EMIT statusChanged(m_pStatus->text());
}

// Cancel is disabled too, and reject() refuses while sending, so the dialog cannot close during a
// conversation.
void CBugReportDlg::SetBusy(bool busy) {
  m_bSending = busy;
  for (QWidget* widget :
       std::initializer_list<QWidget*>{m_pName, m_pEmail, m_pType, m_pPriority, m_pSummary, m_pDescription,
                                       m_pHowToRepeat, m_pSubmit, m_pCancel})
    widget->setEnabled(!busy);
}

bool CBugReportDlg::IsValidEmail(const QString& email) {
  return email.size() > 4 && email.contains(QLatin1Char('@')) && email.contains(QLatin1Char('.'));
}

QString CBugReportDlg::BuildBody(const QString& version, const QString& systemInfo,
                                 const QString& description, const QString& howToRepeat) {
  // Sections are separated by blank lines using CRLF; an empty howToRepeat leaves its heading with
  // nothing under it.
  return QStringLiteral("Version:\r\n") + version + QStringLiteral("\r\n\r\nEnvironment:\r\n") + systemInfo +
         QStringLiteral("\r\n\r\nDescription:\r\n") + description +
         QStringLiteral("\r\n\r\nHow to Repeat:\r\n") + howToRepeat;
}

// Returning false lets CheckEntries refuse in a single return statement.
bool CBugReportDlg::Refuse(const QString& text, QWidget* widget) {
  MessageBox(this, text, MB_OK | MB_ICONINFORMATION);
  widget->setFocus();
  return false;
}

// The members are refreshed before any check, so they hold the typed values even when a check
// fails. Checks run in form order, and only the first failure is reported.
bool CBugReportDlg::CheckEntries() {
  m_strName = TrimmedText(m_pName->text());
  m_strEmail = TrimmedText(m_pEmail->text());
  m_strType = m_pType->currentText();
  m_strPriority = m_pPriority->currentText();
  m_strSummary = TrimmedText(m_pSummary->text());
  m_strDescription = TrimmedText(m_pDescription->toPlainText());
  // Not trimmed and never required.
  m_strHowToRepeat = m_pHowToRepeat->toPlainText();

  if (m_strName.isEmpty())
    return Refuse(QStringLiteral("在您按下 \"提交\"按钮之前，请输入您的姓名。"), m_pName);
  if (!IsValidEmail(m_strEmail))
    return Refuse(QStringLiteral("在您按下 \"提交\"按钮之前，请输入您的E-Mail地址。"), m_pEmail);
  if (m_strSummary.isEmpty())
    return Refuse(QStringLiteral("在您按下 \"提交\"按钮之前，请输入问题的简述。"), m_pSummary);
  if (m_strDescription.isEmpty())
    return Refuse(QStringLiteral("在您按下 \"提交\"按钮之前，请输入问题的详细描述。"), m_pDescription);
  return true;
}

CSMTPMessage CBugReportDlg::BuildMessage(const std::string& mailbox) const {
  CSMTPMessage message;
  // The report goes to the support mailbox as its one To recipient.
  message.AddRecipient(CSMTPAddress(mailbox), SMTP_TO);
  // From and Reply-To are the support mailbox itself, named after the user.
  message.m_From = CSMTPAddress(ToProject(m_strName), mailbox);
  message.m_ReplyTo = message.m_From;
  // The body comes from the stored members, so CheckEntries must have run first.
  message.SetBody(ToProject(BuildBody(m_strVersion, m_strSystemInfo, m_strDescription, m_strHowToRepeat)));
  return message;
}

void CBugReportDlg::OnOK() {
  // A second click while a report is in flight, or invalid entries, end here without sending.
  if (IsSending() || !CheckEntries()) return;

  const std::string host = ToProject(Setting(*m_pSettings, kMailServerKey, kDefaultSupportMailServer));
  // A non-numeric setting becomes 0, which FailureText calls an invalid port when the error is
  // WSAEINVAL.
  const int port = m_pSettings->value(QString::fromLatin1(kMailPortKey), kDefaultSupportMailPort).toInt();
  const std::string mailbox = ToProject(Setting(*m_pSettings, kMailboxKey, kDefaultSupportMailbox));
  CSMTPMessage message = BuildMessage(mailbox);

  SetStatus(QStringLiteral("系统正在连接服务器r!"));
  SetBusy(true);
  // A joinable std::thread may not be assigned over (that calls std::terminate), so any earlier
  // worker is joined first.
  JoinWorker();
  // The conversation may keep the server waiting for up to a minute per
  // reply; the dialog stays responsive and takes the result when it ends.
  m_worker = std::thread([this, host, port, message = std::move(message)] {
    SendResult result;
    result.host = host;
    result.port = port;
    {
      // Scoped so the connection is destroyed before the result is posted.
      CSMTPConnection connection;
      result.connected = connection.Connect(host, port);
      if (result.connected) result.sent = connection.Send(message);
      if (!result.sent) {
        // Read before Disconnect so they describe the failure itself.
        result.nError = connection.GetLastError();
        result.strResponse = connection.LastResponse();
        result.strErrorText = connection.GetLastErrorText();
        connection.Disconnect();
      }
    }  // a sent conversation ends with QUIT here
    // Queued with the dialog as context, so OnSendFinished runs on the dialog's thread, not the
    // worker's.
    QMetaObject::invokeMethod(
        this, [this, result] { OnSendFinished(result); }, Qt::QueuedConnection);
  });
}

void CBugReportDlg::OnSendFinished(const SendResult& result) {
  // The worker posts its result as its last step, so this join waits at most for the thread to
  // exit, and afterwards IsSending is false.
  JoinWorker();
  SetBusy(false);
  // Name and e-mail are remembered whether or not the mail went out.
  WriteProfile();
  // The failure text is set before sendFinished, so listeners already see the reason in the status
  // line.
  if (!result.sent) SetStatus(FailureText(result));
  Q_EMIT sendFinished(result.sent);
  // A report that did not go out leaves the dialog open with the reason in
  // the status line, so the user can try again or keep the text.
  if (!result.sent) return;
  SetStatus(QStringLiteral("完成"));
  MessageBox(this, QStringLiteral("非常感谢您将您遇到的问题告诉我们！"), MB_OK | MB_ICONINFORMATION);
  accept();
}

QString CBugReportDlg::FailureText(const SendResult& result) {
  // For example, host smtp and port 25 give "smtp:25".
  const QString server = QStringLiteral("%1:%2").arg(FromProject(result.host)).arg(result.port);
  const QString reply = FromProject(result.strResponse).trimmed();
  // The reason a connection or a reply did not come about.
  QString reason;
  switch (result.nError) {
    case WSAEINVAL:
      // One error covers both an impossible port and an unfound host: port 0 or 70000 gives the
      // invalid-port text, while port 25 gives the server-not-found text.
      reason = result.port < 1 || result.port > 65535 ? QStringLiteral("端口无效")
                                                      : QStringLiteral("找不到此服务器");
      break;
    case WSAECONNREFUSED:
      reason = QStringLiteral("服务器拒绝连接（该端口上没有邮件服务）");
      break;
    case WSAETIMEDOUT:
      reason = QStringLiteral("服务器在规定时间内没有回答");
      break;
    case WSAENETUNREACH:
    case WSAEHOSTUNREACH:
      reason = QStringLiteral("网络不通，无法到达服务器");
      break;
    case WSAECONNRESET:
    case WSAENOTCONN:
      reason = QStringLiteral("服务器断开了连接");
      break;
    case ERROR_INVALID_DATA:
      reason = QStringLiteral("报告的姓名或地址中有邮件不允许的字符");
      break;
    default:
      // The system's own words for it.
      reason = FromProject(result.strErrorText).trimmed();
      // Falls back to "unknown reason" when the transport gave no text either.
      if (reason.isEmpty()) reason = QStringLiteral("原因不明");
      break;
  }
  // A server that answered with another reply than the conversation needs.
  const bool refused =
      !reply.isEmpty() && (result.nError == WSAEPROTONOSUPPORT || result.nError == ERROR_BAD_COMMAND);
  // Four outcomes: whether the connection was made picks the wording, and refused picks between
  // quoting the reply and giving the reason. For example, connected with nError ERROR_BAD_COMMAND
  // and a non-empty reply gives the text quoting that reply.
  if (!result.connected)
    return refused
               ? QStringLiteral("连接邮件服务器 %1 时，服务器拒绝了连接，它的回答是：%2").arg(server, reply)
               : QStringLiteral("无法连接邮件服务器 %1：%2").arg(server, reason);
  return refused ? QStringLiteral("邮件服务器 %1 没有接收报告，它的回答是：%2").arg(server, reply)
                 : QStringLiteral("报告没有发出（邮件服务器 %1）：%2").arg(server, reason);
}

void CBugReportDlg::WriteProfile() {
  m_pSettings->setValue(QString::fromLatin1(kReportNameKey), m_strName);
  m_pSettings->setValue(QString::fromLatin1(kReportEmailKey), m_strEmail);
  // Written out at once, so the values survive even if the program ends without saving settings.
  m_pSettings->sync();
}

// Escape and the title bar's close button also come through here, so they are ignored while
// sending.
void CBugReportDlg::reject() {
  // Closing waits until the conversation has ended.
  if (IsSending()) return;
  QDialog::reject();
}

void CBugReportDlg::JoinWorker() {
  // Does nothing when no worker was started or it was already joined.
  if (m_worker.joinable()) m_worker.join();
}

}  // namespace qs::gui
