// quillstack-cli set PROJECT.qsp KEY=VALUE...: changes stored settings of a
// project and saves it, as the settings dialog's OK and a save do.
#include <climits>
#include <string>
#include <utility>
#include <vector>

#include "cli/cli_output.h"
#include "cli/commands.h"
#include "cli/project_cli.h"
#include "core/model/workspace.h"
#include "core/project/project_settings.h"

namespace qs::cli {

namespace {

constexpr std::string_view kName = "set";

// Gives the settable keys in ProjectSettings order, comma-separated (for example "title,
// description, language"), leaving out the Titles kind, for the unknown-key message.
std::string KeyList() {
  std::string keys;
  for (const ProjectSetting& s : ProjectSettings())
    if (s.kind != SettingKind::Titles) keys += (keys.empty() ? "" : ", ") + std::string(s.key);
  return keys;
}

// Runs in two passes: every KEY=VALUE is parsed and converted first, and the project is opened and
// changed only after all of them pass.
int RunSet(const CommandArgs& args) {
  // Every assignment is checked before the project is touched.
  std::vector<std::pair<const ProjectSetting*, std::string>> changes;
  for (size_t i = 1; i < args.positional.size(); ++i) {
    const std::string& a = args.positional[i];
    // The split is at the first '=', so "title=a=b" sets title to "a=b", and "title=" passes an
    // empty value on.
    const size_t eq = a.find('=');
    if (eq == std::string::npos) return UsageError(kName, "'" + a + "' is not KEY=VALUE");
    const ProjectSetting* setting = FindProjectSetting(a.substr(0, eq));
    // Titles settings are listed by show but cannot be set, so their keys count as unknown here.
    if (!setting || setting->kind == SettingKind::Titles)
      return UsageError(kName, "unknown key '" + a.substr(0, eq) + "' (keys: " + KeyList() + ")");
    std::string value = a.substr(eq + 1);
    // Only texts and file names are converted to the project code page; every other value goes to
    // SetProjectSetting as typed, which parses it.
    if (setting->kind == SettingKind::Text || setting->kind == SettingKind::FileName) {
      auto text = ProjectText(setting->key, value);
      if (!text) return 1;
      value = *text;
    }
    changes.emplace_back(setting, std::move(value));
  }

  CliProject project;
  if (int status = project.Open(args.positional[0])) return project.Finish(status);
  CWorkSpaceObj& ws = project.Session().WorkSpace();
  // Changes are applied in command-line order, so a key given twice keeps its last value; the
  // first refusal returns without saving.
  for (const auto& [setting, value] : changes) {
    std::string error;
    if (!SetProjectSetting(ws, project.Session().Registry(), *setting, value, error))
      return project.Finish(Fail(std::string(setting->key) + "=" + value, error));
  }
  ws.m_bModified = 1;
  // A failed save is reported against the project file path.
  if (!project.Session().SaveProject())
    return project.Finish(
        Fail(project.Session().ProjectFilePath(), ProjectSaveFailure(project.Session().SaveError())));
  return project.Finish(0);
}

}  // namespace

const Command kSetCommand{
    .name = "set",
    .synopsis = "PROJECT.qsp KEY=VALUE...",
    .summary = "Change settings a project stores",
    .description =
        "Sets each KEY (as the show command lists them) to VALUE and saves the project;\n"
        "nothing is saved when any assignment is refused. Texts are taken as UTF-8 and\n"
        "stored in the project code page (GBK). Keys: title, description, language\n"
        "(chs, cht, eng or a code), author, department, email, url, company, copyright,\n"
        "component (none, an id or a name of Component.dat), chart-background,\n"
        "base-class-colour, derived-class-colour, component-class-colour (#RRGGBB),\n"
        "shadow (1 or 0), shadow-size (pixels), help-title, help-default-topic,\n"
        "help-contents, help-index, help-compiled and help-project-file (file names).\n",
    .options = {},
    .minPositional = 2,
    .maxPositional = INT_MAX,
    .positionalName = "PROJECT.qsp and KEY=VALUE",
    .run = RunSet,
};

}  // namespace qs::cli
