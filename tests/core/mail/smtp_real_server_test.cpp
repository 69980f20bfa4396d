// The transport against a real SMTP server (Python's standard one, started on
// a loopback port), with the delivered message read back. Skipped when that
// server cannot be started here.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "../platform/temp_folder.h"
#include "core/mail/smtp_connection.h"
#include "core/platform/cstr.h"
#include "smtp_test_util.h"

extern char** environ;

namespace qs {
namespace {

constexpr const char* kPython = "/usr/bin/python3";
const std::string kServerScript = std::string(QS_FIXTURES) + "/../core/mail/smtp_sink_server.py";

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The server process, terminated when the test ends.
class ServerProcess {
 public:
  ServerProcess(const std::string& portFile, const std::string& outDir) {
    const char* argv[] = {kPython,          "-W",           "ignore", kServerScript.c_str(),
                          portFile.c_str(), outDir.c_str(), nullptr};
    if (::posix_spawn(&m_pid, kPython, nullptr, nullptr, const_cast<char**>(argv), environ) != 0) m_pid = -1;
  }
  ~ServerProcess() {
    if (m_pid <= 0) return;
    if (!m_exited) {
      ::kill(m_pid, SIGTERM);
      ::waitpid(m_pid, nullptr, 0);
    }
  }
  ServerProcess(const ServerProcess&) = delete;
  ServerProcess& operator=(const ServerProcess&) = delete;

  bool Started() const { return m_pid > 0; }
  // Whether the process has ended (it never does on its own while serving).
  bool Exited() {
    if (!m_exited && m_pid > 0 && ::waitpid(m_pid, nullptr, WNOHANG) == m_pid) m_exited = true;
    return m_exited;
  }

 private:
  pid_t m_pid = -1;
  bool m_exited = false;
};

// Waits up to ten seconds for a file to appear.
bool WaitForFile(const std::string& path, ServerProcess& server) {
  for (int i = 0; i < 200; ++i) {
    if (std::filesystem::exists(path)) return true;
    if (server.Exited()) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

TEST(SMTPRealServer, DeliversTheReportMessage) {
  if (::access(kPython, X_OK) != 0) GTEST_SKIP() << kPython << " is not installed";
  test::TempFolder dir;
  ASSERT_FALSE(dir.path().empty());
  ServerProcess server(dir / "port", dir.path());
  if (!server.Started() || !WaitForFile(dir / "port", server))
    GTEST_SKIP() << "the local SMTP server (Python smtpd) could not be started";
  const int port = std::stoi(ReadAll(dir / "port"));

  CSMTPMessage m;
  m.m_pfnLocalTime = [] { return test::At(2002, 1, 6, 0, 9, 5, 3, -480); };
  m.m_From = CSMTPAddress("Li Lei", "support@vantrell.example");
  m.m_ReplyTo = m.m_From;
  m.AddMultipleRecipients("Support <support@vantrell.example>; second@vantrell.example", SMTP_TO);
  m.AddRecipient(CSMTPAddress("copy@vantrell.example"), SMTP_CC);
  m.AddRecipient(CSMTPAddress("hidden@vantrell.example"), SMTP_BCC);
  const std::string body =
      "Version:\r\nVisual Pagelorn Build 12/19/2001 V3.3.0.1219\r\n\r\n"
      "Description:\r\n.\r\n..two dots\r\n.end\r\n\r\nHow to Repeat:\r\npress F5";
  m.SetBody(body);

  CSMTPConnection c(10000);
  ASSERT_TRUE(c.Connect("127.0.0.1", port)) << c.GetLastError() << " " << c.GetLastErrorText();
  ASSERT_TRUE(c.Send(m)) << c.GetLastError() << " " << c.LastResponse();
  c.Disconnect();
  EXPECT_EQ(c.GetLastError(), SMTP_OK) << c.LastResponse();

  ASSERT_TRUE(WaitForFile(dir / "msg-1.env", server));
  EXPECT_EQ(ReadAll(dir / "msg-1.env"),
            "MAIL FROM:support@vantrell.example\n"
            "RCPT TO:support@vantrell.example\n"
            "RCPT TO:second@vantrell.example\n"
            "RCPT TO:copy@vantrell.example\n"
            "RCPT TO:hidden@vantrell.example\n");
  // The server hands on the data with the dots it doubled taken away again
  // and its lines joined by "\n".
  std::string expected = m.GetHeader() + body;
  cs::Replace(expected, "\r\n", "\n");
  const std::string got = ReadAll(dir / "msg-1.eml");
  EXPECT_EQ(got, expected);
  EXPECT_EQ(got.find("hidden@"), std::string::npos);
}

}  // namespace
}  // namespace qs
