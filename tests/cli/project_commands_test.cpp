// The project commands of the command line: new, add, add-folder, import,
// help-project, show, set and recent, their refusals and failure reports,
// the recent-projects list they keep, and a whole flow from an empty folder
// to a compiled help file.
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "cli_runner.h"

namespace qs::clitest {
namespace {

namespace fs = std::filesystem;

// Expected wording of the refusal of a project name; it is matched as a substring of standard
// error, so its bytes must agree exactly.
const std::string kMsg183 =
    "在您按下\"下一步\"按钮之前，请检查您的工程名称是否包含如下字符 \\ / ; * ? \" < > |如果是，请去掉。";
// Message for a file that holds no project; show and every command in the problem-file test must
// print it word for word.
const std::string kMsg156 = "此工程文件不是一个有效的工程文件，系统打不开.";

// Reads all bytes; a missing or unreadable file gives an empty string, which the comparisons then
// fail on.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// Every entry below root (relative path -> contents).
std::map<std::string, std::string> Snapshot(const std::string& root) {
  // Folders map to "<dir>", so an added empty folder changes the map too; paths are relative to
  // root, so two snapshots of one root compare equal unless a file was created, removed or
  // changed.
  std::map<std::string, std::string> tree;
  for (const auto& e : fs::recursive_directory_iterator(root))
    tree[fs::relative(e.path(), root).string()] = e.is_directory() ? "<dir>" : ReadFile(e.path().string());
  return tree;
}

// Each test has its own settings folder, so the recent list starts empty
// and the user's own is never touched.
class ProjectCli : public ::testing::Test {
 protected:
  // The earlier value is saved before XDG_CONFIG_HOME is pointed at dir/cfg; TearDown puts it
  // back, or unsets the variable when there was none, so later tests see the environment as it
  // was.
  void SetUp() override {
    if (const char* saved = std::getenv("XDG_CONFIG_HOME")) m_savedXdg = saved;
    ::setenv("XDG_CONFIG_HOME", (dir.Path() + "cfg").c_str(), 1);
  }
  void TearDown() override {
    if (m_savedXdg)
      ::setenv("XDG_CONFIG_HOME", m_savedXdg->c_str(), 1);
    else
      ::unsetenv("XDG_CONFIG_HOME");
  }

  // Creates the project work/NAME and returns its project file.
  std::string NewProject(const std::string& name, std::vector<std::string> extra = {}) {
    // Runs new FOLDER NAME followed by any extra arguments; the returned path follows the layout
    // folder/NAME/NAME.qsp that later commands open. A failure is only an EXPECT, so the caller
    // goes on with a path that may not exist.
    std::vector<std::string> args{"new", dir.Path() + "work", name};
    args.insert(args.end(), extra.begin(), extra.end());
    CliResult r = RunCli(args);
    EXPECT_EQ(r.status, 0) << r.err;
    return dir.Path() + "work/" + name + "/" + name + ".qsp";
  }

  // One entry per output line, newest first, as the recent-list test shows.
  std::vector<std::string> Recent() { return Lines(RunCli({"recent"}).out); }

  ScratchFolder dir;

 private:
  std::optional<std::string> m_savedXdg;
};

// A name with a space, one with a hyphen and one in Chinese letters each get status 1 and the same
// message; a blank name gets its own message, and no refusal may create the work folder.
TEST_F(ProjectCli, NewRefusesNamesTheWizardRefuses) {
  for (const char* name : {"My Demo", "My-Demo", "演示"}) {
    CliResult r = RunCli({"new", dir.Path() + "work", name});
    EXPECT_EQ(r.status, 1) << name;
    EXPECT_TRUE(Contains(r.err, kMsg183)) << r.err;
  }
  CliResult blank = RunCli({"new", dir.Path() + "work", "  "});
  EXPECT_EQ(blank.status, 1);
  EXPECT_TRUE(Contains(blank.err, "您必须输入一个工程名称")) << blank.err;
  EXPECT_FALSE(fs::exists(dir.Path() + "work"));
}

TEST_F(ProjectCli, NewCreatesTheProjectAsTheWizardsFinish) {
  const std::string header = dir.Write("in/Shape.h", "class CShape : public CObject {};\n");
  const std::string project =
      NewProject("Demo", {"--title", "绘图库", "--language", "chs", "--component", "Grid Controls",
                          "--author", "Ann", header, dir.Path() + "in/readme.txt"});
  const std::string folder = dir.Path() + "work/Demo/";
  // The folders for every output language are made, not only for the chosen one.
  for (const char* sub : {"Header Files", "Source Code", "Output_Chs", "Output_GB5", "Output_Eng"})
    EXPECT_TRUE(fs::is_directory(folder + sub)) << sub;
  EXPECT_EQ(ReadFile(folder + "Header Files/Shape.h"), ReadFile(header));

  CliResult show = RunCli({"show", project});
  ASSERT_EQ(show.status, 0) << show.err;
  // Each line is matched with newlines on both sides so that a longer value cannot pass as a
  // prefix; settings not given show their defaults.
  for (const char* line :
       {"title: 绘图库", "language: 1000 (Simplified Chinese)", "component: 1000 (Grid Controls)",
        "author: Ann", "company: Author Company Name", "email: mailto:", "help-title: "})
    EXPECT_TRUE(Contains(show.out, std::string("\n") + line + "\n")) << line << "\n" << show.out;
  EXPECT_TRUE(Contains(show.out, "description: 此类库是由我们为开发人员提供的标准参考指南")) << show.out;
  // Creating a project puts it on the recent list.
  EXPECT_EQ(Recent(), std::vector<std::string>{project});

  // The same name again, an unknown component, a title GBK cannot hold.
  CliResult again = RunCli({"new", dir.Path() + "work", "Demo"});
  EXPECT_EQ(again.status, 1);
  EXPECT_TRUE(Contains(again.err, "此工程名称在指定的文件夹下面已经存在")) << again.err;
  CliResult component = RunCli({"new", dir.Path() + "work", "Other", "--component", "77"});
  EXPECT_EQ(component.status, 1);
  EXPECT_TRUE(Contains(component.err, "请选择一个第三方类库")) << component.err;
  // A title that cannot be stored is refused before anything is made, as the next line checks.
  CliResult emoji = RunCli({"new", dir.Path() + "work", "Other", "--title", "\xF0\x9F\x98\x80"});
  EXPECT_EQ(emoji.status, 1);
  EXPECT_FALSE(fs::exists(dir.Path() + "work/Other"));
}

TEST_F(ProjectCli, AddAsksOrFollowsTheOptions) {
  const std::string project = NewProject("Demo");
  const std::string target = dir.Path() + "work/Demo/Header Files/a.h";
  const std::string a = dir.Write("in/a.h", "first");
  // The .h goes to Header Files and the upper-case .CPP still counts as source; the .txt has no
  // place and is skipped, so the summary reads copied 2, skipped 1.
  CliResult r = RunCli({"add", project, a, dir.Write("in/b.CPP", "b"), dir.Write("in/c.txt", "c")});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "copied 2, replaced 0, kept 0, skipped 1, failed 0\n");
  EXPECT_EQ(ReadFile(dir.Path() + "work/Demo/Source Code/b.CPP"), "b");

  dir.Write("in/a.h", "second");
  r = RunCli({"add", project, a});  // no terminal to ask on: kept, with a warning
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "copied 0, replaced 0, kept 1, skipped 0, failed 0\n");
  EXPECT_TRUE(Contains(r.err, "kept")) << r.err;
  EXPECT_EQ(ReadFile(target), "first");
  // With --keep the file is kept without the warning, so standard error stays empty.
  r = RunCli({"add", project, a, "--keep"});
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(ReadFile(target), "first");
  r = RunCli({"add", project, a, "--overwrite"});
  EXPECT_EQ(r.out, "copied 0, replaced 1, kept 0, skipped 0, failed 0\n");
  EXPECT_EQ(ReadFile(target), "second");

  // Asking to keep and to overwrite at once is refused.
  EXPECT_EQ(RunCli({"add", project, a, "--keep", "--overwrite"}).status, 1);
  r = RunCli({"add", project, dir.Path() + "in/missing.h"});
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(Contains(r.err, "missing.h: cannot be read")) << r.err;
  r = RunCli({"add", dir.Path() + "work/None.qsp", a});
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(Contains(r.err, "no such project file")) << r.err;
}

// A project file that is missing, a loop of links, holds no project or is a
// fifo (which no command may wait on: a hang is told by the time limit):
// every command that opens one says so in the same words.
TEST_F(ProjectCli, ProjectFileProblemsReadTheSameInEveryCommand) {
  const std::string missing = dir.Path() + "work/None.qsp";
  const std::string loop = dir.Path() + "Loop.qsp";
  // A link naming itself, so opening it fails with ELOOP; the expected text uses strerror to
  // follow the system's own wording.
  ASSERT_EQ(::symlink("Loop.qsp", loop.c_str()), 0);
  const std::string broken = dir.Write("Broken.qsp", std::string("\x01\x02\x03", 3));
  const std::string fifo = dir.Path() + "Fifo.qsp";
  // Opening a fifo for reading waits for a writer, so a command that tried would hang until the
  // 60-second limit marks it killed.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::string header = dir.Write("in/a.h", "class CA\n{\n};\n");
  const struct {
    std::string path, message;
  } files[] = {
      {missing, "no such project file"},
      {loop, "cannot read: " + std::string(std::strerror(ELOOP))},
      {broken, kMsg156},
      {fifo, "not a regular file"},
  };
  CliConditions limited;
  limited.timeLimit = std::chrono::seconds(60);
  const std::vector<std::vector<std::string>> commands = {
      {"analyze"}, {"generate"}, {"show"}, {"set", "title=x"}, {"add", header}, {"help-project"}};
  for (const auto& f : files) {
    for (const auto& command : commands) {
      // The project file always comes first, then the rest of the entry: {"set", "title=x"}
      // becomes set PATH title=x.
      std::vector<std::string> args{command.front(), f.path};
      args.insert(args.end(), command.begin() + 1, command.end());
      SCOPED_TRACE(command.front() + " " + f.path);
      CliResult r = RunCliWith(args, limited);
      EXPECT_FALSE(r.killed);
      EXPECT_EQ(r.status, 1);
      // The whole of standard error must be this single line, so nothing may be printed before or
      // after it.
      EXPECT_EQ(r.err, "quillstack-cli: " + f.path + ": " + f.message + "\n");
    }
  }
}

TEST_F(ProjectCli, FailedCopyOnAFullDiskLeavesTheProjectFileIntact) {
  const std::string project = NewProject("Demo");
  const std::string target = dir.Write("work/Demo/Header Files/big.h", "old contents");
  const std::string big = dir.Write("in/big.h", std::string(60000, 'n'));
  // A file-size limit, inherited by the program, stands in for a full disk.
  struct rlimit saved {};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  // Ignoring SIGXFSZ makes a write past the limit fail with an error rather than end the process;
  // both the ignored signal and the limit pass to the child, and both are restored after it runs.
  auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = saved;
  // 30000 bytes is half of the 60000-byte source, so the copy must fail part way through.
  small.rlim_cur = 30000;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  CliResult r = RunCli({"add", project, big, "--overwrite"});
  ::setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, oldHandler);
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(Contains(r.err, "big.h: not copied")) << r.err;
  EXPECT_TRUE(Contains(r.err, "left as it was")) << r.err;
  EXPECT_EQ(ReadFile(target), "old contents");
  // A single entry means no temporary or partial file was left beside big.h.
  EXPECT_EQ(Snapshot(dir.Path() + "work/Demo/Header Files").size(), 1u);
}

TEST_F(ProjectCli, ReadOnlyProjectFileIsNotReplaced) {
  // The superuser writes past file modes, so the read-only check could not fail for it.
  if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind the superuser";
  const std::string project = NewProject("Demo");
  const std::string target = dir.Write("work/Demo/Header Files/big.h", "old contents");
  const std::string big = dir.Write("in/big.h", "new contents");
  fs::permissions(target, fs::perms::owner_read);
  CliResult r = RunCli({"add", project, big, "--overwrite"});
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(Contains(r.err, "read-only")) << r.err;
  EXPECT_EQ(ReadFile(target), "old contents");
}

// Conditions made in the child process before the program starts. Mounts
// need a mount namespace of the child's own, which only the superuser gets;
// elsewhere they fail and the case is skipped.
bool OwnMounts() {
  // CLONE_NEWNS gives the child a mount table of its own; making / recursively private keeps
  // mounts made in it from reaching the rest of the system.
  return ::unshare(CLONE_NEWNS) == 0 && ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
}
bool MountReadOnly(const std::string& folder) {
  // The folder is bound onto itself, and that bind is then remounted read-only, so only this
  // folder becomes read-only.
  return OwnMounts() && ::mount(folder.c_str(), folder.c_str(), nullptr, MS_BIND, nullptr) == 0 &&
         ::mount(nullptr, folder.c_str(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr) == 0;
}
// A small device in folder holding a copy of project and a file that takes
// the rest of its space.
bool MountFullDevice(const std::string& folder, const std::string& project) {
  // A 64 KiB tmpfs is mounted on folder; the project copy goes in first, then 4096-byte blocks are
  // written until a write or flush fails, so the device is full when the program saves.
  if (!OwnMounts() || ::mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=64k") != 0) return false;
  std::error_code ec;
  fs::copy_file(project, folder + fs::path(project).filename().string(), ec);
  std::ofstream filler(folder + "filler", std::ios::binary);
  const std::string block(4096, 'f');
  while (filler.write(block.data(), block.size()) && filler.flush()) {
  }
  return !ec;
}
// The reader of everything but the folder: a folder without rights binds
// the superuser only once the program runs as another user.
bool RunAsNobody() { return ::geteuid() != 0 || (::setgid(65534) == 0 && ::setuid(65534) == 0); }

// Failures name the system's reason, in the system's words: a read-only
// file system is not a lack of rights, a full disk is said to be full.
TEST_F(ProjectCli, FailuresNameTheSystemsReason) {
  const std::string project = NewProject("Demo");
  const std::string folder = dir.Path() + "work/Demo/";
  dir.Write("work/Demo/Header Files/a.h", "class CA : public CObject\n{\n};\n");
  ASSERT_EQ(RunCli({"generate", project}).status, 0);
  const std::string full = dir.MakeFolder("full");
  const std::string locked = dir.MakeFolder("locked/Header Files");
  const std::string lockedProject = dir.Path() + "locked/Locked.qsp";
  fs::copy_file(project, lockedProject);
  // The folders on the way are opened to others so a process under another user id can reach
  // locked/, while locked/Header Files gets no rights at all.
  for (const std::string& open : {dir.Path(), dir.Path() + "locked/"}) ::chmod(open.c_str(), 0755);
  ::chmod(lockedProject.c_str(), 0644);
  ::chmod(locked.c_str(), 0);

  const struct {
    const char* name;
    std::vector<std::string> args;
    std::function<bool()> setUp;
    std::string expected;  // a line of standard error
  } cases[] = {
      {"save on a read-only file system",
       {"set", project, "title=x"},
       [&] { return MountReadOnly(folder); },
       "quillstack-cli: " + project + ": cannot write the project file: Read-only file system"},
      {"save on a full device",
       {"set", full + "Demo.qsp", "title=x"},
       [&] { return MountFullDevice(full, project); },
       "quillstack-cli: " + full + "Demo.qsp: cannot write the project file: No space left on device"},
      {"save past a file-size limit",
       {"set", project, "description=" + std::string(4000, 'd')},
       [] {
         rlimit small{2000, 2000};  // room for the messages, not for the project file
         return ::setrlimit(RLIMIT_FSIZE, &small) == 0;
       },
       "quillstack-cli: " + project + ": cannot write the project file: File too large"},
      {"help files into a read-only folder",
       {"help-project", project},
       [&] { return MountReadOnly(folder); },
       "quillstack-cli: " + folder + "Output_Eng/Demo.hhp: cannot be written: Read-only file system"},
      {"a header folder that cannot be read",
       {"analyze", lockedProject},
       RunAsNobody,
       "quillstack-cli: " + locked + ": cannot read folder: Permission denied"},
  };
  // Each setUp runs in the child before the program starts; kCannotSetUp marks a condition that
  // could not be made there, and that case is reported and skipped rather than failed.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Comparing snapshots from before and after the run shows that a failed command changed
    // nothing in the project folder.
    const auto before = Snapshot(folder);
    CliConditions conditions;
    conditions.setUp = c.setUp;
    CliResult r = RunCliWith(c.args, conditions);
    if (r.status == kCannotSetUp) {
      std::cout << "skipped: " << c.name << " (the condition cannot be made here)\n";
      continue;
    }
    EXPECT_EQ(r.status, 1);
    // Newlines on both sides make c.expected match only a whole line of standard error.
    EXPECT_TRUE(Contains("\n" + r.err, "\n" + c.expected + "\n")) << r.err;
    EXPECT_EQ(Snapshot(folder), before);
  }
  ::chmod(locked.c_str(), 0755);
}

TEST_F(ProjectCli, AddFolderTakesTypesAndSubfolders) {
  const std::string project = NewProject("Demo");
  for (const char* rel : {"src/a.h", "src/a.cpp", "src/a.txt", "src/sub/b.h", "src/sub/deep/c.inl"})
    dir.Write(rel, rel);
  // Without --recurse and with only .h, just src/a.h is taken.
  CliResult r = RunCli({"add-folder", project, dir.Path() + "src", "--types", ".h"});
  EXPECT_EQ(r.out, "copied 1, replaced 0, kept 0, skipped 0, failed 0\n") << r.err;
  // The default types with --recurse copy a.cpp, sub/b.h and deep/c.inl and keep the existing a.h;
  // a.txt is filtered out without being counted.
  r = RunCli({"add-folder", project, dir.Path() + "src", "--recurse", "--keep"});  // the default types
  EXPECT_EQ(r.out, "copied 3, replaced 0, kept 1, skipped 0, failed 0\n") << r.err;
  // With * the .txt is offered too, so it now counts as skipped, while a.h and a.cpp are kept.
  r = RunCli({"add-folder", project, dir.Path() + "src", "--types", "*", "--keep"});
  EXPECT_EQ(r.out, "copied 0, replaced 0, kept 2, skipped 1, failed 0\n") << r.err;
  // Files from subfolders land flat in Header Files, .inl counting as a header.
  EXPECT_EQ(ReadFile(dir.Path() + "work/Demo/Header Files/c.inl"), "src/sub/deep/c.inl");
  r = RunCli({"add-folder", project, dir.Path() + "nowhere"});
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(Contains(r.err, "no such folder")) << r.err;
}

TEST_F(ProjectCli, ImportReportsBadBuildFiles) {
  const std::string project = NewProject("Demo");
  dir.Write("vc/Broken.dsp", "no project\n");
  dir.Write("vc/list.txt", "SOURCE=a.h\n");
  const struct {
    std::string file, message;
  } cases[] = {
      {dir.Path() + "vc/Missing.dsp", "Project does not exist."},
      {dir.Path() + "vc/list.txt", "Unknown project type."},
      {dir.Path() + "vc/Broken.dsp", "Project cannot be opened."},
  };
  for (const auto& c : cases) {
    CliResult r = RunCli({"import", project, c.file});
    EXPECT_EQ(r.status, 1) << c.file;
    EXPECT_EQ(r.err, "quillstack-cli: " + c.file + ": " + c.message + "\n");
  }
  // The superuser could read the file anyway, so the unreadable case runs only for other users.
  if (::geteuid() != 0) {
    const std::string locked = dir.Write("vc/Locked.dsp", "# Begin Project\n# End Project\n");
    fs::permissions(locked, fs::perms::none);
    CliResult r = RunCli({"import", project, locked});
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(Contains(r.err, "Project cannot be opened.")) << r.err;
  }
}

TEST_F(ProjectCli, ShowAndSetEveryKindOfSetting) {
  const std::string project = NewProject("Demo");
  CliResult r =
      RunCli({"set", project, "title=新标题", "chart-background=#102030", "shadow=1", "shadow-size=12",
              "language=cht", "help-contents=Guide.hhc", "url=http://example.org"});
  ASSERT_EQ(r.status, 0) << r.err;
  CliResult show = RunCli({"show", project});
  for (const char* line :
       {"title: 新标题", "chart-background: #102030", "shadow: 1", "shadow-size: 12",
        "language: 1001 (Traditional Chinese)", "help-contents: Guide.hhc", "url: http://example.org"})
    EXPECT_TRUE(Contains(show.out, std::string("\n") + line + "\n")) << line << "\n" << show.out;

  const std::string before = ReadFile(project);
  // Each set holds one bad part: an unknown name, a bad value beside a good one, a path leading
  // out of the folder, and a name with no value.
  for (std::vector<std::string> args : {std::vector<std::string>{"set", project, "colour=#000000"},
                                        {"set", project, "title=ok", "shadow=maybe"},
                                        {"set", project, "help-index=../x.hhk"},
                                        {"set", project, "title"}}) {
    EXPECT_EQ(RunCli(args).status, 1) << args[2];
  }
  // Even the good title=ok beside the bad value is not saved.
  EXPECT_EQ(ReadFile(project), before);  // nothing saved after a refusal

  const std::string bad = dir.Write("work/Bad/Bad.qsp", "\x04none");
  r = RunCli({"show", bad});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "quillstack-cli: " + bad + ": " + kMsg156 + "\n");
}

TEST_F(ProjectCli, RecentListKeptAsTheDesktopProgramKeepsIt) {
  const std::string a = NewProject("Alpha");
  const std::string b = NewProject("Beta");
  // Newest first: Beta was made last.
  EXPECT_EQ(Recent(), (std::vector<std::string>{b, a}));
  EXPECT_EQ(RunCli({"show", a}).status, 0);
  // Opening Alpha with show moves it to the front.
  EXPECT_EQ(Recent(), (std::vector<std::string>{a, b}));
  // The list is one quoted value under a section and key, each path followed by a semicolon.
  EXPECT_EQ(ReadFile(dir.Path() + "cfg/Vantrell Software/Visual Quillstack.ini"),
            "[Chinese]\nIDE3.30\\RecentProjects=\"" + a + ";" + b + ";\"\n");
  // A project file found missing leaves the list.
  fs::remove(b);
  EXPECT_EQ(RunCli({"show", b}).status, 1);
  EXPECT_EQ(Recent(), std::vector<std::string>{a});
}

TEST_F(ProjectCli, WholeFlowFromNewToCompiledHelp) {
  const std::string header =
      dir.Write("lib/Shape.h",
                "class CShape : public CObject\n{\npublic:\n\tvirtual void Draw(CDC* pDC); // Draws\n};\n");
  dir.Write("lib/Shape.cpp", "#include \"Shape.h\"\n");
  dir.Write("lib/Circle.h", "class CCircle : public CShape\n{\npublic:\n\tint m_nRadius;\n};\n");
  dir.Write(
      "lib/Lib.dsp",
      "# Begin Project\r\n# Begin Group \"Source Files\"\r\n# Begin Source File\r\nSOURCE=.\\Shape.cpp\r\n"
      "# End Source File\r\n# Begin Source File\r\nSOURCE=.\\Circle.h\r\n# End Source File\r\n# End Group\r\n"
      "# End Project\r\n");
  // Taken before any command runs, so the end of the test can show the inputs were left unchanged.
  const auto inputs = Snapshot(dir.Path() + "lib");

  const std::string project = NewProject("Demo", {"--title", "Shapes"});
  CliResult r = RunCli({"add", project, header});
  ASSERT_EQ(r.status, 0) << r.err;
  r = RunCli({"import", project, dir.Path() + "lib/Lib.dsp"});
  ASSERT_EQ(r.status, 0) << r.err;
  // The .dsp names Shape.cpp and Circle.h with backslash paths relative to its own folder, and
  // both are copied.
  EXPECT_EQ(r.out, "copied 2, replaced 0, kept 0, skipped 0, failed 0\n");
  const std::string folder = dir.Path() + "work/Demo/";
  EXPECT_TRUE(fs::exists(folder + "Header Files/Circle.h"));
  EXPECT_TRUE(fs::exists(folder + "Source Code/Shape.cpp"));

  // The pages come from the generate command when this build has it.
  CliResult help = RunCli({"--help"});
  // The usage text lists commands after a newline and two spaces, so this finds generate only as a
  // command name.
  if (!Contains(help.out, "\n  generate ")) GTEST_SKIP() << "no generate command in this build";
  r = RunCli({"generate", project});
  ASSERT_EQ(r.status, 0) << r.err;
  ASSERT_TRUE(fs::exists(folder + "Output_Eng/Htmls/Index.htm"));

  // The compile is asked for only when the compiler is on PATH, so the test runs with or without
  // it.
  const bool compile = std::system("command -v chmcmd >/dev/null 2>&1") == 0;
  std::vector<std::string> args{"help-project", project, "--contents", "Shapes.hhc"};
  if (compile) args.push_back("--compile");
  r = RunCli(args);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(fs::exists(folder + "Output_Eng/Demo.hhp"));
  EXPECT_TRUE(fs::exists(folder + "Output_Eng/Shapes.hhc"));
  EXPECT_TRUE(fs::exists(folder + "Output_Eng/Demo.hhk"));
  if (compile) {
    EXPECT_TRUE(fs::exists(folder + "Output_Eng/Demo.chm")) << r.out << r.err;
  }
  CliResult show = RunCli({"show", project});
  EXPECT_TRUE(Contains(show.out, "\nhelp-default-topic: Index.htm\n")) << show.out;
  EXPECT_TRUE(Contains(show.out, "\nhelp-contents: Shapes.hhc\n")) << show.out;
  EXPECT_TRUE(Contains(show.out, "\nhelp-title: Shapes\n")) << show.out;

  // The same settings again leave the project file as it is (its safe save
  // would replace the file); a changed setting rewrites it.
  auto inode = [&] {
    struct stat st {};
    ::stat(project.c_str(), &st);
    return st.st_ino;
  };
  // An unchanged inode means the file was left alone; a new one means it was replaced.
  const auto before = inode();
  ASSERT_EQ(RunCli({"help-project", project}).status, 0);
  EXPECT_EQ(inode(), before);
  ASSERT_EQ(RunCli({"help-project", project, "--title", "Other"}).status, 0);
  EXPECT_NE(inode(), before);
  EXPECT_TRUE(Contains(RunCli({"show", project}).out, "\nhelp-title: Other\n"));

  // Nothing was written outside the project folder and the settings.
  EXPECT_EQ(Snapshot(dir.Path() + "lib"), inputs);
  // Only cfg, lib and work may sit at the top of the scratch folder; the names are sorted because
  // directory order is unspecified.
  std::vector<std::string> top;
  for (const auto& e : fs::directory_iterator(dir.Path())) top.push_back(e.path().filename().string());
  std::sort(top.begin(), top.end());
  EXPECT_EQ(top, (std::vector<std::string>{"cfg", "lib", "work"}));
  std::vector<std::string> work;
  for (const auto& e : fs::directory_iterator(dir.Path() + "work"))
    work.push_back(e.path().filename().string());
  EXPECT_EQ(work, std::vector<std::string>{"Demo"});
}

TEST_F(ProjectCli, HelpProjectNeedsGeneratedPagesAndPlainNames) {
  const std::string project = NewProject("Demo");
  CliResult r = RunCli({"help-project", project});
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(Contains(r.err, "缺省得HTML页面文件")) << r.err;
  dir.Write("work/Demo/Output_Eng/Htmls/Index.htm", "<html></html>");
  // A help project name leading out of the output folder is refused, and nothing appears where it
  // points.
  r = RunCli({"help-project", project, "--project-file", "../../evil.hhp"});
  EXPECT_EQ(r.status, 1);
  EXPECT_FALSE(fs::exists(dir.Path() + "evil.hhp"));
  // An empty title is refused with its own message.
  r = RunCli({"help-project", project, "--title", ""});
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(Contains(r.err, "指定一个标题")) << r.err;
}

// A Traditional Chinese page whose name holds the byte 0x5C (許 is B3 5C in
// Big5) is left out of the help files, and the command names it; the help
// project is written.
TEST_F(ProjectCli, HelpProjectNamesPagesTheCompilerCannotRead) {
  const std::string project = NewProject("Demo", {"--language", "cht"});
  dir.Write("work/Demo/Output_GB5/Htmls/Index.htm", "<html></html>");
  dir.Write("work/Demo/Output_GB5/Htmls/C\xB3\x5C/C\xB3\x5C.htm", "<html></html>");
  CliResult r = RunCli({"help-project", project});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(Contains(r.err, "warning: ")) << r.err;
  EXPECT_TRUE(Contains(r.err, "Output_GB5/Htmls/C\xB3\x5C/: left out of the help")) << r.err;
  // The written help project must not hold the bytes of the left-out name.
  EXPECT_EQ(ReadFile(dir.Path() + "work/Demo/Output_GB5/Demo.hhp").find("\xB3\x5C"), std::string::npos);
}

// The compile through stand-in compilers on PATH: the time-out from the
// option and from the shared settings file, an interrupt of the command,
// and a compiler that is not installed.
TEST_F(ProjectCli, HelpCompileEndsOnTimeOutAndInterruptAndNamesAMissingCompiler) {
  const std::string project = NewProject("Demo");
  dir.Write("work/Demo/Output_Eng/Htmls/Index.htm", "<html></html>");
  const std::string bin = dir.MakeFolder("bin");
  const std::string savedPath = std::getenv("PATH") ? std::getenv("PATH") : "";
  ::setenv("PATH", (bin + ":/usr/bin:/bin").c_str(), 1);
  auto compiler = [&](const std::string& body) {
    std::string path = dir.Write("bin/chmcmd", "#!/bin/sh\n" + body);
    ::chmod(path.c_str(), 0755);
  };
  auto timed = [&](const std::vector<std::string>& args, CliResult& r) {
    const auto start = std::chrono::steady_clock::now();
    r = RunCli(args);
    return std::chrono::steady_clock::now() - start;
  };

  compiler("sleep 300\n");
  CliResult r;
  EXPECT_LT(timed({"help-project", project, "--compile", "--timeout", "1"}, r), std::chrono::seconds(10));
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(Contains(r.err, "did not finish")) << r.err;
  EXPECT_TRUE(Contains(r.err, "within 1 seconds")) << r.err;
  // A time-out that is not a number is refused.
  EXPECT_EQ(RunCli({"help-project", project, "--compile", "--timeout", "soon"}).status, 1);

  // With no option given, the time-out comes from the settings file.
  dir.Write("cfg/Vantrell Software/Visual Quillstack.ini", "[Chinese]\nIDE3.30\\HelpCompileTimeout=1\n");
  EXPECT_LT(timed({"help-project", project, "--compile"}, r), std::chrono::seconds(10));
  EXPECT_TRUE(Contains(r.err, "within 1 seconds")) << r.err;

  // SIGTERM to the command while the compiler runs: the compiler is ended.
  // The compiler's parent is the process that watches over it; the command
  // is that one's parent.
  compiler("kill -TERM $(cut -d' ' -f4 /proc/$PPID/stat)\nexec sleep 300\n");
  // The settings file is emptied so the time-out of the step before no longer applies.
  dir.Write("cfg/Vantrell Software/Visual Quillstack.ini", "");
  EXPECT_LT(timed({"help-project", project, "--compile"}, r), std::chrono::seconds(10));
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(Contains(r.err, "stopped before it finished")) << r.err;

  // Only the empty folder on PATH: no compiler anywhere.
  fs::remove(bin + "chmcmd");
  ::setenv("PATH", bin.c_str(), 1);
  r = RunCli({"help-project", project, "--compile"});
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(Contains(r.err, "chmcmd is not installed; it comes with the Debian package fp-utils")) << r.err;
  // The help project is still written even though the compiler could not be found.
  EXPECT_TRUE(fs::exists(dir.Path() + "work/Demo/Output_Eng/Demo.hhp"));
  ::setenv("PATH", savedPath.c_str(), 1);
}

}  // namespace
}  // namespace qs::clitest
