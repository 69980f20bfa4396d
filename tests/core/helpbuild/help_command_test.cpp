#include "core/helpbuild/help_command.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "core/helpbuild/run_program.h"
#include "core/model/workspace.h"
#include "core/platform/cstr.h"
#include "fake_help_compiler.h"
#include "help_test_support.h"

namespace qs {
namespace {

using helptest::MakeTree;
using helptest::PathOverride;
using helptest::ReadFile;
using helptest::TempFolder;
using helptest::WriteFile;

void WriteScript(const std::string& path, const std::string& body) {
  WriteFile(path, "#!/bin/sh\n" + body);
  ::chmod(path.c_str(), 0755);
}

using testsupport::kCompiledFileOfProject;

// Every file of a folder (names only, hidden ones too).
std::vector<std::string> FilesIn(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(folder))
    if (e.is_regular_file()) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Waits up to five seconds for a detached program to leave its file.
std::string WaitForFile(const std::string& path) {
  for (int i = 0; i < 100; ++i) {
    std::string text = ReadFile(path);
    if (cs::EndsWith(text, "end\n")) return text;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return ReadFile(path);
}

TEST(HelpDefaultsTest, NewProjectNamedDemo) {
  CWorkSpaceObj ws;
  ws.m_strTitle = "Demo Library";
  FillHelpDefaults(ws, "Demo");
  EXPECT_EQ(ws.m_strHelpContentsFile, "Demo.hhc");
  EXPECT_EQ(ws.m_strHelpIndexFile, "Demo.hhk");
  EXPECT_EQ(ws.m_strHelpCompiledFile, "Demo.chm");
  EXPECT_EQ(ws.m_strHelpProjectFile, "Demo.hhp");
  EXPECT_EQ(ws.m_strHelpTitle, "Demo Library");
  EXPECT_EQ(ws.m_strHelpDefaultTopic, "index.htm");
  EXPECT_EQ(ws.m_bModified, 0);
}

TEST(HelpDefaultsTest, SettingsAlreadyMadeAreKept) {
  CWorkSpaceObj ws;
  ws.m_strTitle = "Demo Library";
  ws.m_strHelpIndexFile = "Keys.hhk";
  ws.m_strHelpTitle = "Reference";
  ws.m_strHelpDefaultTopic = "Start.htm";
  FillHelpDefaults(ws, "Demo");
  EXPECT_EQ(ws.m_strHelpContentsFile, "Demo.hhc");
  EXPECT_EQ(ws.m_strHelpIndexFile, "Keys.hhk");
  EXPECT_EQ(ws.m_strHelpTitle, "Reference");
  EXPECT_EQ(ws.m_strHelpDefaultTopic, "Start.htm");
}

TEST(DefaultTopicTest, CandidatesAreTheHtmPagesOfThePageFolder) {
  TempFolder project;
  const std::string dir = project.path() + "/";
  // The page folder name is matched without case, and so is the pattern.
  const std::string pages = dir + "Output_GB5/htmls/";
  for (const char* name :
       {"Index.htm", "Hierarchy_Chart.htm", "a.HTM", "b.html", "notes.txt", ".hidden.htm", "CDemo/CDemo.htm"})
    WriteFile(pages + name, "x");
  std::filesystem::create_directories(pages + "folder.htm");
  EXPECT_EQ(ListDefaultTopicCandidates(dir, 1001),
            (std::vector<std::string>{"a.HTM", "Hierarchy_Chart.htm", "Index.htm"}));
  EXPECT_TRUE(ListDefaultTopicCandidates(dir, 1002).empty());
}

TEST(DefaultTopicTest, FirstEntryBeginningWithThePresetIgnoringCase) {
  const std::vector<std::string> pages = {"Hierarchy_Chart.htm", "Index.htm", "IndexOld.htm"};
  const std::pair<const char*, int> cases[] = {
      {"index.htm", 1}, {"INDEX", 1}, {"indexo", 2}, {"Index.html", -1}, {"dex", -1}, {"", 0}, {"h", 0},
  };
  for (const auto& [preset, want] : cases) EXPECT_EQ(MatchDefaultTopic(pages, preset), want) << preset;
  EXPECT_EQ(MatchDefaultTopic({}, "index.htm"), -1);
}

TEST(DefaultTopicTest, ResolvingTakesTheGeneratedPageName) {
  TempFolder project;
  const std::string dir = project.path() + "/";
  CWorkSpaceObj ws;
  ws.m_nLanguage = LanguageCode(PageLanguage::Eng);
  ws.m_strTitle = "Demo Library";
  FillHelpDefaults(ws, "Demo");
  // No pages yet: nothing to choose, and the dialog's first check fails.
  EXPECT_FALSE(ResolveDefaultTopic(ws, dir));
  EXPECT_EQ(ws.m_strHelpDefaultTopic, "index.htm");

  WriteFile(dir + "Output_Eng/Htmls/Index.htm", "x");
  EXPECT_TRUE(ResolveDefaultTopic(ws, dir));
  EXPECT_EQ(ws.m_strHelpDefaultTopic, "Index.htm");
  EXPECT_EQ(FirstMissingHelpSetting(ws), 0);
}

TEST(DefaultTopicTest, MissingSettingsAreCheckedInTheDialogsOrder) {
  struct Case {
    std::string CWorkSpaceObj::*setting;
    int control;
  };
  const Case cases[] = {
      {&CWorkSpaceObj::m_strHelpDefaultTopic, 1000}, {&CWorkSpaceObj::m_strHelpContentsFile, 1018},
      {&CWorkSpaceObj::m_strHelpIndexFile, 1019},    {&CWorkSpaceObj::m_strHelpProjectFile, 1034},
      {&CWorkSpaceObj::m_strHelpTitle, 1219},        {&CWorkSpaceObj::m_strHelpCompiledFile, 1020},
  };
  CWorkSpaceObj ws;
  // Emptied from the last check to the first: each time the earliest empty
  // one is named.
  ws.m_strTitle = "T";
  FillHelpDefaults(ws, "Demo");
  for (int i = 5; i >= 0; --i) {
    ws.*(cases[i].setting) = "";
    EXPECT_EQ(FirstMissingHelpSetting(ws), cases[i].control) << i;
  }
}

TEST(HelpBuildTest, WritesBesideThePageFolderOfTheCurrentLanguage) {
  TempFolder project;
  const std::string dir = project.path() + "/";
  WriteFile(dir + "Output_GB5/Htmls/Index.htm", "x");
  WriteFile(dir + "Output_Eng/Htmls/Index.htm", "x");
  CWorkSpaceObj ws;
  ws.m_strTitle = "Demo Library";
  ws.m_nLanguage = LanguageCode(PageLanguage::Cht);
  HelpBuildResult first = BuildHelpProject(ws, dir, "Demo");
  EXPECT_TRUE(first.ok);
  EXPECT_EQ(first.languageFolder, dir + "Output_GB5/");
  EXPECT_EQ(first.projectFile, dir + "Output_GB5/Demo.hhp");
  // Empty settings were filled with the defaults first.
  EXPECT_EQ(ws.m_strHelpContentsFile, "Demo.hhc");
  for (const char* name : {"Demo.hhp", "Demo.hhc", "Demo.hhk"})
    EXPECT_TRUE(std::filesystem::is_regular_file(dir + "Output_GB5/" + name)) << name;

  // Another language writes a second set; the first stays.
  ws.m_nLanguage = LanguageCode(PageLanguage::Eng);
  HelpBuildResult second = BuildHelpProject(ws, dir, "Demo");
  EXPECT_TRUE(second.ok);
  EXPECT_EQ(second.projectFile, dir + "Output_Eng/Demo.hhp");
  EXPECT_NE(ReadFile(dir + "Output_Eng/Demo.hhp").find("Language=0x409"), std::string::npos);
  EXPECT_NE(ReadFile(dir + "Output_GB5/Demo.hhp").find("Language=0x804"), std::string::npos);
}

TEST(HelpBuildTest, FilesThatCannotBeWrittenAreReported) {
  TempFolder project;
  const std::string dir = project.path() + "/";
  WriteFile(dir + "Output_Chs/Htmls/Index.htm", "x");
  CWorkSpaceObj ws;
  ws.m_nLanguage = 1005;  // counts as Simplified Chinese
  ws.m_strHelpIndexFile = "missing/Demo.hhk";
  HelpBuildResult result = BuildHelpProject(ws, dir, "Demo");
  EXPECT_FALSE(result.ok);
  ASSERT_EQ(result.failedFiles.size(), 1u);
  EXPECT_EQ(result.failedFiles[0].path, dir + "Output_Chs/missing/Demo.hhk");
  EXPECT_EQ(result.failedFiles[0].error, ENOENT);  // the reason of the failure
  EXPECT_TRUE(std::filesystem::is_regular_file(dir + "Output_Chs/Demo.hhp"));
  EXPECT_TRUE(std::filesystem::is_regular_file(dir + "Output_Chs/Demo.hhc"));
}

// The help tools are stand-in scripts on a PATH of their own, so the choice
// between them is seen without the desktop's real settings.
class HelpOpenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_dir = m_project.path() + "/My Project; $(x)/";
    WriteFile(m_dir + "Output_Chs/Htmls/Index.htm", "x");
    CWorkSpaceObj ws;
    ws.m_nLanguage = LanguageCode(PageLanguage::Chs);
    ws.m_strTitle = "Demo";
    m_build = BuildHelpProject(ws, m_dir, "Demo");
    ASSERT_TRUE(m_build.ok);
  }
  std::string Tool(const std::string& name) const { return m_tools.path() + "/" + name; }
  // xdg-mime answering with the given file type and program.
  void DesktopKnows(const std::string& type, const std::string& program) {
    WriteScript(Tool("xdg-mime"),
                "if [ \"$2\" = filetype ]; then echo '" + type + "'; else echo '" + program + "'; fi\n");
    WriteScript(Tool("xdg-open"), "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" + Tool("opened") +
                                      "'\necho end >> '" + Tool("opened") + "'\n");
  }

  TempFolder m_project;
  TempFolder m_tools;
  std::string m_dir;
  HelpBuildResult m_build;
};

TEST_F(HelpOpenTest, AssociatedProgramGetsTheProjectAsOneArgument) {
  DesktopKnows("application/x-hhp", "helpworkshop.desktop");
  PathOverride path(m_tools.path());
  HelpOpenResult result = OpenHelpProject(m_build.projectFile);
  EXPECT_TRUE(result.ok);
  EXPECT_EQ(result.action, HelpOpenAction::Opened);
  EXPECT_EQ(WaitForFile(Tool("opened")), m_build.projectFile + "\nend\n");
}

TEST_F(HelpOpenTest, WithoutAssociationTheCompilerBuildsTheChm) {
  // Plain text is what the desktop guesses for any project file: no program
  // for help projects.
  DesktopKnows("text/plain", "editor.desktop");
  WriteScript(Tool("chmcmd"),
              std::string(kCompiledFileOfProject) + "echo compiling\nprintf 'chm' > \"$out\"\n");
  PathOverride path(m_tools.path());
  HelpOpenResult result = OpenHelpProject(m_build.projectFile);
  EXPECT_TRUE(result.ok) << result.message;
  EXPECT_EQ(result.action, HelpOpenAction::Compiled);
  EXPECT_EQ(result.chmPath, m_dir + "Output_Chs/Demo.chm");
  EXPECT_EQ(ReadFile(result.chmPath), "chm");  // written in the language folder
  EXPECT_EQ(result.output, "compiling\n");
  EXPECT_FALSE(std::filesystem::exists(Tool("opened")));
}

TEST_F(HelpOpenTest, CompilerFailureIsReportedWithItsOutput) {
  WriteScript(Tool("chmcmd"), "echo 'bad project' >&2\nexit 3\n");
  PathOverride path(m_tools.path());
  HelpOpenResult result = CompileHelpProject(m_build.languageFolder, "Demo.hhp");
  EXPECT_FALSE(result.ok);
  EXPECT_EQ(result.action, HelpOpenAction::CompileFailed);
  EXPECT_EQ(result.output, "bad project\n");
  EXPECT_NE(result.message.find("exit code 3"), std::string::npos) << result.message;
}

// A compile that fails, however far the compiler got, leaves the compiled
// file that was there before, and none where there was none; only a whole
// compile replaces it. No file of the compile is left behind.
TEST_F(HelpOpenTest, OnlyAWholeCompileReplacesTheCompiledFile) {
  struct Case {
    const char* name;
    const char* script;  // after $out is set
    HelpCompileFailure failure;
  };
  const Case cases[] = {
      {"empty file, then an error", ": > \"$out\"\nexit 217\n", HelpCompileFailure::ExitCode},
      {"part of a file, then an error", "printf 'ITSF' > \"$out\"\nexit 1\n", HelpCompileFailure::ExitCode},
      {"empty file, no error", ": > \"$out\"\n", HelpCompileFailure::NothingWritten},
      {"nothing at all", "exit 0\n", HelpCompileFailure::NothingWritten},
      {"a whole file", "printf 'new chm' > \"$out\"\n", HelpCompileFailure::None},
  };
  const std::string folder = m_build.languageFolder;
  const std::string chm = folder + "Demo.chm";
  const std::vector<std::string> before = FilesIn(folder);
  for (const Case& c : cases) {
    for (bool earlier : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (earlier ? ", an earlier compiled file" : ", none before"));
      std::filesystem::remove(chm);
      if (earlier) WriteFile(chm, "good chm");
      WriteScript(Tool("chmcmd"), std::string(kCompiledFileOfProject) + c.script);
      PathOverride path(m_tools.path());
      HelpOpenResult result = CompileHelpProject(folder, "Demo.hhp");
      EXPECT_EQ(result.failure, c.failure) << result.message;
      EXPECT_EQ(result.ok, c.failure == HelpCompileFailure::None);
      const std::string expected = result.ok ? "new chm" : earlier ? "good chm" : "<none>";
      EXPECT_EQ(std::filesystem::exists(chm) ? ReadFile(chm) : "<none>", expected);
      std::vector<std::string> after = FilesIn(folder);
      std::erase(after, "Demo.chm");
      EXPECT_EQ(after, before);
      EXPECT_EQ(ReadFile(m_build.projectFile).find(".compiling"), std::string::npos);
    }
  }
}

// The page whose absence stopped the compiler is named, relative to the
// project's folder: the one it failed to open, else the first it warned of.
TEST_F(HelpOpenTest, FailedCompileNamesTheMissingPage) {
  const std::string folder = m_build.languageFolder;
  struct Case {
    std::string output;
    std::string page;
  };
  const Case cases[] = {
      {"Warning: File Htmls/B.htm does not exist\nEFOpenError: Unable to open file \"" + folder +
           "Htmls/A b.htm\": No such file or directory\n",
       "Htmls/A b.htm"},
      {"Note: Index items:3\nWarning: File Htmls/B.htm does not exist\r\nWarning: File Htmls/C.htm does not "
       "exist\n",
       "Htmls/B.htm"},
      {"Error: something else\n", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.output);
    WriteScript(Tool("chmcmd"), "printf '%s' '" + c.output + "'\nexit 217\n");
    PathOverride path(m_tools.path());
    HelpOpenResult result = CompileHelpProject(folder, "Demo.hhp");
    EXPECT_EQ(result.failure, HelpCompileFailure::ExitCode);
    EXPECT_EQ(result.missingPage, c.page);
    const bool named = result.message.find("the page " + c.page + " is missing") != std::string::npos;
    EXPECT_EQ(named, !c.page.empty()) << result.message;
    EXPECT_NE(result.message.find("(exit code 217)"), std::string::npos) << result.message;
  }
}

TEST_F(HelpOpenTest, CompilerWritingNothingIsAFailure) {
  WriteScript(Tool("chmcmd"), "exit 0\n");
  PathOverride path(m_tools.path());
  HelpOpenResult result = CompileHelpProject(m_build.languageFolder, "Demo.hhp");
  EXPECT_FALSE(result.ok);
  EXPECT_EQ(result.action, HelpOpenAction::CompileFailed);
}

TEST_F(HelpOpenTest, NoHelpToolNamesTheCompilerAndItsPackageAndKeepsTheFiles) {
  PathOverride path(m_tools.path());
  HelpOpenResult result = OpenHelpProject(m_build.projectFile);
  EXPECT_FALSE(result.ok);
  EXPECT_EQ(result.action, HelpOpenAction::NoHelpTool);
  EXPECT_EQ(result.failure, HelpCompileFailure::CompilerMissing);
  EXPECT_EQ(result.message,
            "The help compiler chmcmd is not installed; it comes with the Debian package fp-utils.");
  for (const char* name : {"Demo.hhp", "Demo.hhc", "Demo.hhk"})
    EXPECT_TRUE(std::filesystem::is_regular_file(m_build.languageFolder + name)) << name;
}

// Whether a process has ended: gone, or a zombie its parent is about to reap.
bool ProcessEnded(pid_t pid) {
  for (int i = 0; i < 100; ++i) {
    const std::string stat = ReadFile("/proc/" + std::to_string(pid) + "/stat");
    if (stat.empty() || stat.find(") Z ") != std::string::npos) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return false;
}

// A compiler that never ends is ended at the time-out with the process it
// started (a grandchild in its group that would otherwise live on).
TEST_F(HelpOpenTest, HangingCompilerIsEndedWithItsGroupAtTheTimeOut) {
  WriteScript(Tool("chmcmd"), "/bin/sleep 300 &\necho $! > '" + Tool("child") + "'\necho started\nwait\n");
  PathOverride path(m_tools.path());
  HelpCompileLimits limits;
  limits.timeout = std::chrono::seconds(1);
  const auto start = std::chrono::steady_clock::now();
  HelpOpenResult result = CompileHelpProject(m_build.languageFolder, "Demo.hhp", limits);
  const auto took = std::chrono::steady_clock::now() - start;
  EXPECT_FALSE(result.ok);
  EXPECT_EQ(result.failure, HelpCompileFailure::TimedOut);
  EXPECT_NE(result.message.find("within 1 seconds"), std::string::npos) << result.message;
  EXPECT_EQ(result.output, "started\n");
  EXPECT_LT(took, std::chrono::seconds(5));
  const std::string child = ReadFile(Tool("child"));
  ASSERT_FALSE(child.empty());
  const pid_t pid = std::stoi(child);
  EXPECT_TRUE(ProcessEnded(pid)) << "process " << pid << " still runs";
}

// Processes that left the compiler's group (a session of their own) are
// ended at the time-out too, whether their parent still runs or has ended
// and left them behind, and none of them stays as a zombie of this program.
TEST_F(HelpOpenTest, TimeOutEndsProcessesThatLeftTheCompilersGroup) {
  WriteScript(Tool("chmcmd"),
              // A grandchild in a session of its own, and an orphan: its
              // parent (a short-lived shell) ends at once.
              "setsid /bin/sleep 300 &\necho $! > '" + Tool("session") + "'\n" +
                  "/bin/sh -c 'setsid /bin/sleep 301 & echo $! > \"" + Tool("orphan") + "\"'\n" +
                  "echo started\nwhile :; do /bin/sleep 1; done\n");
  PathOverride path(m_tools.path());
  HelpCompileLimits limits;
  limits.timeout = std::chrono::seconds(1);
  HelpOpenResult result = CompileHelpProject(m_build.languageFolder, "Demo.hhp", limits);
  EXPECT_EQ(result.failure, HelpCompileFailure::TimedOut) << result.message;
  for (const char* name : {"session", "orphan"}) {
    const std::string id = ReadFile(Tool(name));
    ASSERT_FALSE(id.empty()) << name;
    const pid_t pid = std::stoi(id);
    EXPECT_TRUE(ProcessEnded(pid)) << name << " process " << pid << " still runs";
    // Not this program's child: nothing of the compile is left to reap.
    EXPECT_LT(::waitpid(pid, nullptr, WNOHANG), 0) << name;
  }
}

// A compiler ended by a signal from elsewhere is reported with the signal,
// also when the signal ends the process that watches over it.
TEST_F(HelpOpenTest, CompilerKilledBySignalIsReportedWithTheSignal) {
  const struct {
    const char* script;
    int signal;
    const char* text;
  } cases[] = {
      {"echo working\nkill -9 $$\n", SIGKILL, "(killed by signal 9 (Killed))."},
      {"kill -TERM $PPID\nexec /bin/sleep 300\n", SIGTERM, "(killed by signal 15 (Terminated))."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script);
    WriteScript(Tool("chmcmd"), c.script);
    PathOverride path(m_tools.path());
    HelpOpenResult result = CompileHelpProject(m_build.languageFolder, "Demo.hhp");
    EXPECT_EQ(result.failure, HelpCompileFailure::ExitCode);
    EXPECT_EQ(result.signal, c.signal);
    EXPECT_NE(result.message.find(c.text), std::string::npos) << result.message;
    EXPECT_EQ(result.message.find("exit code"), std::string::npos) << result.message;
  }
}

TEST_F(HelpOpenTest, CancelEndsTheCompiler) {
  WriteScript(Tool("chmcmd"), "exec /bin/sleep 300\n");
  PathOverride path(m_tools.path());
  std::atomic<bool> cancel{false};
  std::thread stopper([&cancel] {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    cancel.store(true);
  });
  HelpCompileLimits limits;
  limits.cancel = &cancel;
  HelpOpenResult result = CompileHelpProject(m_build.languageFolder, "Demo.hhp", limits);
  stopper.join();
  EXPECT_EQ(result.failure, HelpCompileFailure::Cancelled);
  EXPECT_EQ(result.timeout, DefaultHelpCompileTimeout(1));  // one page listed
}

// 64 MB of output: only the last lines are kept, whole.
TEST_F(HelpOpenTest, TalkativeCompilerKeepsOnlyItsLastLines) {
  WriteScript(Tool("chmcmd"),
              "/usr/bin/yes 'a line of compiler chatter to fill the pipe' | /usr/bin/head -c 67108864\n"
              "echo; echo 'Error: the last word'\nexit 1\n");
  PathOverride path(m_tools.path());
  HelpOpenResult result = CompileHelpProject(m_build.languageFolder, "Demo.hhp");
  EXPECT_EQ(result.failure, HelpCompileFailure::ExitCode);
  EXPECT_TRUE(cs::EndsWith(result.output, "\nError: the last word\n")) << result.output.substr(0, 200);
  EXPECT_EQ(std::count(result.output.begin(), result.output.end(), '\n'),
            static_cast<long>(kHelpCompilerOutputLines));
  EXPECT_TRUE(cs::StartsWith(result.output, "a line of")) << result.output.substr(0, 200);
}

TEST(HelpCompileTimeoutTest, SettingAndDefault) {
  EXPECT_EQ(DefaultHelpCompileTimeout(0), std::chrono::seconds(180));
  EXPECT_EQ(DefaultHelpCompileTimeout(10000), std::chrono::seconds(480));
  const std::pair<const char*, long long> cases[] = {{"600", 600}, {" 30 ", 30}, {"", 0},          {"0", 0},
                                                     {"-5", 0},    {"12s", 0},   {"9999999999", 0}};
  for (const auto& [text, seconds] : cases) EXPECT_EQ(ParseHelpCompileTimeout(text).count(), seconds) << text;
}

TEST(ProgramTest, RunsWithArgumentsInTheFolderAndCapturesOutput) {
  TempFolder folder;
  ProgramRun run = RunProgram({"/bin/sh", "-c", "pwd; printf '%s|' \"$0\" \"$1\"; exit 4", "a b", "$HOME;"},
                              folder.path());
  EXPECT_TRUE(run.started);
  EXPECT_EQ(run.exitCode, 4);
  EXPECT_EQ(run.output, std::filesystem::canonical(folder.path()).string() + "\na b|$HOME;|");
  EXPECT_FALSE(RunProgram({"no-such-program-here"}).started);
  // Its own process group, so it and its children can be ended together.
  ProgramRun group = RunProgram({"/bin/sh", "-c", "set -- $(cat /proc/$$/stat); echo $5 $$"});
  std::istringstream ids(group.output);
  long pgid = 0, pid = 0;
  ids >> pgid >> pid;
  EXPECT_EQ(pgid, pid) << group.output;
  EXPECT_FALSE(StartDetached({"no-such-program-here"}));
}

// The help project of the pages below dir in the default settings of a
// project "Demo Library".
HelpBuildResult BuildDefaultHelp(CWorkSpaceObj& ws, const std::string& dir, PageLanguage set) {
  ws.m_nLanguage = LanguageCode(set);
  ws.m_strTitle = "Demo Library";
  FillHelpDefaults(ws, "Demo");
  EXPECT_TRUE(ResolveDefaultTopic(ws, dir));
  return BuildHelpProject(ws, dir, "Demo");
}

// The pages of a tiny project, compiled for real where the compiler is
// installed; the compiled file must hold every page.
TEST(HelpCompileTest, RealCompilerBuildsAChmWithEveryPage) {
  if (FindProgramOnPath("chmcmd").empty()) GTEST_SKIP() << "chmcmd is not installed";
  TempFolder project;
  const std::string dir = project.path() + "/";
  const std::string pages = dir + "Output_Eng/Htmls/";
  MakeTree(pages, "compile_tree.txt");
  CWorkSpaceObj ws;
  HelpBuildResult build = BuildDefaultHelp(ws, dir, PageLanguage::Eng);
  ASSERT_TRUE(build.ok);

  HelpOpenResult result = CompileHelpProject(build.languageFolder, ws.m_strHelpProjectFile);
  ASSERT_TRUE(result.ok) << result.message << "\n" << result.output;
  EXPECT_EQ(result.chmPath, dir + "Output_Eng/Demo.chm");
  ASSERT_TRUE(std::filesystem::is_regular_file(result.chmPath));

  // A page gone: the compile fails, names it, and the compiled file stays
  // as it was.
  const std::string compiled = ReadFile(result.chmPath);
  std::filesystem::remove(pages + "CDemo/Member Functions/Run.htm");
  HelpOpenResult failed = CompileHelpProject(build.languageFolder, ws.m_strHelpProjectFile);
  EXPECT_EQ(failed.failure, HelpCompileFailure::ExitCode) << failed.message << "\n" << failed.output;
  EXPECT_EQ(failed.missingPage, "Htmls/CDemo/Member Functions/Run.htm") << failed.output;
  EXPECT_EQ(ReadFile(result.chmPath), compiled);

  if (FindProgramOnPath("chmls").empty()) return;
  ProgramRun list = RunProgram({"chmls", "list", result.chmPath});
  ASSERT_EQ(list.exitCode, 0) << list.output;
  for (const char* page :
       {"/Htmls/Index.htm", "/Htmls/CDemo/CDemo.htm", "/Htmls/CDemo/Member Functions/Run.htm",
        "/Htmls/CDemo/Member Vars/m_nCount.htm", "/Htmls/Image2/CDemo.bmp"})
    EXPECT_NE(list.output.find(page), std::string::npos) << page << "\n" << list.output;
}

// A Traditional Chinese page set whose class and member names hold the
// byte 0x5C (許 is B3 5C, 功 is A5 5C in Big5): the compiler, which takes the
// byte for a folder separator, compiles the others, and the help project
// names what it left out.
TEST(HelpCompileTest, RealCompilerCompilesBig5PagesWithoutNamesItCannotRead) {
  if (FindProgramOnPath("chmcmd").empty()) GTEST_SKIP() << "chmcmd is not installed";
  TempFolder project;
  const std::string dir = project.path() + "/";
  const std::string pages = dir + "Output_GB5/Htmls/";
  const std::string xu = "\xB3\x5C", gong = "\xA5\x5C";
  for (const std::string page : {"Index.htm", "CPlain/CPlain.htm", "CPlain/Member Functions/Run.htm"})
    WriteFile(pages + page, "<html><body>" + page + "</body></html>\n");
  WriteFile(pages + "C" + xu + "/C" + xu + ".htm", "<html><body>x</body></html>\n");
  WriteFile(pages + "CPlain/Member Functions/" + gong + ".htm", "<html><body>x</body></html>\n");
  CWorkSpaceObj ws;
  HelpBuildResult build = BuildDefaultHelp(ws, dir, PageLanguage::Cht);
  ASSERT_TRUE(build.ok);
  const std::vector<std::string> leftOut{pages + "C" + xu + "/",
                                         pages + "CPlain/Member Functions/" + gong + ".htm"};
  EXPECT_EQ(build.leftOut, leftOut);

  HelpOpenResult result = CompileHelpProject(build.languageFolder, ws.m_strHelpProjectFile);
  ASSERT_TRUE(result.ok) << result.message << "\n" << result.output;
  if (FindProgramOnPath("chmls").empty()) return;
  ProgramRun list = RunProgram({"chmls", "list", result.chmPath});
  ASSERT_EQ(list.exitCode, 0) << list.output;
  EXPECT_NE(list.output.find("/Htmls/CPlain/Member Functions/Run.htm"), std::string::npos) << list.output;
  EXPECT_EQ(list.output.find(xu), std::string::npos) << list.output;
}

}  // namespace
}  // namespace qs
