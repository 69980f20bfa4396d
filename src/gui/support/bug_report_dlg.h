// The problem report: the user describes a problem or a suggestion and the
// dialog mails it, with the product version and the system information, to
// the support mailbox over SMTP. Name and e-mail are remembered in the
// program's settings. The SMTP conversation runs on a worker thread so the
// dialog keeps repainting and showing its status while the server answers.
#pragma once

#include <QDialog>
#include <QString>
#include <string>
#include <thread>

#include "core/mail/smtp_message.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSettings;

namespace qs::gui {

class CCJHyperLink;

// Settings keys of the report's endpoints (group "Support"); absent keys
// take the defaults of core/platform/support_defaults.h.
inline constexpr char kMailServerKey[] = "Support/MailServer";
inline constexpr char kMailPortKey[] = "Support/MailPort";
inline constexpr char kMailboxKey[] = "Support/Mailbox";
inline constexpr char kSupportWebSiteKey[] = "Support/WebSite";
// Where the user's name and e-mail are remembered.
inline constexpr char kReportNameKey[] = "Problem report/Name";
inline constexpr char kReportEmailKey[] = "Problem report/E-mail";

class CBugReportDlg : public QDialog {
  Q_OBJECT
 public:
  // settings: where endpoints and the user's name and e-mail live; null
  // takes the frame's settings (or the program's default settings when
  // there is no frame).
  explicit CBugReportDlg(QWidget* parent = nullptr, QSettings* settings = nullptr);
  // Waits for a conversation still running.
  ~CBugReportDlg() override;

  // "Visual Pagelorn V<version>" and "<system>\r\nQt <version>".
  QString GetVersionText() const { return m_strVersion; }
  QString GetSystemInfo() const { return m_strSystemInfo; }
  // The status line's text ("状态: " and the last status).
  QString GetStatusText() const;
  // Whether a report is on its way to the server.
  bool IsSending() const { return m_worker.joinable() && m_bSending; }

  // A valid e-mail address: longer than 4 characters, with "@" and ".".
  static bool IsValidEmail(const QString& email);
  // The mail body from the report's parts.
  static QString BuildBody(const QString& version, const QString& systemInfo, const QString& description,
                           const QString& howToRepeat);

  // How a conversation with the mail server ended.
  struct SendResult {
    std::string host;
    int port = 0;
    bool connected = false;
    bool sent = false;
    int nError = 0;            // the transport's error number (SMTPError)
    std::string strResponse;   // the server's last reply
    std::string strErrorText;  // the system's reason, or the transport's
  };
  // What failed, said in Chinese: the connection to host:port with its
  // reason, or the server's reply that refused the report.
  static QString FailureText(const SendResult& result);

 public Q_SLOTS:
  // Submit: checks the entries, then sends the report.
  void OnOK();
  void reject() override;

 Q_SIGNALS:
  // Every new status text, as the status line shows it.
  void statusChanged(const QString& text);
  // The conversation ended (sent tells whether the mail went out).
  void sendFinished(bool sent);

 private:
  void CreateControls();
  void SetStatus(const QString& text);
  void SetBusy(bool busy);
  // Shows text and moves the focus to widget; false.
  bool Refuse(const QString& text, QWidget* widget);
  bool CheckEntries();
  CSMTPMessage BuildMessage(const std::string& mailbox) const;
  void OnSendFinished(const SendResult& result);
  void WriteProfile();
  void JoinWorker();

  QSettings* m_pSettings;

  QString m_strName;
  QString m_strEmail;
  QString m_strVersion;
  QString m_strSystemInfo;
  QString m_strType;
  QString m_strPriority;
  QString m_strSummary;
  QString m_strDescription;
  QString m_strHowToRepeat;

  QLineEdit* m_pName = nullptr;
  QLineEdit* m_pEmail = nullptr;
  QLineEdit* m_pVersion = nullptr;
  QPlainTextEdit* m_pSystemInfo = nullptr;
  QComboBox* m_pType = nullptr;
  QComboBox* m_pPriority = nullptr;
  QLineEdit* m_pSummary = nullptr;
  QPlainTextEdit* m_pDescription = nullptr;
  QPlainTextEdit* m_pHowToRepeat = nullptr;
  QLabel* m_pStatus = nullptr;
  CCJHyperLink* m_pLink = nullptr;
  QPushButton* m_pSubmit = nullptr;
  QPushButton* m_pCancel = nullptr;

  std::thread m_worker;
  bool m_bSending = false;
};

}  // namespace qs::gui
