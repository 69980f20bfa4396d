// quillstack-cli analyze PATH [--json]: analyses the headers of a project or
// folder and lists the class model.
#include <string>
#include <vector>

#include "cli/class_listing.h"
#include "cli/cli_output.h"
#include "cli/commands.h"
#include "cli/project_path.h"
#include "core/model/workspace.h"
#include "core/platform/progress.h"

namespace qs::cli {

namespace {

// Counts the header files the analysis went through: its progress position
// after each file is the number of files done.
class FileCounter : public ProgressSink {
 public:
  void BeginProgress(const std::string&, int, int) override {}
  void SetProgressPos(int pos) override { m_files = pos; }
  void EndProgress() override {}
  int Files() const { return m_files; }

 private:
  int m_files = 0;
};

int RunAnalyze(const CommandArgs& args) {
  const std::string& path = args.positional[0];
  CWorkSpaceObj ws;
  HeaderSource source;
  if (auto error = ResolveHeaderSource(path, ws, source)) return Fail(error->subject, error->message);
  if (source.headerFolderMissing) Warn(source.headerFolder, "no such folder; the project has no headers");

  FileCounter counter;
  std::vector<CWorkSpaceObj::UnreadableHeader> unreadable;
  ws.ParseHeaders(source.headerFolder, &counter, &unreadable);
  WarnUnreadable(unreadable);

  OutputBuffer out;
  if (args.Has("--json"))
    WriteClassJson(out, ws.m_listClasses);
  else
    WriteClassTree(out, ws.m_listClasses, counter.Files() - static_cast<int>(unreadable.size()));
  if (!out.Finish()) return Fail("standard output", out.Error());
  return 0;
}

constexpr OptionSpec kOptions[] = {
    {"--json", "", "write the class model as JSON instead of the readable tree"},
};

}  // namespace

const Command kAnalyzeCommand{
    .name = "analyze",
    .synopsis = "PATH [--json]",
    .summary = "Analyse the headers of a project and list its classes and members",
    .description =
        "PATH is a project file (.qsp), whose folder's \"Header Files/\" is analysed,\n"
        "or a folder. A folder that holds a \"Header Files\" subfolder (a project\n"
        "folder) has that subfolder analysed; any other folder is analysed itself.\n"
        "Every plain file of the header folder is read, whatever its extension.\n"
        "\n"
        "The listing shows one block per class: its bases, its header and source\n"
        "file, then its member functions and variables marked by access (+ public,\n"
        "# protected, - private) with their comments, and a closing summary line.\n"
        "\n"
        "With --json the output is {\"classes\":[...]} in analysis order, each class\n"
        "with every field of its class, function and variable records. Text is\n"
        "written byte for byte: each byte of a header becomes the code point of the\n"
        "same value (U+0000..U+00FF), so any code page survives the round trip.\n",
    .options = kOptions,
    .minPositional = 1,
    .maxPositional = 1,
    .positionalName = "PATH",
    .run = RunAnalyze,
};

}  // namespace qs::cli
