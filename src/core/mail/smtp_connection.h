// One SMTP conversation over a TCP connection: greeting and HELO, one or more
// messages, QUIT. Every call blocks until the server has answered or the
// reply time-out has passed. Failures leave an error number and text behind;
// the numbers are those the problem report shows to the user.
#pragma once

#include <chrono>
#include <string>

#include "core/mail/smtp_message.h"

namespace qs {

// Error numbers of the transport. Socket failures are given the numbers of
// the matching stream-socket errors (10000 and up); the few others are the
// system error numbers of the same meaning.
enum SMTPError : int {
  SMTP_OK = 0,
  ERROR_INVALID_DATA = 13,     // a text that would break a command or header line
  ERROR_BAD_COMMAND = 22,      // the server refused a command (wrong reply code)
  WSAEINVAL = 10022,           // unknown host, or a port out of range
  WSAEPROTONOSUPPORT = 10043,  // a reply with another code than expected
  WSAENETUNREACH = 10051,
  WSAECONNRESET = 10054,  // the server closed or reset the connection
  WSAENOTCONN = 10057,    // no conversation is open
  WSAETIMEDOUT = 10060,   // no reply (or no connection) within the time-out
  WSAECONNREFUSED = 10061,
  WSAEHOSTUNREACH = 10065,
};

// How long a reply may keep the server waiting, by default.
inline constexpr int kSMTPDefaultTimeoutMs = 60000;

class CSMTPConnection {
 public:
  explicit CSMTPConnection(int nTimeoutMs = kSMTPDefaultTimeoutMs);
  // Disconnects (QUIT) when still connected.
  ~CSMTPConnection();
  CSMTPConnection(const CSMTPConnection&) = delete;
  CSMTPConnection& operator=(const CSMTPConnection&) = delete;

  // Connects to host (a numeric address or a name) and port, waits for the
  // greeting (220) and introduces this machine with HELO (250). With a user
  // name, EHLO and an AUTH LOGIN exchange take the place of HELO. On a
  // failure after the connection was made it disconnects; the error and
  // response of the failure stay as they were.
  bool Connect(const std::string& host, int port, const std::string& user = {},
               const std::string& password = {});
  // MAIL FROM, RCPT TO for every To, Cc and Bcc recipient in that order,
  // DATA, the header block and body, then the closing dot. Refuses a message
  // whose header fields hold a line break (ERROR_INVALID_DATA) before
  // anything is sent. Stops at the first failure.
  bool Send(const CSMTPMessage& message);
  // When connected: QUIT, expecting 221 (else ERROR_BAD_COMMAND). Always
  // closes the socket.
  void Disconnect();

  // Reads one reply (all lines of a multi-line reply) and tells whether its
  // code is the expected one (else WSAEPROTONOSUPPORT).
  bool ReadResponse(int nExpectedCode);

  // The last reply's text without its final line end (several lines joined
  // by CR LF); after a time-out or a read error, whatever had arrived.
  const std::string& LastResponse() const { return m_strLastResponse; }
  // The last reply's code, 0 when it did not start with three digits.
  int LastResponseCode() const { return m_nLastResponseCode; }
  int GetLastError() const { return m_nLastError; }
  // What the last error means, in English.
  const std::string& GetLastErrorText() const { return m_strLastErrorText; }
  bool IsConnected() const { return m_bConnected; }

  int GetTimeout() const { return m_nTimeoutMs; }
  void SetTimeout(int nTimeoutMs) { m_nTimeoutMs = nTimeoutMs; }

 private:
  bool OpenSocket(const std::string& host, int port);
  bool Introduce(const std::string& user, const std::string& password);
  // Sends a command and reads its reply; a wrong reply code becomes
  // ERROR_BAD_COMMAND.
  bool Command(const std::string& text, int nExpectedCode);
  bool SendText(const std::string& text);
  void SetError(int nError, std::string text = {});
  void SetErrorFromErrno(int err);
  void CloseSocket();
  std::chrono::steady_clock::time_point Deadline() const;

  int m_hSocket = -1;
  bool m_bConnected = false;
  int m_nTimeoutMs;
  std::string m_strLastResponse;
  int m_nLastResponseCode = 0;
  int m_nLastError = SMTP_OK;
  std::string m_strLastErrorText;
  // Bytes that arrived after the end of the last reply.
  std::string m_strPending;
};

}  // namespace qs
