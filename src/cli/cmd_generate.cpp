// quillstack-cli generate PROJECT.qsp [options]: writes one language's pages
// and charts of a project, as the desktop program's output command does.
#include <cerrno>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "cli/cli_output.h"
#include "cli/commands.h"
#include "cli/interrupt_guard.h"
#include "cli/project_build.h"
#include "core/chart/image_format.h"
#include "core/model/workspace.h"
#include "core/platform/text_encoding.h"
#include "core/project/project_analysis.h"
#include "core/project/project_settings.h"
#include "core/site/site_writer.h"

namespace qs::cli {

namespace {

// Used both as the command's name and in its usage messages.
constexpr std::string_view kName = "generate";

// Switches off the access filters named in a comma-separated list.
bool ParseHide(const std::string& list, BuildSettings& s, std::string& bad) {
  // Each kind name points at the BuildSettings flag it sets, through a pointer to member.
  const struct {
    std::string_view name;
    bool BuildSettings::*flag;
  } kinds[] = {
      {"public-functions", &BuildSettings::hidePublicFunctions},
      {"protected-functions", &BuildSettings::hideProtectedFunctions},
      {"private-functions", &BuildSettings::hidePrivateFunctions},
      {"public-variables", &BuildSettings::hidePublicVariables},
      {"protected-variables", &BuildSettings::hideProtectedVariables},
      {"private-variables", &BuildSettings::hidePrivateVariables},
  };
  size_t start = 0;
  // Using <= lets the text after the last comma be an item too. "a,b" yields "a" then "b", and
  // start ends at 4, past the size 3; an empty list yields one empty item, which is refused.
  while (start <= list.size()) {
    size_t comma = list.find(',', start);
    // With no further comma, the item runs to the end.
    if (comma == std::string::npos) comma = list.size();
    std::string_view item(list.data() + start, comma - start);
    bool known = false;
    for (const auto& k : kinds)
      if (k.name == item) {
        // Flags are only ever set, never cleared, so a kind named twice, or in two --hide options,
        // stays hidden.
        s.*k.flag = true;
        known = true;
      }
    // The first unknown item, including an empty one from a trailing or doubled comma, stops the
    // parse; flags of the items before it are already set.
    if (!known) {
      bad = std::string(item);
      return false;
    }
    start = comma + 1;
  }
  return true;
}

// The browser site of the project instead of the page set.
int RunSite(const std::string& projectFile, const BuildSettings& settings,
            const std::string& sourceEncoding) {
  // A nonzero status from opening the project is returned unchanged.
  BuildProject project;
  if (int status = OpenBuildProject(projectFile, settings, project)) return status;
  if (project.source.headerFolderMissing)
    Warn(project.source.headerFolder, "no such folder; the project has no classes");
  std::vector<CWorkSpaceObj::UnreadableHeader> unreadable;
  // The headers of the project folder's "Header Files/" are analysed; unreadable ones are
  // collected and warned about before the site is written.
  AnalyseProject(project.ws, project.projectDir + "Header Files/", nullptr, &unreadable);
  WarnUnreadable(unreadable);
  SiteOptions options;
  options.projectDir = project.projectDir;
  options.language = project.ws.m_nLanguage;
  options.sourceEncoding = sourceEncoding;
  SiteResult result;
  {
    // The guard lives only for the WriteSite call, and options.cancel points at its flag, so the
    // interrupt handling it sets up covers just the writing.
    InterruptGuard guard;
    options.cancel = &InterruptGuard::Flag();
    result = WriteSite(project.ws, options);
  }
  // A cancelled run names the folder where the partial site stays.
  if (result.cancelled)
    return Fail(projectFile, "interrupted; the pages written so far stay in " + result.folder);
  if (result.failures > 0) {
    std::string text = result.firstFailure;
    // With three failures the message is the first one followed by " (3 failures in all)"; a
    // single failure is given alone.
    if (result.failures > 1) text += " (" + std::to_string(result.failures) + " failures in all)";
    return Fail(projectFile, text);
  }
  // Five written and ten unchanged give "15 files: 5 written, 10 unchanged" on the line after the
  // index page.
  std::string text = result.indexPage + "\n" + std::to_string(result.written + result.unchanged) +
                     " files: " + std::to_string(result.written) + " written, " +
                     std::to_string(result.unchanged) + " unchanged";
  // The removed count is added only when something was removed.
  if (result.removed > 0) text += ", " + std::to_string(result.removed) + " removed";
  text += "\nheaders read as";
  // The first encoding is led by a blank and each later one by ", ", as in "headers read as UTF-8:
  // 4, GB18030: 1".
  const char* separator = " ";
  for (const auto& [encoding, count] : result.headerEncodings) {
    text += separator + encoding + ": " + std::to_string(count);
    separator = ", ";
  }
  if (result.headerEncodings.empty()) text += " nothing (no classes)";
  if (!WriteStdout(text + "\n")) return Fail("standard output", std::strerror(errno));
  return 0;
}

int RunGenerate(const CommandArgs& args) {
  BuildSettings settings;
  // Options are taken in the order given: a repeated --language, --image-format or --title keeps
  // its last value, while repeated --hide lists add up.
  for (const auto& [name, value] : args.options) {
    if (name == "--language") {
      int code = 0;
      // ParseLanguageCode accepts the names and numbers the message lists.
      if (!ParseLanguageCode(value, code))
        return UsageError(kName, "unknown language '" + value + "' (chs, cht, eng or a language code)");
      settings.language = code;
    } else if (name == "--image-format") {
      const std::optional<ImageFormat> format = ImageFormatNamed(value);
      // Refused before anything is read or written, with the exit status of
      // a bad choice of output (2), which scripts can tell from a failed run.
      if (!format) {
        // UsageError's own status of 1 is ignored here in favour of 2.
        UsageError(kName, "unknown image format '" + value + "' (bmp or png)");
        return 2;
      }
      settings.imageFormat = *format;
    } else if (name == "--title") {
      settings.title = value;
    } else if (name == "--hide") {
      std::string bad;
      if (!ParseHide(value, settings, bad))
        return UsageError(kName, "unknown member kind '" + bad + "' in --hide");
    }
  }
  // The site branch returns before --rebuild, --save and --verbose are read, so RunSite receives
  // only the language, title, image format and hide settings.
  if (args.Has("--site")) {
    std::string encoding = kDefaultSourceEncoding;
    // The last --source-encoding wins; it is read and checked only with --site.
    for (const auto& [name, value] : args.options)
      if (name == "--source-encoding") encoding = value;
    if (!IsKnownEncoding(encoding.c_str()))
      return UsageError(kName, "unknown source encoding '" + encoding + "'");
    return RunSite(args.positional[0], settings, encoding);
  }
  settings.rebuild = args.Has("--rebuild");
  settings.save = args.Has("--save");
  settings.verbose = args.Has("--verbose");

  std::string indexPage, counts;
  // A nonzero status from the build is returned as it is; on success, indexPage and counts hold
  // the two lines printed.
  if (int status = BuildProjectPages(args.positional[0], settings, indexPage, &counts)) return status;
  // A failed write to standard output is reported with the system's reason and exit status 1.
  if (!WriteStdout(indexPage + "\n" + counts + "\n")) return Fail("standard output", std::strerror(errno));
  return 0;
}

// The kinds --hide accepts are listed in the description, which this option's help text refers to.
constexpr OptionSpec kOptions[] = {
    {"--language", "LANG", "chs, cht, eng or a language code (1000, 1001, 1002)"},
    {"--title", "TEXT", "the project title for this run"},
    {"--rebuild", "", "delete the language's Htmls folder first"},
    {"--image-format", "FORMAT", "bmp (the default) or png: the file format of the charts"},
    {"--hide", "KINDS", "leave out member kinds: a comma-separated list (see above)"},
    {"--save", "", "store --language and --title into the project file"},
    {"--site", "", "write the browser site (Site_Eng/, Site_Chs/ or Site_Cht/) instead of the pages"},
    {"--source-encoding", "NAME", "code page of headers that are not UTF-8 (default GB18030)"},
    {"--verbose", "", "print every status text of the run on standard error"},
};

}  // namespace

const Command kGenerateCommand{
    .name = kName,
    .synopsis =
        "PROJECT.qsp [--language LANG] [--title TEXT] [--rebuild] [--image-format FORMAT] [--hide KINDS] "
        "[--save] [--site [--source-encoding NAME]] [--verbose]",
    .summary = "Write the HTML pages and charts of a project in one language",
    .description =
        "Does what the desktop program does when the project is opened and the\n"
        "output command is given: the headers of the project's \"Header Files/\"\n"
        "folder are analysed, and the pages and charts of the project's language\n"
        "are written below the project folder: Output_Eng/Htmls/ (English),\n"
        "Output_Chs/Htmls/ (Simplified Chinese, also for any other code) or\n"
        "Output_GB5/Htmls/ (Traditional Chinese). Files of earlier runs that are\n"
        "not written again stay unless --rebuild is given; the help project files\n"
        "beside Htmls/ are never touched.\n"
        "\n"
        "The charts (Image2/A_Hierarchy_Chart and one chain bitmap per class) are\n"
        "uncompressed BMP files unless --image-format png is given: PNG files hold\n"
        "the same pixels in a fraction of the bytes, and a hierarchy chart too large\n"
        "for a BMP file is written as PNG. The pages link to the files of the\n"
        "format written; files of the other format from earlier runs stay until\n"
        "--rebuild. An unknown format is refused with exit status 2.\n"
        "\n"
        "The options change this run only; with --save the language and the title\n"
        "are also stored into the project file. --hide takes any of\n"
        "public-functions, protected-functions, private-functions,\n"
        "public-variables, protected-variables, private-variables; they are never\n"
        "stored. The title is written into the pages as the bytes given, like every\n"
        "project text (the Chinese page sets expect GBK or Big5 bytes).\n"
        "\n"
        "A file whose new bytes equal the file already there is left as it is,\n"
        "with its modification time, and a chart bitmap whose inputs did not change\n"
        "since the last run is not drawn again (the run keeps a small record of\n"
        "its bitmaps in the language folder). With --rebuild everything is\n"
        "written afresh.\n"
        "\n"
        "On a terminal a progress bar is shown on standard error. At the end the\n"
        "full path of the written Index.htm is printed, then what the run did, as\n"
        "in \"18,126 files: 3 written, 18,123 unchanged\" (with the number of files a\n"
        "rebuild removed after --rebuild). When any file or folder cannot be\n"
        "written, the first failure and their count are reported and the exit\n"
        "status is 1.\n"
        "\n"
        "With --site the browser site is written instead: UTF-8 HTML5 pages in\n"
        "Site_Eng/, Site_Chs/ or Site_Cht/ beside the page sets' folders, starting\n"
        "at index.html, with one page per class, a contents tree, an A-Z page, a\n"
        "search box and the charts as SVG. Header text is read as UTF-8 when it is\n"
        "valid UTF-8, else in the code page --source-encoding names (GB18030 unless\n"
        "given, which holds GBK and GB2312), else as Windows-1252.\n",
    .options = kOptions,
    .minPositional = 1,
    .maxPositional = 1,
    .positionalName = "PROJECT.qsp",
    .run = RunGenerate,
};

}  // namespace qs::cli
