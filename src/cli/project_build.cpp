#include "cli/project_build.h"

#include <sys/stat.h>

#include <cerrno>
#include <csignal>
#include <filesystem>

#include "cli/cli_output.h"
#include "cli/interrupt_guard.h"
#include "cli/project_path.h"
#include "cli/terminal_progress.h"
#include "core/analysis/component_registry.h"
#include "core/analysis/header_cache.h"
#include "core/generator/generation_run.h"
#include "core/generator/run_record.h"
#include "core/model/page_language.h"
#include "core/model/workspace.h"
#include "core/platform/datafolder.h"
#include "core/platform/dirlist.h"
#include "core/platform/error_text.h"
#include "core/platform/file_system.h"
#include "core/project/project_analysis.h"

namespace qs::cli {

namespace {

// The folder of the (loaded) project file as a full path ending in "/", so
// that every path the run reports can be opened from anywhere.
std::string ProjectFolderOf(const std::string& projectFile) {
  std::error_code ec;
  std::filesystem::path folder = std::filesystem::absolute(projectFile, ec).parent_path();
  std::filesystem::path canonical = std::filesystem::canonical(folder, ec);
  std::string text = (ec ? folder : canonical).string();
  if (!text.ends_with('/')) text += '/';
  return text;
}

// The program's records of earlier runs are read and replaced only as
// regular files: a fifo or device in their place is left alone and taken as
// no record, and the user hears of it (every run then reads every header and
// compares every file).
void WarnRecordsNotRegular(const std::string& languageFolder) {
  for (const char* name : {kRunRecordName, kHeaderCacheName}) {
    const std::string path = languageFolder + name;
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode))
      Warn(path, ErrorText(kNotRegularFile) + "; left alone and taken as no record");
  }
}

void ApplySettings(CWorkSpaceObj& ws, const BuildSettings& s) {
  if (s.language) ws.m_nLanguage = *s.language;
  if (s.title) ws.m_strTitle = *s.title;
  if (s.hidePublicFunctions) ws.m_bShowPublicFunctions = 0;
  if (s.hideProtectedFunctions) ws.m_bShowProtectedFunctions = 0;
  if (s.hidePrivateFunctions) ws.m_bShowPrivateFunctions = 0;
  if (s.hidePublicVariables) ws.m_bShowPublicVariables = 0;
  if (s.hideProtectedVariables) ws.m_bShowProtectedVariables = 0;
  if (s.hidePrivateVariables) ws.m_bShowPrivateVariables = 0;
}

}  // namespace

std::string FailureSummary(const GenerationResult& result) {
  std::string text = result.firstFailure;
  if (result.failures > 1) text += " (" + std::to_string(result.failures) + " failures in all)";
  return text;
}

int OpenBuildProject(const std::string& projectFile, const BuildSettings& settings, BuildProject& project) {
  if (IsFolder(projectFile)) return Fail(projectFile, "not a project file (.qsp) but a folder");
  CWorkSpaceObj& ws = project.ws;
  if (auto error = ResolveHeaderSource(projectFile, ws, project.source))
    return Fail(error->subject, error->message);
  project.projectFile = projectFile;

  // What opening the project does besides loading it. The catalogue changes
  // nothing in the pages today, but a headless build follows the same steps.
  const std::string dataFolder = DataFolder();
  ComponentRegistry registry;
  registry.Load(dataFolder);
  ws.LoadComponentCatalogue(registry, dataFolder);

  // The options dialog's choices go into the project; saving stores the
  // language and title (the access filters are never stored).
  ApplySettings(ws, settings);
  int error = 0;
  if (settings.save && !ws.SaveToFile(projectFile, &error))
    return Fail(projectFile, ProjectSaveFailure(error));

  // A file-size limit (or a quota) must not kill the program in the middle
  // of a page: the write then fails, and the failure is reported.
  std::signal(SIGXFSZ, SIG_IGN);
  project.projectDir = ProjectFolderOf(projectFile);
  return 0;
}

GenerationResult RunProjectBuild(BuildProject& project, const BuildSettings& settings,
                                 TerminalProgress* progress, const std::atomic<bool>* cancel) {
  CWorkSpaceObj& ws = project.ws;
  const std::string headerFolder = project.projectDir + "Header Files/";
  project.headerFolderError = 0;
  if (progress && !project.source.headerFolderMissing) progress->SetPhase("Analysing headers", "header");
  GenerationOptions options;
  options.projectDir = project.projectDir;
  options.language = ws.m_nLanguage;
  options.rebuild = settings.rebuild;
  options.imageFormat = settings.imageFormat;
  // The last run's record is read and its files looked at while the headers
  // are analysed.
  options.lastRun = StartRunRecord(ws, options);
  // The header cache lies in the language folder beside the run record; a
  // rebuild reads every header.
  const std::string languageFolder =
      project.projectDir + std::string(LanguageFolder(PageLanguageOf(ws.m_nLanguage)));
  const std::string cache = languageFolder + kHeaderCacheName;
  WarnRecordsNotRegular(languageFolder);
  if (!project.headerCacheRead && !settings.rebuild) project.headerCache.Load(cache);
  project.headerCacheRead = true;
  std::vector<CWorkSpaceObj::UnreadableHeader> unreadable;
  int folderError = AnalyseProject(ws, headerFolder, project.source.headerFolderMissing ? nullptr : progress,
                                   &unreadable, &project.headerCache);
  // The folder may have gone while its headers were read, leaving those not
  // read yet unreadable: then the classes found are not all the project's.
  if (project.requireHeaderFolder && !folderError && !unreadable.empty()) {
    std::vector<DirEntry> entries;
    if (!ListDirectory(headerFolder, entries)) folderError = errno;
  }
  if (project.requireHeaderFolder && folderError) {
    project.headerFolderError = folderError;
    return {};
  }
  WarnUnreadable(unreadable);
  // Saved before the pages, so that a single run need not hold it while it
  // writes them; a first run makes the language folder for it (the run puts
  // its pages and record there, and fails as well when it cannot be made).
  if (IsFolder(languageFolder) || KtExtFileSystem::CreateFolders(languageFolder))
    project.headerCache.Save(cache, project.projectDir);
  if (!project.keepHeaderCache) project.headerCache = HeaderCache();

  if (progress) progress->SetPhase("Writing pages", "file");
  GenerationResult result = RunGeneration(ws, options, progress, cancel, progress);
  if (progress) progress->EndProgress();
  return result;
}

int BuildProjectPages(const std::string& projectFile, const BuildSettings& settings, std::string& indexPage,
                      std::string* counts) {
  BuildProject project;
  if (int status = OpenBuildProject(projectFile, settings, project)) return status;
  if (project.source.headerFolderMissing)
    Warn(project.source.headerFolder, "no such folder; the project has no classes");

  TerminalProgress progress(TerminalProgress::StderrIsTerminal(), settings.verbose);
  GenerationResult result;
  {
    // The run stops between two pages, so the pages written so far stay whole.
    InterruptGuard guard;
    result = RunProjectBuild(project, settings, &progress, &InterruptGuard::Flag());
  }
  if (counts) *counts = RunCountsText(result);

  if (result.cancelled) {
    std::string text = "interrupted; the pages written so far stay in " + result.outputFolder;
    if (result.failures > 0) text += "; first failure: " + FailureSummary(result);
    return Fail(projectFile, text);
  }
  if (result.failures > 0) return Fail(projectFile, FailureSummary(result));
  indexPage = result.outputFolder + "Index.htm";
  return 0;
}

}  // namespace qs::cli
