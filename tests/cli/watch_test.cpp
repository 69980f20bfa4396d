// quillstack-cli watch against a temporary project: a first run, one run for
// a burst of edits with the page it adds, and Ctrl+C ending it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "cli_runner.h"
#include "core/model/workspace.h"

namespace qs::clitest {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The program running with its standard output on a pipe.
class WatchProcess {
 public:
  explicit WatchProcess(const std::vector<std::string>& args) {
    int out[2];
    if (pipe(out) != 0) return;
    m_pid = fork();
    if (m_pid == 0) {
      dup2(out[1], 1);
      int null = open("/dev/null", O_WRONLY);
      dup2(null, 2);
      close(out[0]);
      std::vector<std::string> argv{QS_CLI_PATH};
      argv.insert(argv.end(), args.begin(), args.end());
      std::vector<char*> raw;
      for (std::string& a : argv) raw.push_back(a.data());
      raw.push_back(nullptr);
      execv(raw[0], raw.data());
      _exit(127);
    }
    close(out[1]);
    m_out = out[0];
  }
  ~WatchProcess() {
    if (m_pid > 0) {
      kill(m_pid, SIGKILL);
      waitpid(m_pid, nullptr, 0);
    }
    if (m_out >= 0) close(m_out);
  }

  // The next line that starts with prefix, skipping others; "" when none
  // came in time.
  std::string WaitForLine(const std::string& prefix, std::chrono::seconds limit = std::chrono::seconds(60)) {
    const auto end = Clock::now() + limit;
    for (;;) {
      size_t nl;
      while ((nl = m_buffer.find('\n')) != std::string::npos) {
        std::string line = m_buffer.substr(0, nl);
        m_buffer.erase(0, nl + 1);
        lines.push_back(line);
        if (line.starts_with(prefix)) return line;
      }
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
      if (left <= 0) return "";
      pollfd fd{m_out, POLLIN, 0};
      if (poll(&fd, 1, static_cast<int>(left)) <= 0) continue;
      char chunk[4096];
      ssize_t n = read(m_out, chunk, sizeof chunk);
      if (n <= 0) return "";
      m_buffer.append(chunk, static_cast<size_t>(n));
    }
  }

  void Interrupt() { kill(m_pid, SIGINT); }
  // The exit status, -1 when it did not exit normally.
  int Wait() {
    int status = 0;
    waitpid(m_pid, &status, 0);
    m_pid = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  std::vector<std::string> lines;  // every line read so far

 private:
  pid_t m_pid = -1;
  int m_out = -1;
  std::string m_buffer;
};

bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

TEST(Watch, AnEditGivesOneRunWithTheNewPageAndCtrlCEndsIt) {
  ScratchFolder dir;
  const std::string header = dir.Write(
      "Header Files/DemoView.h", "class CDemoView : public CView\n{\npublic:\n\tvoid Draw(CDC* pDC);\n};\n");
  CWorkSpaceObj ws;
  ASSERT_TRUE(ws.SaveToFile(dir.Path() + "Demo.qsp"));

  WatchProcess watch({"watch", dir.Path() + "Demo.qsp", "--language", "eng"});
  ASSERT_NE(watch.WaitForLine("watching "), "");
  const std::string first = watch.WaitForLine("[");
  ASSERT_TRUE(Contains(first, "run took ")) << first;
  EXPECT_TRUE(Contains(first, " unchanged")) << first;
  const std::string htmls = fs::canonical(dir.Path()).string() + "/Output_Eng/Htmls/";
  EXPECT_TRUE(fs::exists(htmls + "CDemoView/Member Functions/Draw.htm"));

  // A burst of saves, as an editor writes a file in steps.
  {
    std::ofstream out(header, std::ios::binary);
    out << "class CDemoView : public CView\n{\npublic:\n\tvoid Draw(CDC* pDC);\n";
  }
  {
    std::ofstream out(header, std::ios::binary | std::ios::app);
    out << "\tvoid Erase(CDC* pDC);\n};\n";
  }
  const std::string second = watch.WaitForLine("[");
  EXPECT_TRUE(Contains(second, ": 2 written, ")) << second;  // the class page and the new page
  EXPECT_TRUE(fs::exists(htmls + "CDemoView/Member Functions/Erase.htm"));

  watch.Interrupt();
  EXPECT_NE(watch.WaitForLine("stopped watching"), "");
  EXPECT_EQ(watch.Wait(), 0);
  // One run for the burst: the first run, the run of the edit, and no other.
  int runs = 0;
  for (const std::string& line : watch.lines) runs += line.starts_with("[");
  EXPECT_EQ(runs, 2);
}

}  // namespace
}  // namespace qs::clitest
