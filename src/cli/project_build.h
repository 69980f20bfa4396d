// The headless build of a project's pages, shared by the generate and demo
// commands: what the desktop program does when the user opens the project and
// presses F5.
#pragma once

#include <optional>
#include <string>

#include "core/chart/image_format.h"

namespace qs::cli {

// Settings of one run that differ from those stored in the project.
struct BuildSettings {
  std::optional<int> language;       // project language code
  std::optional<std::string> title;  // project title, bytes as given
  bool rebuild = false;              // delete the language's "Htmls" tree first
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

// Loads the project file, applies the settings (saving them when asked),
// analyses the project's "Header Files/", orders the classes as the
// hierarchy view does and runs the generation. Reports every failure on
// standard error. Returns the exit status; on success indexPage receives the
// full path of the written "Index.htm".
int BuildProjectPages(const std::string& projectFile, const BuildSettings& settings, std::string& indexPage);

}  // namespace qs::cli
