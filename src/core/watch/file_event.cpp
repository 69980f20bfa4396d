#include "core/watch/file_event.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <optional>
#include <system_error>
#include <utility>

#include "core/platform/file_system.h"

namespace qs {

namespace {

// How often the path of a watched folder that is gone is tried again.
constexpr int kRetryMilliseconds = 250;

// The watcher whose worker runs on this thread, if any.
thread_local const CFileEvent* t_worker = nullptr;

struct FileState {
  std::int64_t lastWrite;  // nanoseconds since the epoch
  std::uint64_t size;
};

// Last-write time and size of a file that can be opened for reading; none
// when it cannot (missing, unreadable, or a folder).
std::optional<FileState> ReadFileState(const std::string& path) {
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return std::nullopt;
  struct stat st {};
  bool ok = ::fstat(fd, &st) == 0 && !S_ISDIR(st.st_mode);
  ::close(fd);
  if (!ok) return std::nullopt;
  return FileState{static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec,
                   static_cast<std::uint64_t>(st.st_size)};
}

bool Contains(const std::vector<std::string>& list, const std::string& item) {
  return std::find(list.begin(), list.end(), item) != list.end();
}

void SignalEvent(int fd) {
  const std::uint64_t one = 1;
  while (::write(fd, &one, sizeof one) < 0 && errno == EINTR) {
  }
}

void ResetEvent(int fd) {
  std::uint64_t value = 0;
  while (::read(fd, &value, sizeof value) < 0 && errno == EINTR) {
  }
}

}  // namespace

// The worker's inotify instance and one watch per watched folder. Two folder
// strings naming the same folder share one watch descriptor.
class CFileEvent::Watches {
 public:
  Watches() : m_fd(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {}
  ~Watches() { Close(); }
  Watches(const Watches&) = delete;
  Watches& operator=(const Watches&) = delete;

  // -1 when no instance could be made: then no folder is watched.
  int Fd() const { return m_fd; }

  void Close() {
    if (m_fd >= 0) ::close(m_fd);
    m_fd = -1;
    m_watches.clear();
  }

  // Brings the watches in line with the folder list: folders no longer listed
  // lose their watch, listed folders without one (new, or deleted since and
  // perhaps back) are asked for one. A folder that cannot be watched now is
  // tried again at the next call; one that had no watch and has one now is
  // noted for TakeBack.
  void Sync(const std::vector<std::string>& folders) {
    if (m_fd < 0) return;
    for (auto it = m_watches.begin(); it != m_watches.end();) {
      if (Contains(folders, it->first)) {
        ++it;
        continue;
      }
      int wd = it->second;
      it = m_watches.erase(it);
      if (wd >= 0 && !IsShared(wd)) ::inotify_rm_watch(m_fd, wd);
    }
    for (const std::string& folder : folders) {
      auto it = m_watches.find(folder);
      if (it != m_watches.end() && it->second >= 0) continue;
      int wd = ::inotify_add_watch(m_fd, folder.empty() ? "." : folder.c_str(), kMask);
      if (it != m_watches.end() && wd >= 0 && !Contains(m_back, folder)) m_back.push_back(folder);
      m_watches[folder] = wd;
    }
  }

  // Whether every listed folder has its watch (or nothing can be watched):
  // otherwise Sync is worth calling again in a while.
  bool Complete() const {
    return m_fd < 0 ||
           std::all_of(m_watches.begin(), m_watches.end(), [](const auto& w) { return w.second >= 0; });
  }

  // The folders that were without a watch (gone, or not readable) and have
  // one again since the last call.
  std::vector<std::string> TakeBack() { return std::exchange(m_back, {}); }

  // Reads every pending notification; the folders that had one. A lost
  // notification (queue overflow) counts for every folder.
  std::vector<std::string> ReadChangedFolders() {
    std::vector<std::string> changed;
    alignas(inotify_event) char buffer[4096];
    for (;;) {
      ssize_t n = ::read(m_fd, buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      for (ssize_t pos = 0; pos < n;) {
        const auto* ev = reinterpret_cast<const inotify_event*>(buffer + pos);
        pos += static_cast<ssize_t>(sizeof(inotify_event) + ev->len);
        for (auto& [folder, wd] : m_watches) {
          if (!(ev->mask & IN_Q_OVERFLOW) && wd != ev->wd) continue;
          if (!Contains(changed, folder)) changed.push_back(folder);
          // The folder was deleted or moved away: its path is watched afresh
          // after this wake-up (a watch would follow the moved folder).
          if (ev->mask & IN_MOVE_SELF) ::inotify_rm_watch(m_fd, wd);
          if (ev->mask & (IN_IGNORED | IN_MOVE_SELF)) wd = -1;
        }
      }
    }
    return changed;
  }

 private:
  // Names, sizes and last-write times of the folder's files; the folder
  // itself going away.
  static constexpr std::uint32_t kMask = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_MODIFY |
                                         IN_ATTRIB | IN_CLOSE_WRITE | IN_DELETE_SELF | IN_MOVE_SELF |
                                         IN_ONLYDIR;

  bool IsShared(int wd) const {
    return std::any_of(m_watches.begin(), m_watches.end(), [wd](const auto& w) { return w.second == wd; });
  }

  int m_fd;
  std::map<std::string, int> m_watches;  // folder -> watch descriptor, -1 when not watched
  std::vector<std::string> m_back;       // see TakeBack
};

CFileEvent::CFileEvent() : m_hStopEvent(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}

CFileEvent::~CFileEvent() {
  StopWatching();
  if (m_hStopEvent >= 0) ::close(m_hStopEvent);
}

void CFileEvent::AddFile(const std::string& path) {
  std::optional<FileState> state = ReadFileState(path);
  bool newFolder = false;
  {
    std::lock_guard lock(m_mutex);
    if (m_mapFiles.contains(path)) return;
    CFileInfo info;
    info.m_strPath = path;
    info.m_strFolder = KtExtFileSystem::FolderOf(path, true);
    if (state) {
      info.m_nLastWrite = state->lastWrite;
      info.m_nSize = state->size;
    }
    newFolder = AddFolderLocked(info.m_strFolder, 1, false);
    m_mapFiles.emplace(path, std::move(info));
  }
  if (newFolder) WatchNewFolder();
}

void CFileEvent::AddFolder(const std::string& folder) {
  bool newFolder = false;
  {
    std::lock_guard lock(m_mutex);
    newFolder = AddFolderLocked(folder, 0, true);
  }
  if (newFolder) WatchNewFolder();
}

bool CFileEvent::AddFolderLocked(const std::string& folder, int files, bool kept) {
  auto it = std::find_if(m_listFolders.begin(), m_listFolders.end(),
                         [&](const CFilePath& f) { return f.m_strFolder == folder; });
  if (it != m_listFolders.end()) {
    it->m_nCount += files;
    it->m_bKept |= kept;
    return false;
  }
  m_listFolders.push_back({folder, files, kept});
  return true;
}

void CFileEvent::WatchNewFolder() {
  // From OnFileEvent the worker watches the new folder itself, at once.
  if (OnWorkerThread()) {
    m_pWorkerWatches->Sync(FolderNames());
  } else if (m_bRunning) {
    StopWatching();
    StartWatching();
  }
}

void CFileEvent::RemoveFile(const std::string& path) {
  std::lock_guard lock(m_mutex);
  RemoveFileLocked(path);
}

void CFileEvent::RemoveFileLocked(const std::string& path) {
  auto file = m_mapFiles.find(path);
  if (file == m_mapFiles.end()) return;
  auto folder = std::find_if(m_listFolders.begin(), m_listFolders.end(),
                             [&](const CFilePath& f) { return f.m_strFolder == file->second.m_strFolder; });
  if (folder != m_listFolders.end() && --folder->m_nCount <= 0 && !folder->m_bKept)
    m_listFolders.erase(folder);
  m_mapFiles.erase(file);
}

bool CFileEvent::StartWatching() {
  if (OnWorkerThread() || m_bRunning) return m_bRunning;
  if (m_hStopEvent < 0) return false;
  ResetEvent(m_hStopEvent);
  // The folders are watched before this returns: no change made after it is
  // missed, however late the worker gets going.
  auto watches = std::make_unique<Watches>();
  watches->Sync(FolderNames());
  try {
    m_worker = std::thread(&CFileEvent::Worker, this, std::move(watches));
  } catch (const std::system_error&) {
    return false;
  }
  m_bRunning = true;
  return true;
}

void CFileEvent::StopWatching() {
  if (OnWorkerThread() || !m_bRunning) return;
  m_bRunning = false;
  SignalEvent(m_hStopEvent);
  m_worker.join();
}

bool CFileEvent::IsWatched(const std::string& path) const {
  std::lock_guard lock(m_mutex);
  return m_mapFiles.contains(path);
}

std::vector<std::pair<std::string, int>> CFileEvent::WatchedFolders() const {
  std::lock_guard lock(m_mutex);
  std::vector<std::pair<std::string, int>> out;
  for (const CFilePath& f : m_listFolders) out.emplace_back(f.m_strFolder, f.m_nCount);
  return out;
}

std::vector<std::string> CFileEvent::FolderNames() const {
  std::lock_guard lock(m_mutex);
  std::vector<std::string> out;
  for (const CFilePath& f : m_listFolders) out.push_back(f.m_strFolder);
  return out;
}

bool CFileEvent::OnWorkerThread() const { return t_worker == this; }

std::vector<CFileEvent::Event> CFileEvent::ExamineFolders(const std::vector<std::string>& folders) {
  std::lock_guard lock(m_mutex);
  std::vector<Event> events;
  std::vector<std::string> gone;
  for (auto& [path, info] : m_mapFiles) {
    if (!Contains(folders, info.m_strFolder)) continue;
    std::optional<FileState> state = ReadFileState(path);
    if (!state) {
      events.push_back({FE_GONE, path});
      gone.push_back(path);
      continue;
    }
    int flags = 0;
    // Only a later time counts: a file set back to an older time is no news.
    if (info.m_nLastWrite < state->lastWrite) {
      info.m_nLastWrite = state->lastWrite;
      flags |= FE_TIME;
    }
    if (info.m_nSize != state->size) {
      info.m_nSize = state->size;
      flags |= FE_SIZE;
    }
    if (flags) events.push_back({flags, path});
  }
  // A file is reported gone once: it is no longer watched. It is dropped
  // before the report so that OnFileEvent may add it again.
  for (const std::string& path : gone) RemoveFileLocked(path);
  return events;
}

// Waits for the stop event or a change in a watched folder; after each change
// examines the files of the folders that changed and reports them, with no
// lock held. The watches follow the folder list after every wake-up.
void CFileEvent::Worker(std::unique_ptr<Watches> watches) {
  t_worker = this;
  m_pWorkerWatches = watches.get();
  auto report = [this](const std::vector<std::string>& changed) {
    for (const std::string& folder : changed) OnFolderEvent(folder);
    for (const Event& e : ExamineFolders(changed)) OnFileEvent(e.flags, e.path);
  };
  for (;;) {
    pollfd fds[2] = {{m_hStopEvent, POLLIN, 0}, {watches->Fd(), POLLIN, 0}};
    // While a folder has no watch (it was moved away or deleted, or cannot be
    // read) its path is tried again now and then, so its return is noticed.
    const int timeout = watches->Complete() ? -1 : kRetryMilliseconds;
    int n = ::poll(fds, 2, timeout);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 || fds[0].revents) break;
    // An error on the inotify descriptor would wake the poll at once forever:
    // the worker then only waits for the stop event.
    if (fds[1].revents & (POLLERR | POLLHUP | POLLNVAL)) watches->Close();
    if (fds[1].revents & POLLIN) report(watches->ReadChangedFolders());
    watches->Sync(FolderNames());
    // A folder that is back may hold other files than it did: it counts as
    // changed. (Reporting may add files, and so folders, again.)
    for (std::vector<std::string> back; !(back = watches->TakeBack()).empty();) {
      report(back);
      watches->Sync(FolderNames());
    }
  }
  m_pWorkerWatches = nullptr;
  t_worker = nullptr;
}

}  // namespace qs
