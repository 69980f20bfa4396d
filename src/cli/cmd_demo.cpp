// quillstack-cli demo [DIR]: makes a project of the bundled sample library
// and writes its English pages; needs nothing but the program.
#include <cerrno>
#include <cstring>
#include <string>

#include "cli/cli_output.h"
#include "cli/commands.h"
#include "cli/project_build.h"
#include "core/model/workspace.h"
#include "core/platform/datafolder.h"
#include "core/platform/file_system.h"
#include "core/project/project_files.h"

namespace qs::cli {

namespace {

constexpr const char* kDefaultFolder = "quillstack-demo";
constexpr const char* kProjectName = "Demo.qsp";
constexpr const char* kSampleFolders[] = {"Header Files", "Source Code"};

// The project file of the demo: a new project with the sample's title and
// the English page set. It is written on every run, so the demo always shows
// the same pages; the copied files are kept (see RunDemo). The system's
// error number of a failure, 0 when written.
int WriteDemoProject(const std::string& path) {
  CWorkSpaceObj ws;
  ws.m_strTitle = "Sketchpad Class Library";
  ws.m_strDescription =
      "A small drawing library: shapes on layers in a document, shown by views, "
      "edited with tools and dialogs.";
  ws.m_nLanguage = LanguageCode(PageLanguage::Eng);
  int error = 0;
  ws.SaveToFile(path, &error);
  return error;
}

int RunDemo(const CommandArgs& args) {
  const std::string given = args.positional.empty() ? kDefaultFolder : args.positional[0];
  if (given.empty()) return UsageError("demo", "empty folder name");
  std::string folder = given;
  if (!folder.ends_with('/')) folder += '/';

  const std::string sample = DataFolder() + "sample/";
  for (const char* sub : kSampleFolders)
    if (!IsFolder(sample + sub)) return Fail(sample + sub, "the bundled sample is missing");

  if (PathExists(given) && !IsFolder(given)) return Fail(given, "exists and is not a folder");
  if (!KtExtFileSystem::CreateFolders(folder)) return Fail(given, "cannot create folder");

  // Files already in the folder are kept: a second run, or headers the user
  // has edited, are not overwritten.
  // A link in a subfolder's place would have the sample copied wherever it
  // leads.
  for (const char* sub : kSampleFolders)
    if (PathExists(folder + sub) && !IsRealFolder(folder + sub))
      return Fail(folder + sub, errno == ELOOP ? "is a link; the sample is copied only into a real folder"
                                               : "exists and is not a folder");
  for (const char* sub : kSampleFolders)
    if (!KtExtFileSystem::CopyFolderTree(nullptr, sample + sub, folder + sub))
      return Fail(folder + sub, "cannot copy the sample's files here");

  const std::string project = folder + kProjectName;
  if (int error = WriteDemoProject(project)) return Fail(project, ProjectSaveFailure(error));

  BuildSettings settings;
  settings.verbose = args.Has("--verbose");
  std::string indexPage;
  if (int status = BuildProjectPages(project, settings, indexPage)) return status;
  std::string text = "Made the project " + project + " of the sample library and wrote its pages.\n";
  text += "Open this file in a browser:\n" + indexPage + "\n";
  if (!WriteStdout(text)) return Fail("standard output", std::strerror(errno));
  return 0;
}

constexpr OptionSpec kOptions[] = {
    {"--verbose", "", "print every status text of the run on standard error"},
};

}  // namespace

const Command kDemoCommand{
    .name = "demo",
    .synopsis = "[DIR] [--verbose]",
    .summary = "Make a project of the bundled sample library and write its pages",
    .description =
        "Creates DIR (default ./quillstack-demo), copies the sample library's\n"
        "\"Header Files/\" and \"Source Code/\" into it, writes the project file\n"
        "DIR/Demo.qsp (title \"Sketchpad Class Library\", English pages) and writes\n"
        "the pages exactly as 'generate DIR/Demo.qsp' does. The last line printed\n"
        "is the Index.htm to open in a browser.\n"
        "\n"
        "Running it again into the same folder keeps the copied files that are\n"
        "already there (so edited headers stay), writes Demo.qsp anew and rewrites\n"
        "the pages.\n",
    .options = kOptions,
    .minPositional = 0,
    .maxPositional = 1,
    .positionalName = "DIR",
    .run = RunDemo,
};

}  // namespace qs::cli
