// quillstack-cli recent: the recent-projects list the desktop program shows.
#include <string>

#include "cli/cli_output.h"
#include "cli/commands.h"
#include "core/project/ini_settings.h"
#include "core/project/recent_projects.h"

namespace qs::cli {

namespace {

// The list is read from the per-user settings file through the same store and loader the other
// commands use, and each path is printed through DisplayName in list order. Output is buffered, so
// an empty list prints nothing and returns 0, and a failed write is reported once at Finish.
int RunRecent(const CommandArgs&) {
  IniSettingsStore store(IniSettingsStore::UserFile(kSettingsOrganization, kSettingsApplication));
  RecentProjectList list;
  LoadRecentProjects(store, list);
  OutputBuffer out;
  for (const std::string& path : list) out.Text() += DisplayName(path) + "\n";
  if (!out.Finish()) return Fail("standard output", out.Error());
  return 0;
}

}  // namespace

// The command takes no options and no positionals.
const Command kRecentCommand{
    .name = "recent",
    .synopsis = "",
    .summary = "List the recently used projects, most recent first",
    .description =
        "Prints the project files of the recent-projects list, one per line, most\n"
        "recent first. The list is the desktop program's: it lives under the key\n"
        "Chinese/IDE3.30/RecentProjects of $XDG_CONFIG_HOME/Vantrell Software/Visual\n"
        "Quillstack.ini (~/.config when XDG_CONFIG_HOME is not set). The project\n"
        "commands keep it as the desktop program does: opening, creating or saving a\n"
        "project puts it first, and a project file found missing or invalid leaves it.\n",
    .options = {},
    .minPositional = 0,
    .maxPositional = 0,
    .positionalName = "",
    .run = RunRecent,
};

}  // namespace qs::cli
