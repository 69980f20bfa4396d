// File change watcher: watches a set of files and reports, on a worker thread
// of its own, when one of them gets a later last-write time, changes its size
// or can no longer be opened for reading. The folders holding the files are
// watched with inotify; the worker waits (poll) on the inotify descriptor and
// on a stop event (an eventfd). A watched folder that goes away (moved,
// deleted) is looked for at its path every quarter of a second; when it is
// back it is watched again and counts as changed.
#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace qs {

// Change flags passed to OnFileEvent. FE_TIME and FE_SIZE may come together;
// FE_GONE always comes alone.
enum : int {
  FE_SIZE = 2,  // the size differs from the recorded one
  FE_TIME = 4,  // the last-write time is later than the recorded one
  FE_GONE = 8,  // the file can no longer be opened for reading; it is no longer watched
};

// Base of an object that wants to hear about outside changes to its files.
//
// Threads: AddFile, RemoveFile, StartWatching, StopWatching and the
// destructor are called by the owner, from one thread at a time. OnFileEvent
// runs on the watcher's own worker thread, with no lock held. It may call
// AddFile, RemoveFile and the queries; StartWatching and StopWatching do
// nothing when called from it, and it must not destroy the watcher. A GUI
// owner hands the news to its own thread (Qt: a queued call).
//
// A derived class whose OnFileEvent uses its own members calls StopWatching()
// first thing in its destructor: after StopWatching() returns, the worker has
// ended and no OnFileEvent call is in flight. The base destructor stops as
// well, but by then the derived part is already gone.
class CFileEvent {
 public:
  CFileEvent();
  virtual ~CFileEvent();
  CFileEvent(const CFileEvent&) = delete;
  CFileEvent& operator=(const CFileEvent&) = delete;

  // Watches path (kept exactly as given). Nothing happens when it is watched
  // already. Its last-write time and size are recorded now; a file that cannot
  // be opened is still watched, recorded with time 0 and size 0. A file in a
  // folder not watched before restarts a running worker so that the folder is
  // watched too.
  void AddFile(const std::string& path);
  // Keeps folder (ending in "/", as AddFile's folders do) watched whether or
  // not it holds watched files: OnFolderEvent hears of every change in it,
  // of its going away and of its return. It stays watched for good.
  void AddFolder(const std::string& folder);
  // Stops watching path; its folder is no longer watched once its last file is
  // removed (unless it was added by AddFolder). Nothing happens for a path that is not watched. While the
  // worker runs, an event for the path may still be on its way; stop first to be sure.
  void RemoveFile(const std::string& path);
  // Starts the worker; nothing happens when it runs already. False when it
  // could not be started.
  bool StartWatching();
  // Ends the worker and waits until it has ended: no OnFileEvent call is in
  // flight when it returns. Nothing happens when it is not running.
  void StopWatching();

  bool IsRunning() const { return m_bRunning; }
  bool IsWatched(const std::string& path) const;
  // Watched folders (each ending in "/", or "" for the current folder) with
  // the number of watched files in each, in the order they were first added.
  std::vector<std::pair<std::string, int>> WatchedFolders() const;

 protected:
  // A watched file changed: flags is FE_TIME and/or FE_SIZE, or FE_GONE alone.
  // Called on the worker thread (see above).
  virtual void OnFileEvent(int flags, const std::string& path) = 0;
  // Something changed in a watched folder (a file was made, renamed, removed
  // or written, watched or not; the folder itself went away or came back),
  // before its watched files are examined. An owner that wants to hear of
  // new files listens here. Worker thread.
  virtual void OnFolderEvent(const std::string& folder) { (void)folder; }

 private:
  struct CFileInfo {
    std::string m_strPath;
    std::string m_strFolder;        // everything up to and including the last "/"
    std::int64_t m_nLastWrite = 0;  // nanoseconds since the epoch
    std::uint64_t m_nSize = 0;
  };
  struct CFilePath {
    std::string m_strFolder;
    int m_nCount = 0;      // watched files in the folder
    bool m_bKept = false;  // added by AddFolder: watched without files too
  };
  struct Event {
    int flags;
    std::string path;
  };
  class Watches;

  // Counts files more watched files in folder (kept: AddFolder); true when
  // the folder was not watched before.
  bool AddFolderLocked(const std::string& folder, int files, bool kept);
  // Has a newly listed folder watched by a running worker.
  void WatchNewFolder();
  void RemoveFileLocked(const std::string& path);
  // Compares the watched files of the given folders with their records,
  // updates the records and drops the files that are gone.
  std::vector<Event> ExamineFolders(const std::vector<std::string>& folders);
  std::vector<std::string> FolderNames() const;
  bool OnWorkerThread() const;
  void Worker(std::unique_ptr<Watches> watches);

  mutable std::mutex m_mutex;  // guards the file map and the folder list
  std::map<std::string, CFileInfo> m_mapFiles;
  std::vector<CFilePath> m_listFolders;
  Watches* m_pWorkerWatches = nullptr;  // the running worker's; used on the worker thread only

  // Owner-thread state: the worker only reads the stop event, fixed for life.
  int m_hStopEvent = -1;  // eventfd, signalled to end the worker
  std::thread m_worker;
  std::atomic<bool> m_bRunning = false;  // atomic: the queries may be called from OnFileEvent
};

}  // namespace qs
