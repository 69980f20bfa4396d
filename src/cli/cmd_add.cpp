// quillstack-cli add PROJECT.qsp FILES... [--overwrite|--keep]: copies files
// into a project as the add-files command does.
#include <climits>
#include <string>

#include "cli/cli_output.h"
#include "cli/commands.h"
#include "cli/project_cli.h"
#include "core/project/project_files.h"

namespace qs::cli {

namespace {

constexpr std::string_view kName = "add";

// The first positional argument names the project, which OpenForAdding opens; every later one is a
// file, made a full path before the session copies it, and the two-argument minimum guarantees at
// least one file.
int RunAdd(const CommandArgs& args) {
  CliProject project;
  // A nonzero status from opening is passed through Finish rather than returned directly.
  if (int status = project.OpenForAdding(kName, args)) return project.Finish(status);

  std::vector<std::string> files;
  for (size_t i = 1; i < args.positional.size(); ++i) files.push_back(FullPath(args.positional[i]));
  project.Session().AddFiles(files);
  // FinishAdding gives the exit status once AddFiles has gone through the list.
  return project.FinishAdding();
}

// Only the shared overwrite and keep options; RunAdd does not read them itself, and they reach
// OpenForAdding inside args.
constexpr OptionSpec kOptions[] = {kOverwriteOption, kKeepOption};

}  // namespace

const Command kAddCommand{
    .name = "add",
    .synopsis = "PROJECT.qsp FILES... [--overwrite|--keep]",
    .summary = "Copy files into a project",
    .description =
        "Copies each file into the project's \"Header Files/\" (.h .hpp .hxx .inl .hm) or\n"
        "\"Source Code/\" (.c .cc .cpp .cxx .def .rc .rc2) under its own name; files of\n"
        "other types are skipped. A file already in the project is replaced only on\n"
        "--overwrite or when the question is answered yes on a terminal; without a\n"
        "terminal it is kept. A copy that fails leaves the project's file as it was.\n"
        "The summary line counts the files copied, replaced, kept, skipped and failed;\n"
        "the exit status is 1 when any file could not be read or copied.\n",
    .options = kOptions,
    .minPositional = 2,
    .maxPositional = INT_MAX,
    .positionalName = "PROJECT.qsp and FILES",
    .run = RunAdd,
};

}  // namespace qs::cli
