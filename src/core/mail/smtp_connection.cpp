/*
 * Carries one SMTP conversation over a non-blocking TCP socket, where every wait is a poll against
 * a deadline that is renewed after each piece of progress. Connect opens the socket, reads the
 * greeting and introduces this machine. Send and Disconnect then issue commands through Command,
 * which pairs SendText with ReadResponse. ReadResponse keeps any bytes past the end of a reply in
 * m_strPending for the next call. Failures go through SetError or SetErrorFromErrno, which map
 * system error numbers onto the SMTPError numbers and supply a default text.
 */
#include "core/mail/smtp_connection.h"

#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <utility>

namespace qs {

namespace {

using Clock = std::chrono::steady_clock;

// A reply longer than this is not an SMTP reply; stop collecting.
constexpr size_t kMaxReplyBytes = 64 * 1024;

// Stream-socket error numbers of the socket errors a conversation can meet.
// clang-format off
constexpr std::pair<int, int> kSocketErrorNumbers[] = {
    {EINTR, 10004}, {EBADF, 10009}, {EACCES, 10013}, {EFAULT, 10014}, {EINVAL, WSAEINVAL},
    {EMFILE, 10024}, {EAGAIN, 10035}, {EINPROGRESS, 10036}, {EALREADY, 10037}, {ENOTSOCK, 10038},
    {EMSGSIZE, 10040}, {EPROTONOSUPPORT, WSAEPROTONOSUPPORT}, {EAFNOSUPPORT, 10047},
    {EADDRINUSE, 10048}, {EADDRNOTAVAIL, 10049}, {ENETDOWN, 10050}, {ENETUNREACH, WSAENETUNREACH},
    {ENETRESET, 10052}, {ECONNABORTED, 10053}, {ECONNRESET, WSAECONNRESET}, {EPIPE, WSAECONNRESET},
    {ENOBUFS, 10055}, {ENOTCONN, WSAENOTCONN}, {ETIMEDOUT, WSAETIMEDOUT},
    {ECONNREFUSED, WSAECONNREFUSED}, {EHOSTDOWN, 10064}, {EHOSTUNREACH, WSAEHOSTUNREACH},
};
// clang-format on

int SocketErrorNumber(int err) {
  // A linear search. An errno with no entry is returned unchanged, so the caller sees its system
  // number as the error.
  for (const auto& [posix, number] : kSocketErrorNumbers)
    if (posix == err) return number;
  return err;
}

const char* DefaultErrorText(int error) {
  switch (error) {
    case SMTP_OK:
      return "";
    case ERROR_INVALID_DATA:
      return "A text of the message would break an SMTP command or header line.";
    case ERROR_BAD_COMMAND:
      return "The server did not accept a command.";
    case WSAEINVAL:
      return "The mail server's address is invalid or cannot be resolved.";
    case WSAEPROTONOSUPPORT:
      return "The server's reply was not the one expected.";
    case WSAECONNRESET:
      return "The server closed the connection.";
    case WSAENOTCONN:
      return "No connection to a mail server is open.";
    case WSAETIMEDOUT:
      return "The server did not answer in time.";
    default:
      return "The connection to the mail server failed.";
  }
}

// Waits until fd is ready for events; false with errno set on an error, or
// with ETIMEDOUT when the deadline passes first.
bool WaitUntil(int fd, short events, Clock::time_point deadline) {
  for (;;) {
    // Rounded up, so a deadline a fraction of a millisecond away still gets one poll instead of
    // timing out early. The cap at 1 << 30 keeps the count within poll's int argument.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) {
      errno = ETIMEDOUT;
      return false;
    }
    pollfd p{fd, events, 0};
    const int r = ::poll(&p, 1, static_cast<int>(std::min<long long>(left, 1 << 30)));
    if (r > 0) return true;
    if (r < 0 && errno != EINTR) return false;
  }
}

// Length of the first complete reply in text, through the CR LF of its last
// line, or 0 while it is incomplete. A line "ddd-..." is followed by more
// lines of the same reply; any other line ends it.
size_t ReplyLength(const std::string& text) {
  size_t lineStart = 0;
  for (;;) {
    const size_t eol = text.find("\r\n", lineStart);
    if (eol == std::string::npos) return 0;
    // Example: for "250-a\r\n250 b\r\n" the first line has '-' after three digits, so scanning
    // moves on to offset 7. The second line ends the reply, and 14 is returned. A line shorter
    // than four characters always ends the reply.
    const bool continued = eol - lineStart >= 4 && text[lineStart + 3] == '-' &&
                           std::isdigit(static_cast<unsigned char>(text[lineStart])) &&
                           std::isdigit(static_cast<unsigned char>(text[lineStart + 1])) &&
                           std::isdigit(static_cast<unsigned char>(text[lineStart + 2]));
    if (!continued) return eol + 2;
    lineStart = eol + 2;
  }
}

// The decimal number the reply starts with, read from at most three digits.
int ReplyCode(const std::string& text) {
  int code = 0;
  // Stops at the first non-digit: "250 OK" gives 250, "5x" gives 5, and text that does not start
  // with a digit gives 0.
  for (size_t i = 0; i < 3 && i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i)
    code = code * 10 + (text[i] - '0');
  return code;
}

std::string Base64(std::string_view in) {
  static constexpr char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  for (size_t i = 0; i < in.size(); i += 3) {
    const size_t n = std::min<size_t>(3, in.size() - i);
    uint32_t v = 0;
    // Packs up to three bytes into 24 bits, with zeros for the missing ones. The first n+1 digits
    // are real and the rest are '='. For "ab" (n = 2) that is three digits and one '=', giving
    // "YWI=".
    for (size_t k = 0; k < 3; ++k) v = v << 8 | (k < n ? static_cast<unsigned char>(in[i + k]) : 0u);
    for (size_t k = 0; k < 4; ++k) out += k <= n ? kDigits[(v >> (18 - 6 * k)) & 63] : '=';
  }
  return out;
}

// This machine's name for HELO, at most 100 characters.
std::string LocalHostName() {
  char name[101] = {};
  // On failure the name is emptied and then replaced by "localhost" below. name[100] terminates a
  // name that filled all 100 bytes.
  if (::gethostname(name, 100) != 0) name[0] = '\0';
  name[100] = '\0';
  std::string host = name;
  // A CR or LF in the name would split the HELO line, so such a name is not used.
  if (host.empty() || host.find_first_of("\r\n") != std::string::npos) host = "localhost";
  return host;
}

}  // namespace

// When a wait that starts now runs out.
Clock::time_point CSMTPConnection::Deadline() const {
  // The time-out counts from this call. SendText and ReadResponse call it again after every piece
  // of progress, so it bounds a stall rather than a whole transfer.
  return Clock::now() + std::chrono::milliseconds(m_nTimeoutMs);
}

CSMTPConnection::CSMTPConnection(int nTimeoutMs) : m_nTimeoutMs(nTimeoutMs) {}

CSMTPConnection::~CSMTPConnection() { Disconnect(); }

void CSMTPConnection::SetError(int nError, std::string text) {
  m_nLastError = nError;
  // An empty text takes the default for the number; for example, SetError(WSAETIMEDOUT) stores
  // "The server did not answer in time."
  m_strLastErrorText = text.empty() ? DefaultErrorText(nError) : std::move(text);
}

void CSMTPConnection::SetErrorFromErrno(int err) {
  char buffer[256];
  const int number = SocketErrorNumber(err);
  // Timeouts and the server's closing read the same whichever way they came.
  if (number == WSAETIMEDOUT || number == WSAECONNRESET)
    SetError(number);
  else
    SetError(number, strerror_r(err, buffer, sizeof buffer));
}

void CSMTPConnection::CloseSocket() {
  // Clearing m_strPending keeps bytes from an old connection from being read as the first reply of
  // the next one.
  if (m_hSocket >= 0) ::close(m_hSocket);
  m_hSocket = -1;
  m_strPending.clear();
}

bool CSMTPConnection::Connect(const std::string& host, int port, const std::string& user,
                              const std::string& password) {
  // Any earlier conversation is ended first, and the last reply and error are cleared, so a
  // failure below reports only this attempt.
  Disconnect();
  m_strLastResponse.clear();
  m_nLastResponseCode = 0;
  SetError(SMTP_OK);
  if (!OpenSocket(host, port)) return false;
  m_bConnected = true;
  // m_bConnected is set before the greeting, so the Disconnect on a failure below still sends
  // QUIT.
  if (ReadResponse(220) && Introduce(user, password)) return true;

  // QUIT has its own reply; what the caller needs to see is why Connect failed.
  const int error = m_nLastError;
  std::string errorText = m_strLastErrorText, response = m_strLastResponse;
  const int code = m_nLastResponseCode;
  Disconnect();
  SetError(error, std::move(errorText));
  m_strLastResponse = std::move(response);
  m_nLastResponseCode = code;
  return false;
}

bool CSMTPConnection::OpenSocket(const std::string& host, int port) {
  if (port < 1 || port > 65535) {
    SetError(WSAEINVAL);
    return false;
  }
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_flags = AI_NUMERICSERV;
  addrinfo* found = nullptr;
  if (host.empty() || ::getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found) != 0) {
    SetError(WSAEINVAL);
    return false;
  }
  // The socket stays non-blocking: every wait goes through poll with the time-out.
  int lastErrno = ECONNREFUSED;
  // Each resolved address is tried in order until one connects. lastErrno keeps the failure of the
  // last one tried for the error report.
  for (addrinfo* a = found; a; a = a->ai_next) {
    const int fd = ::socket(a->ai_family, a->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, a->ai_protocol);
    if (fd < 0) {
      lastErrno = errno;
      continue;
    }
    int err = 0;
    if (::connect(fd, a->ai_addr, a->ai_addrlen) != 0) {
      err = errno;
      socklen_t len = sizeof err;
      // A non-blocking connect reports EINPROGRESS. Once the socket is writable, SO_ERROR holds
      // the real outcome (0 on success). A failed wait or getsockopt leaves its errno, such as
      // ETIMEDOUT, in err instead.
      if (err == EINPROGRESS &&
          (!WaitUntil(fd, POLLOUT, Deadline()) || ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &len) != 0))
        err = errno;
    }
    if (err == 0) {
      ::freeaddrinfo(found);
      m_hSocket = fd;
      return true;
    }
    lastErrno = err;
    ::close(fd);
  }
  ::freeaddrinfo(found);
  SetErrorFromErrno(lastErrno);
  return false;
}

bool CSMTPConnection::Introduce(const std::string& user, const std::string& password) {
  const std::string host = LocalHostName();
  if (user.empty()) return SendText("HELO " + host + "\r\n") && ReadResponse(250);
  // AUTH LOGIN: the server prompts with 334 for the user name and again for the password, each
  // sent Base64-encoded, and accepts with 235. The first failing step ends the chain.
  return SendText("EHLO " + host + "\r\n") && ReadResponse(250) && SendText("AUTH LOGIN\r\n") &&
         ReadResponse(334) && SendText(Base64(user) + "\r\n") && ReadResponse(334) &&
         SendText(Base64(password) + "\r\n") && ReadResponse(235);
}

bool CSMTPConnection::Command(const std::string& text, int nExpectedCode) {
  if (!SendText(text)) return false;
  if (ReadResponse(nExpectedCode)) return true;
  // Only a wrong reply code is renamed; time-outs and connection errors keep their own numbers.
  if (m_nLastError == WSAEPROTONOSUPPORT) SetError(ERROR_BAD_COMMAND);
  return false;
}

bool CSMTPConnection::Send(const CSMTPMessage& message) {
  if (!m_bConnected) {
    SetError(WSAENOTCONN);
    return false;
  }
  std::string why;
  if (!message.CheckHeaderFields(&why)) {
    // The previous reply is cleared so it is not taken for an answer to this refused message.
    m_strLastResponse.clear();
    m_nLastResponseCode = 0;
    SetError(ERROR_INVALID_DATA, why);
    return false;
  }
  if (!Command("MAIL FROM:<" + message.m_From.m_strAddress + ">\r\n", 250)) return false;
  for (int type = SMTP_TO; type <= SMTP_BCC; ++type)
    for (int i = 0; i < message.GetNumberOfRecipients(type); ++i)
      if (!Command("RCPT TO:<" + message.GetRecipient(i, type).m_strAddress + ">\r\n", 250)) return false;
  if (!Command("DATA\r\n", 354)) return false;
  // The header already ends in its empty line, and the body is already dot-stuffed with CR LF line
  // ends, so both go out unchanged.
  if (!SendText(message.GetHeader()) || !SendText(message.GetBody())) return false;
  // The leading CR LF ends the body's last line, so the dot stands on a line of its own.
  return Command("\r\n.\r\n", 250);
}

void CSMTPConnection::Disconnect() {
  if (m_bConnected) {
    // Even when QUIT fails, the conversation is marked closed and the socket is closed below; only
    // the error records the failure.
    if (!SendText("QUIT\r\n") || !ReadResponse(221)) SetError(ERROR_BAD_COMMAND);
    m_bConnected = false;
  }
  CloseSocket();
}

bool CSMTPConnection::SendText(const std::string& text) {
  if (m_hSocket < 0) {
    SetError(WSAENOTCONN);
    return false;
  }
  size_t sent = 0;
  auto deadline = Deadline();
  while (sent < text.size()) {
    // MSG_NOSIGNAL makes a closed peer give EPIPE, which maps like ECONNRESET, instead of raising
    // SIGPIPE.
    const ssize_t n = ::send(m_hSocket, text.data() + sent, text.size() - sent, MSG_NOSIGNAL);
    if (n > 0) {
      sent += static_cast<size_t>(n);
      deadline = Deadline();
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) {
      SetErrorFromErrno(errno);
      return false;
    }
    if (!WaitUntil(m_hSocket, POLLOUT, deadline)) {
      SetErrorFromErrno(errno);
      return false;
    }
  }
  return true;
}

bool CSMTPConnection::ReadResponse(int nExpectedCode) {
  // Bytes left over from the previous read are examined first, since they may already hold a whole
  // reply.
  std::string collected = std::exchange(m_strPending, {});
  auto deadline = Deadline();
  char buffer[4096];
  for (;;) {
    if (const size_t length = ReplyLength(collected)) {
      m_strPending = collected.substr(length);
      // Drops only the final CR LF and keeps the inner line ends; whatever follows length stays
      // pending for the next call.
      collected.resize(length - 2);
      m_nLastResponseCode = ReplyCode(collected);
      m_strLastResponse = std::move(collected);
      if (m_nLastResponseCode == nExpectedCode) return true;
      SetError(WSAEPROTONOSUPPORT);
      return false;
    }
    m_strLastResponse = collected;
    // Checked only while no complete reply has been found, so a reply is given up once more than
    // 64 KiB arrive without its end.
    if (collected.size() > kMaxReplyBytes) {
      SetError(ERROR_INVALID_DATA, "The server's reply is too long.");
      return false;
    }
    if (m_hSocket < 0) {
      SetError(WSAENOTCONN);
      return false;
    }
    if (!WaitUntil(m_hSocket, POLLIN, deadline)) {
      SetErrorFromErrno(errno);
      return false;
    }
    const ssize_t n = ::recv(m_hSocket, buffer, sizeof buffer, 0);
    // A read that would block after a ready poll just waits again within the same deadline.
    if (n < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)) continue;
    if (n <= 0) {
      // A server that closed the connection will never answer: fail now, not
      // after the time-out.
      SetErrorFromErrno(n == 0 ? ECONNRESET : errno);
      return false;
    }
    collected.append(buffer, static_cast<size_t>(n));
    deadline = Deadline();
  }
}

}  // namespace qs
