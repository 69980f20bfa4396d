// The generation run: one language's pages and charts for the open project,
// and a worker thread that runs it while the desktop program waits in its
// progress dialog.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "core/chart/image_format.h"
#include "core/model/page_language.h"

namespace qs {

class CWorkSpaceObj;
class ProgressSink;
class RunRecord;
class StatusText;

struct GenerationOptions {
  std::string projectDir;                          // project folder, ends in "/"
  int language = LanguageCode(PageLanguage::Eng);  // stored language code
  bool rebuild = false;                            // delete the language's "Htmls" tree first
  // File format of the chart bitmaps; the pages link to that format.
  ImageFormat imageFormat = ImageFormat::Bmp;
  // Keep the files whose bytes are unchanged and the chart bitmaps whose
  // inputs are unchanged (off: every file is written and drawn).
  bool keepUnchanged = true;
  // The last run's record, already being read (StartRunRecord); when null
  // or made for other settings, the run reads it itself. A record serves
  // one run.
  std::shared_ptr<RunRecord> lastRun;
};

// Starts reading the last run's record of the project's language folder on
// a thread of its own, so that it is read while the headers are analysed;
// null when the run will not use it (rebuild, keepUnchanged off). The
// project's chart settings must be those of the run.
std::shared_ptr<RunRecord> StartRunRecord(const CWorkSpaceObj& ws, const GenerationOptions& options);

struct GenerationResult {
  std::string outputFolder;  // the language's "Htmls/" folder
  bool cancelled = false;
  int classPages = 0;        // class pages written
  int failures = 0;          // files or folders that could not be written
  std::string firstFailure;  // what failed first ("" when nothing failed)
  // Files the run put in place: replaced or new (created: new only), and
  // those left as they were because their bytes were the same.
  int64_t filesWritten = 0;
  int64_t filesCreated = 0;
  int64_t filesUnchanged = 0;
  bool rebuilt = false;
  int64_t filesRemoved = 0;  // with rebuild: files of the old tree not written again
  bool Ok() const { return !cancelled && failures == 0; }
};

// "18,126 files: 3 written, 18,123 unchanged", with ", 5 removed" after a
// rebuild.
std::string RunCountsText(const GenerationResult& result);
// The same for the desktop program, in Chinese (UTF-8): "18,126 个文件：写入
// 3 个，未变 18,123 个", with "，删除 5 个" after a rebuild.
std::string RunCountsTextChs(const GenerationResult& result);

// Runs the whole generation from the calling thread: optional rebuild, then
// the driver of the language. The bitmaps and member pages are written by
// worker threads meanwhile; the call returns when every file is written.
// Status texts go to status (may be null), from those threads too but never
// two at a time; cancel is checked between two pages and, on a rebuild,
// between two files removed. progress (may be null) counts the files put in
// place, once the run knows how many there are (after the analysis and the
// chart layout): its range is 0 to that number, its position the files done;
// it is told from the same threads, never at the same time as status.
GenerationResult RunGeneration(CWorkSpaceObj& ws, const GenerationOptions& options,
                               StatusText* status = nullptr, const std::atomic<bool>* cancel = nullptr,
                               ProgressSink* progress = nullptr);

// The drivers of the three page sets (1000, 1001, 1002). outputFolder ends
// in "/".
struct GenContext;
void GeneratePages(GenContext& ctx, const std::string& outputFolder, ProgressSink* progress = nullptr);

// Runs a generation on a worker thread at idle priority. The project must not
// be touched by anyone else until Finished() (the desktop program keeps its
// progress dialog modal meanwhile). Cancel() stops it between two pages; the
// destructor cancels and joins.
class GenerationWorker {
 public:
  using DoneCallback = std::function<void(const GenerationResult&)>;
  GenerationWorker() = default;
  ~GenerationWorker();
  GenerationWorker(const GenerationWorker&) = delete;
  GenerationWorker& operator=(const GenerationWorker&) = delete;

  // False when a run is already going or the thread cannot be started.
  // status and progress (each may be null) are told as RunGeneration says.
  bool Start(CWorkSpaceObj& ws, const GenerationOptions& options, StatusText* status, DoneCallback done,
             ProgressSink* progress = nullptr);
  void Cancel() { m_cancel.store(true); }
  bool Running() const { return m_running.load(); }
  // Waits for the worker to end and returns its result.
  GenerationResult Join();

 private:
  std::thread m_thread;
  std::atomic<bool> m_cancel{false};
  std::atomic<bool> m_running{false};
  GenerationResult m_result;
};

}  // namespace qs
