// quillstack-cli show PROJECT.qsp: every setting the project file stores.
#include <string>

#include "cli/cli_output.h"
#include "cli/commands.h"
#include "cli/project_cli.h"
#include "core/model/workspace.h"
#include "core/project/project_settings.h"
#include "core/project/project_text.h"

namespace qs::cli {

namespace {

// A value for the listing: texts decoded from the project code page, codes
// with their meaning; lines after the first indented.
std::string Display(const ProjectSession& session, const ProjectSetting& setting) {
  // The workspace supplies the codes and the session's registry supplies the component names.
  const CWorkSpaceObj& ws = session.WorkSpace();
  // The raw stored value, before any decoding or added meaning.
  std::string value = GetProjectSetting(ws, setting);
  switch (setting.kind) {
    case SettingKind::Text:
    case SettingKind::FileName:
    case SettingKind::Titles:
      // All three text kinds are stored in the project code page and are decoded to UTF-8 for
      // display.
      value = ProjectTextToUtf8(value);
      break;
    case SettingKind::Language:
      // The name is added only when LanguageName knows the code; an unknown code is shown bare.
      if (!LanguageName(ws.m_nLanguage).empty())
        value += " (" + std::string(LanguageName(ws.m_nLanguage)) + ")";
      break;
    case SettingKind::Component:
      // Id 0 is shown as "(none)"; then every registry entry with a matching id adds its name, so
      // a repeated id adds each of its names.
      if (ws.m_nComponentLibrary == 0) value += " (none)";
      for (const CGenMenuObj& entry : session.Registry().m_entries)
        if (entry.m_nID == ws.m_nComponentLibrary) value += " (" + entry.m_strName + ")";
      break;
    default:
      break;
  }
  std::string out;
  size_t start = 0;
  // Splits on '\n' and drops a '\r' left before it, so "a\r\nb" gives "a", then "b" on the next
  // line indented four spaces; each piece goes through DisplayName, and a value with no newline is
  // only DisplayName(value).
  for (size_t nl; (nl = value.find('\n', start)) != std::string::npos; start = nl + 1) {
    std::string line = value.substr(start, nl - start);
    if (line.ends_with('\r')) line.pop_back();
    out += DisplayName(line) + "\n    ";
  }
  return out + DisplayName(value.substr(start));
}

int RunShow(const CommandArgs& args) {
  CliProject project;
  if (int status = project.Open(args.positional[0])) return project.Finish(status);
  OutputBuffer out;
  out.Text() += "project: " + project.Session().ProjectFilePath() + "\n";
  // One line per setting, Titles included, in ProjectSettings order, after the project path line.
  for (const ProjectSetting& setting : ProjectSettings())
    out.Text() += std::string(setting.key) + ": " + Display(project.Session(), setting) + "\n";
  // The buffered listing is written here, so a failed write gives one error and status.
  if (!out.Finish()) return project.Finish(Fail("standard output", out.Error()));
  return project.Finish(0);
}

}  // namespace

const Command kShowCommand{
    .name = "show",
    .synopsis = "PROJECT.qsp",
    .summary = "List every setting a project stores",
    .description =
        "Prints one line \"key: value\" per setting, with the keys that the set command\n"
        "takes. Texts are shown as UTF-8 (the project holds them in GBK), colours as\n"
        "#RRGGBB, the language and the component library with their names. The lines\n"
        "after the first of a multi-line value are indented.\n",
    .options = {},
    .minPositional = 1,
    .maxPositional = 1,
    .positionalName = "PROJECT.qsp",
    .run = RunShow,
};

}  // namespace qs::cli
