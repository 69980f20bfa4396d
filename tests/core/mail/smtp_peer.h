// A scripted SMTP server for one conversation on 127.0.0.1: it sends the
// first reply on accepting, then answers each command (a line, or after a
// 354 reply to DATA the mail data through "\r\n.\r\n") with the next reply,
// and keeps every byte it received for the test to compare.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace qs::test {

class ScriptedPeer {
 public:
  // Reply that sends nothing: the peer keeps reading until the client closes.
  static constexpr const char* kSilence = "<silence>";
  // Reply that closes the connection at once.
  static constexpr const char* kClose = "<close>";
  // Inside a reply: send what came before, pause briefly, then go on, so the
  // client gets the reply in pieces.
  static constexpr char kPause = '\x01';

  explicit ScriptedPeer(std::vector<std::string> replies) : m_replies(std::move(replies)) {
    m_listen = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    if (m_listen < 0 || ::bind(m_listen, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        ::listen(m_listen, 1) != 0 || ::getsockname(m_listen, reinterpret_cast<sockaddr*>(&addr), &len) != 0)
      return;
    m_port = ntohs(addr.sin_port);
    m_thread = std::thread([this] { Run(); });
  }
  ~ScriptedPeer() {
    if (m_thread.joinable()) m_thread.join();
    if (m_listen >= 0) ::close(m_listen);
  }
  ScriptedPeer(const ScriptedPeer&) = delete;
  ScriptedPeer& operator=(const ScriptedPeer&) = delete;

  int Port() const { return m_port; }
  // Everything the client sent, once it has closed the connection.
  const std::string& Received() {
    if (m_thread.joinable()) m_thread.join();
    return m_received;
  }

 private:
  // Reads more bytes; false on end of stream, error or a 10 s lull (so a
  // broken test cannot hang).
  bool ReadMore(int fd) {
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, 10000) <= 0) return false;
    char buffer[4096];
    const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
    if (n <= 0) return false;
    m_received.append(buffer, static_cast<size_t>(n));
    return true;
  }
  // Waits for one command ending in terminator, starting at m_consumed.
  bool ReadUnit(int fd, const std::string& terminator, std::string* unit) {
    size_t end;
    while ((end = m_received.find(terminator, m_consumed)) == std::string::npos)
      if (!ReadMore(fd)) return false;
    *unit = m_received.substr(m_consumed, end + terminator.size() - m_consumed);
    m_consumed = end + terminator.size();
    return true;
  }
  static void SendReply(int fd, const std::string& reply) {
    size_t start = 0;
    for (;;) {
      const size_t pause = reply.find(kPause, start);
      const std::string piece = reply.substr(start, pause - start);
      if (!piece.empty()) (void)!::send(fd, piece.data(), piece.size(), MSG_NOSIGNAL);
      if (pause == std::string::npos) return;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      start = pause + 1;
    }
  }
  void Run() {
    pollfd p{m_listen, POLLIN, 0};
    if (::poll(&p, 1, 10000) <= 0) return;
    const int fd = ::accept(m_listen, nullptr, nullptr);
    if (fd < 0) return;
    bool inData = false;
    for (size_t i = 0; i < m_replies.size(); ++i) {
      std::string command;
      if (i > 0 && !ReadUnit(fd, inData ? "\r\n.\r\n" : "\r\n", &command)) break;
      const std::string& reply = m_replies[i];
      if (reply == kSilence) break;
      if (reply == kClose) {
        ::close(fd);
        return;
      }
      inData = command == "DATA\r\n" && reply.rfind("354", 0) == 0;
      SendReply(fd, reply);
    }
    while (ReadMore(fd)) {
    }
    ::close(fd);
  }

  std::vector<std::string> m_replies;
  int m_listen = -1;
  int m_port = 0;
  std::thread m_thread;
  std::string m_received;
  size_t m_consumed = 0;
};

// The name the transport introduces this machine with.
inline std::string HeloName() {
  char name[101] = {};
  if (::gethostname(name, 100) != 0 || name[0] == '\0') return "localhost";
  return name;
}

}  // namespace qs::test
