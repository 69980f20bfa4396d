// quillstack-cli watch against a temporary project: a first run, one run for
// a burst of edits with the page it adds, Ctrl+C ending it, and a header
// folder that goes away for a while.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "cli_runner.h"
#include "core/model/workspace.h"

namespace qs::clitest {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The program running with its standard output on a pipe and its standard
// error in a file.
class WatchProcess {
 public:
  explicit WatchProcess(const std::vector<std::string>& args) : m_errPath(m_capture.Path() + "err") {
    int out[2];
    if (pipe(out) != 0) return;
    m_pid = fork();
    if (m_pid == 0) {
      dup2(out[1], 1);
      int err = open(m_errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      dup2(err, 2);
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

  // Waits until standard error holds text; false when it did not come in time.
  bool WaitForError(const std::string& text, std::chrono::seconds limit = std::chrono::seconds(60)) {
    const auto end = Clock::now() + limit;
    while (Error().find(text) == std::string::npos) {
      if (Clock::now() >= end) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
  }
  std::string Error() const {
    std::ifstream in(m_errPath, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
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
  ScratchFolder m_capture;
  std::string m_errPath;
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

// The header folder moved away for a while: no run writes pages from the
// folder that is not there, which is reported once; moved back, the watch
// goes on and an edit gives its page.
TEST(Watch, AHeaderFolderAwayForAWhileLeavesThePagesAndTheWatchResumes) {
  ScratchFolder dir;
  const std::string view = "class CDemoView : public CView\n{\npublic:\n\tvoid Draw(CDC* pDC);\n};\n";
  dir.Write("Header Files/DemoView.h", view);
  dir.Write("Header Files/DemoDoc.h", "class CDemoDoc : public CDocument\n{\n};\n");
  CWorkSpaceObj ws;
  ASSERT_TRUE(ws.SaveToFile(dir.Path() + "Demo.qsp"));
  const std::string root = fs::canonical(dir.Path()).string() + "/";
  const std::string headers = root + "Header Files", away = root + "Headers away";
  const std::string index = root + "Output_Eng/Htmls/Index.htm";

  WatchProcess watch({"watch", dir.Path() + "Demo.qsp", "--language", "eng"});
  ASSERT_NE(watch.WaitForLine("watching "), "");
  ASSERT_TRUE(Contains(watch.WaitForLine("["), "run took ")) << watch.Error();
  std::ifstream first(index, std::ios::binary);
  const std::string pages((std::istreambuf_iterator<char>(first)), std::istreambuf_iterator<char>());
  ASSERT_TRUE(Contains(pages, "CDemoDoc"));

  fs::rename(headers, away);
  EXPECT_TRUE(watch.WaitForError("warning: " + headers + "/: cannot read folder: No such file or directory"))
      << watch.Error();
  std::ifstream kept(index, std::ios::binary);
  EXPECT_EQ(std::string((std::istreambuf_iterator<char>(kept)), std::istreambuf_iterator<char>()), pages);

  fs::rename(away, headers);
  std::ofstream(headers + "/DemoView.h", std::ios::binary)
      << "class CDemoView : public CView\n{\npublic:\n\tvoid Draw(CDC* pDC);\n\tvoid Erase(CDC* pDC);\n};\n";
  // The folder's return and the edit give one run or two.
  const std::string erase = root + "Output_Eng/Htmls/CDemoView/Member Functions/Erase.htm";
  for (int run = 0; run < 2 && !fs::exists(erase); ++run)
    EXPECT_TRUE(Contains(watch.WaitForLine("["), "run took ")) << watch.Error();
  EXPECT_TRUE(fs::exists(erase));

  watch.Interrupt();
  EXPECT_NE(watch.WaitForLine("stopped watching"), "");
  EXPECT_EQ(watch.Wait(), 0);
  // The folder's absence was reported once.
  const std::string error = watch.Error();
  EXPECT_EQ(error.find("cannot read folder"), error.rfind("cannot read folder")) << error;
}

}  // namespace
}  // namespace qs::clitest
