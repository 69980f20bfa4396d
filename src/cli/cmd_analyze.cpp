// quillstack-cli analyze PATH [--json | --encodings] [--verbose]: analyses the
// headers of a project or folder and lists the class model, or the encoding
// each header was read in.
#include <string>
#include <vector>

#include "cli/class_listing.h"
#include "cli/cli_output.h"
#include "cli/commands.h"
#include "cli/project_path.h"
#include "core/analysis/class_parser.h"
#include "core/model/workspace.h"
#include "core/platform/progress.h"
#include "core/platform/text_encoding.h"
#include "core/platform/textfile.h"

namespace qs::cli {

namespace {

// Counts the header files the analysis went through: its progress position
// after each file is the number of files done.
class FileCounter : public ProgressSink {
 public:
  void BeginProgress(const std::string&, int, int) override {}
  // Only the latest position is kept, not a sum, so the count is the files done when the analysis
  // last reported.
  void SetProgressPos(int pos) override { m_files = pos; }
  void EndProgress() override {}
  int Files() const { return m_files; }

 private:
  int m_files = 0;
};

// One line a header: the encoding's name in a column of the longest name's
// width, two blanks, the header's path.
// Per header: how its bytes were read (its byte order mark), then the code
// page its text is taken in for the site (see ChooseFileEncoding).
void WriteEncodings(OutputBuffer& out, const std::vector<analysis::HeaderReading>& readings,
                    const std::string& legacy) {
  // kColumn is the length of "UTF-8-BOM". Each name is padded to kColumn + 2 = 11 columns, so
  // "UTF-16LE" gets three blanks and "bytes" six.
  constexpr size_t kColumn = 9;       // "UTF-8-BOM"
  constexpr size_t kTextColumn = 12;  // "WINDOWS-1252"
  for (const analysis::HeaderReading& header : readings) {
    std::string& s = out.Text();
    const std::string_view name = TextEncodingName(header.info.encoding);
    s += name;
    s.append(kColumn + 2 - name.size(), ' ');
    std::string bytes;
    // The header is read again for its bytes; when that fails, the code-page column shows "-".
    const std::string text =
        ReadFileBytes(header.path, bytes) ? ChooseFileEncoding(bytes, legacy.c_str()) : "-";
    s += text;
    // The code page is padded to 14 columns, so "UTF-8" gets nine blanks; a name of 14 or more
    // characters still gets one blank so the path stays apart.
    s.append(text.size() < kTextColumn + 2 ? kTextColumn + 2 - text.size() : 1, ' ');
    // The path goes through DisplayName, so control bytes in it cannot break the line.
    s += DisplayName(header.path);
    s += '\n';
    out.MaybeFlush();
  }
}

// A count of one gives "1 statement of class bodies not read as members"; any other count takes
// the plural.
std::string UnreadCount(long long count) {
  return std::to_string(count) + (count == 1 ? " statement" : " statements") +
         " of class bodies not read as members";
}

// Statements that gave no member record, on standard error: per header with
// verbose, else their total over the header folder.
void WarnUnreadStatements(const std::vector<analysis::HeaderReading>& readings, const std::string& folder,
                          bool verbose) {
  // The total is a long long so the sum of many int counts has room.
  long long total = 0;
  for (const analysis::HeaderReading& header : readings) {
    const int count = header.info.unreadStatements;
    total += count;
    if (verbose && count > 0) Warn(header.path, UnreadCount(count));
  }
  // Headers with 1 and 3 such statements give, without --verbose, one warning on the folder for 4
  // statements; with --verbose they give one warning per header and no total.
  if (!verbose && total > 0) Warn(folder, UnreadCount(total) + " (--verbose names the headers)");
}

int RunAnalyze(const CommandArgs& args) {
  // The conflict is refused before the project is read.
  if (args.Has("--encodings") && args.Has("--json"))
    return UsageError("analyze", "--encodings and --json cannot be combined");
  std::string legacy = kDefaultSourceEncoding;
  // The last --source-encoding given wins, and it is checked even without --encodings, which alone
  // uses it here.
  for (const auto& [name, value] : args.options)
    if (name == "--source-encoding") legacy = value;
  if (!IsKnownEncoding(legacy.c_str()))
    return UsageError("analyze", "unknown source encoding '" + legacy + "'");
  const std::string& path = args.positional[0];
  CWorkSpaceObj ws;
  HeaderSource source;
  // ResolveHeaderSource fills the workspace and the header folder from PATH, or returns an error
  // with its subject and message.
  if (auto error = ResolveHeaderSource(path, ws, source)) return Fail(error->subject, error->message);
  // A missing header folder is only a warning; the analysis still runs.
  if (source.headerFolderMissing) Warn(source.headerFolder, "no such folder; the project has no headers");

  FileCounter counter;
  std::vector<CWorkSpaceObj::UnreadableHeader> unreadable;
  std::vector<analysis::HeaderReading> readings;
  // The counter takes the progress positions, unreadable headers are collected, the fourth
  // argument is left null, and each header's reading is kept for the encoding listing and the
  // warnings.
  ws.ParseHeaders(source.headerFolder, &counter, &unreadable, nullptr, &readings);
  WarnUnreadable(unreadable);
  // Warnings go to standard error before any listing is written.
  WarnUnreadStatements(readings, source.headerFolder, args.Has("--verbose"));

  OutputBuffer out;
  if (args.Has("--encodings"))
    WriteEncodings(out, readings, legacy);
  else if (args.Has("--json"))
    WriteClassJson(out, ws.m_listClasses);
  else
    WriteClassTree(out, ws.m_listClasses, counter.Files() - static_cast<int>(unreadable.size()));
  // Finish flushes what is still pending; a failure at any earlier flush also surfaces here, as
  // exit status 1.
  if (!out.Finish()) return Fail("standard output", out.Error());
  return 0;
}

constexpr OptionSpec kOptions[] = {
    {"--json", "", "write the class model as JSON instead of the readable tree"},
    {"--encodings", "", "list the encoding each header was read in instead of the classes"},
    {"--source-encoding", "NAME", "with --encodings: the code page of headers that are not UTF-8 (GB18030)"},
    {"--verbose", "", "name each header with statements not read as members"},
};

}  // namespace

const Command kAnalyzeCommand{
    .name = "analyze",
    .synopsis = "PATH [--json | --encodings [--source-encoding NAME]] [--verbose]",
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
        "same value (U+0000..U+00FF), so any code page survives the round trip.\n"
        "\n"
        "A header's first bytes decide how it is read: a UTF-8 byte order mark is\n"
        "skipped, a UTF-16 one (little- or big-endian) has the header converted to\n"
        "UTF-8, and a header without one is read as its bytes are, in whatever code\n"
        "page it was written. With --encodings the output is, instead of the classes,\n"
        "one line per header read, in analysis order: the encoding (bytes,\n"
        "UTF-8-BOM, UTF-16LE or UTF-16BE) padded with blanks to 11 columns, the\n"
        "code page the browser site takes its text in, padded to 14 columns (UTF-8\n"
        "for a header with a mark or of valid UTF-8, else the --source-encoding code\n"
        "page, GB18030 unless given, when the header is valid in it, else\n"
        "WINDOWS-1252), then the header's path, for example\n"
        "  UTF-16LE   UTF-8         Widgets/Header Files/Button.h\n"
        "  bytes      GB18030       Widgets/Header Files/Grid.h\n"
        "\n"
        "Statements of class bodies that look like member declarations but whose\n"
        "name is not a name give no member. When there are any, a warning on\n"
        "standard error names the header folder and their number; with --verbose\n"
        "a warning names each header that has any, with its number, instead.\n",
    .options = kOptions,
    .minPositional = 1,
    .maxPositional = 1,
    .positionalName = "PATH",
    .run = RunAnalyze,
};

}  // namespace qs::cli
