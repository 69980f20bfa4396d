#include "core/generator/file_jobs.h"

#include <algorithm>
#include <new>
#include <system_error>
#include <utility>

namespace qs {

void SerialStatus::SetText(const std::string& text) {
  if (!m_inner) return;
  std::lock_guard<std::mutex> hold(m_lock);
  m_inner->SetText(text);
}

void SerialStatus::BeginFiles(int64_t total, int64_t done) {
  if (!m_progress) return;
  std::lock_guard<std::mutex> hold(m_lock);
  m_counting = true;
  m_total = std::max<int64_t>(total, 0);
  m_shown = std::clamp<int64_t>(done, 0, m_total);
  m_progress->BeginProgress("Writing pages", 0, static_cast<int>(m_total));
  m_progress->SetProgressPos(static_cast<int>(m_shown));
}

void SerialStatus::FilesDone(int64_t done) {
  if (!m_progress) return;
  std::lock_guard<std::mutex> hold(m_lock);
  done = std::min(done, m_total);
  if (!m_counting || done <= m_shown) return;
  if (done < m_total && done * 1000 / m_total == m_shown * 1000 / m_total) return;
  m_shown = done;
  m_progress->SetProgressPos(static_cast<int>(done));
}

void SerialStatus::EndFiles() {
  if (!m_progress) return;
  std::lock_guard<std::mutex> hold(m_lock);
  if (!m_counting) return;
  m_counting = false;
  m_progress->EndProgress();
}

int FileJobThreads() {
  const unsigned cores = std::thread::hardware_concurrency();
  return static_cast<int>(std::clamp(cores, 1u, 4u));
}

FileJobs::FileJobs(GenContext& ctx, int threads) : m_ctx(ctx) {
  // Context 0 serves jobs done at once; one more for each worker.
  for (int i = 0; i <= threads; ++i) {
    auto own = std::make_unique<GenContext>(ctx.ws, ctx.Set());
    own->status = ctx.status;
    own->cancel = ctx.cancel;
    own->imageFormat = ctx.imageFormat;
    own->output = ctx.output;
    own->record = ctx.record;
    m_contexts.push_back(std::move(own));
  }
  try {
    for (int i = 1; i <= threads; ++i) m_threads.emplace_back([this, i] { Work(*m_contexts[i]); });
  } catch (const std::system_error&) {
    // Fewer workers, or none: jobs are then done as they are queued.
  }
}

FileJobs::~FileJobs() { Finish(); }

void FileJobs::Add(const std::string& key, Job job) {
  std::unique_lock<std::mutex> hold(m_lock);
  Entry& entry = m_entries.emplace_back();
  entry.job = std::move(job);
  entry.runFailuresBefore = m_ctx.failures;
  auto [last, added] = m_lastOfKey.try_emplace(key, m_entries.size() - 1);
  entry.key = &last->first;
  if (!added) {
    entry.after = last->second;
    last->second = m_entries.size() - 1;
  }
  if (m_threads.empty()) {
    ++m_next;
    hold.unlock();
    Run(entry, *m_contexts[0]);
    return;
  }
  m_wake.notify_one();
}

void FileJobs::Work(GenContext& own) {
  for (;;) {
    std::unique_lock<std::mutex> hold(m_lock);
    m_wake.wait(hold, [this] { return m_next < m_entries.size() || m_closed; });
    if (m_next == m_entries.size()) return;
    Entry& entry = m_entries[m_next++];
    // Entries are taken in order, so an earlier entry of the same key is in
    // the hands of another worker already.
    if (entry.after != kNone) m_finished.wait(hold, [&] { return m_entries[entry.after].finished; });
    hold.unlock();
    Run(entry, own);
    hold.lock();
    entry.finished = true;
    hold.unlock();
    m_finished.notify_all();
  }
}

void FileJobs::Run(Entry& entry, GenContext& own) {
  if (!m_ctx.Cancelled()) {
    own.failures = 0;
    own.firstFailure.clear();
    try {
      entry.job(own);
    } catch (const std::bad_alloc&) {
      // A job runs on a worker thread: what it cannot allocate is a failure
      // of its file, never the end of the program.
      own.Fail("not enough memory to write " + *entry.key);
    }
    entry.failures = own.failures;
    entry.firstFailure = std::move(own.firstFailure);
  }
  entry.job = nullptr;  // let go of what the job held
}

void FileJobs::Finish() {
  {
    std::lock_guard<std::mutex> hold(m_lock);
    m_closed = true;
  }
  m_wake.notify_all();
  for (std::thread& t : m_threads) t.join();
  m_threads.clear();

  // A job queued before the run's first failure would have failed first;
  // when the run itself failed nowhere, that holds for every job.
  int failures = 0;
  const Entry* first = nullptr;
  for (const Entry& entry : m_entries) {
    failures += entry.failures;
    if (!first && entry.failures > 0 && entry.runFailuresBefore == 0) first = &entry;
  }
  if (first) m_ctx.firstFailure = first->firstFailure;
  m_ctx.failures += failures;
  m_entries.clear();
  m_lastOfKey.clear();
  m_next = 0;
}

}  // namespace qs
