/*
 * Tests KtExtFileSystem's path texts, wildcard and attribute filters, listings, deletion, folder
 * creation and copying. Apart from the path-text tests, the fixture tests build small trees in a
 * TempFolder of their own, with hidden names, a read-only file and symbolic links, then compare
 * the result with Snapshot. Snapshot maps each relative path to its content, "<dir>" or its link
 * target. RecordingStatus collects the texts the helpers send through StatusText, which shows
 * which files and folders were reported and in what order. Failures are forced with permissions
 * and a file-size limit with SIGXFSZ ignored, so a write stops halfway without killing the
 * process.
 */
#include "core/platform/file_system.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <future>
#include <map>
#include <mutex>
#include <stop_token>
#include <thread>
#include <vector>

#include "core/platform/progress.h"
#include "core/platform/textfile.h"
#include "temp_folder.h"

namespace qs {
namespace {

namespace fs = std::filesystem;
using test::ReadFile;
using test::TempFolder;
using test::WriteFile;
using Names = std::vector<std::string>;

// Keeps every text in call order, so a test can compare the exact sequence of names a helper
// reported.
class RecordingStatus : public StatusText {
 public:
  void SetText(const std::string& text) override { texts.push_back(text); }
  Names texts;
};

// lstat does not follow a link, so a dangling link counts as existing and the link's target is
// never looked at.
bool Exists(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0;
}

// Relative path -> content ("<dir>" for a folder, "-> target" for a link).
std::map<std::string, std::string> Snapshot(const std::string& root) {
  // A std::map is sorted by relative path, so two snapshots compare equal whatever order the
  // directory is read in.
  std::map<std::string, std::string> out;
  // By default the iterator does not descend into linked folders, so a link appears once, as its
  // target text, and nothing beneath it is read.
  for (const auto& e : fs::recursive_directory_iterator(root)) {
    std::string rel = fs::relative(e.path(), root).string();
    if (e.is_symlink())
      out[rel] = "-> " + fs::read_symlink(e.path()).string();
    else if (e.is_directory())
      out[rel] = "<dir>";
    else
      out[rel] = ReadFile(e.path().string());
  }
  return out;
}

// Names after the folder part of full paths.
Names Strip(const Names& paths, const std::string& folder) {
  Names out;
  // A path that does not start with the folder is kept whole, so an unexpected path shows in the
  // failure output instead of being cut.
  for (const std::string& p : paths)
    out.push_back(p.substr(0, folder.size()) == folder ? p.substr(folder.size()) : p);
  return out;
}

// ---------------------------------------------------------------- path texts

TEST(PathTexts, JoinFileNameAndFolder) {
  struct Join {
    const char* folder;
    const char* name;
    const char* joined;
  };
  // An empty folder gives the bare name, and a separator is added only when the folder lacks one,
  // so "dir" and "dir/" join alike.
  for (const Join& c : {Join{"", "a.h", "a.h"}, Join{"dir/", "a.h", "dir/a.h"}, Join{"dir", "a.h", "dir/a.h"},
                        Join{"/", "a.h", "/a.h"}}) {
    EXPECT_EQ(KtExtFileSystem::JoinPath(c.folder, c.name), c.joined) << c.folder << " + " << c.name;
  }

  struct Split {
    const char* path;
    bool keepDrive;
    const char* folder;
    const char* name;
  };
  // With keepDrive false, a leading drive letter and colon is dropped in either case while a colon
  // elsewhere stays. "C:a.h" has no separator, so it has no folder and the whole text is the name.
  for (const Split& c : {
           Split{"/p/Header Files/a.h", true, "/p/Header Files/", "a.h"},
           Split{"a.h", true, "", "a.h"},
           Split{"dir/", true, "dir/", ""},
           Split{"C:/src/a.h", true, "C:/src/", "a.h"},
           Split{"C:/src/a.h", false, "/src/", "a.h"},
           Split{"c:/src/a.h", false, "/src/", "a.h"},
           Split{"/home/u/a:b/c.h", false, "/home/u/a:b/", "c.h"},  // no drive: ":" stays
           Split{"C:a.h", false, "", "C:a.h"},
       }) {
    EXPECT_EQ(KtExtFileSystem::FolderOf(c.path, c.keepDrive), c.folder) << c.path;
    EXPECT_EQ(KtExtFileSystem::FileNameOf(c.path), c.name) << c.path;
  }
}

TEST(PathTexts, WildcardsAndFilters) {
  struct Wild {
    const char* pattern;
    const char* name;
    bool match;
  };
  // Case is ignored on both sides. "*.*" also matches names with no dot or a leading dot, "?"
  // stands for exactly one character, repeated stars behave like one, and an empty pattern matches
  // nothing.
  for (const Wild& c : {
           Wild{"*.*", "Makefile", true},
           Wild{"*.*", ".hidden", true},
           Wild{"*", "a.b.c", true},
           Wild{"*.h", "A.H", true},
           Wild{"*.H", "a.h", true},
           Wild{"*.h", "a.hpp", false},
           Wild{"a?c", "abc", true},
           Wild{"a?c", "ac", false},
           Wild{"*a*b", "xaxab", true},
           Wild{"*a*b", "xaxba", false},
           Wild{"", "a", false},
           Wild{"a.h", "A.h", true},
           Wild{"*.cpp", "x.c", false},
           Wild{"**x", "x", true},
       }) {
    EXPECT_EQ(MatchWildcard(c.pattern, c.name), c.match) << c.pattern << " ~ " << c.name;
  }

  struct Filter {
    int filter;
    int attributes;
    bool accepted;
  };
  // A filter naming attribute bits accepts an entry that has any of them, even with extra bits
  // such as hidden. kFilterPlain accepts ordinary files, also behind a link, but refuses hidden
  // entries, folders and devices. A filter of 0 accepts a read-only file.
  for (const Filter& c : {
           Filter{kFilterAll, kAttrDirectory | kAttrHidden, true},
           Filter{kFilterPlain, kAttrArchive, true},
           Filter{0, kAttrArchive | kAttrReadOnly, true},
           Filter{kFilterPlain, kAttrArchive | kAttrLink, true},
           Filter{kFilterPlain, kAttrArchive | kAttrHidden, false},
           Filter{kFilterPlain, kAttrDirectory, false},
           Filter{kFilterPlain, kAttrDevice | kAttrLink, false},
           Filter{kAttrDirectory, kAttrDirectory | kAttrHidden, true},
           Filter{kAttrDirectory, kAttrArchive, false},
           Filter{kAttrReadOnly | kAttrHidden, kAttrHidden, true},
       }) {
    EXPECT_EQ(AcceptsAttributes(c.filter, c.attributes), c.accepted) << c.filter << " / " << c.attributes;
  }
}

// ---------------------------------------------------------------- listings

class FileSystemTest : public ::testing::Test {
 protected:
  TempFolder tmp;
  // Joins rel to this test's temporary folder and returns the full path as a string.
  std::string T(const std::string& rel) const { return tmp / rel; }
};

class ListingTest : public FileSystemTest {
 protected:
  void SetUp() override {
    // The expected lists below put these names in an order that ignores case and places "_x.h"
    // after "Z.h".
    for (const char* f : {"b.h", "_x.h", "Z.h", ".hidden", "A.cpp", "sub/in.h", "outside/o.h"})
      WriteFile(T("d/") + f, f);
    ::chmod(T("d/A.cpp").c_str(), 0444);
    // linkdir points to a real folder, link.h to a file and dangling to nothing, so each kind of
    // link meets the filters.
    fs::create_directory_symlink(T("d/outside"), T("d/linkdir"));
    fs::create_symlink(T("d/b.h"), T("d/link.h"));
    fs::create_symlink(T("d/gone"), T("d/dangling"));
  }
};

TEST_F(ListingTest, MatchesComeInListingOrderThroughTheFilter) {
  const std::string d = T("d/");
  struct Case {
    const char* pattern;
    int filter;
    Names names;
  };
  // kAttrLink selects all three links, the dangling one included. kAttrDirectory lists linkdir
  // among the folders, while ListSubfolders below leaves it out.
  for (const Case& c : {
           Case{
               "*.*",
               kFilterAll,
               {".hidden", "A.cpp", "b.h", "dangling", "link.h", "linkdir", "outside", "sub", "Z.h", "_x.h"}},
           Case{"*.*", kFilterPlain, {"A.cpp", "b.h", "link.h", "Z.h", "_x.h"}},
           Case{"*.H", 0, {"b.h", "link.h", "Z.h", "_x.h"}},
           Case{"*", kAttrDirectory, {"linkdir", "outside", "sub"}},
           Case{"*.*", kAttrHidden, {".hidden"}},
           Case{"*.*", kAttrReadOnly, {"A.cpp"}},
           Case{"*.*", kAttrLink, {"dangling", "link.h", "linkdir"}},
           Case{"?.h", kFilterAll, {"b.h", "Z.h"}},
           Case{"nothing*", kFilterAll, {}},
       }) {
    EXPECT_EQ(Strip(KtExtFileSystem::ListMatches(d + c.pattern, c.filter), d), c.names) << c.pattern;
  }
  // A folder that does not exist gives an empty list, not an error.
  EXPECT_TRUE(KtExtFileSystem::ListMatches(T("missing/*.*"), kFilterAll).empty());
}

TEST_F(ListingTest, FindEntryContinuesItsOwnSearch) {
  KtExtFileSystem fsys;
  EXPECT_FALSE(fsys.FindEntry("", kFilterAll)) << "no search open yet";
  Names found;
  // A non-empty pattern starts a search and returns its first match. An empty pattern returns the
  // next match of that same search, and an empty result ends the loop.
  for (auto name = fsys.FindEntry(T("d/*.h"), kFilterPlain); name; name = fsys.FindEntry("", kFilterPlain)) {
    found.push_back(*name);
    KtExtFileSystem::ListMatches(T("d/sub/*.*"), kFilterAll);  // another listing does not disturb it
  }
  // link.h points to a plain file, so it passes kFilterPlain, and in.h inside sub is not searched.
  EXPECT_EQ(found, (Names{"b.h", "link.h", "Z.h", "_x.h"}));
  EXPECT_FALSE(fsys.FindEntry("", kFilterAll)) << "an ended search stays closed";
  EXPECT_EQ(fsys.FindEntry(T("d/*.cpp"), kFilterAll), "A.cpp") << "a new pattern starts over";
}

TEST_F(ListingTest, SubfoldersAreRealFoldersOnly) {
  // Unlike the kAttrDirectory listing, linkdir is left out here. With true the call returns full
  // paths, and the trailing separator on the folder changes nothing.
  EXPECT_EQ(KtExtFileSystem::ListSubfolders(T("d"), false), (Names{"outside", "sub"}));
  EXPECT_EQ(KtExtFileSystem::ListSubfolders(T("d/"), true), (Names{T("d/outside"), T("d/sub")}));
}

TEST_F(FileSystemTest, ListFilesGoesDepthFirstAndNotThroughLinks) {
  for (const char* f : {"r.h", "a/x.h", "a/c/y.h", "b/z.h", "b/skip.cpp"}) WriteFile(T("t/") + f, f);
  // loop links t back into itself, so a walk that followed links would never end.
  fs::create_directory_symlink(T("t"), T("t/a/loop"));

  const std::string t = T("t/");
  // Each folder's own files come before its subfolders, and the subfolders are walked depth first:
  // a, then a/c, then b. skip.cpp does not match.
  EXPECT_EQ(Strip(KtExtFileSystem::ListFiles(t + "*.h", kFilterPlain, true), t),
            (Names{"r.h", "a/x.h", "a/c/y.h", "b/z.h"}));
  EXPECT_EQ(Strip(KtExtFileSystem::ListFiles(t + "*.h", kFilterPlain, false), t), (Names{"r.h"}));

  // With a list argument ListFiles appends, so "kept" stays first. a/loop is listed as an entry
  // but not entered.
  Names list{"kept"};
  KtExtFileSystem::ListFiles(t + "*.*", kAttrDirectory, true, list);
  EXPECT_EQ(Strip(list, t), (Names{"kept", "a", "b", "a/c", "a/loop"}));
}

// ---------------------------------------------------------------- deleting

TEST_F(FileSystemTest, DeleteFilesRemovesOnlyMatches) {
  // ".h" starts with a dot and so is hidden, and dir.h is a folder, so kFilterPlain leaves both.
  for (const char* f : {"a.h", "b.h", "c.cpp", ".h"}) WriteFile(T("d/") + f, f);
  fs::create_directory(T("d/dir.h"));
  EXPECT_TRUE(KtExtFileSystem::DeleteFiles(T("d/*.h"), kFilterPlain));
  EXPECT_EQ(Snapshot(T("d")),
            (std::map<std::string, std::string>{{".h", ".h"}, {"c.cpp", "c.cpp"}, {"dir.h", "<dir>"}}));

  // kFilterAll also matches the hidden ".h", which is removed even though the call fails because
  // of dir.h.
  EXPECT_FALSE(KtExtFileSystem::DeleteFiles(T("d/*.h"), kFilterAll)) << "a folder is no file to delete";
  EXPECT_FALSE(Exists(T("d/.h")));
  // A missing file gives false.
  EXPECT_FALSE(KtExtFileSystem::DeleteOneFile(T("d/never-there")));
}

TEST_F(FileSystemTest, DeleteFolderTreeRemovesBottomUpAndReportsEachFolder) {
  for (const char* f : {"top.h", ".hidden", "a/x.h", "a/c/y.h", "a/c/.h", "b/z.h"})
    WriteFile(T("out/") + f, f);
  fs::create_directory(T("out/a/empty"));
  RecordingStatus status;
  EXPECT_TRUE(KtExtFileSystem::DeleteFolderTree(T("out/"), &status, true));
  EXPECT_FALSE(Exists(T("out")));
  // Each folder is reported as "Removing -" plus its name once its contents are gone. In a, c and
  // empty come before a itself, then b follows, and the top folder comes last.
  EXPECT_EQ(status.texts,
            (Names{"Removing -c", "Removing -empty", "Removing -a", "Removing -b", "Removing -out"}));

  EXPECT_FALSE(KtExtFileSystem::DeleteFolderTree(T("out"), nullptr, true)) << "already gone";
}

TEST_F(FileSystemTest, DeleteFolderTreeRemovesLinksButNeverWhatTheyPointTo) {
  WriteFile(T("keep/precious.h"), "x");
  WriteFile(T("out/a/f.h"), "f");
  fs::create_directory_symlink(T("keep"), T("out/a/linkdir"));
  fs::create_symlink(T("keep/precious.h"), T("out/link.h"));
  fs::create_directory_symlink(T("keep"), T("toplink"));

  // out holds a link to a folder and a link to a file. Both links go with out, while keep and
  // precious.h stay.
  EXPECT_TRUE(KtExtFileSystem::DeleteFolderTree(T("out"), nullptr, true));
  EXPECT_FALSE(Exists(T("out")));
  RecordingStatus status;
  // When the given folder is itself a link, only the link is removed and reported under its own
  // name, and the trailing separator does not lead the walk into keep.
  EXPECT_TRUE(KtExtFileSystem::DeleteFolderTree(T("toplink/"), &status, true));
  EXPECT_FALSE(Exists(T("toplink")));
  EXPECT_EQ(status.texts, (Names{"Removing -toplink"}));
  EXPECT_EQ(ReadFile(T("keep/precious.h")), "x");
}

TEST_F(FileSystemTest, DeleteFolderTreeFailsUpwardsFromWhatCannotGo) {
  WriteFile(T("out/a/x.h"), "x");
  WriteFile(T("out/z.h"), "z");
  // Not recursive and not empty, so the call fails and z.h is still there.
  EXPECT_FALSE(KtExtFileSystem::DeleteFolderTree(T("out"), nullptr, false)) << "not empty, not recursive";
  EXPECT_TRUE(Exists(T("out/z.h")));

  if (::geteuid() == 0) GTEST_SKIP() << "root may delete in a write-protected folder";
  WriteFile(T("out/a/locked/stuck.h"), "s");
  ::chmod(T("out/a/locked").c_str(), 0555);
  // locked is read-only, so stuck.h cannot go. The failure keeps locked, a and out, yet x.h and
  // z.h, which could go, are deleted.
  EXPECT_FALSE(KtExtFileSystem::DeleteFolderTree(T("out"), nullptr, true));
  EXPECT_EQ(Snapshot(T("out")), (std::map<std::string, std::string>{
                                    {"a", "<dir>"}, {"a/locked", "<dir>"}, {"a/locked/stuck.h", "s"}}));
}

// ---------------------------------------------------------------- creating

TEST_F(FileSystemTest, CreateFoldersMakesEveryMissingLevel) {
  EXPECT_TRUE(KtExtFileSystem::CreateFolders(T("n/a/b/c")));
  EXPECT_TRUE(fs::is_directory(T("n/a/b/c")));
  // An existing path is accepted, with or without a trailing separator.
  EXPECT_TRUE(KtExtFileSystem::CreateFolders(T("n/a/b/c/")));
  // A space inside a component is kept as part of the folder name.
  EXPECT_TRUE(KtExtFileSystem::CreateFolderPath(T("m/p q/r")));
  EXPECT_TRUE(fs::is_directory(T("m/p q/r")));

  WriteFile(T("n/file"), "");
  // A file at any level of the path fails the call, also when it is the last level.
  EXPECT_FALSE(KtExtFileSystem::CreateFolders(T("n/file/sub"))) << "a file is in the way";
  EXPECT_FALSE(KtExtFileSystem::CreateFolders(T("n/file")));
  EXPECT_FALSE(KtExtFileSystem::CreateFolderPath(""));
  EXPECT_FALSE(KtExtFileSystem::CreateFolders(""));
}

TEST_F(FileSystemTest, CreateFoldersNeverMakesTheShareOfADoubleSlashPath) {
  // "//" + the temporary folder: its first two components are the share and
  // exist already; only the levels below them are made.
  const std::string share = "/" + tmp.path();
  // Linux resolves the leading "//" like "/", so s/t are made inside the temporary folder.
  EXPECT_TRUE(KtExtFileSystem::CreateFolders(share + "/s/t"));
  EXPECT_TRUE(fs::is_directory(T("s/t")));
  EXPECT_TRUE(KtExtFileSystem::CreateFolderPath(share + "/u/v/"));
  EXPECT_TRUE(fs::is_directory(T("u/v")));

  // The process id makes the server name one that cannot exist. Making its share would put a
  // folder at the root, which the last check rules out.
  const std::string server = "qs-no-such-server-" + std::to_string(::getpid());
  EXPECT_FALSE(KtExtFileSystem::CreateFolders("//" + server + "/share/a"));
  EXPECT_FALSE(KtExtFileSystem::CreateFolderPath("//" + server + "/share/a"));
  EXPECT_FALSE(Exists("/" + server));
}

// ---------------------------------------------------------------- copying

TEST_F(FileSystemTest, CopyOneFileCopiesThroughTheBufferAndShowsTheName) {
  std::string bytes;
  // The cast wraps i * 7 modulo 256, so the data holds NUL and high bytes.
  for (int i = 0; i < 1000; ++i) bytes += static_cast<char>(i * 7);
  WriteFile(T("src/data.bin"), bytes);
  RecordingStatus status;
  // A 7-byte buffer needs many reads and writes for 1000 bytes. Only the source's file name is
  // reported, not its folder.
  EXPECT_TRUE(KtExtFileSystem::CopyOneFile(&status, T("src/data.bin"), T("copy.bin"), 7));
  EXPECT_EQ(ReadFile(T("copy.bin")), bytes);
  EXPECT_EQ(status.texts, (Names{"data.bin"}));

  WriteFile(T("src/empty"), "");
  // A zero buffer size with an empty source still makes the target file.
  EXPECT_TRUE(KtExtFileSystem::CopyOneFile(nullptr, T("src/empty"), T("empty"), 0));
  EXPECT_TRUE(Exists(T("empty")));
}

TEST_F(FileSystemTest, CopyOneFileNeverReplacesOrWritesThroughATarget) {
  WriteFile(T("a.h"), "new");
  WriteFile(T("old.h"), "old");
  fs::create_symlink(T("made-through-link"), T("dangling"));
  RecordingStatus status;
  // An existing target is not overwritten, though the name is still reported.
  EXPECT_FALSE(KtExtFileSystem::CopyOneFile(&status, T("a.h"), T("old.h"), 10240));
  EXPECT_EQ(ReadFile(T("old.h")), "old");
  EXPECT_EQ(status.texts, (Names{"a.h"}));
  // A dangling link as the target is not followed, which would have created made-through-link.
  EXPECT_FALSE(KtExtFileSystem::CopyOneFile(nullptr, T("a.h"), T("dangling"), 10240));
  EXPECT_FALSE(Exists(T("made-through-link")));
}

TEST_F(FileSystemTest, CopyOneFileLeavesNoTargetOnFailure) {
  fs::create_directory(T("folder"));
  WriteFile(T("file"), "f");
  struct Case {
    const char* source;
    const char* target;
  };
  for (const Case& c : {Case{"missing", "t1"}, Case{"folder", "t2"}, Case{"file", "no/such/folder/t3"}}) {
    EXPECT_FALSE(KtExtFileSystem::CopyOneFile(nullptr, T(c.source), T(c.target), 10240)) << c.source;
    // A missing source, a folder as the source, or a missing target folder leaves no target file.
    EXPECT_FALSE(Exists(T(c.target))) << c.target;
  }

  // A write that fails halfway: the file size limit stops the copy after 4 KiB.
  WriteFile(T("big"), std::string(20000, 'b'));
  struct rlimit saved {};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  struct rlimit small = saved;
  small.rlim_cur = 4096;
  // Writes past 4 KiB fail. With SIGXFSZ ignored the write returns an error instead of ending the
  // process.
  auto oldHandler = ::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  // With a 1000-byte buffer several writes succeed before one fails, so a partial file exists and
  // the copy has to remove it.
  bool copied = KtExtFileSystem::CopyOneFile(nullptr, T("big"), T("half"), 1000);
  ::setrlimit(RLIMIT_FSIZE, &saved);
  ::signal(SIGXFSZ, oldHandler);
  EXPECT_FALSE(copied);
  EXPECT_FALSE(Exists(T("half"))) << "nothing half-written stays";
}

TEST_F(FileSystemTest, CopyOneFileEndsWhenTheSourceGivesLessThanItsLength) {
  // Kernel attribute files state a length of a page but hold a few bytes: the
  // same as a source that shrank after its length was taken.
  std::string source;
  // The candidates are tried in turn, and the first one that stat reports as longer than its
  // readable bytes is used.
  for (const char* p : {"/sys/devices/system/cpu/online", "/sys/kernel/mm/transparent_hugepage/enabled"}) {
    struct stat st {};
    std::string bytes;
    if (::stat(p, &st) == 0 && ReadFileBytes(p, bytes) && static_cast<off_t>(bytes.size()) < st.st_size) {
      source = p;
      break;
    }
  }
  if (source.empty()) GTEST_SKIP() << "no kernel attribute file to read";
  // The copy runs on another thread so that a loop waiting for the stated length is caught by the
  // time limit.
  auto copy = std::async(std::launch::async,
                         [&] { return KtExtFileSystem::CopyOneFile(nullptr, source, T("shrunk"), 16); });
  if (copy.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
    ADD_FAILURE() << "the copy does not end";
    // _Exit ends the process at once, because the future's destructor would otherwise wait for the
    // hung copy.
    std::_Exit(1);
  }
  EXPECT_TRUE(copy.get());
  std::string expected;
  ASSERT_TRUE(ReadFileBytes(source, expected));
  EXPECT_EQ(ReadFile(T("shrunk")), expected);
}

TEST_F(FileSystemTest, CopyFilesStopsAtTheFirstFailureUnlessToldToGoOn) {
  for (const char* f : {"a.h", "b.h", "c.h", ".d.h", "e.cpp"}) WriteFile(T("src/") + f, f);
  for (bool goOn : {false, true}) {
    std::string target = T(goOn ? "on" : "stop");
    // b.h already exists in each target with other content, so its copy fails in both passes and
    // keeps "mine".
    WriteFile(target + "/b.h", "mine");
    RecordingStatus status;
    // goOn decides whether c.h, after the failed b.h, is still copied. .d.h is hidden and e.cpp
    // does not match, so neither is copied.
    EXPECT_FALSE(KtExtFileSystem::CopyFiles(&status, T("src/*.h"), target, goOn, kFilterPlain));
    std::map<std::string, std::string> expected{{"a.h", "a.h"}, {"b.h", "mine"}};
    if (goOn) expected["c.h"] = "c.h";
    EXPECT_EQ(Snapshot(target), expected) << "go on " << goOn;
  }
  WriteFile(T("fresh/keep"), "");
  EXPECT_TRUE(KtExtFileSystem::CopyFiles(nullptr, T("src/*.*"), T("fresh"), false, kFilterPlain));
  // keep was already in the target and does not stop the copy. .d.h is hidden and is left out.
  EXPECT_EQ(Snapshot(T("fresh")).size(), 5u);  // a.h b.h c.h e.cpp keep
}

class TreeCopyTest : public FileSystemTest {
 protected:
  void SetUp() override {
    // .svn and .hidden both start with a dot. The expected copy keeps the folder .svn with its
    // entries but drops the file .hidden.
    for (const char* f :
         {"top.h", ".hidden", "A/a.h", "A/a2.h", "A/B/b.h", "A/B/C/c.h", "D/d.h", ".svn/entries"})
      WriteFile(T("src/") + f, f);
    fs::create_directories(T("src/A/Empty"));
    WriteFile(T("outside/secret.h"), "secret");
    fs::create_directory_symlink(T("outside"), T("src/A/linkdir"));
    // Both links lead outside src. Neither they nor secret.h appear in the expected copy, so links
    // are neither copied nor followed.
    fs::create_symlink(T("outside/secret.h"), T("src/D/link.h"));
  }
  // What a copy of src must hold: its folders and plain files, no links.
  const std::map<std::string, std::string> expected{
      {".svn", "<dir>"},      {".svn/entries", ".svn/entries"},
      {"A", "<dir>"},         {"A/B", "<dir>"},
      {"A/B/C", "<dir>"},     {"A/B/C/c.h", "A/B/C/c.h"},
      {"A/B/b.h", "A/B/b.h"}, {"A/Empty", "<dir>"},
      {"A/a.h", "A/a.h"},     {"A/a2.h", "A/a2.h"},
      {"D", "<dir>"},         {"D/d.h", "D/d.h"},
      {"top.h", "top.h"},
  };
};

TEST_F(TreeCopyTest, CopyReproducesFoldersAndPlainFilesAndAgainChangesNothing) {
  RecordingStatus status;
  // Neither dst nor dst/inner exists yet, and both are made. top.h, the source's own file, is
  // reported before anything in its subfolders.
  EXPECT_TRUE(KtExtFileSystem::CopyFolderTree(&status, T("src"), T("dst/inner")));
  EXPECT_EQ(Snapshot(T("dst/inner")), expected);
  EXPECT_EQ(status.texts.front(), "top.h");

  WriteFile(T("dst/inner/A/a.h"), "edited in the project");
  // Running the copy again succeeds and leaves the edited a.h as it is.
  EXPECT_TRUE(KtExtFileSystem::CopyFolderTree(nullptr, T("src/"), T("dst/inner/")));
  auto after = expected;
  after["A/a.h"] = "edited in the project";
  EXPECT_EQ(Snapshot(T("dst/inner")), after);
}

TEST_F(TreeCopyTest, FilesPresentInTheTargetDoNotEndTheFolderCopy) {
  WriteFile(T("dst/A/a.h"), "kept");
  fs::create_directories(T("dst/A/B/C/c.h"));  // a folder where a file belongs
  // The call fails, yet everything else is copied: a.h keeps its content and the folder named c.h
  // stays.
  EXPECT_FALSE(KtExtFileSystem::CopyFolderTree(nullptr, T("src"), T("dst")));
  auto want = expected;
  want["A/a.h"] = "kept";
  want["A/B/C/c.h"] = "<dir>";
  EXPECT_EQ(Snapshot(T("dst")), want);
}

TEST_F(TreeCopyTest, StopRequestEndsTheCopyBetweenFiles) {
  std::stop_source stop;
  class StopAfterFirst : public StatusText {
   public:
    explicit StopAfterFirst(std::stop_source& s) : m_stop(s) {}
    // Stop is asked from inside the first report, so that file is finished and no later one is
    // begun.
    void SetText(const std::string&) override { m_stop.request_stop(); }

   private:
    std::stop_source& m_stop;
  } status(stop);
  EXPECT_FALSE(KtExtFileSystem::CopyFolderTree(&status, T("src"), T("dst"), stop.get_token()));
  auto copied = Snapshot(T("dst"));
  EXPECT_EQ(copied, (std::map<std::string, std::string>{{"top.h", "top.h"}}));
}

// The add-folder worker: the copy runs on a thread of its own, reports each
// file to the user-interface thread, and Cancel there stops it between two
// files. Run under ThreadSanitizer by the test command.
TEST_F(TreeCopyTest, ACopyOnAWorkerThreadStopsWhenAnotherThreadAsksIt) {
  // Holds the worker inside its first report until the test thread has asked it to stop, so the
  // stop arrives at a known point between files.
  class Handoff : public StatusText {
   public:
    void SetText(const std::string& text) override {
      std::unique_lock hold(m_lock);
      m_texts.push_back(text);
      m_changed.notify_all();
      // The worker waits for the other thread to have seen the first file.
      m_changed.wait(hold, [&] { return m_answered; });
    }
    void AwaitFirstAndAnswer(const std::function<void()>& answer) {
      std::unique_lock hold(m_lock);
      // Waits under the lock for the first text and runs answer while the worker is still held,
      // then releases it.
      m_changed.wait(hold, [&] { return !m_texts.empty(); });
      answer();
      m_answered = true;
      m_changed.notify_all();
    }
    std::vector<std::string> Texts() {
      std::lock_guard hold(m_lock);
      // Returns a copy taken under the lock, since the worker may still be writing.
      return m_texts;
    }

   private:
    std::mutex m_lock;
    std::condition_variable m_changed;
    std::vector<std::string> m_texts;
    bool m_answered = false;
  } status;
  // Starts true, so a false afterwards can only come from the worker's copy.
  std::atomic<bool> result{true};
  // jthread passes its own stop token to the lambda, and request_stop from the test thread sets
  // it.
  std::jthread worker([&](std::stop_token stop) {
    result = KtExtFileSystem::CopyFolderTree(&status, T("src"), T("dst"), stop);
  });
  status.AwaitFirstAndAnswer([&] { worker.request_stop(); });
  // Joining first means the worker has finished writing result and the folder before either is
  // checked.
  worker.join();
  EXPECT_FALSE(result.load());
  // Only top.h was reported before the stop was seen.
  EXPECT_EQ(status.Texts().size(), 1u);
  // The file in hand was copied whole; nothing after it was begun.
  EXPECT_EQ(Snapshot(T("dst")), (std::map<std::string, std::string>{{"top.h", "top.h"}}));

  // Left alone, the same worker copies everything.
  std::jthread whole([&](std::stop_token stop) {
    // No one asks this worker to stop, so its token never fires and the whole tree is copied.
    result = KtExtFileSystem::CopyFolderTree(nullptr, T("src"), T("dst2"), stop);
  });
  whole.join();
  EXPECT_TRUE(result.load());
  EXPECT_EQ(Snapshot(T("dst2")), expected);
}

}  // namespace
}  // namespace qs
