// The headless build of a project's pages, shared by the generate and demo
// commands: what the desktop program does when the user opens the project and
// presses F5.
#pragma once

#include <atomic>
#include <optional>
#include <string>

#include "cli/project_path.h"
#include "core/analysis/header_cache.h"
#include "core/chart/image_format.h"
#include "core/generator/generation_run.h"
#include "core/model/workspace.h"

namespace qs::cli {

class TerminalProgress;

// Settings of one run that differ from those stored in the project.
struct BuildSettings {
  std::optional<int> language;                 // project language code
  std::optional<std::string> title;            // project title, bytes as given
  bool rebuild = false;                        // delete the language's "Htmls" tree first
  ImageFormat imageFormat = ImageFormat::Bmp;  // file format of the charts
  // Member kinds to leave out of the pages (access filters switched off).
  bool hidePublicFunctions = false;
  bool hideProtectedFunctions = false;
  bool hidePrivateFunctions = false;
  bool hidePublicVariables = false;
  bool hideProtectedVariables = false;
  bool hidePrivateVariables = false;
  bool save = false;     // store language and title into the project file
  bool verbose = false;  // print the status texts of the run
};

// A project opened for output runs: loaded, its component catalogue read and
// the run's settings applied.
struct BuildProject {
  CWorkSpaceObj ws;
  HeaderSource source;
  std::string projectFile;
  std::string projectDir;  // full path, ends in "/"
  // The classes of the headers of the last run, read from the language
  // folder by the first run (unless it rebuilds) and kept by later ones.
  HeaderCache headerCache;
  bool headerCacheRead = false;
  // Whether the cache stays in memory for later runs (watch) or is let go
  // once saved.
  bool keepHeaderCache = false;
  // Whether a header folder that cannot be read (moved away for a moment,
  // its rights taken) ends a run before it writes anything, so that the
  // pages of the last run stay (watch). headerFolderError then holds the
  // system's error number; it is 0 after a run.
  bool requireHeaderFolder = false;
  int headerFolderError = 0;
};

// Opens the project as the desktop program does and applies the settings
// (saving them when asked). Reports a failure on standard error and returns
// the exit status; 0 when the project is ready.
int OpenBuildProject(const std::string& projectFile, const BuildSettings& settings, BuildProject& project);

// Analyses the project's "Header Files/" afresh (the classes of an earlier
// run are dropped), orders the classes as the hierarchy view does and runs
// the generation. progress may be null; cancel stops the run between pages.
// With requireHeaderFolder, a folder that cannot be read gives no run (and
// an empty result).
GenerationResult RunProjectBuild(BuildProject& project, const BuildSettings& settings,
                                 TerminalProgress* progress, const std::atomic<bool>* cancel);

// The first failure of a run, with their count when there were more.
std::string FailureSummary(const GenerationResult& result);

// Loads the project file, applies the settings (saving them when asked),
// analyses the project's "Header Files/", orders the classes as the
// hierarchy view does and runs the generation. Reports every failure on
// standard error. Returns the exit status; on success indexPage receives the
// full path of the written "Index.htm" and counts the run's counts line.
int BuildProjectPages(const std::string& projectFile, const BuildSettings& settings, std::string& indexPage,
                      std::string* counts = nullptr);

}  // namespace qs::cli
