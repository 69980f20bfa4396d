// quillstack-cli help-project PROJECT.qsp [options]: writes the HTML Help
// project, contents and index files of a project's pages, as the help build
// command does with the values its dialog confirms.
#include <chrono>
#include <iterator>
#include <string>
#include <vector>

#include "cli/cli_output.h"
#include "cli/commands.h"
#include "cli/interrupt_guard.h"
#include "cli/project_cli.h"
#include "core/helpbuild/help_command.h"
#include "core/model/workspace.h"
#include "core/project/project_files.h"
#include "core/project/project_messages.h"

namespace qs::cli {

namespace {

constexpr std::string_view kName = "help-project";

struct HelpOption {
  std::string_view option;
  std::string CWorkSpaceObj::*field;
  bool fileName;  // a file name in the output folder
};
constexpr HelpOption kHelpOptions[] = {
    {"--title", &CWorkSpaceObj::m_strHelpTitle, false},
    {"--default-topic", &CWorkSpaceObj::m_strHelpDefaultTopic, true},
    {"--contents", &CWorkSpaceObj::m_strHelpContentsFile, true},
    {"--index", &CWorkSpaceObj::m_strHelpIndexFile, true},
    {"--compiled", &CWorkSpaceObj::m_strHelpCompiledFile, true},
    {"--project-file", &CWorkSpaceObj::m_strHelpProjectFile, true},
};

int RunHelpProject(const CommandArgs& args) {
  CliProject project;
  // The compile time-out: the option, else the user setting, else the
  // default for the project's size.
  std::chrono::seconds timeout{0};
  if (args.Has("--timeout")) {
    timeout = ParseHelpCompileTimeout(args.Value("--timeout"));
    if (timeout.count() == 0) return Fail(args.Value("--timeout"), "not a time-out in seconds (--timeout)");
  } else if (auto stored = project.Settings().ReadString(kHelpCompileTimeoutKey)) {
    timeout = ParseHelpCompileTimeout(*stored);
  }
  if (int status = project.Open(args.positional[0])) return project.Finish(status);
  ProjectSession& session = project.Session();
  CWorkSpaceObj& ws = session.WorkSpace();

  // The settings as stored: the project file is rewritten only when one
  // of them changes.
  std::vector<std::string> stored;
  for (const HelpOption& o : kHelpOptions) stored.push_back(ws.*o.field);

  // What the dialog shows: the stored values, empty ones filled with the
  // defaults; then what the user types over them.
  FillHelpDefaults(ws, session.m_strProjectName);
  for (const HelpOption& o : kHelpOptions) {
    if (!args.Has(o.option)) continue;
    auto text = ProjectText(o.option, args.Value(o.option));
    if (!text) return project.Finish(1);
    ws.*o.field = *text;
  }
  // The help files are written into the output folder and nowhere else.
  for (const HelpOption& o : kHelpOptions)
    if (o.fileName && !(ws.*o.field).empty() && !IsPlainFileName(ws.*o.field))
      return project.Finish(
          Fail(ws.*o.field, "not a plain file name (" + std::string(o.option.substr(2)) + ")"));
  // The default page is chosen from the pages of the project's language.
  if (!ResolveDefaultTopic(ws, session.m_strProjectDir))
    return project.Finish(Fail(ws.m_strHelpDefaultTopic, std::string(HelpSettingMissingMessage(1000)) +
                                                             " (no generated page begins with this name)"));
  if (int missing = FirstMissingHelpSetting(ws))
    return project.Finish(Fail(args.positional[0], HelpSettingMissingMessage(missing)));
  bool changed = false;
  for (size_t i = 0; i < std::size(kHelpOptions); ++i) changed |= ws.*kHelpOptions[i].field != stored[i];
  ws.m_bModified = 1;

  HelpBuildResult built = BuildHelpProject(ws, session.m_strProjectDir, session.m_strProjectName);
  int status = 0;
  for (const auto& file : built.failedFiles) status = Fail(file.path, CannotBeWritten(file.error));
  for (const std::string& path : built.leftOut) Warn(path, kHelpNameLeftOut);
  if (changed && !session.SaveProject())
    status = Fail(session.ProjectFilePath(), ProjectSaveFailure(session.SaveError()));
  std::string text = "help project " + built.projectFile + "\n";

  if (args.Has("--compile")) {
    HelpCompileLimits limits;
    limits.timeout = timeout;
    limits.cancel = &InterruptGuard::Flag();
    HelpOpenResult compiled;
    {
      // Ctrl-C ends the compiler and everything it started.
      InterruptGuard guard;
      compiled = CompileHelpProject(built.languageFolder, ws.m_strHelpProjectFile, limits);
    }
    if (compiled.ok) {
      text += "compiled " + compiled.chmPath + "\n";
    } else {
      std::string why = compiled.message;
      if (compiled.failure == HelpCompileFailure::ExitCode && !compiled.output.empty())
        why += "\n" + compiled.output;
      status = Fail(built.projectFile, why);
    }
  }
  if (!WriteStdout(text)) status = Fail("standard output", "cannot write");
  return project.Finish(status);
}

constexpr OptionSpec kOptions[] = {
    {"--title", "T", "help window title (default: the project title)"},
    {"--default-topic", "F", "default page: the first page whose name begins with F (default index.htm)"},
    {"--contents", "F", "contents file (default NAME.hhc)"},
    {"--index", "F", "index file (default NAME.hhk)"},
    {"--compiled", "F", "compiled help file (default NAME.chm)"},
    {"--project-file", "F", "help project file (default NAME.hhp)"},
    {"--compile", "", "compile the help project with chmcmd"},
    {"--timeout", "SECONDS",
     "end the compile after SECONDS (default: the setting, else 3 minutes and more for large projects)"},
};

}  // namespace

const Command kHelpProjectCommand{
    .name = "help-project",
    .synopsis = "PROJECT.qsp [OPTIONS] [--compile]",
    .summary = "Write the HTML Help project of a project's generated pages",
    .description =
        "Stores the help settings (the values stored before, defaults for empty ones,\n"
        "then the options) in the project file and writes the help project, contents\n"
        "and index files beside the pages of the project's language (Output_Chs/,\n"
        "Output_GB5/ or Output_Eng/). The pages must have been generated: the default\n"
        "page is the first page of \"Htmls/\" whose name begins with the default topic,\n"
        "ignoring case. With --compile the help project is compiled with chmcmd\n"
        "(Debian package fp-utils); a compile that runs past its time-out, or is\n"
        "interrupted, is ended with every process it started.\n",
    .options = kOptions,
    .minPositional = 1,
    .maxPositional = 1,
    .positionalName = "PROJECT.qsp",
    .run = RunHelpProject,
};

}  // namespace qs::cli
