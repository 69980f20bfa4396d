// quillstack-cli import PROJECT.qsp FILE.dsw|.dsp|.mak: copies the source
// files a Visual C++ workspace, project or makefile lists into a project.
#include <string>

#include "cli/cli_output.h"
#include "cli/commands.h"
#include "cli/project_cli.h"
#include "core/project/project_files.h"

namespace qs::cli {

namespace {

constexpr std::string_view kName = "import";

int RunImport(const CommandArgs& args) {
  CliProject project;
  if (int status = project.OpenForAdding(kName, args)) return project.Finish(status);

  // Files the build file lists but that are gone are skipped, as the import
  // of the desktop program does; they are only warned about.
  project.Host().SetMissingIsWarning(true);
  project.Host().SetSubject(args.positional[1]);
  if (!project.Session().ImportBuildFile(FullPath(args.positional[1]))) return project.Finish(1);
  return project.FinishAdding();
}

constexpr OptionSpec kOptions[] = {kOverwriteOption, kKeepOption};

}  // namespace

const Command kImportCommand{
    .name = "import",
    .synopsis = "PROJECT.qsp FILE [--overwrite|--keep]",
    .summary = "Copy the files a Visual C++ workspace, project or makefile lists",
    .description =
        "FILE is a Developer Studio workspace (.dsw), project (.dsp) or makefile (.mak).\n"
        "Every source file it lists is copied as the add command does, in file order,\n"
        "under the name the file lists. A missing, unreadable or unknown FILE is an\n"
        "error (\"Project does not exist.\", \"Project cannot be opened.\", \"Unknown\n"
        "project type.\"); listed files that are missing are skipped with a warning.\n",
    .options = kOptions,
    .minPositional = 2,
    .maxPositional = 2,
    .positionalName = "PROJECT.qsp and FILE",
    .run = RunImport,
};

}  // namespace qs::cli
