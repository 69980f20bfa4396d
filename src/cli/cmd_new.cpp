// quillstack-cli new LOCATION NAME [options] [FILES...]: creates a project
// as the new-project wizard's Finish does, after the wizard's checks.
#include <climits>
#include <string>

#include "cli/cli_output.h"
#include "cli/commands.h"
#include "cli/project_cli.h"
#include "core/platform/cstr.h"
#include "core/project/new_project.h"
#include "core/project/project_files.h"
#include "core/project/project_messages.h"
#include "core/project/project_settings.h"

namespace qs::cli {

namespace {

// Used as the command name in the usage errors below.
constexpr std::string_view kName = "new";

// Options that fill a text of the request, in the project code page.
struct TextOption {
  std::string_view option;
  // The member of the request that receives the option's converted value.
  std::string NewProjectRequest::*field;
};
// One loop in RunNew handles every entry of this table, and ProjectText is given the entry's
// option name, so a conversion error names the option.
constexpr TextOption kTextOptions[] = {
    {"--title", &NewProjectRequest::title},     {"--description", &NewProjectRequest::description},
    {"--author", &NewProjectRequest::author},   {"--department", &NewProjectRequest::department},
    {"--email", &NewProjectRequest::email},     {"--url", &NewProjectRequest::url},
    {"--company", &NewProjectRequest::company}, {"--copyright", &NewProjectRequest::copyright},
};

// The checks follow the wizard's pages in order: name, location, language, component, texts. Each
// refusal returns before NewProject, so nothing is created on disk until every value has passed.
int RunNew(const CommandArgs& args) {
  std::string location = args.positional[0];
  // The name is trimmed before it is checked and used, so " Foo " becomes "Foo"; a refusal still
  // shows the name as typed.
  const std::string name = cs::Trimmed(args.positional[1]);

  // The wizard's first page.
  WizardCheck check = CheckProjectName(name);
  if (!check.ok) return Fail(args.positional[1], check.message);
  // The location names the folder that receives the project folder.
  if (location.empty()) return UsageError(kName, "LOCATION is empty");
  // A relative location is made full, and a '/' is added if missing, so that CheckProjectLocation
  // and ProjectLocationFor always get a folder path ending in '/'.
  location = FullPath(location);
  if (!location.ends_with('/')) location += '/';
  check = CheckProjectLocation(location, name);
  // The error names the project file that would have been written, LOCATION/NAME/NAME.qsp as
  // ProjectLocationFor builds it.
  if (!check.ok) return Fail(ProjectLocationFor(location, name) + "/" + name + ".qsp", check.message);

  // The second page: language, then the defaults that depend on it.
  int language = LanguageCode(PageLanguage::Eng);
  // Without --language the English code stays; an unparsable value is a usage error.
  if (args.Has("--language") && !ParseLanguageCode(args.Value("--language"), language))
    return UsageError(kName, "unknown language '" + args.Value("--language") + "' (chs, cht, eng or a code)");
  // The defaults are built only once the language is known, as some of them depend on it.
  NewProjectRequest request = DefaultNewProjectRequest(language);
  // The request holds the project folder, not LOCATION itself.
  request.location = ProjectLocationFor(location, name);
  request.name = name;

  // The project exists before the component is parsed because the component libraries come from
  // its session's registry.
  CliProject project;
  if (args.Has("--component")) {
    const std::string text = args.Value("--component");
    // A name that does not parse and an id that fails the check both give the same message, shown
    // with the text as typed.
    if (!ParseComponent(project.Session().Registry(), text, request.component) ||
        !CheckComponent(project.Session().Registry(), request.component).ok)
      return Fail(text, kMsgChooseComponent);
  }
  for (const TextOption& t : kTextOptions) {
    if (!args.Has(t.option)) continue;
    auto text = ProjectText(t.option, args.Value(t.option));
    // A text that cannot be stored in the project code page ends the command with status 1.
    if (!text) return 1;
    request.*t.field = *text;
  }
  // Every positional after LOCATION and NAME is a file to copy, made full and kept in command-line
  // order.
  for (size_t i = 2; i < args.positional.size(); ++i) request.files.push_back(FullPath(args.positional[i]));

  const bool saved = project.Session().NewProject(request);
  const std::string file = project.Session().ProjectFilePath();
  // The project file path is read from the session after NewProject, which sets it.
  if (!saved) return project.Finish(Fail(file, ProjectSaveFailure(project.Session().SaveError())));
  std::string text = "created " + file + "\n";
  // The host's summary of the copied and skipped files is printed only when files were given.
  if (!request.files.empty()) text += project.Host().Summary() + "\n";
  if (!WriteStdout(text)) return project.Finish(Fail("standard output", "cannot write"));
  // The project has been created at this point, yet the status is 1 when the host noted a failure
  // while handling the files.
  return project.Finish(project.Host().failed ? 1 : 0);
}

constexpr OptionSpec kOptions[] = {
    {"--title", "T", "project title (default: the wizard's \"标题\")"},
    {"--language", "L", "page language: chs, cht, eng (default) or a code"},
    {"--component", "ID", "component library: none (default), an id or a name of Component.dat"},
    {"--description", "D", "description (default: the wizard's text for the language)"},
    {"--author", "A", "author (default \"Author Name\")"},
    {"--department", "D", "author's department"},
    {"--email", "E", "e-mail address (default \"mailto:\")"},
    {"--url", "U", "home page address (default \"http://\")"},
    {"--company", "C", "company (default \"Author Company Name\")"},
    {"--copyright", "C", "copyright statement"},
};

}  // namespace

// maxPositional of INT_MAX lets any number of FILES follow LOCATION and NAME.
const Command kNewCommand{
    .name = "new",
    .synopsis = "LOCATION NAME [OPTIONS] [FILES...]",
    .summary = "Create a project as the new-project wizard does",
    .description =
        "Creates the project folder LOCATION/NAME/ with its subfolders \"Header Files\",\n"
        "\"Source Code\", \"Output_Chs\", \"Output_GB5\" and \"Output_Eng\", copies FILES into\n"
        "\"Header Files\" or \"Source Code\" by extension (.h .hpp .hxx .inl .hm, and .c .cc\n"
        ".cpp .cxx .def .rc .rc2; other files are skipped) and writes LOCATION/NAME/NAME.qsp,\n"
        "which becomes the most recent project.\n"
        "\n"
        "NAME may hold ASCII letters, digits and \"_\" only, and LOCATION must not hold\n"
        "a project of that name already; the wizard's messages say why a name is refused.\n"
        "Texts are taken as UTF-8 and stored in the project code page (GBK).\n",
    .options = kOptions,
    .minPositional = 2,
    .maxPositional = INT_MAX,
    .positionalName = "LOCATION and NAME",
    .run = RunNew,
};

}  // namespace qs::cli
