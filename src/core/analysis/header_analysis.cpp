// The header analysis of the project object: every plain file of the
// project's "Header Files/" folder is scanned for classes.
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <exception>
#include <mutex>
#include <optional>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "core/analysis/class_parser.h"
#include "core/analysis/header_cache.h"
#include "core/model/workspace.h"
#include "core/platform/dirlist.h"
#include "core/platform/file_identity.h"
#include "core/platform/progress.h"
#include "core/platform/textfile.h"

namespace qs {

namespace {
// Status bar message while the headers are read.
constexpr const char* kReadingProjectFiles = "正在读取工程文件...";
// Fewer headers than twice this are read on the calling thread alone.
constexpr size_t kHeadersPerThread = 16;
}  // namespace

namespace {

// The classes of one header, read on whichever thread took it, or taken
// from the cache.
struct HeaderResult {
  analysis::ClassList classes;
  bool read = true;
  int error = 0;
  std::optional<FileIdentity> id;  // looked at before reading (with a cache)
  bool taken = false;              // from the cache
  std::string encoded;             // the classes in the cache's form, when read
  analysis::HeaderReadInfo info;   // when read
};

// Reads the headers on this thread and threads - 1 helpers: each header's classes into
// its own list, its texts into the arena of the thread that read it. The
// lists come back in the order of the headers.
std::vector<HeaderResult> ParseInParallel(const std::vector<std::string>& files, size_t threads,
                                          StringArena& arena, ProgressSink* progress,
                                          const HeaderCache* cache) {
  std::vector<HeaderResult> results(files.size());
  std::atomic<size_t> next{0};
  std::atomic<int> done{0};
  int reported = 0;  // by this thread, the only one that reports
  std::exception_ptr failure;
  std::mutex failureLock;
  auto work = [&](StringArena& texts, bool reports) {
    ArenaScope scope(texts);
    try {
      for (size_t i = next++; i < files.size(); i = next++) {
        HeaderResult& r = results[i];
        // The file is looked at before it is read: changed meanwhile, it
        // is read again next time.
        if (cache) r.id = IdentityOf(files[i]);
        r.taken = r.id && cache->Take(files[i], *r.id, r.classes);
        if (!r.taken) {
          r.read = analysis::ParseHeaderFile(r.classes, files[i], &r.info);
          r.error = r.read ? 0 : errno;
          if (r.read && r.id) r.encoded = HeaderCache::Encode(r.classes);
        }
        const int count = ++done;
        if (reports && progress) progress->SetProgressPos(reported = count);
      }
    } catch (...) {
      // Taken to the calling thread; the others stop after their header.
      std::lock_guard hold(failureLock);
      if (!failure) failure = std::current_exception();
      next = files.size();
    }
  };
  std::vector<StringArena> arenas(threads - 1);
  std::vector<std::thread> helpers;
  try {
    for (StringArena& texts : arenas) helpers.emplace_back(work, std::ref(texts), false);
  } catch (const std::system_error&) {
    // Fewer helpers: the headers are shared among those that started.
  }
  work(arena, true);
  for (std::thread& t : helpers) t.join();
  // The helpers may have read the last headers.
  if (progress && done > reported) progress->SetProgressPos(done);
  for (StringArena& texts : arenas) arena.Adopt(texts);
  if (failure) std::rethrow_exception(failure);
  return results;
}

}  // namespace

int CWorkSpaceObj::ParseHeaders(const std::string& folder, ProgressSink* progress,
                                std::vector<UnreadableHeader>* unreadable, HeaderCache* cache,
                                std::vector<analysis::HeaderReading>* readings) {
  std::vector<std::string> files;
  const int listError = ListPlainFiles(folder, files) ? 0 : errno;
  const int count = static_cast<int>(std::min<size_t>(files.size(), 0x7fffffff));
  if (progress) progress->BeginProgress(kReadingProjectFiles, 0, std::max(count, 1));
  // A few dozen headers are read at once on several threads; each header's
  // classes keep their place in the list.
  const size_t threads = std::clamp<size_t>(files.size() / kHeadersPerThread, 1,
                                            std::min(4u, std::max(1u, std::thread::hardware_concurrency())));
  std::vector<HeaderResult> results = ParseInParallel(files, threads, *m_pClassArena, progress, cache);
  std::vector<HeaderCache::Header> cached;
  for (size_t i = 0; i < files.size(); ++i) {
    HeaderResult& r = results[i];
    if (!r.read && unreadable) unreadable->push_back({files[i], r.error});
    if (r.read && !r.taken && readings) readings->push_back({files[i], r.info});
    if (r.id && (r.taken || r.read)) cached.push_back({&files[i], *r.id, r.taken, std::move(r.encoded)});
    for (auto& record : r.classes) m_listClasses.push_back(std::move(record));
  }
  if (cache) cache->Settle(cached);
  if (progress) progress->EndProgress();
  ClassListChanged();
  return listError;
}

void CWorkSpaceObj::ParseHeaderFile(const std::string& path) {
  ArenaScope scope(*m_pClassArena);
  analysis::ParseHeaderFile(m_listClasses, path);
  ClassListChanged();
}

}  // namespace qs
