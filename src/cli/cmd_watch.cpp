// quillstack-cli watch PROJECT.qsp [--language LANG]: an output run, then one
// more each time the project's headers change, until Ctrl+C.
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <mutex>
#include <set>
#include <string>
#include <string_view>

#include "cli/cli_output.h"
#include "cli/commands.h"
#include "cli/interrupt_guard.h"
#include "cli/project_build.h"
#include "core/generator/page_writer.h"
#include "core/helpbuild/help_command.h"
#include "core/platform/dirlist.h"
#include "core/platform/error_text.h"
#include "core/platform/textfile.h"
#include "core/project/project_settings.h"
#include "core/watch/file_event.h"

namespace qs::cli {

namespace {

constexpr std::string_view kName = "watch";

using Clock = std::chrono::steady_clock;

// A burst of saves (an editor writing a file and its backup, a checkout of
// several headers) gives one run: the run starts once the folder has been
// quiet this long.
constexpr auto kQuietTime = std::chrono::milliseconds(150);
// Interrupts are looked at this often while waiting.
constexpr auto kPollTime = std::chrono::milliseconds(50);

// Watches the headers of one folder and notes that something changed: a
// watched header written or removed, a new file in the folder, or the folder
// itself gone or back.
class HeaderWatch : public CFileEvent {
 public:
  explicit HeaderWatch(std::string folder) : m_folder(std::move(folder)) { AddFolder(m_folder); }
  ~HeaderWatch() override { StopWatching(); }
  HeaderWatch(const HeaderWatch&) = delete;
  HeaderWatch& operator=(const HeaderWatch&) = delete;

  // Watches every header of the folder not watched yet (new ones, and those
  // that were gone and are back).
  void WatchHeaders() {
    for (const std::string& path : ListPlainFiles(m_folder)) AddFile(path);
  }

  // Waits until a change has been followed by the quiet time, or until an
  // interrupt; false on an interrupt.
  bool WaitForChange(const std::atomic<bool>& interrupted) {
    std::unique_lock hold(m_lock);
    for (;;) {
      if (interrupted.load()) return false;
      if (m_changed && Clock::now() - m_lastChange >= kQuietTime) {
        m_changed = false;
        return true;
      }
      m_wake.wait_for(hold, kPollTime);
    }
  }

 protected:
  void OnFileEvent(int, const std::string&) override { Note(); }
  void OnFolderEvent(const std::string&) override {
    // Only plain files count: an editor's hidden swap file is no change. A
    // folder that cannot be read has changed (its headers are reported
    // gone as well).
    std::vector<std::string> files;
    if (!ListPlainFiles(m_folder, files)) return Note();
    for (const std::string& path : files)
      if (!IsWatched(path)) return Note();
  }

 private:
  void Note() {
    {
      std::lock_guard hold(m_lock);
      m_changed = true;
      m_lastChange = Clock::now();
    }
    m_wake.notify_all();
  }

  std::string m_folder;
  std::mutex m_lock;
  std::condition_variable m_wake;
  bool m_changed = false;
  Clock::time_point m_lastChange{};
};

// The analysis skips a header it cannot read; the watch says so, as the
// user is likely editing it right now.
void ReportUnreadableHeaders(const std::string& folder) {
  for (const std::string& path : ListPlainFiles(folder)) {
    int fd = OpenRegularFile(path);
    if (fd >= 0) {
      ::close(fd);
      continue;
    }
    Warn(path, "cannot be read (" + ErrorText(errno) + "); its classes are left out of this run");
  }
}

// Rewrites the help project of the run's language after the page list has
// changed, when the project has one there already.
void RefreshHelpProject(BuildProject& project) {
  CWorkSpaceObj& ws = project.ws;
  const std::string projectName = std::filesystem::path(project.projectFile).stem().string();
  FillHelpDefaults(ws, projectName);
  std::string languageFolder = OutputFolderFor(ws.m_nLanguage);
  languageFolder.resize(languageFolder.size() - std::string_view("Htmls/").size());
  if (!std::filesystem::exists(project.projectDir + languageFolder + ws.m_strHelpProjectFile)) return;
  ResolveDefaultTopic(ws, project.projectDir);
  HelpBuildResult built = BuildHelpProject(ws, project.projectDir, projectName);
  for (const auto& file : built.failedFiles) Warn(file.path, CannotBeWritten(file.error));
  for (const std::string& path : built.leftOut) Warn(path, kHelpNameLeftOut);
  if (built.ok) WriteStdout("help project " + built.projectFile + " rewritten: the page list changed\n");
}

std::string ClockTime() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[16];
  std::strftime(text, sizeof text, "%H:%M:%S", &local);
  return text;
}

// One run and its line: the time it took and what it wrote. A header folder
// that cannot be read gives no run, so the pages of the last run stay; it is
// reported once until it can be read again (folderReported).
void RunOnce(BuildProject& project, const BuildSettings& settings, bool& folderReported) {
  const std::string headers = project.projectDir + "Header Files/";
  if (!project.source.headerFolderMissing) ReportUnreadableHeaders(headers);
  const auto start = Clock::now();
  GenerationResult result = RunProjectBuild(project, settings, nullptr, &InterruptGuard::Flag());
  if (project.headerFolderError) {
    if (!folderReported)
      Warn(headers, "cannot read folder: " + ErrorText(project.headerFolderError) +
                        "; no run until it can be read again, the pages stay as they are");
    folderReported = true;
    return;
  }
  folderReported = false;
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  char took[32];
  std::snprintf(took, sizeof took, "%.2f s", seconds);
  std::string line = "[" + ClockTime() + "] " + (result.cancelled ? "run stopped after " : "run took ") +
                     took + ": " + RunCountsText(result) + "\n";
  WriteStdout(line);
  if (result.failures > 0) Warn(project.projectFile, FailureSummary(result));
  if (!result.cancelled && result.filesCreated > 0) RefreshHelpProject(project);
}

int RunWatch(const CommandArgs& args) {
  BuildSettings settings;
  if (args.Has("--language")) {
    const std::string value = args.Value("--language");
    int code = 0;
    if (!ParseLanguageCode(value, code))
      return UsageError(kName, "unknown language '" + value + "' (chs, cht, eng or a language code)");
    settings.language = code;
  }
  BuildProject project;
  project.keepHeaderCache = true;
  project.requireHeaderFolder = true;
  if (int status = OpenBuildProject(args.positional[0], settings, project)) return status;
  if (project.source.headerFolderMissing)
    return Fail(project.source.headerFolder, "no such folder; there are no headers to watch");

  InterruptGuard guard;
  const std::atomic<bool>& interrupted = InterruptGuard::Flag();
  HeaderWatch watch(project.projectDir + "Header Files/");
  // Watching starts before the first run, so a save during it is not missed.
  watch.WatchHeaders();
  if (!watch.StartWatching()) return Fail(project.projectDir + "Header Files/", "cannot be watched");
  WriteStdout("watching " + project.projectDir + "Header Files/ (Ctrl+C ends)\n");
  bool folderReported = false;
  for (;;) {
    RunOnce(project, settings, folderReported);
    watch.WatchHeaders();
    if (interrupted.load() || !watch.WaitForChange(interrupted)) break;
  }
  watch.StopWatching();
  WriteStdout("stopped watching\n");
  return 0;
}

constexpr OptionSpec kOptions[] = {
    {"--language", "LANG", "eng, chs, cht or a language code (1000, 1001, 1002)"},
};

}  // namespace

const Command kWatchCommand{
    .name = kName,
    .synopsis = "PROJECT.qsp [--language LANG]",
    .summary = "Write a project's pages, then again whenever a header changes",
    .description =
        "Runs an output run as generate does, then watches the project's\n"
        "\"Header Files/\" folder. Each change (a header saved, added, renamed or\n"
        "removed) gives another run once the folder has been quiet for a moment,\n"
        "so a burst of saves gives one run. Each run re-analyses the headers and\n"
        "writes only the files whose bytes changed; it prints one line with the\n"
        "time and its counts, as in\n"
        "\"[10:42:07] run took 0.31 s: 18,127 files: 2 written, 18,125 unchanged\".\n"
        "A header that cannot be read is reported and left out of that run. While\n"
        "the folder itself cannot be read (moved away for a moment, its rights\n"
        "taken) there is no run and the pages stay as they are; that is reported,\n"
        "and the watch goes on once the folder is back. When a run adds pages and\n"
        "the language folder holds a help project (see help-project), the help\n"
        "project, contents and index are rewritten.\n"
        "Ctrl+C ends the watch between two runs (a run under way stops between\n"
        "two pages, leaving every file whole).\n",
    .options = kOptions,
    .minPositional = 1,
    .maxPositional = 1,
    .positionalName = "PROJECT.qsp",
    .run = RunWatch,
};

}  // namespace qs::cli
