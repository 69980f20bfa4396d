#include "core/mail/smtp_connection.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "smtp_peer.h"
#include "smtp_test_util.h"

namespace qs {
namespace {

using test::HeloName;
using test::ReportMessage;
using test::ScriptedPeer;
using Clock = std::chrono::steady_clock;

// The greeting sent when no user is given; it is built from the same host name the transport uses,
// so the expected text holds on any machine.
std::string Helo() { return "HELO " + HeloName() + "\r\n"; }

// Elapsed milliseconds on the steady clock, so changes to the wall clock cannot stretch or shrink
// the time-out bounds.
long long MsSince(Clock::time_point start) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
}

TEST(SMTPConnection, HappyPathSendsTheExactCommandSequence) {
  // Eleven replies: greeting, HELO, MAIL FROM, five RCPT TO (the message's own To plus the four
  // added below), 354 for DATA, the end of the data, and QUIT.
  ScriptedPeer peer({"220 mail ready\r\n", "250 hello\r\n", "250 sender ok\r\n", "250 r1\r\n", "250 r2\r\n",
                     "250 r3\r\n", "250 r4\r\n", "250 r5\r\n", "354 go ahead\r\n", "250 queued as 7\r\n",
                     "221 bye\r\n"});
  CSMTPMessage m = ReportMessage();
  // Arrays are sent To, Cc, Bcc, each in the order added, whatever order
  // the adding went in.
  m.AddRecipient(CSMTPAddress("bcc1@x"), SMTP_BCC);
  m.AddRecipient(CSMTPAddress("Carbon", "cc1@x"), SMTP_CC);
  m.AddRecipient(CSMTPAddress("to2@x"), SMTP_TO);
  // bcc0 is added after bcc1, so the expected text, with bcc1 first, shows that order within one
  // type is the order of adding.
  m.AddRecipient(CSMTPAddress("bcc0@x"), SMTP_BCC);

  // The argument is the reply time-out in milliseconds, as the time-out test's elapsed-time bounds
  // show.
  CSMTPConnection c(5000);
  ASSERT_TRUE(c.Connect("127.0.0.1", peer.Port())) << c.GetLastErrorText();
  EXPECT_TRUE(c.IsConnected());
  // After Connect the last response is the reply to HELO, not the greeting.
  EXPECT_EQ(c.LastResponse(), "250 hello");
  ASSERT_TRUE(c.Send(m)) << c.GetLastErrorText() << " / " << c.LastResponse();
  EXPECT_EQ(c.LastResponse(), "250 queued as 7");
  EXPECT_EQ(c.LastResponseCode(), 250);
  c.Disconnect();
  EXPECT_FALSE(c.IsConnected());
  // Disconnect sends QUIT and records its reply, while the error stays SMTP_OK.
  EXPECT_EQ(c.LastResponse(), "221 bye");
  EXPECT_EQ(c.GetLastError(), SMTP_OK);

  // Bcc addresses get a RCPT TO but no header line; To joins its addresses with a bare comma; body
  // lines that began with a dot arrive with it doubled, and the data ends in CR LF, dot, CR LF.
  EXPECT_EQ(peer.Received(), Helo() +
                                 "MAIL FROM:<support@x.example>\r\n"
                                 "RCPT TO:<support@x.example>\r\n"
                                 "RCPT TO:<to2@x>\r\n"
                                 "RCPT TO:<cc1@x>\r\n"
                                 "RCPT TO:<bcc1@x>\r\n"
                                 "RCPT TO:<bcc0@x>\r\n"
                                 "DATA\r\n"
                                 "From: Li Lei <support@x.example>\r\n"
                                 "To: support@x.example,to2@x\r\n"
                                 "Cc: Carbon <cc1@x>\r\n"
                                 "Subject: \r\n"
                                 "Date: Wed, 19 Dec 2001 18:00:00 +0800\r\n"
                                 "X-Mailer: CSMTPConnection v2.00\r\n"
                                 "Reply-To: Li Lei <support@x.example>\r\n"
                                 "MIME-Version: 1.0\r\n"
                                 "Content-type: text/plain; charset=US-ASCII\r\n"
                                 "\r\n"
                                 "Description:\r\nline one\r\n..\r\n..hidden\r\nend"
                                 "\r\n.\r\n"
                                 "QUIT\r\n");
}

// The connection leaves scope without Disconnect, yet the peer still receives QUIT.
TEST(SMTPConnection, DestructionSaysQuit) {
  ScriptedPeer peer({"220 ready\r\n", "250 hello\r\n", "221 bye\r\n"});
  {
    CSMTPConnection c(5000);
    ASSERT_TRUE(c.Connect("127.0.0.1", peer.Port()));
  }
  EXPECT_EQ(peer.Received(), Helo() + "QUIT\r\n");
}

TEST(SMTPConnection, RefusedGreetingFailsConnectAndQuits) {
  // With the greeting refused, HELO is never sent, but QUIT still is, and the peer's record is
  // QUIT alone.
  ScriptedPeer peer({"554 no service here\r\n", "221 bye\r\n"});
  CSMTPConnection c(5000);
  EXPECT_FALSE(c.Connect("127.0.0.1", peer.Port()));
  EXPECT_FALSE(c.IsConnected());
  // The failure's reply and error survive the QUIT that follows it.
  EXPECT_EQ(c.LastResponse(), "554 no service here");
  EXPECT_EQ(c.LastResponseCode(), 554);
  // A refused greeting is reported with this error number rather than a reply-code error.
  EXPECT_EQ(c.GetLastError(), WSAEPROTONOSUPPORT);
  // Received() returns once the client has closed the socket.
  EXPECT_EQ(peer.Received(), "QUIT\r\n");
}

// Each case leaves a reply unsent: kSilence sends nothing, and a reply without its line end never
// completes. With a 300 ms time-out the failing call must last at least 300 ms, and the whole run,
// including Disconnect's unanswered QUIT, under 3 s.
TEST(SMTPConnection, AReplyThatNeverComesTimesOut) {
  struct Case {
    const char* name;
    std::vector<std::string> replies;
    bool connects;
    const char* lastCommand;
  };
  const Case cases[] = {
      {"greeting", {ScriptedPeer::kSilence}, false, ""},
      {"after HELO", {"220 ready\r\n", ScriptedPeer::kSilence}, false, "\r\n"},
      {"after DATA",
       {"220 ready\r\n", "250 hello\r\n", "250 ok\r\n", "250 ok\r\n", ScriptedPeer::kSilence},
       true,
       "DATA\r\n"},
      {"half a reply", {"220 ready\r\n", "250 hel"}, false, "\r\n"},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.name);
    ScriptedPeer peer(t.replies);
    CSMTPConnection c(300);
    const auto start = Clock::now();
    bool ok = c.Connect("127.0.0.1", peer.Port());
    EXPECT_EQ(ok, t.connects);
    // Send runs only when Connect succeeded, which only the "after DATA" case does; that case
    // times out waiting for the reply to the message data.
    if (ok) ok = c.Send(ReportMessage());
    EXPECT_FALSE(ok);
    EXPECT_EQ(c.GetLastError(), WSAETIMEDOUT);
    EXPECT_GE(MsSince(start), 300);
    // The silent peer keeps reading, so this QUIT gets no reply; the 3 s bound shows Disconnect
    // gives up within its own time-out.
    c.Disconnect();
    EXPECT_LT(MsSince(start), 3000);
    const std::string& got = peer.Received();
    const std::string expectedEnd = std::string(t.lastCommand) + "QUIT\r\n";
    ASSERT_GE(got.size(), expectedEnd.size());
    // Only the end of the record is compared, since the earlier commands differ from case to case.
    EXPECT_EQ(got.substr(got.size() - expectedEnd.size()), expectedEnd);
  }
  // What had arrived before the time-out is the last response.
  ScriptedPeer peer({"220 ready\r\n", "250 hel"});
  // The bytes received before the 200 ms time-out, without their missing line end, become the last
  // response.
  CSMTPConnection c(200);
  EXPECT_FALSE(c.Connect("127.0.0.1", peer.Port()));
  EXPECT_EQ(c.LastResponse(), "250 hel");
}

// For MAIL FROM, RCPT TO and DATA, a reply with the wrong code stops Send with ERROR_BAD_COMMAND,
// keeps that reply as the last response and sends nothing more but QUIT.
TEST(SMTPConnection, WrongReplyCodeStopsSendWithBadCommand) {
  struct Case {
    const char* name;
    std::vector<std::string> replies;
    const char* response;
    const char* sentAfterHelo;
  };
  const Case cases[] = {
      {"MAIL FROM", {"451 try later\r\n"}, "451 try later", "MAIL FROM:<support@x.example>\r\n"},
      {"RCPT TO",
       {"250 ok\r\n", "250 ok\r\n", "550 no such user\r\n"},
       "550 no such user",
       "MAIL FROM:<support@x.example>\r\nRCPT TO:<support@x.example>\r\nRCPT TO:<gone@x>\r\n"},
      {"DATA",
       {"250 ok\r\n", "250 ok\r\n", "250 ok\r\n", "503 bad sequence\r\n"},
       "503 bad sequence",
       "MAIL FROM:<support@x.example>\r\nRCPT TO:<support@x.example>\r\nRCPT TO:<gone@x>\r\nDATA\r\n"},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.name);
    // Each case's replies sit between the greeting and HELO replies and the final QUIT reply.
    std::vector<std::string> replies = {"220 ready\r\n", "250 hello\r\n"};
    replies.insert(replies.end(), t.replies.begin(), t.replies.end());
    replies.push_back("221 bye\r\n");
    ScriptedPeer peer(replies);
    CSMTPMessage m = ReportMessage();
    // A second To recipient gives two RCPT TO commands, so the RCPT case fails on the second one.
    m.AddRecipient(CSMTPAddress("gone@x"), SMTP_TO);
    CSMTPConnection c(5000);
    ASSERT_TRUE(c.Connect("127.0.0.1", peer.Port()));
    EXPECT_FALSE(c.Send(m));
    EXPECT_EQ(c.GetLastError(), ERROR_BAD_COMMAND);
    EXPECT_EQ(c.LastResponse(), t.response);
    c.Disconnect();
    EXPECT_EQ(peer.Received(), Helo() + t.sentAfterHelo + "QUIT\r\n");
  }
  // The end of the data refused.
  ScriptedPeer peer({"220 ready\r\n", "250 hello\r\n", "250 ok\r\n", "250 ok\r\n", "354 go\r\n",
                     "554 rejected as spam\r\n", "221 bye\r\n"});
  // A 554 after the end of the data counts as a bad command too.
  CSMTPConnection c(5000);
  ASSERT_TRUE(c.Connect("127.0.0.1", peer.Port()));
  EXPECT_FALSE(c.Send(ReportMessage()));
  EXPECT_EQ(c.GetLastError(), ERROR_BAD_COMMAND);
  EXPECT_EQ(c.LastResponse(), "554 rejected as spam");
}

TEST(SMTPConnection, MultiLineAndSplitRepliesAreReadWhole) {
  // kPause splits a reply so it arrives in pieces: here inside a reply code, between CR and LF,
  // and between the lines of a reply.
  const char p = ScriptedPeer::kPause;
  ScriptedPeer peer({std::string("220-mail.x.example\r\n22") + p + "0-second line\r" + p + "\n220 ready\r\n",
                     std::string("250-hello\r\n") + p + "250 SIZE 1000\r\n", "250 ok\r\n", "250 ok\r\n",
                     "354 go\r\n", "250 done\r\n", "221 bye\r\n"});
  CSMTPConnection c(5000);
  ASSERT_TRUE(c.Connect("127.0.0.1", peer.Port())) << c.LastResponse();
  // A reply of several lines is read until the line whose code is followed by a space; the last
  // response keeps the inner CR LF and drops the final one.
  EXPECT_EQ(c.LastResponse(), "250-hello\r\n250 SIZE 1000");
  EXPECT_TRUE(c.Send(ReportMessage())) << c.LastResponse();
  EXPECT_EQ(c.LastResponse(), "250 done");
}

TEST(SMTPConnection, ServerClosingFailsAtOnce) {
  ScriptedPeer peer({"220 ready\r\n", ScriptedPeer::kClose});
  // The peer closes right after the greeting; Connect must fail with WSAECONNRESET well before the
  // 10 s time-out runs out.
  CSMTPConnection c(10000);
  const auto start = Clock::now();
  EXPECT_FALSE(c.Connect("127.0.0.1", peer.Port()));
  EXPECT_EQ(c.GetLastError(), WSAECONNRESET);
  EXPECT_LT(MsSince(start), 5000);
  EXPECT_FALSE(c.IsConnected());
}

TEST(SMTPConnection, LineBreaksInHeaderFieldsAreRefusedBeforeAnythingIsSent) {
  ScriptedPeer peer({"220 ready\r\n", "250 hello\r\n", "221 bye\r\n"});
  CSMTPMessage m = ReportMessage();
  // A line break in the From display name must stop Send before MAIL FROM is sent.
  m.m_From.m_strDisplayName = "Li Lei\r\nBcc: victim@x";
  CSMTPConnection c(5000);
  ASSERT_TRUE(c.Connect("127.0.0.1", peer.Port()));
  EXPECT_FALSE(c.Send(m));
  EXPECT_EQ(c.GetLastError(), ERROR_INVALID_DATA);
  EXPECT_EQ(c.GetLastErrorText(), "The display name of the From address holds a line break.");
  // The last response is empty after the refused Send, and the connection stays open for the QUIT
  // that follows.
  EXPECT_EQ(c.LastResponse(), "");
  EXPECT_TRUE(c.IsConnected());
  c.Disconnect();
  EXPECT_EQ(peer.Received(), Helo() + "QUIT\r\n");
}

TEST(SMTPConnection, LoginReplacesHeloWhenAUserIsGiven) {
  ScriptedPeer peer({"220 ready\r\n", "250-hello\r\n250 AUTH LOGIN\r\n", "334 VXNlcm5hbWU6\r\n",
                     "334 UGFzc3dvcmQ6\r\n", "235 welcome\r\n", "221 bye\r\n"});
  CSMTPConnection c(5000);
  // Giving a user name and password switches HELO to EHLO followed by AUTH LOGIN; each credential
  // then goes as one encoded line answering a 334 prompt, as the expected record shows.
  ASSERT_TRUE(c.Connect("127.0.0.1", peer.Port(), "user", "pa55w0rd!")) << c.LastResponse();
  c.Disconnect();
  EXPECT_EQ(peer.Received(), "EHLO " + HeloName() + "\r\nAUTH LOGIN\r\ndXNlcg==\r\ncGE1NXcwcmQh\r\nQUIT\r\n");
}

TEST(SMTPConnection, ConnectFailuresGiveTheirErrorNumbers) {
  // A port nobody listens on: bound, then released.
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  // Binding to port 0 lets the system pick a free port; getsockname reads it back, and closing the
  // socket leaves a port that refuses connections.
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof addr;
  ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
  ASSERT_EQ(::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len), 0);
  const int closedPort = ntohs(addr.sin_port);
  ::close(fd);

  struct Case {
    const char* host;
    int port;
    int error;
  };
  // An empty host, port 0 and port 65536 fail with WSAEINVAL, while the closed port gives
  // WSAECONNREFUSED.
  const Case cases[] = {
      {"127.0.0.1", closedPort, WSAECONNREFUSED},
      {"", 25, WSAEINVAL},
      {"127.0.0.1", 0, WSAEINVAL},
      {"127.0.0.1", 65536, WSAEINVAL},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(std::string(t.host) + ":" + std::to_string(t.port));
    CSMTPConnection c(2000);
    EXPECT_FALSE(c.Connect(t.host, t.port));
    EXPECT_EQ(c.GetLastError(), t.error);
    EXPECT_FALSE(c.GetLastErrorText().empty());
    EXPECT_FALSE(c.IsConnected());
  }
  // The default time-out is 60000 ms, and Send on a connection never opened fails with
  // WSAENOTCONN.
  CSMTPConnection c;
  EXPECT_EQ(c.GetTimeout(), 60000);
  EXPECT_FALSE(c.Send(ReportMessage()));
  EXPECT_EQ(c.GetLastError(), WSAENOTCONN);
}

}  // namespace
}  // namespace qs
