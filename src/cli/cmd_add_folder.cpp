// quillstack-cli add-folder PROJECT.qsp FOLDER [--types LIST] [--recurse]:
// copies the matching files of a folder into a project, as the
// add-from-folder command does.
#include <string>

#include "cli/cli_output.h"
#include "cli/commands.h"
#include "cli/project_cli.h"
#include "core/project/project_files.h"

namespace qs::cli {

namespace {

constexpr std::string_view kName = "add-folder";

// The folder is checked before the project is opened, so a missing folder fails without touching
// the project; the message names the argument as typed, not its full path.
int RunAddFolder(const CommandArgs& args) {
  const std::string folder = FullPath(args.positional[1]);
  if (!IsFolder(folder)) return Fail(args.positional[1], "no such folder");
  // Without --types, the extensions of the first FolderFileTypes entry are taken.
  std::vector<std::string> types = FolderFileTypes().front().extensions;
  if (args.Has("--types")) {
    // A given list replaces the default entirely; one that parses to no extension is a usage
    // error.
    types = ParseExtensionList(args.Value("--types"));
    if (types.empty()) return UsageError(kName, "--types names no extension");
  }

  CliProject project;
  if (int status = project.OpenForAdding(kName, args)) return project.Finish(status);
  // Only the types and the --recurse flag are passed here; args, with any --overwrite or --keep,
  // went to OpenForAdding.
  project.Session().AddFolder(folder, types, args.Has("--recurse"));
  return project.FinishAdding();
}

// --types and --recurse are this command's own; the last two are shared with add.
constexpr OptionSpec kOptions[] = {
    {"--types", "LIST", "extensions to take, as \".h;.cpp\", or * for every file"},
    {"--recurse", "", "also take the files of every subfolder"},
    kOverwriteOption,
    kKeepOption,
};

}  // namespace

const Command kAddFolderCommand{
    .name = "add-folder",
    .synopsis = "PROJECT.qsp FOLDER [--types LIST] [--recurse] [--overwrite|--keep]",
    .summary = "Copy the matching files of a folder into a project",
    .description =
        "Takes every plain file of FOLDER whose extension is in LIST (default\n"
        "\".h;.hpp;.tlh;.inl;.rc;.c;.cpp;.cxx;.tli\"; \"*\" takes every file) and copies it\n"
        "as the add command does. With --recurse the subfolders follow, depth first in\n"
        "listing order. All files land flat in \"Header Files/\" or \"Source Code/\": a\n"
        "second file of the same name meets the overwrite question.\n",
    .options = kOptions,
    .minPositional = 2,
    .maxPositional = 2,
    .positionalName = "PROJECT.qsp and FOLDER",
    .run = RunAddFolder,
};

}  // namespace qs::cli
