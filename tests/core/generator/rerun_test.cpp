// Runs over an existing output tree: files whose bytes did not change keep
// their modification time, bitmaps are redrawn when their inputs change, the
// run record is only a shortcut, and every tree equals a full run's.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/generator/generation_run.h"
#include "core/generator/run_record.h"
#include "core/model/workspace.h"
#include "page_test_support.h"

namespace qs {
namespace {

namespace fs = std::filesystem;
using namespace pagetest;

constexpr const char* kViewHeader =
    "class CDemoView : public CView\n"
    "{\n"
    "public:\n"
    "\tvirtual BOOL Create(CWnd* pParentWnd, UINT nID); //Creates the view.\n"
    "\tCWnd* m_pParent; //The parent window.\n"
    "};\n";
constexpr const char* kFrameHeader =
    "class CDemoFrame : public CDemoView\n"
    "{\n"
    "public:\n"
    "\tvoid Dock(int nSide);\n"
    "};\n";

void WriteFile(const std::string& path, const std::string& bytes) {
  fs::create_directories(fs::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

// A project folder with two headers.
struct Project {
  ScratchDir dir;
  Project() {
    WriteFile(Headers() + "DemoView.h", kViewHeader);
    WriteFile(Headers() + "DemoFrame.h", kFrameHeader);
  }
  std::string Headers() const { return dir.Path() + "Header Files/"; }
  std::string Htmls() const { return dir.Path() + "Output_Eng/Htmls/"; }
  std::string Record() const { return dir.Path() + "Output_Eng/" + kRunRecordName; }

  // An output run as the command line does it, after settings (may be empty)
  // changed the project.
  GenerationResult Run(bool rebuild = false, const std::function<void(CWorkSpaceObj&)>& settings = {}) const {
    CWorkSpaceObj ws;
    ws.ParseHeaders(Headers());
    ws.BuildChartRoots();
    if (settings) settings(ws);
    GenerationOptions options;
    options.projectDir = dir.Path();
    options.language = LanguageCode(PageLanguage::Eng);
    options.rebuild = rebuild;
    return RunGeneration(ws, options);
  }
};

struct FileState {
  std::string bytes;
  bool old;  // still has the time MakeAllOld gave it
};
using Tree = std::map<std::string, FileState>;

constexpr time_t kOldTime = 1000000000;

// Every output file with its bytes and whether it was left alone since
// MakeAllOld.
Tree ReadTree(const std::string& htmls) {
  Tree tree;
  for (const auto& e : fs::recursive_directory_iterator(htmls)) {
    if (!e.is_regular_file()) continue;
    struct stat st {};
    stat(e.path().c_str(), &st);
    tree[fs::relative(e.path(), htmls).generic_string()] = {ReadBytes(e.path().string()),
                                                            st.st_mtim.tv_sec == kOldTime};
  }
  return tree;
}

void MakeAllOld(const std::string& htmls) {
  const timespec times[2] = {{kOldTime, 0}, {kOldTime, 0}};
  for (const auto& e : fs::recursive_directory_iterator(htmls))
    if (e.is_regular_file()) utimensat(AT_FDCWD, e.path().c_str(), times, 0);
}

// The files a run rewrote (no longer old) or made.
std::set<std::string> Rewritten(const Tree& tree) {
  std::set<std::string> names;
  for (const auto& [name, state] : tree)
    if (!state.old) names.insert(name);
  return names;
}

// The bytes of a full run of the same headers and settings into a fresh
// folder, for comparison.
std::map<std::string, std::string> FullRunBytes(const Project& p,
                                                const std::function<void(CWorkSpaceObj&)>& settings = {}) {
  Project fresh;
  for (const auto& e : fs::directory_iterator(p.Headers()))
    WriteFile(fresh.Headers() + e.path().filename().string(), ReadBytes(e.path().string()));
  EXPECT_TRUE(fresh.Run(false, settings).Ok());
  std::map<std::string, std::string> bytes;
  for (const auto& [name, state] : ReadTree(fresh.Htmls())) bytes[name] = state.bytes;
  return bytes;
}

std::map<std::string, std::string> Bytes(const Tree& tree) {
  std::map<std::string, std::string> bytes;
  for (const auto& [name, state] : tree) bytes[name] = state.bytes;
  return bytes;
}

TEST(Rerun, NothingChangedWritesNothing) {
  Project p;
  GenerationResult first = p.Run();
  ASSERT_TRUE(first.Ok()) << first.firstFailure;
  const int64_t files = static_cast<int64_t>(ReadTree(p.Htmls()).size());
  EXPECT_EQ(first.filesWritten, files);
  EXPECT_EQ(first.filesCreated, files);
  EXPECT_EQ(first.filesUnchanged, 0);

  MakeAllOld(p.Htmls());
  GenerationResult second = p.Run();
  ASSERT_TRUE(second.Ok()) << second.firstFailure;
  EXPECT_EQ(second.filesWritten, 0);
  EXPECT_EQ(second.filesUnchanged, files);
  EXPECT_EQ(RunCountsText(second),
            std::to_string(files) + " files: 0 written, " + std::to_string(files) + " unchanged");
  EXPECT_EQ(RunCountsTextChs(second),
            std::to_string(files) + " 个文件：写入 0 个，未变 " + std::to_string(files) + " 个");
  const Tree tree = ReadTree(p.Htmls());
  EXPECT_EQ(Rewritten(tree), std::set<std::string>{});
  EXPECT_EQ(Bytes(tree), FullRunBytes(p));
}

// The record is rewritten only when a run changed what it says; a run that
// kept every file leaves it (and its time) alone.
TEST(Rerun, TheRecordIsRewrittenOnlyWhenTheRunChangedSomething) {
  Project p;
  ASSERT_TRUE(p.Run().Ok());
  const timespec old[2] = {{kOldTime, 0}, {kOldTime, 0}};
  auto recordIsOld = [&] {
    struct stat st {};
    return stat(p.Record().c_str(), &st) == 0 && st.st_mtim.tv_sec == kOldTime;
  };
  utimensat(AT_FDCWD, p.Record().c_str(), old, 0);
  const std::string before = ReadBytes(p.Record());
  GenerationResult kept = p.Run();
  ASSERT_TRUE(kept.Ok()) << kept.firstFailure;
  EXPECT_EQ(kept.filesWritten, 0);
  EXPECT_TRUE(recordIsOld());
  EXPECT_EQ(ReadBytes(p.Record()), before);

  std::string header = kViewHeader;
  header.insert(header.find("};"), "\tvoid Resize(int cx, int cy); //Resizes the view.\n");
  WriteFile(p.Headers() + "DemoView.h", header);
  ASSERT_TRUE(p.Run().Ok());
  EXPECT_FALSE(recordIsOld());
  // The rewritten record holds the new pages: the next run keeps them all.
  utimensat(AT_FDCWD, p.Record().c_str(), old, 0);
  GenerationResult again = p.Run();
  EXPECT_EQ(again.filesWritten, 0);
  EXPECT_EQ(again.filesUnchanged, static_cast<int64_t>(ReadTree(p.Htmls()).size()));
  EXPECT_TRUE(recordIsOld());
}

// Modification times (ns) of every output file.
std::map<std::string, int64_t> Times(const std::string& htmls) {
  std::map<std::string, int64_t> times;
  for (const auto& e : fs::recursive_directory_iterator(htmls)) {
    struct stat st {};
    if (!e.is_regular_file() || stat(e.path().c_str(), &st) != 0) continue;
    times[fs::relative(e.path(), htmls).generic_string()] =
        int64_t{st.st_mtim.tv_sec} * 1000000000 + st.st_mtim.tv_nsec;
  }
  return times;
}

// With a record that covers every file, the files changed or removed since
// the last run are made again and the others are not touched.
TEST(Rerun, FilesChangedSinceTheLastRunAreMadeAgain) {
  Project p;
  ASSERT_TRUE(p.Run().Ok());
  const Tree before = ReadTree(p.Htmls());
  std::string page, bitmap;
  for (const auto& [name, state] : before) {
    if (page.empty() && name.find("/Member Functions/") != std::string::npos) page = name;
    if (bitmap.empty() && name.ends_with(".bmp") && name.find("Hierarchy") == std::string::npos)
      bitmap = name;
  }
  ASSERT_FALSE(page.empty());
  ASSERT_FALSE(bitmap.empty());
  {
    std::ofstream edit(p.Htmls() + page, std::ios::app);  // changed in place
    edit << "<!-- edited -->";
  }
  fs::remove(p.Htmls() + bitmap);
  std::map<std::string, int64_t> times = Times(p.Htmls());

  GenerationResult r = p.Run();
  ASSERT_TRUE(r.Ok()) << r.firstFailure;
  const Tree tree = ReadTree(p.Htmls());
  EXPECT_EQ(Bytes(tree), Bytes(before));
  std::set<std::string> touched;
  for (const auto& [name, time] : Times(p.Htmls()))
    if (!times.contains(name) || times.at(name) != time) touched.insert(name);
  EXPECT_EQ(touched, (std::set<std::string>{page, bitmap}));
  EXPECT_EQ(r.filesWritten, 2);
}

// A record of many entries is looked at by two checkers at once, from both
// ends, while the run asks for the entries itself: each file is judged
// once and right.
TEST(Rerun, ALargeRecordIsLookedAtFromBothEnds) {
  Project p;
  std::string header;
  for (int i = 0; i < 200; ++i)
    header += "class CMany" + std::to_string(i) + " : public CDemoView\n{\npublic:\n\tvoid Run(int n);\n};\n";
  WriteFile(p.Headers() + "Many.h", header);
  ASSERT_TRUE(p.Run().Ok());
  const std::string page = p.Htmls() + "CMany150/Member Functions/Run.htm";
  const std::string before = ReadBytes(page);
  WriteFile(page, "changed by hand");
  std::map<std::string, int64_t> times = Times(p.Htmls());

  GenerationResult r = p.Run();
  ASSERT_TRUE(r.Ok()) << r.firstFailure;
  EXPECT_EQ(r.filesWritten, 1);
  EXPECT_EQ(ReadBytes(page), before);
  std::set<std::string> touched;
  for (const auto& [name, time] : Times(p.Htmls()))
    if (times.at(name) != time) touched.insert(name);
  EXPECT_EQ(touched, std::set<std::string>{"CMany150/Member Functions/Run.htm"});
}

TEST(Rerun, AMemberAddedRewritesOnlyItsClassPageAndItsOwnPage) {
  Project p;
  ASSERT_TRUE(p.Run().Ok());
  MakeAllOld(p.Htmls());
  std::string header = kViewHeader;
  header.insert(header.find("};"), "\tvoid Resize(int cx, int cy); //Resizes the view.\n");
  WriteFile(p.Headers() + "DemoView.h", header);

  GenerationResult r = p.Run();
  ASSERT_TRUE(r.Ok()) << r.firstFailure;
  const Tree tree = ReadTree(p.Htmls());
  EXPECT_EQ(Rewritten(tree),
            (std::set<std::string>{"CDemoView/CDemoView.htm", "CDemoView/Member Functions/Resize.htm"}));
  EXPECT_EQ(r.filesWritten, 2);
  EXPECT_EQ(r.filesCreated, 1);
  EXPECT_EQ(r.filesUnchanged, static_cast<int64_t>(tree.size()) - 2);
  EXPECT_EQ(Bytes(tree), FullRunBytes(p));
}

// Four classes of one name share a folder, and two member names of one
// class become one file name: each shared file is written once, by the last
// of its pages, and a second run keeps it.
TEST(Rerun, FilesThatSeveralPagesShareAreWrittenOnceByTheLast) {
  Project p;
  WriteFile(p.Headers() + "DupA.h",
            "class CDup : public CObject\n{\npublic:\n\tvoid Same(); //From A.\n\tvoid OnlyA();\n};\n");
  WriteFile(
      p.Headers() + "DupB.h",
      "class CDup : public CObject\n{\npublic:\n\tvoid Same(int n); //From B.\n\tint operator|(int n);\n"
      "\tint operator;(int n);\n};\n");
  // At least one of these two is not last and has no file of its own.
  WriteFile(p.Headers() + "DupC.h", "class CDup : public CObject\n{\n};\n");
  WriteFile(p.Headers() + "DupD.h", "class CDup : public CObject\n{\n};\n");
  GenerationResult first = p.Run();
  ASSERT_TRUE(first.Ok()) << first.firstFailure;
  const Tree tree = ReadTree(p.Htmls());
  EXPECT_EQ(first.filesWritten, static_cast<int64_t>(tree.size()));
  // The class page that stays and the shared member page come from the same
  // class.
  const std::string classPage = tree.at("CDup/CDup.htm").bytes;
  const std::string same = tree.at("CDup/Member Functions/Same.htm").bytes;
  EXPECT_EQ(classPage.find("OnlyA") == std::string::npos, same.find("From B") != std::string::npos);
  EXPECT_EQ(Bytes(tree), FullRunBytes(p));

  MakeAllOld(p.Htmls());
  GenerationResult second = p.Run();
  ASSERT_TRUE(second.Ok()) << second.firstFailure;
  EXPECT_EQ(second.filesWritten, 0);
  EXPECT_EQ(Rewritten(ReadTree(p.Htmls())), std::set<std::string>{});
  // A run that keeps every file leaves the record alone: it already says
  // what this run would.
  const timespec old[2] = {{kOldTime, 0}, {kOldTime, 0}};
  utimensat(AT_FDCWD, p.Record().c_str(), old, 0);
  GenerationResult third = p.Run();
  EXPECT_EQ(third.filesWritten, 0);
  EXPECT_EQ(third.filesUnchanged, static_cast<int64_t>(tree.size()));
  struct stat st {};
  ASSERT_EQ(stat(p.Record().c_str(), &st), 0);
  EXPECT_EQ(st.st_mtim.tv_sec, kOldTime);
}

TEST(Rerun, AChartColourChangeRedrawsEveryBitmapAndNoPage) {
  Project p;
  ASSERT_TRUE(p.Run().Ok());
  MakeAllOld(p.Htmls());
  auto colour = [](CWorkSpaceObj& ws) { ws.m_clrBaseClass = 0x0000FF; };
  ASSERT_TRUE(p.Run(false, colour).Ok());
  const Tree tree = ReadTree(p.Htmls());
  EXPECT_EQ(Rewritten(tree), (std::set<std::string>{"Image2/A_Hierarchy_Chart.bmp", "Image2/CDemoFrame.bmp",
                                                    "Image2/CDemoView.bmp"}));
  EXPECT_EQ(Bytes(tree), FullRunBytes(p, colour));
}

// The record is only a shortcut: whatever became of it or of the files, the
// tree ends as a full run leaves it.
TEST(Rerun, ADamagedOrStaleRecordGivesTheBytesOfAFullRun) {
  struct Case {
    const char* name;
    std::function<void(const Project&)> spoil;
  };
  const Case cases[] = {
      {"record missing", [](const Project& p) { fs::remove(p.Record()); }},
      {"record cut short",
       [](const Project& p) { fs::resize_file(p.Record(), fs::file_size(p.Record()) / 2); }},
      {"record with a byte changed",
       [](const Project& p) {
         std::string bytes = ReadBytes(p.Record());
         bytes[bytes.size() / 2] ^= 1;
         WriteFile(p.Record(), bytes);
       }},
      {"not a record", [](const Project& p) { WriteFile(p.Record(), "something else\n"); }},
      {"a bitmap changed by hand",
       [](const Project& p) {
         const std::string bmp = p.Htmls() + "Image2/CDemoView.bmp";
         std::string bytes = ReadBytes(bmp);
         bytes[bytes.size() - 10] ^= 0x55;
         WriteFile(bmp, bytes);
       }},
      {"the page folder deleted", [](const Project& p) { fs::remove_all(p.Htmls()); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Project p;
    ASSERT_TRUE(p.Run().Ok());
    c.spoil(p);
    GenerationResult r = p.Run();
    EXPECT_TRUE(r.Ok()) << r.firstFailure;
    EXPECT_EQ(Bytes(ReadTree(p.Htmls())), FullRunBytes(p));
    // The run left a record that the next run uses.
    MakeAllOld(p.Htmls());
    EXPECT_EQ(p.Run().filesWritten, 0);
  }
}

TEST(Rerun, RebuildWritesEverythingAndCountsWhatItRemoved) {
  Project p;
  ASSERT_TRUE(p.Run().Ok());
  WriteFile(p.Htmls() + "CGone/CGone.htm", "a class no longer in the project");
  const int64_t files = static_cast<int64_t>(ReadTree(p.Htmls()).size()) - 1;
  GenerationResult r = p.Run(true);
  ASSERT_TRUE(r.Ok()) << r.firstFailure;
  EXPECT_EQ(r.filesWritten, files);
  EXPECT_EQ(r.filesRemoved, 1);
  EXPECT_EQ(RunCountsText(r),
            std::to_string(files) + " files: " + std::to_string(files) + " written, 0 unchanged, 1 removed");
  EXPECT_EQ(RunCountsTextChs(r),
            std::to_string(files) + " 个文件：写入 " + std::to_string(files) + " 个，未变 0 个，删除 1 个");
}

// An immutable file cannot be replaced, even by root.
bool MakeImmutable(const std::string& path, bool on) {
  int fd = open(path.c_str(), O_RDONLY);
  if (fd < 0) return false;
  int flags = 0;
  bool ok = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
  flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
  ok = ok && ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
  close(fd);
  return ok;
}

TEST(Rerun, APageThatCannotBeReplacedIsReportedAndKeepsItsBytes) {
  Project p;
  ASSERT_TRUE(p.Run().Ok());
  const std::string page = p.Htmls() + "CDemoFrame/Member Functions/Dock.htm";
  const std::string before = ReadBytes(page);
  if (!MakeImmutable(page, true)) GTEST_SKIP() << "files cannot be made immutable here";
  std::string header = kFrameHeader;
  header.replace(header.find(";\n}"), 1, "; //Docks the frame.");
  WriteFile(p.Headers() + "DemoFrame.h", header);

  GenerationResult r = p.Run();
  MakeImmutable(page, false);
  EXPECT_EQ(r.failures, 1);
  // The system's own reason: an immutable file is no lack of rights.
  EXPECT_EQ(r.firstFailure, "cannot write " + page + ": " + std::strerror(EPERM));
  EXPECT_EQ(ReadBytes(page), before);
  // Nothing half-written is left beside it.
  int entries = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(fs::path(page).parent_path())) ++entries;
  EXPECT_EQ(entries, 1);
  // The next run puts the page in place.
  ASSERT_TRUE(p.Run().Ok());
  EXPECT_NE(ReadBytes(page), before);
}

// A run stopped while a rebuild removed the tree can leave a class folder
// without its member folders, with or without the record of the last run:
// the next run makes them and ends with a full run's files.
TEST(Rerun, AMemberFolderRemovedIsMadeAgain) {
  for (const bool keepRecord : {true, false}) {
    SCOPED_TRACE(keepRecord ? "record kept" : "record removed");
    Project p;
    ASSERT_TRUE(p.Run().Ok());
    fs::remove_all(p.Htmls() + "CDemoFrame/Member Functions");
    fs::remove_all(p.Htmls() + "CDemoView/Member Vars");
    if (!keepRecord) fs::remove(p.Record());
    const GenerationResult r = p.Run();
    ASSERT_TRUE(r.Ok()) << r.firstFailure;
    EXPECT_EQ(Bytes(ReadTree(p.Htmls())), FullRunBytes(p));
  }
}

// A class or member name too long for a file name gets a shortened one that
// stays the same from run to run; the classes after it are all written and
// every link of the index reaches its page.
TEST(Rerun, NamesTooLongForAFileAreShortenedAndLinked) {
  Project p;
  const std::string longName = "C" + std::string(300, 'L');
  WriteFile(p.Headers() + "Long.h", "class " + longName + " : public CObject\n{\npublic:\n\tvoid " +
                                        std::string(300, 'f') + "();\n};\nclass CZAfter : public " +
                                        longName + "\n{\npublic:\n\tvoid After();\n};\n");
  GenerationResult r = p.Run();
  ASSERT_TRUE(r.Ok()) << r.firstFailure;
  const Tree first = ReadTree(p.Htmls());
  EXPECT_TRUE(first.contains("CZAfter/Member Functions/After.htm"));
  const std::string index = ReadBytes(p.Htmls() + "Index.htm");
  int links = 0;
  for (size_t at = index.find("href=\""); at != std::string::npos; at = index.find("href=\"", at + 1)) {
    const size_t start = at + 6, end = index.find('"', start);
    const std::string target = index.substr(start, end - start);
    if (target.find("CL") == std::string::npos) continue;
    ++links;
    EXPECT_TRUE(first.contains(target)) << target;
    for (const std::string& part : {target.substr(0, target.find('/')), target.substr(target.find('/') + 1)})
      EXPECT_LE(part.size(), 255u) << part;
  }
  EXPECT_EQ(links, 1);
  // The same names again, and a page of the long member under its class.
  r = p.Run();
  ASSERT_TRUE(r.Ok()) << r.firstFailure;
  EXPECT_EQ(r.filesWritten, 0);
  int longMemberPages = 0;
  for (const auto& [name, state] : first)
    if (name.find("/Member Functions/fff") != std::string::npos) ++longMemberPages;
  EXPECT_EQ(longMemberPages, 1);
}

// A class named like the picture folder shares it with the charts: its
// pages are written there with their member folders, run after run.
TEST(Rerun, AClassNamedLikeThePictureFolderKeepsItsMemberPages) {
  Project p;
  WriteFile(p.Headers() + "Image2.h",
            "class Image2 : public CObject\n{\npublic:\n\tvoid Show();\n\tint m_nSize;\n};\n");
  for (int run = 0; run < 2; ++run) {
    const GenerationResult r = p.Run(run == 1);
    ASSERT_TRUE(r.Ok()) << r.firstFailure;
    for (const char* page :
         {"Image2/Image2.htm", "Image2/Member Functions/Show.htm", "Image2/Member Vars/m_nSize.htm",
          "Image2/A_Hierarchy_Chart.bmp", "Image2/Image2.bmp"})
      EXPECT_TRUE(fs::is_regular_file(p.Htmls() + page)) << page;
  }
}

// A file of this program's writer that a killed process left behind.
std::string Leftover(const std::string& folder, const std::string& target, pid_t pid) {
  const std::string path = folder + "." + target + ".qs" + std::to_string(pid) + "-3";
  WriteFile(path, "half");
  return path;
}

TEST(Rerun, TemporariesOfEndedProcessesAreRemoved) {
  Project p;
  ASSERT_TRUE(p.Run().Ok());
  const pid_t ended = fork();
  if (ended == 0) _exit(0);
  ASSERT_GT(ended, 0);
  waitpid(ended, nullptr, 0);
  const std::vector<std::string> gone = {
      Leftover(p.Htmls() + "Image2/", "A_Hierarchy_Chart.bmp", ended),
      Leftover(p.Htmls() + "CDemoFrame/Member Functions/", "Dock.htm", ended),
      Leftover(p.dir.Path() + "Output_Eng/", kRunRecordName, ended)};
  // Files of a running writer, and names that only look alike, stay.
  const std::vector<std::string> kept = {Leftover(p.Htmls(), "Index.htm", getppid()),
                                         Leftover(p.Htmls(), "Index.htm", getpid()),
                                         p.Htmls() + "notes.qs" + std::to_string(ended) + "-3",
                                         p.Htmls() + ".notes.qs" + std::to_string(ended) + "-x"};
  for (const std::string& path : kept) WriteFile(path, "mine");
  // A run after one that ended normally does not look for them; a run after
  // one that was killed (its mark is left) does.
  const std::string mark = p.dir.Path() + "Output_Eng/" + kRunMarkName;
  ASSERT_FALSE(fs::exists(mark));
  ASSERT_TRUE(p.Run().Ok());
  for (const std::string& path : gone) EXPECT_TRUE(fs::exists(path)) << path;
  WriteFile(mark, "");
  ASSERT_TRUE(p.Run().Ok());
  for (const std::string& path : gone) EXPECT_FALSE(fs::exists(path)) << path;
  for (const std::string& path : kept) EXPECT_TRUE(fs::exists(path)) << path;
  EXPECT_FALSE(fs::exists(mark));
}

// Every file below folder with its bytes.
std::map<std::string, std::string> FilesBelow(const std::string& folder) {
  std::map<std::string, std::string> files;
  for (const auto& e : fs::recursive_directory_iterator(folder))
    files[fs::relative(e.path(), folder).generic_string()] = e.is_regular_file() ? ReadBytes(e.path()) : "";
  return files;
}

// A link in the place of an output folder is never followed: the run (and a
// rebuild) makes, writes and removes nothing where it leads, and says why.
TEST(Rerun, ALinkInPlaceOfAnOutputFolderIsNotFollowed) {
  for (const std::string folder :
       {"Output_Eng", "Output_Eng/Htmls", "Output_Eng/Htmls/Image2", "Output_Eng/Htmls/CDemoFrame"}) {
    for (const bool rebuild : {false, true}) {
      SCOPED_TRACE(folder + (rebuild ? " rebuild" : ""));
      Project p;
      ASSERT_TRUE(p.Run().Ok());
      ScratchDir outside;
      const std::string target = outside.Path() + "target";
      fs::rename(p.dir.Path() + folder, target);
      fs::remove_all(target + "/Member Functions");
      fs::create_symlink(target, p.dir.Path() + folder);
      const auto before = FilesBelow(outside.Path());
      const GenerationResult r = p.Run(rebuild);
      EXPECT_EQ(FilesBelow(outside.Path()), before);
      if (folder.ends_with("CDemoFrame") && rebuild) {
        // Removing the page tree removed the link itself; the class gets a
        // real folder.
        EXPECT_TRUE(r.Ok()) << r.firstFailure;
        EXPECT_TRUE(fs::is_directory(fs::symlink_status(p.dir.Path() + folder)));
        continue;
      }
      EXPECT_FALSE(r.Ok());
      EXPECT_NE(r.firstFailure.find("link"), std::string::npos) << r.firstFailure;
      EXPECT_TRUE(fs::is_symlink(p.dir.Path() + folder));
      // A link at a class folder costs that class's pages only.
      if (folder.ends_with("CDemoFrame")) {
        EXPECT_TRUE(fs::exists(p.Htmls() + "CDemoView/CDemoView.htm"));
      }
    }
  }
}

}  // namespace
}  // namespace qs
