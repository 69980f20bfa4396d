#include "core/watch/file_event.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

#include "../platform/temp_folder.h"

namespace qs {
namespace {

namespace fs = std::filesystem;
using test::TempFolder;
using test::WriteFile;
using Folders = std::vector<std::pair<std::string, int>>;

constexpr std::int64_t kT0 = 1600000000;  // seconds; every test file starts at this time
constexpr auto kTimeout = std::chrono::seconds(20);

struct Ev {
  int flags;
  std::string path;
  bool operator==(const Ev&) const = default;
};

void PrintTo(const Ev& e, std::ostream* os) { *os << "{" << e.flags << ", " << e.path << "}"; }

// Records what the worker reports; a test may hook into the call.
class Recorder : public CFileEvent {
 public:
  ~Recorder() override { StopWatching(); }

  // Waits until path has had count reports.
  bool WaitFor(const std::string& path, size_t count = 1) {
    std::unique_lock lock(m_mutex);
    return m_cv.wait_for(lock, kTimeout, [&] { return CountLocked(path) >= count; });
  }
  bool WaitForAny() {
    std::unique_lock lock(m_mutex);
    return m_cv.wait_for(lock, kTimeout, [&] { return !m_events.empty(); });
  }
  std::vector<Ev> EventsFor(const std::string& path) const {
    std::lock_guard lock(m_mutex);
    std::vector<Ev> out;
    for (const Ev& e : m_events)
      if (e.path == path) out.push_back(e);
    return out;
  }
  size_t Count(const std::string& path) const {
    std::lock_guard lock(m_mutex);
    return CountLocked(path);
  }

  // Waits until folder has had count folder events.
  bool WaitForFolder(const std::string& folder, size_t count) {
    std::unique_lock lock(m_mutex);
    return m_cv.wait_for(lock, kTimeout, [&] { return m_folderEvents[folder] >= count; });
  }
  size_t FolderEvents(const std::string& folder) {
    std::lock_guard lock(m_mutex);
    return m_folderEvents[folder];
  }

  // Set before StartWatching; runs on the worker thread.
  std::function<void(Recorder&, const Ev&)> hook;

 protected:
  void OnFolderEvent(const std::string& folder) override {
    {
      std::lock_guard lock(m_mutex);
      ++m_folderEvents[folder];
    }
    m_cv.notify_all();
  }
  void OnFileEvent(int flags, const std::string& path) override {
    if (hook) hook(*this, {flags, path});
    {
      std::lock_guard lock(m_mutex);
      m_events.push_back({flags, path});
    }
    m_cv.notify_all();
  }

 private:
  size_t CountLocked(const std::string& path) const {
    return static_cast<size_t>(
        std::count_if(m_events.begin(), m_events.end(), [&](const Ev& e) { return e.path == path; }));
  }

  mutable std::mutex m_mutex;
  std::condition_variable m_cv;
  std::vector<Ev> m_events;
  std::map<std::string, size_t> m_folderEvents;
};

void SetTime(const std::string& path, std::int64_t seconds) {
  timespec times[2] = {{static_cast<time_t>(seconds), 0}, {static_cast<time_t>(seconds), 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0) << path;
}

class FileEventTest : public ::testing::Test {
 protected:
  // Writes path in place with the given last-write time.
  void Put(const std::string& path, const std::string& bytes, std::int64_t seconds = kT0) {
    WriteFile(path, bytes);
    SetTime(path, seconds);
  }

  // Writes each file (path, bytes) at kT0, watches it, and starts watching.
  void Watch(Recorder& w, std::initializer_list<std::pair<std::string, std::string>> files) {
    for (const auto& [path, bytes] : files) {
      Put(path, bytes);
      w.AddFile(path);
    }
    ASSERT_TRUE(w.StartWatching());
  }

  // Replaces path at once (write aside, then rename) so the worker never sees
  // a half-made state.
  void Replace(const std::string& path, const std::string& bytes, std::int64_t seconds) {
    std::string aside = *m_tmp / ("stage/" + std::to_string(m_nStaged++));
    Put(aside, bytes, seconds);
    ASSERT_EQ(::rename(aside.c_str(), path.c_str()), 0) << path;
  }

  // Changes the sentinel and waits for its report, twice. Its path sorts
  // after every other watched path and its change comes after theirs, so
  // every report due for them has been made when its own arrives, except
  // when the worker looked at a file before its change and at the sentinel
  // after it, in one look. The second change can only be seen by a look that
  // began after that one ended, and so after every change made before.
  void Settle(Recorder& w, const std::string& sentinel) {
    for (int round = 0; round < 2; ++round) {
      size_t seen = w.Count(sentinel);
      Replace(sentinel, "sentinel", kT0 + 1000 + ++m_nSentinel);
      ASSERT_TRUE(w.WaitFor(sentinel, seen + 1)) << "no report for " << sentinel;
    }
  }

  std::string Path(const std::string& rel) { return *m_tmp / rel; }
  // A new empty folder for the next case of a table.
  void FreshFolder() { m_tmp = std::make_unique<TempFolder>(); }

  std::unique_ptr<TempFolder> m_tmp = std::make_unique<TempFolder>();
  int m_nStaged = 0;
  int m_nSentinel = 0;
};

// What a change of time and size reports: a later time gives FE_TIME, another
// size FE_SIZE; an earlier time alone gives nothing.
TEST_F(FileEventTest, ChangeOfTimeAndSize) {
  struct Case {
    const char* name;
    std::string bytes;
    std::int64_t seconds;
    int flags;  // 0: no report
  } cases[] = {
      {"later time", "abc", kT0 + 10, FE_TIME},
      {"other size", "abcdef", kT0, FE_SIZE},
      {"later time, other size", "abcdef", kT0 + 10, FE_TIME | FE_SIZE},
      {"earlier time, other size", "ab", kT0 - 10, FE_SIZE},
      {"earlier time", "abc", kT0 - 10, 0},
      {"other bytes, same size and time", "xyz", kT0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FreshFolder();
    std::string file = Path("a/file.txt"), sentinel = Path("a/zz-sentinel");
    Recorder w;
    Watch(w, {{file, "abc"}, {sentinel, ""}});
    Replace(file, c.bytes, c.seconds);
    Settle(w, sentinel);
    std::vector<Ev> expected;
    if (c.flags) expected.push_back({c.flags, file});
    EXPECT_EQ(w.EventsFor(file), expected);
  }
}

// A report updates the record: the same state again reports nothing, and
// after an earlier time only a time later than the latest one counts.
TEST_F(FileEventTest, ReportedStateIsRecorded) {
  std::string file = Path("a/file.txt"), sentinel = Path("a/zz-sentinel");
  Recorder w;
  Watch(w, {{file, "abc"}, {sentinel, ""}});
  Replace(file, "abcd", kT0 + 20);
  ASSERT_TRUE(w.WaitFor(file));
  Replace(file, "abcd", kT0 + 20);  // same again
  Replace(file, "abcd", kT0 + 5);   // earlier, still later than the start
  Settle(w, sentinel);
  Replace(file, "abcd", kT0 + 30);
  Settle(w, sentinel);
  EXPECT_EQ(w.EventsFor(file), (std::vector<Ev>{{FE_TIME | FE_SIZE, file}, {FE_TIME, file}}));
}

// A writer appending in place is noticed; the size is reported.
TEST_F(FileEventTest, AppendInPlace) {
  std::string file = Path("a/log.txt");
  Recorder w;
  Watch(w, {{file, "first\n"}});
  std::ofstream(file, std::ios::app) << "second\n";
  ASSERT_TRUE(w.WaitFor(file));
  EXPECT_TRUE(w.EventsFor(file)[0].flags & FE_SIZE);
}

// A file that can no longer be opened is reported gone once and then no
// longer watched, even when it comes back and changes.
TEST_F(FileEventTest, GoneOnceThenUnwatched) {
  struct Case {
    const char* name;
    std::function<void(const std::string& folder, const std::string& file)> make_gone;
  } cases[] = {
      {"deleted", [](auto&, auto& file) { fs::remove(file); }},
      {"renamed away", [](auto&, auto& file) { fs::rename(file, file + ".old"); }},
      {"replaced by a folder",
       [](auto&, auto& file) {
         fs::remove(file);
         fs::create_directory(file);
       }},
      {"folder deleted", [](auto& folder, auto&) { fs::remove_all(folder); }},
      {"folder renamed", [](auto& folder, auto&) { fs::rename(folder, folder + "-old"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FreshFolder();
    std::string folder = Path("b"), file = Path("b/file.txt"), sentinel = Path("zz/sentinel");
    Recorder w;
    Watch(w, {{file, "abc"}, {sentinel, ""}});
    c.make_gone(folder, file);
    ASSERT_TRUE(w.WaitFor(file));
    EXPECT_FALSE(w.IsWatched(file));
    EXPECT_EQ(w.WatchedFolders(), (Folders{{Path("zz/"), 1}}));
    // Back again and changed: nobody watches it any more.
    fs::remove_all(folder);
    Put(file, "abc");
    Replace(file, "abcdef", kT0 + 10);
    Settle(w, sentinel);
    EXPECT_EQ(w.EventsFor(file), (std::vector<Ev>{{FE_GONE, file}}));
  }
}

// Two files of one folder: one folder entry with a count; a change of one is
// reported for that one only; changes of both are both reported. Adding a
// path twice changes nothing.
TEST_F(FileEventTest, TwoFilesInOneFolder) {
  std::string a = Path("f/a.txt"), b = Path("f/b.txt"), sentinel = Path("f/zz-sentinel");
  Put(a, "a");
  Put(b, "b");
  Put(sentinel, "");
  Recorder w;
  w.AddFile(a);
  w.AddFile(b);
  w.AddFile(a);
  w.AddFile(sentinel);
  EXPECT_EQ(w.WatchedFolders(), (Folders{{Path("f/"), 3}}));
  ASSERT_TRUE(w.StartWatching());
  Replace(b, "bb", kT0);
  Settle(w, sentinel);
  EXPECT_EQ(w.EventsFor(a), std::vector<Ev>{});
  EXPECT_EQ(w.EventsFor(b), (std::vector<Ev>{{FE_SIZE, b}}));
  Replace(a, "a", kT0 + 1);
  Replace(b, "b", kT0 + 1);
  Settle(w, sentinel);
  EXPECT_EQ(w.EventsFor(a), (std::vector<Ev>{{FE_TIME, a}}));
  EXPECT_EQ(w.EventsFor(b), (std::vector<Ev>{{FE_SIZE, b}, {FE_TIME | FE_SIZE, b}}));
}

// Files in two folders: a change in either folder is reported, and changes in
// both at nearly the same time are both reported.
TEST_F(FileEventTest, FilesInTwoFolders) {
  std::string a = Path("A/a.txt"), b = Path("B/b.txt"), sentinel = Path("zz/sentinel");
  Recorder w;
  Watch(w, {{a, "a"}, {b, "b"}, {sentinel, ""}});
  Replace(b, "b", kT0 + 1);
  ASSERT_TRUE(w.WaitFor(b));
  Replace(a, "a", kT0 + 2);
  Replace(b, "b", kT0 + 2);
  Settle(w, sentinel);
  EXPECT_EQ(w.EventsFor(a), (std::vector<Ev>{{FE_TIME, a}}));
  EXPECT_EQ(w.EventsFor(b), (std::vector<Ev>{{FE_TIME, b}, {FE_TIME, b}}));
}

// A file of a new folder added while the worker runs restarts it; both
// folders are then watched. A file of a known folder needs no restart.
TEST_F(FileEventTest, NewFolderWhileWatching) {
  std::string a = Path("A/a.txt"), a2 = Path("A/a2.txt"), b = Path("B/b.txt");
  Put(a, "a");
  Put(a2, "a");
  Put(b, "b");
  Recorder w;
  ASSERT_TRUE(w.StartWatching());  // nothing to watch yet
  w.AddFile(a);
  w.AddFile(a2);
  w.AddFile(b);
  EXPECT_TRUE(w.IsRunning());
  EXPECT_EQ(w.WatchedFolders(), (Folders{{Path("A/"), 2}, {Path("B/"), 1}}));
  Replace(b, "bb", kT0);
  ASSERT_TRUE(w.WaitFor(b));
  Replace(a2, "a", kT0 + 1);
  ASSERT_TRUE(w.WaitFor(a2));
}

// Removing one of two files of a folder drops that file; removing the last
// file of a folder drops the folder. Neither is reported afterwards.
TEST_F(FileEventTest, RemoveFile) {
  std::string a = Path("A/a.txt"), a2 = Path("A/a2.txt"), b = Path("B/b.txt"), sentinel = Path("zz/sentinel");
  Recorder w;
  Watch(w, {{a, "x"}, {a2, "x"}, {b, "x"}, {sentinel, "x"}});
  w.RemoveFile(a);
  w.RemoveFile(b);
  w.RemoveFile(Path("A/never-added.txt"));
  EXPECT_FALSE(w.IsWatched(a));
  EXPECT_FALSE(w.IsWatched(b));
  EXPECT_EQ(w.WatchedFolders(), (Folders{{Path("A/"), 1}, {Path("zz/"), 1}}));
  Replace(a, "xx", kT0 + 1);
  Replace(b, "xx", kT0 + 1);
  Replace(a2, "xx", kT0 + 1);
  Settle(w, sentinel);
  EXPECT_EQ(w.Count(a), 0u);
  EXPECT_EQ(w.Count(b), 0u);
  EXPECT_EQ(w.EventsFor(a2), (std::vector<Ev>{{FE_TIME | FE_SIZE, a2}}));
  // Added again, it is watched afresh from its present state.
  w.AddFile(a);
  Replace(a, "xxx", kT0 + 1);
  ASSERT_TRUE(w.WaitFor(a));
  EXPECT_EQ(w.EventsFor(a), (std::vector<Ev>{{FE_SIZE, a}}));
}

// A file missing when added is watched; its appearance is reported against
// an empty record.
TEST_F(FileEventTest, MissingWhenAdded) {
  std::string file = Path("a/later.txt");
  fs::create_directories(Path("a"));
  Recorder w;
  w.AddFile(file);
  EXPECT_TRUE(w.IsWatched(file));
  ASSERT_TRUE(w.StartWatching());
  Replace(file, "abc", kT0);
  ASSERT_TRUE(w.WaitFor(file));
  EXPECT_EQ(w.EventsFor(file), (std::vector<Ev>{{FE_TIME | FE_SIZE, file}}));
}

// Stop and start many times; stopping a stopped watcher and starting a
// running one do nothing. Changes made while stopped are reported with the
// next change after the restart, against the records kept meanwhile.
TEST_F(FileEventTest, StopAndStartRepeatedly) {
  std::string file = Path("a/file.txt");
  Put(file, "abc");
  Recorder w;
  w.AddFile(file);
  w.StopWatching();
  EXPECT_FALSE(w.IsRunning());
  for (int i = 0; i < 50; ++i) {
    ASSERT_TRUE(w.StartWatching());
    ASSERT_TRUE(w.StartWatching());
    EXPECT_TRUE(w.IsRunning());
    w.StopWatching();
    w.StopWatching();
    EXPECT_FALSE(w.IsRunning());
  }
  Replace(file, "abc", kT0 + 10);  // while stopped
  ASSERT_TRUE(w.StartWatching());
  Replace(file, "abcd", kT0 + 10);
  ASSERT_TRUE(w.WaitFor(file));
  w.StopWatching();
  EXPECT_EQ(w.EventsFor(file), (std::vector<Ev>{{FE_TIME | FE_SIZE, file}}));
}

// Destroying watchers while their files keep changing and reports are on the
// way: the worker ends before anything is freed.
TEST_F(FileEventTest, DestroyWhileWatching) {
  std::string a = Path("A/a.txt"), b = Path("B/b.txt");
  Put(a, "a");
  Put(b, "b");
  std::atomic<bool> done = false;
  std::thread writer([&] {
    for (int i = 1; !done; ++i) {
      for (const std::string& p : {a, b}) {
        std::string aside = p + "." + std::to_string(i) + ".tmp";
        WriteFile(aside, std::string(static_cast<size_t>(i % 7 + 1), 'x'));
        ::rename(aside.c_str(), p.c_str());
      }
    }
  });
  for (int i = 0; i < 20; ++i) {
    auto w = std::make_unique<Recorder>();
    w->AddFile(a);
    w->AddFile(b);
    ASSERT_TRUE(w->StartWatching());
    EXPECT_TRUE(w->WaitForAny());
    w.reset();
  }
  // Also while idle, and before it was ever started.
  {
    Recorder idle;
    idle.AddFile(Path("A/none.txt"));
    ASSERT_TRUE(idle.StartWatching());
  }
  {
    Recorder never;
    never.AddFile(a);
  }
  done = true;
  writer.join();
}

// OnFileEvent may change the file set: a file of a new folder added from it
// is watched without a restart. Start and stop from it do nothing.
TEST_F(FileEventTest, CallbackMayChangeTheFileSet) {
  std::string a = Path("A/a.txt"), c = Path("C/c.txt");
  Put(a, "a");
  Put(c, "c");
  Recorder w;
  w.hook = [&](Recorder& self, const Ev& e) {
    if (e.path != a) return;
    self.StopWatching();
    self.StartWatching();
    self.RemoveFile(a);
    self.AddFile(c);
  };
  w.AddFile(a);
  ASSERT_TRUE(w.StartWatching());
  Replace(a, "aa", kT0);
  ASSERT_TRUE(w.WaitFor(a));
  EXPECT_TRUE(w.IsRunning());
  EXPECT_EQ(w.WatchedFolders(), (Folders{{Path("C/"), 1}}));
  Replace(c, "cc", kT0);
  ASSERT_TRUE(w.WaitFor(c));
  EXPECT_EQ(w.EventsFor(c), (std::vector<Ev>{{FE_SIZE, c}}));
}

// A folder kept by AddFolder stays watched without files: moved away, its
// files are reported gone; moved back, it counts as changed, and files
// added again are watched as before.
TEST_F(FileEventTest, KeptFolderAwayAndBack) {
  const std::string folder = Path("h/"), file = Path("h/a.h"), away = Path("away");
  Put(file, "a");
  Recorder w;
  w.AddFolder(folder);
  w.AddFile(file);
  ASSERT_TRUE(w.StartWatching());
  fs::rename(folder, away);
  ASSERT_TRUE(w.WaitFor(file));
  EXPECT_EQ(w.EventsFor(file), (std::vector<Ev>{{FE_GONE, file}}));
  EXPECT_EQ(w.WatchedFolders(), (Folders{{folder, 0}}));
  const size_t before = w.FolderEvents(folder);

  fs::rename(away, folder);
  ASSERT_TRUE(w.WaitForFolder(folder, before + 1)) << "the folder's return went unnoticed";
  w.AddFile(file);
  Replace(file, "abc", kT0 + 10);
  ASSERT_TRUE(w.WaitFor(file, 2));
  EXPECT_EQ(w.EventsFor(file), (std::vector<Ev>{{FE_GONE, file}, {FE_TIME | FE_SIZE, file}}));
}

}  // namespace
}  // namespace qs
