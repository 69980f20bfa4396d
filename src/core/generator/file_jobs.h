// Files of a run written on worker threads while the run goes on: the chart
// bitmaps (most of the bytes) and the member pages (most of the files). Every
// file is the same whichever thread writes it; files of one name are written
// in the order they were queued, so the last one stays, and failures reach
// the run as if every job had been done when it was queued.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "core/generator/page_writer.h"
#include "core/platform/progress.h"

namespace qs {

// Forwards status texts to another status line, and the count of files
// done to a progress display, one caller at a time (either may be null).
class SerialStatus : public StatusText {
 public:
  explicit SerialStatus(StatusText* inner, ProgressSink* progress = nullptr)
      : m_inner(inner), m_progress(progress) {}
  void SetText(const std::string& text) override;

  // From here on the display counts files: 0 to total, done so far. Until
  // then counts are not shown.
  void BeginFiles(int64_t total, int64_t done);
  // The display moves on in steps of a thousandth of the total and on the
  // last file, never back (counts from several threads may cross).
  void FilesDone(int64_t done);
  // Ends the display (once, when it was begun).
  void EndFiles();

 private:
  StatusText* m_inner;
  ProgressSink* m_progress;
  std::mutex m_lock;
  bool m_counting = false;
  int64_t m_total = 0;
  int64_t m_shown = 0;
};

class FileJobs {
 public:
  // Writes files through the context it is given: a context of the worker's
  // own, with the run's project, page set, status line and cancel flag.
  using Job = std::function<void(GenContext&)>;

  // ctx is the run's context. Its project must not change while jobs run,
  // and its status line must take texts from several threads (a
  // SerialStatus). With threads 0 every job is done at once when queued.
  FileJobs(GenContext& ctx, int threads);
  ~FileJobs();
  FileJobs(const FileJobs&) = delete;
  FileJobs& operator=(const FileJobs&) = delete;

  // Queues a job; key names what it writes (a file, or a folder of pages):
  // jobs of one key are done one after the other, in queue order.
  void Add(const std::string& key, Job job);
  // Waits for every queued job and adds their failures to the run's context.
  void Finish();

 private:
  static constexpr size_t kNone = static_cast<size_t>(-1);
  struct Entry {
    Job job;
    const std::string* key = nullptr;  // held by m_lastOfKey
    size_t after = kNone;              // the entry of the same key queued before
    bool finished = false;
    int runFailuresBefore = 0;  // failures of the run when it was queued
    int failures = 0;
    std::string firstFailure;
  };
  void Work(GenContext& own);
  void Run(Entry& entry, GenContext& own);

  GenContext& m_ctx;
  std::deque<Entry> m_entries;  // references stay valid as entries are added
  size_t m_next = 0;            // first entry no thread has taken
  bool m_closed = false;
  std::unordered_map<std::string, size_t> m_lastOfKey;
  std::mutex m_lock;
  std::condition_variable m_wake;
  std::condition_variable m_finished;
  // One context per worker, so the literals are encoded once per thread.
  std::vector<std::unique_ptr<GenContext>> m_contexts;
  std::vector<std::thread> m_threads;
};

// Worker threads for a run's files on this machine.
int FileJobThreads();

}  // namespace qs
