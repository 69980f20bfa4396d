// The problem report dialog: start-up values, the entry checks in order, a
// report sent to a scripted SMTP peer, a server that refuses it, and the
// remembered name and e-mail.
#include "support/bug_report_dlg.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "base/message_box.h"
#include "common/fake_frame.h"
#include "common/test_classes.h"
#include "core/mail/smtp_connection.h"
#include "support/hyperlink.h"
#include "support/version.h"

using namespace qs;
using namespace qs::gui;
using namespace qs::gui::test;

namespace {

// A one-connection SMTP peer: answers each command from a script and keeps
// every byte it received.
class ScriptedSmtpPeer : public QObject {
 public:
  // greeting: the first reply; dataReply: the reply to the closing dot.
  explicit ScriptedSmtpPeer(QByteArray greeting = "220 peer ready\r\n",
                            QByteArray dataReply = "250 queued\r\n")
      : m_greeting(std::move(greeting)), m_dataReply(std::move(dataReply)) {
    // Listening on the loopback address without a port picks a free one, which Port() reports for
    // PointTo.
    m_server.listen(QHostAddress::LocalHost);
    // Only the latest connection is kept. The greeting goes out as soon as the client connects,
    // because an SMTP server speaks first.
    QObject::connect(&m_server, &QTcpServer::newConnection, this, [this] {
      m_socket = m_server.nextPendingConnection();
      QObject::connect(m_socket, &QTcpSocket::readyRead, this, [this] { OnRead(); });
      m_socket->write(m_greeting);
    });
  }
  int Port() const { return m_server.serverPort(); }
  // Every byte received, including the message body, kept so the tests can check the exact wire
  // text.
  QByteArray m_received;
  // Set when a QUIT command arrives, so tests can check that the client ends the session.
  bool m_bQuit = false;

 private:
  // Reads can split or join commands, so bytes collect in m_pending and the loop handles every
  // complete line. For example, "DATA\r\nabc\r\n.\r\nQUIT\r\n" gets 354, then the data reply once
  // the terminator at index 3 is found and 3 + 5 bytes are removed, then 221.
  void OnRead() {
    const QByteArray bytes = m_socket->readAll();
    m_received += bytes;
    m_pending += bytes;
    for (;;) {
      if (m_bInData) {
        // A dot-stuffed line such as "\r\n..x" does not match the terminator, so only a lone dot
        // ends the data.
        const qsizetype end = m_pending.indexOf("\r\n.\r\n");
        // The message is not complete yet; wait for more bytes without replying.
        if (end < 0) return;
        m_pending.remove(0, end + 5);
        m_bInData = false;
        m_socket->write(m_dataReply);
        continue;
      }
      const qsizetype eol = m_pending.indexOf("\r\n");
      if (eol < 0) return;
      const QByteArray line = m_pending.left(eol);
      m_pending.remove(0, eol + 2);
      if (line.startsWith("DATA")) {
        m_bInData = true;
        m_socket->write("354 go ahead\r\n");
      } else if (line.startsWith("QUIT")) {
        m_bQuit = true;
        m_socket->write("221 bye\r\n");
      } else {
        // Every other command, such as HELO, MAIL or RCPT, is accepted with 250.
        m_socket->write("250 ok\r\n");
      }
    }
  }

  QTcpServer m_server;
  QTcpSocket* m_socket = nullptr;
  QByteArray m_greeting;
  QByteArray m_dataReply;
  // Received bytes not yet consumed as a command line or as message data.
  QByteArray m_pending;
  // True between the 354 reply to DATA and the terminating dot line.
  bool m_bInData = false;
};

// The name has surrounding blanks, which the sent headers and the remembered name drop. The
// description's second line starts with a dot, which tests dot-stuffing.
void FillValidEntries(CBugReportDlg& dialog) {
  Find<QLineEdit>(&dialog, "edit1044")->setText(QStringLiteral("  Li Wei "));
  Find<QLineEdit>(&dialog, "edit1036")->setText(QStringLiteral("li@example.org"));
  Find<QLineEdit>(&dialog, "edit1215")->setText(QStringLiteral("Crash"));
  Find<QPlainTextEdit>(&dialog, "edit1030")->setPlainText(QStringLiteral("It stops.\n.hidden line"));
  Find<QPlainTextEdit>(&dialog, "edit1208")->setPlainText(QStringLiteral("Open a project."));
}

}  // namespace

class BugReportDlgTest : public QObject {
  Q_OBJECT

 private:
  // Holds the settings file for this test object.
  QTemporaryDir m_dir;
  std::unique_ptr<QSettings> m_settings;
  std::unique_ptr<MessageLog> m_boxes;

  // The mailbox is used both as sender and recipient in the envelope, as the wire checks in
  // sendToServer show.
  void PointTo(int port) {
    m_settings->setValue(QString::fromLatin1(kMailServerKey), QStringLiteral("127.0.0.1"));
    m_settings->setValue(QString::fromLatin1(kMailPortKey), port);
    m_settings->setValue(QString::fromLatin1(kMailboxKey), QStringLiteral("help@support.test"));
  }

 private Q_SLOTS:
  void init() {
    // Recreated and cleared before every test function and data row, so keys written by one test
    // do not reach the next.
    m_settings =
        std::make_unique<QSettings>(m_dir.filePath(QStringLiteral("report.ini")), QSettings::IniFormat);
    m_settings->clear();
    // Collects the texts of the message boxes shown; tests clear it or check it is empty.
    m_boxes = std::make_unique<MessageLog>(IDOK);
  }
  void cleanup() {
    m_boxes.reset();
    m_settings.reset();
  }

  void startValues() {
    // Remembered name and e-mail are read back into the entries when the dialog is built.
    m_settings->setValue(QString::fromLatin1(kReportNameKey), QStringLiteral("张三"));
    m_settings->setValue(QString::fromLatin1(kReportEmailKey), QStringLiteral("zs@example.cn"));
    m_settings->setValue(QString::fromLatin1(kSupportWebSiteKey), QStringLiteral("http://support.test/"));
    CBugReportDlg dialog(nullptr, m_settings.get());
    const CVersion version;
    QCOMPARE(dialog.objectName(), QStringLiteral("dialog134"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("技术支持"));
    QCOMPARE(Find<QLineEdit>(&dialog, "edit1044")->text(), QStringLiteral("张三"));
    QCOMPARE(Find<QLineEdit>(&dialog, "edit1036")->text(), QStringLiteral("zs@example.cn"));
    QCOMPARE(Find<QLineEdit>(&dialog, "edit1223")->text(),
             QStringLiteral("Visual Pagelorn ") + version.GetBuildText());
    QVERIFY(Find<QLineEdit>(&dialog, "edit1223")->isReadOnly());
    // The OS text and the Qt runtime version are joined with CRLF.
    QCOMPARE(dialog.GetSystemInfo(), version.GetOSVersionText() + QStringLiteral("\r\nQt ") + qVersion());
    QVERIFY(Find<QPlainTextEdit>(&dialog, "edit1216")->isReadOnly());
    auto* type = Find<QComboBox>(&dialog, "combo1026");
    QCOMPARE(type->count(), 4);
    QCOMPARE(type->itemText(3), QStringLiteral("文档错误"));
    // The problem type starts with no choice, while the priority combo starts on a choice.
    QCOMPARE(type->currentIndex(), -1);
    auto* priority = Find<QComboBox>(&dialog, "combo1210");
    QCOMPARE(priority->count(), 3);
    QCOMPARE(priority->currentText(), QStringLiteral("低"));
    QVERIFY(Find<QLineEdit>(&dialog, "edit1215")->text().isEmpty());
    QCOMPARE(Find<QLabel>(&dialog, "static1213")->text(), QStringLiteral("状态: "));
    QCOMPARE(Find<QLabel>(&dialog, "static1214")->text(), QStringLiteral("提交信息："));
    QCOMPARE(Find<QPushButton>(&dialog, "button1")->text(), QStringLiteral("提交(&S)"));
    QCOMPARE(Find<QPushButton>(&dialog, "button2")->text(), QStringLiteral("取消(&C)"));
    auto* link = dialog.findChild<CHyperLink*>(QStringLiteral("static1040"));
    QVERIFY(link);
    // The link's URL comes from the support web-site setting.
    QCOMPARE(link->GetURL(), QStringLiteral("http://support.test/"));
    QCOMPARE(link->GetLinkColour(), QColor(0, 0, 157));
    QCOMPARE(link->GetHoverColour(), QColor(51, 101, 255));
  }

  void emailValidity_data() {
    QTest::addColumn<QString>("email");
    QTest::addColumn<bool>("valid");
    // These rows show a five-character minimum, and that both an at sign and a dot are required.
    QTest::newRow("four characters") << QStringLiteral("a@b.") << false;
    QTest::newRow("five characters") << QStringLiteral("a@b.c") << true;
    QTest::newRow("no dot") << QStringLiteral("abc@def") << false;
    QTest::newRow("no at sign") << QStringLiteral("abc.def") << false;
  }
  void emailValidity() {
    QFETCH(QString, email);
    QFETCH(bool, valid);
    QCOMPARE(CBugReportDlg::IsValidEmail(email), valid);
  }

  // Each missing entry is reported in turn, with the focus on its control;
  // the dialog stays open and nothing is remembered.
  void checksInOrder() {
    // Each step's fix fills the entry just reported, so the next OnOK moves on to the next check;
    // the last step needs no fix.
    CBugReportDlg dialog(nullptr, m_settings.get());
    struct Step {
      const char* control;
      QString message;
      std::function<void()> fix;
    };
    const Step steps[] = {
        {"edit1044", QStringLiteral("在您按下 \"提交\"按钮之前，请输入您的姓名。"),
         [&] { Find<QLineEdit>(&dialog, "edit1044")->setText(QStringLiteral("Li")); }},
        {"edit1036", QStringLiteral("在您按下 \"提交\"按钮之前，请输入您的E-Mail地址。"),
         [&] { Find<QLineEdit>(&dialog, "edit1036")->setText(QStringLiteral("a@b.c")); }},
        {"edit1215", QStringLiteral("在您按下 \"提交\"按钮之前，请输入问题的简述。"),
         [&] { Find<QLineEdit>(&dialog, "edit1215")->setText(QStringLiteral("x")); }},
        {"edit1030", QStringLiteral("在您按下 \"提交\"按钮之前，请输入问题的详细描述。"), {}},
    };
    // Blanks alone count as empty.
    Find<QLineEdit>(&dialog, "edit1044")->setText(QStringLiteral(" \t "));
    // This address is non-empty but fails IsValidEmail, as the four-character row shows, so the
    // e-mail step still reports it.
    Find<QLineEdit>(&dialog, "edit1036")->setText(QStringLiteral("a@b."));
    Find<QPlainTextEdit>(&dialog, "edit1030")->setPlainText(QStringLiteral("\n  \n"));
    for (const Step& step : steps) {
      // Cleared on each step, so every OnOK must show exactly one message.
      m_boxes->texts.clear();
      dialog.OnOK();
      QCOMPARE(m_boxes->texts, QStringList{step.message});
      QCOMPARE(dialog.focusWidget(), Find<QWidget>(&dialog, step.control));
      QVERIFY(!dialog.IsSending());
      if (step.fix) step.fix();
    }
    // The checks never accept the dialog, and because no send started the name is not remembered.
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QVERIFY(!m_settings->contains(QString::fromLatin1(kReportNameKey)));
  }

  void sendToServer() {
    ScriptedSmtpPeer peer;
    PointTo(peer.Port());
    CBugReportDlg dialog(nullptr, m_settings.get());
    FillValidEntries(dialog);
    QSignalSpy statuses(&dialog, &CBugReportDlg::statusChanged);
    QSignalSpy finished(&dialog, &CBugReportDlg::sendFinished);
    // The dialog is shown, so the reject below acts on a visible dialog.
    dialog.open();
    dialog.OnOK();
    QVERIFY(dialog.IsSending());
    QCOMPARE(dialog.GetStatusText(), QStringLiteral("状态: 系统正在连接服务器r!"));
    // Submit is disabled while sending, so a second send cannot start.
    QVERIFY(!Find<QPushButton>(&dialog, "button1")->isEnabled());
    // Closing is held back while the report is on its way.
    dialog.reject();
    // The send runs on the event loop; the wait lasts up to ten seconds for sendFinished.
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 10000);
    QCOMPARE(finished.at(0).at(0).toBool(), true);
    // Accepted even after the reject above, since the successful send decides the result.
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.GetStatusText(), QStringLiteral("状态: 完成"));
    QCOMPARE(m_boxes->texts, QStringList{QStringLiteral("非常感谢您将您遇到的问题告诉我们！")});
    QVERIFY(peer.m_bQuit);

    const QByteArray& wire = peer.m_received;
    QVERIFY2(wire.startsWith("HELO "), wire.constData());
    // The envelope uses the configured mailbox for both MAIL FROM and RCPT TO, not the e-mail the
    // user entered.
    QVERIFY(wire.contains("\r\nMAIL FROM:<help@support.test>\r\nRCPT TO:<help@support.test>\r\nDATA\r\n"));
    // The display name is the trimmed name; the address is the mailbox.
    QVERIFY(wire.contains("From: Li Wei <help@support.test>\r\nTo: help@support.test\r\n"));
    QVERIFY(wire.contains("Reply-To: Li Wei <help@support.test>\r\n"));
    const QByteArray body =
        "\r\n\r\nVersion:\r\n" + dialog.GetVersionText().toUtf8() + "\r\n\r\nEnvironment:\r\n";
    QVERIFY(wire.contains(body));
    // A description line that starts with a dot goes out with the dot doubled.
    QVERIFY(
        wire.contains("\r\n\r\nDescription:\r\nIt stops.\r\n..hidden line\r\n\r\nHow to Repeat:\r\nOpen a "
                      "project.\r\n.\r\nQUIT\r\n"));
    // The first status emitted is the connecting text shown above.
    QCOMPARE(statuses.first().at(0).toString(), QStringLiteral("状态: 系统正在连接服务器r!"));

    // Remembered without the blanks that were typed around the name.
    QCOMPARE(m_settings->value(QString::fromLatin1(kReportNameKey)).toString(), QStringLiteral("Li Wei"));
    QCOMPARE(m_settings->value(QString::fromLatin1(kReportEmailKey)).toString(),
             QStringLiteral("li@example.org"));
  }

  // A report that does not go out keeps the dialog open with the reason in
  // the status line; name and e-mail are remembered all the same.
  void refusedReport_data() {
    QTest::addColumn<QByteArray>("greeting");
    QTest::addColumn<QByteArray>("dataReply");
    QTest::addColumn<QString>("status");
    // The greeting is refused before any command, so the data reply is never used and is left
    // empty; %1 is the peer's port.
    QTest::newRow("greeting refused")
        << QByteArray("554 go away\r\n") << QByteArray()
        << QStringLiteral("状态: 连接邮件服务器 127.0.0.1:%1 时，服务器拒绝了连接，它的回答是：554 go away");
    QTest::newRow("message refused")
        << QByteArray("220 ready\r\n") << QByteArray("552 too big\r\n")
        << QStringLiteral("状态: 邮件服务器 127.0.0.1:%1 没有接收报告，它的回答是：552 too big");
  }
  void refusedReport() {
    QFETCH(QByteArray, greeting);
    QFETCH(QByteArray, dataReply);
    QFETCH(QString, status);
    ScriptedSmtpPeer peer(greeting, dataReply);
    PointTo(peer.Port());
    CBugReportDlg dialog(nullptr, m_settings.get());
    FillValidEntries(dialog);
    QSignalSpy finished(&dialog, &CBugReportDlg::sendFinished);
    dialog.OnOK();
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 10000);
    QCOMPARE(finished.at(0).at(0).toBool(), false);
    QCOMPARE(dialog.GetStatusText(), status.arg(peer.Port()));
    QVERIFY(m_boxes->texts.isEmpty());
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    // After a failure, Submit is enabled again so the user can retry.
    QVERIFY(Find<QPushButton>(&dialog, "button1")->isEnabled());
    // The client still sends QUIT after a refused report, and it arrives asynchronously, hence the
    // polling check.
    QTRY_VERIFY(peer.m_bQuit);
    QCOMPARE(m_settings->value(QString::fromLatin1(kReportNameKey)).toString(), QStringLiteral("Li Wei"));
  }

  void noServerListening() {
    int port = 0;
    {
      // The probe takes a free port and is destroyed at the end of the block, so nothing listens
      // there and the connection is refused.
      QTcpServer probe;
      probe.listen(QHostAddress::LocalHost);
      port = probe.serverPort();
    }
    PointTo(port);
    CBugReportDlg dialog(nullptr, m_settings.get());
    FillValidEntries(dialog);
    QSignalSpy finished(&dialog, &CBugReportDlg::sendFinished);
    dialog.OnOK();
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 10000);
    QCOMPARE(dialog.GetStatusText(),
             QStringLiteral("状态: 无法连接邮件服务器 127.0.0.1:%1：服务器拒绝连接（该端口上没有邮件服务）")
                 .arg(port));
  }

  // Each failure says what failed in words: the server and port, the
  // server's reply or the reason, and no error number.
  void failureTexts_data() {
    QTest::addColumn<bool>("connected");
    QTest::addColumn<int>("port");
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("response");
    QTest::addColumn<QString>("errorText");
    QTest::addColumn<QString>("shown");
    // Rows build a SendResult directly, so no network is used. The first two share an error code,
    // and the port (25 or 70000, which is past 65535) decides between the host and port wordings.
    QTest::newRow("unknown host") << false << 25 << int(WSAEINVAL) << ""
                                  << "" << QStringLiteral("无法连接邮件服务器 mail.test:25：找不到此服务器");
    QTest::newRow("port out of range")
        << false << 70000 << int(WSAEINVAL) << ""
        << "" << QStringLiteral("无法连接邮件服务器 mail.test:70000：端口无效");
    QTest::newRow("no answer") << false << 25 << int(WSAETIMEDOUT) << ""
                               << "Connection timed out"
                               << QStringLiteral(
                                      "无法连接邮件服务器 mail.test:25：服务器在规定时间内没有回答");
    // An error with no wording of its own shows the system's error text as given.
    QTest::newRow("system's reason")
        << false << 25 << 10049 << ""
        << "Cannot assign requested address"
        << QStringLiteral("无法连接邮件服务器 mail.test:25：Cannot assign requested address");
    // Not connected with a reply means the greeting was refused; connected with a reply means the
    // report was not accepted.
    QTest::newRow("greeting refused")
        << false << 25 << int(WSAEPROTONOSUPPORT) << "554 go away"
        << "" << QStringLiteral("连接邮件服务器 mail.test:25 时，服务器拒绝了连接，它的回答是：554 go away");
    QTest::newRow("recipient refused")
        << true << 25 << int(ERROR_BAD_COMMAND) << "550 no such user"
        << "" << QStringLiteral("邮件服务器 mail.test:25 没有接收报告，它的回答是：550 no such user");
    // Connected with no reply: the report did not go out, and the reason comes from the error
    // code.
    QTest::newRow("cut off") << true << 25 << int(WSAECONNRESET) << ""
                             << "Connection reset by peer"
                             << QStringLiteral("报告没有发出（邮件服务器 mail.test:25）：服务器断开了连接");
    QTest::newRow("header refused")
        << true << 25 << int(ERROR_INVALID_DATA) << ""
        << "line break in a name"
        << QStringLiteral("报告没有发出（邮件服务器 mail.test:25）：报告的姓名或地址中有邮件不允许的字符");
  }
  void failureTexts() {
    QFETCH(bool, connected);
    QFETCH(int, port);
    QFETCH(int, error);
    QFETCH(QString, response);
    QFETCH(QString, errorText);
    QFETCH(QString, shown);
    CBugReportDlg::SendResult result;
    result.host = "mail.test";
    result.port = port;
    result.connected = connected;
    result.nError = error;
    result.strResponse = response.toStdString();
    result.strErrorText = errorText.toStdString();
    // FailureText is static, so no dialog or server is needed.
    const QString text = CBugReportDlg::FailureText(result);
    QCOMPARE(text, shown);
    // Enforces the no-error-number rule stated above this test's data.
    QVERIFY(!text.contains(QStringLiteral("编号")));
  }

  // A name that would add a header line is refused before anything is sent;
  // the status names the reason instead of an empty server reply.
  void headerFieldRefused() {
    ScriptedSmtpPeer peer;
    PointTo(peer.Port());
    // Angle brackets in the mailbox would break the From and Reply-To header lines.
    m_settings->setValue(QString::fromLatin1(kMailboxKey), QStringLiteral("a<b>@support.test"));
    CBugReportDlg dialog(nullptr, m_settings.get());
    FillValidEntries(dialog);
    QSignalSpy finished(&dialog, &CBugReportDlg::sendFinished);
    dialog.OnOK();
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 10000);
    QCOMPARE(
        dialog.GetStatusText(),
        QStringLiteral("状态: 报告没有发出（邮件服务器 127.0.0.1:%1）：报告的姓名或地址中有邮件不允许的字符")
            .arg(peer.Port()));
    // The refusal comes before the envelope is sent, even though the peer accepted the connection.
    QVERIFY(!peer.m_received.contains("MAIL FROM"));
  }
};

// Registers the test class with the runner when the program starts.
static RegisterTest<BugReportDlgTest> registerBugReportDlgTest;
#include "bug_report_dlg_test.moc"
