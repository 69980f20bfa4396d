#include "core/helpbuild/help_command.h"

#include <stdio.h>
#include <string.h>
#include <unistd.h>

#include <optional>
#include <sstream>

#include "core/helpbuild/help_project.h"
#include "core/helpbuild/run_program.h"
#include "core/model/workspace.h"
#include "core/platform/cstr.h"
#include "core/platform/dirlist.h"
#include "core/platform/file_identity.h"
#include "core/platform/file_system.h"
#include "core/platform/output_file.h"
#include "core/platform/textfile.h"

namespace qs {

const char* const kHelpCompiler = "chmcmd";
const char* const kHelpCompilerPackage = "fp-utils";
const char* const kHelpCompileTimeoutKey = "Chinese/IDE3.30/HelpCompileTimeout";
const char* const kHelpNameLeftOut =
    "left out of the help: the help compiler takes the byte 0x5C in this name (the second byte of a Big5 "
    "character such as 許) for a folder separator and cannot read the file";

namespace {

void FillIfEmpty(std::string& setting, const std::string& value) {
  if (setting.empty()) setting = value;
}

// A file's type as the desktop sees it, with any parameters cut off.
std::string QueryOutput(const std::vector<std::string>& argv) {
  ProgramRun run = RunProgram(argv);
  if (!run.started || run.exitCode != 0) return {};
  std::string text = run.output;
  int semicolon = cs::Find(text, ';');
  if (semicolon >= 0) cs::LeftInPlace(text, semicolon);
  cs::Trim(text);
  return text;
}

// The desktop's program for the file's type ("" when none). Help projects
// have no registered type of their own, so a type found only by looking at
// the content (plain text, unknown bytes) does not count: opening the project
// in a text editor would not build the help.
std::string AssociatedProgram(const std::string& path) {
  if (FindProgramOnPath("xdg-mime").empty()) return {};
  std::string type = QueryOutput({"xdg-mime", "query", "filetype", path});
  if (type.empty() || type == "text/plain" || type == "application/octet-stream") return {};
  return QueryOutput({"xdg-mime", "query", "default", type});
}

// What the compile needs from a help project: its "Compiled file=" value
// (with "/" for a backslash) and the number of files its [FILES] section lists.
struct HelpProjectFacts {
  std::string compiledFile;
  std::size_t fileCount = 0;
};

HelpProjectFacts ReadHelpProjectFacts(const std::string& projectPath) {
  HelpProjectFacts facts;
  TextFileReader reader;
  if (!reader.Open(projectPath)) return facts;
  std::string line;
  bool inFiles = false;
  while (reader.ReadString(line)) {
    if (inFiles) {
      if (!line.empty()) ++facts.fileCount;
    } else if (line == "[FILES]") {
      inFiles = true;
    } else if (facts.compiledFile.empty() && cs::StartsWith(line, "Compiled file=")) {
      facts.compiledFile = cs::Mid(line, 14);
      cs::Trim(facts.compiledFile);
      cs::Replace(facts.compiledFile, '\\', '/');
    }
  }
  return facts;
}

// The copy of a help project the compiler is given: the same bytes, but its
// "Compiled file=" line names compiledFile. Nothing when there is no such
// line or the copy cannot be written.
bool WriteCompileProject(const std::string& projectPath, const std::string& copyPath,
                         const std::string& compiledFile) {
  std::string bytes;
  if (!ReadFileBytes(projectPath, bytes)) return false;
  const std::string key = "Compiled file=";
  // The first line that starts with the key, as ReadHelpProjectFacts takes it.
  size_t at = 0;
  while (bytes.compare(at, key.size(), key) != 0) {
    at = bytes.find('\n', at);
    if (at == std::string::npos) return false;
    ++at;
  }
  const size_t value = at + key.size();
  const size_t end = bytes.find_first_of("\r\n", value);
  bytes.replace(value, (end == std::string::npos ? bytes.size() : end) - value, compiledFile);
  return WriteOutputFile(copyPath, bytes) == OutputResult::Written;
}

// The page the compiler could not find, as it named it: the one it failed
// to open, else the first it warned of; relative to the project's folder
// when it lies below it. "" when it named none.
std::string FirstMissingPage(const std::string& output, const std::string& projectFolder) {
  const std::string open = "Unable to open file \"";  // ...": No such file
  const std::string warning = "Warning: File ",
                    absent = " does not exist";  // Warning: File PATH does not exist
  std::istringstream lines(output);
  std::string line, failed, warned;
  while (std::getline(lines, line) && failed.empty()) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (size_t at = line.find(open); at != std::string::npos) {
      const size_t from = at + open.size(), end = line.find('"', from);
      if (end != std::string::npos) failed = line.substr(from, end - from);
    } else if (warned.empty() && cs::StartsWith(line, warning) && cs::EndsWith(line, absent)) {
      warned = line.substr(warning.size(), line.size() - warning.size() - absent.size());
    }
  }
  std::string missing = failed.empty() ? warned : failed;
  if (cs::StartsWith(missing, projectFolder)) missing.erase(0, projectFolder.size());
  return missing;
}

}  // namespace

void FillHelpDefaults(CWorkSpaceObj& ws, const std::string& projectName) {
  FillIfEmpty(ws.m_strHelpContentsFile, projectName + ".hhc");
  FillIfEmpty(ws.m_strHelpIndexFile, projectName + ".hhk");
  FillIfEmpty(ws.m_strHelpCompiledFile, projectName + ".chm");
  FillIfEmpty(ws.m_strHelpProjectFile, projectName + ".hhp");
  FillIfEmpty(ws.m_strHelpTitle, ws.m_strTitle);
  FillIfEmpty(ws.m_strHelpDefaultTopic, "index.htm");
}

std::vector<std::string> ListDefaultTopicCandidates(const std::string& projectDir, int language) {
  std::vector<DirEntry> entries;
  ListDirectory(HelpPageFolderFor(projectDir, language), entries);
  std::vector<std::string> names;
  for (DirEntry& e : entries)
    if (e.isFile && !e.isHidden && MatchWildcard("*.htm", e.name)) names.push_back(std::move(e.name));
  return names;  // the listing order is already the sorted order
}

int MatchDefaultTopic(const std::vector<std::string>& candidates, const std::string& preset) {
  const std::string wanted = cs::MakeUpper(preset);
  for (size_t i = 0; i < candidates.size(); ++i)
    if (cs::StartsWith(cs::MakeUpper(candidates[i]), wanted)) return static_cast<int>(i);
  return -1;
}

bool ResolveDefaultTopic(CWorkSpaceObj& ws, const std::string& projectDir) {
  std::vector<std::string> candidates = ListDefaultTopicCandidates(projectDir, ws.m_nLanguage);
  int match = MatchDefaultTopic(candidates, ws.m_strHelpDefaultTopic);
  if (match < 0) return false;
  ws.m_strHelpDefaultTopic = candidates[static_cast<size_t>(match)];
  return true;
}

int FirstMissingHelpSetting(const CWorkSpaceObj& ws) {
  const std::pair<const std::string*, int> checks[] = {
      {&ws.m_strHelpDefaultTopic, 1000}, {&ws.m_strHelpContentsFile, 1018}, {&ws.m_strHelpIndexFile, 1019},
      {&ws.m_strHelpProjectFile, 1034},  {&ws.m_strHelpTitle, 1219},        {&ws.m_strHelpCompiledFile, 1020},
  };
  for (const auto& [setting, control] : checks)
    if (setting->empty()) return control;
  return 0;
}

HelpBuildResult BuildHelpProject(CWorkSpaceObj& ws, const std::string& projectDir,
                                 const std::string& projectName) {
  FillHelpDefaults(ws, projectName);
  HelpBuildResult result;
  result.languageFolder = JoinFolder(projectDir, HelpLanguageFolderFor(ws.m_nLanguage));
  result.projectFile = result.languageFolder + ws.m_strHelpProjectFile;

  CGenHtmlHelpClass help;
  help.m_strCompiledFile = ws.m_strHelpCompiledFile;
  help.m_strContentsFile = ws.m_strHelpContentsFile;
  help.m_strIndexFile = ws.m_strHelpIndexFile;
  help.m_strDefaultTopic = ws.m_strHelpDefaultTopic;
  help.m_strTitle = ws.m_strHelpTitle;
  help.SetPageSource(projectDir, ws.m_nLanguage);

  const std::string contents = result.languageFolder + ws.m_strHelpContentsFile;
  const std::string index = result.languageFolder + ws.m_strHelpIndexFile;
  if (!help.WriteProjectFile(result.projectFile))
    result.failedFiles.push_back({result.projectFile, help.LastError()});
  if (!help.WriteContentsFile(contents)) result.failedFiles.push_back({contents, help.LastError()});
  if (!help.WriteIndexFile(index)) result.failedFiles.push_back({index, help.LastError()});
  result.leftOut = help.LeftOutPaths();
  result.ok = result.failedFiles.empty();
  return result;
}

std::chrono::seconds DefaultHelpCompileTimeout(std::size_t fileCount) {
  // Three minutes, and one more for every 2000 files: the compiler takes
  // some 10 to 25 seconds for a library of 30 classes.
  return std::chrono::seconds(180 + static_cast<long long>(fileCount / 2000) * 60);
}

std::chrono::seconds ParseHelpCompileTimeout(const std::string& text) {
  std::string value = text;
  cs::Trim(value);
  if (value.empty() || value.size() > 9) return std::chrono::seconds(0);
  long long seconds = 0;
  for (char c : value) {
    if (c < '0' || c > '9') return std::chrono::seconds(0);
    seconds = seconds * 10 + (c - '0');
  }
  return std::chrono::seconds(seconds);
}

HelpOpenResult OpenHelpProject(const std::string& projectPath, const HelpCompileLimits& limits) {
  if (!AssociatedProgram(projectPath).empty() && StartDetached({"xdg-open", projectPath})) {
    HelpOpenResult result;
    result.action = HelpOpenAction::Opened;
    result.projectPath = projectPath;
    result.ok = true;
    return result;
  }
  return CompileHelpProject(KtExtFileSystem::FolderOf(projectPath, true),
                            KtExtFileSystem::FileNameOf(projectPath), limits);
}

HelpOpenResult CompileHelpProject(const std::string& folder, const std::string& projectFile,
                                  const HelpCompileLimits& limits) {
  HelpOpenResult result;
  const std::string compiler = kHelpCompiler;
  result.projectPath = cs::StartsWith(projectFile, "/") ? projectFile : JoinFolder(folder, projectFile);
  const std::string& projectPath = result.projectPath;
  if (FindProgramOnPath(compiler).empty()) {
    result.failure = HelpCompileFailure::CompilerMissing;
    result.message = "The help compiler " + compiler +
                     " is not installed; it comes with the Debian package " + kHelpCompilerPackage + ".";
    return result;
  }
  const HelpProjectFacts facts = ReadHelpProjectFacts(projectPath);
  if (!facts.compiledFile.empty())
    result.chmPath = cs::StartsWith(facts.compiledFile, "/")
                         ? facts.compiledFile
                         : KtExtFileSystem::FolderOf(projectPath, true) + facts.compiledFile;
  // The compiler writes into a hidden file beside the compiled file, from a
  // hidden copy of the project that names it; only a whole compiled file
  // replaces the one there, so a failed compile leaves an earlier one as it
  // was and no empty or partial file where there was none.
  const std::string projectFolder = KtExtFileSystem::FolderOf(projectPath, true);
  std::string compileProject = projectPath, compiling = result.chmPath;
  if (!result.chmPath.empty()) {
    const std::string copy =
        projectFolder + "." + KtExtFileSystem::FileNameOf(projectPath) + ".compiling.hhp";
    const std::string aside = KtExtFileSystem::FolderOf(result.chmPath, true) + "." +
                              KtExtFileSystem::FileNameOf(result.chmPath) + ".compiling";
    ::unlink(aside.c_str());
    if (WriteCompileProject(projectPath, copy, aside)) {
      compileProject = copy;
      compiling = aside;
    }
  }
  const std::optional<FileIdentity> before = IdentityOf(compiling);

  result.timeout = limits.timeout.count() > 0 ? limits.timeout : DefaultHelpCompileTimeout(facts.fileCount);
  ProgramLimits runLimits;
  runLimits.timeout = result.timeout;
  runLimits.cancel = limits.cancel;
  runLimits.outputBytes = 64 * 1024;
  runLimits.outputLines = kHelpCompilerOutputLines;
  ProgramRun run = RunProgram({compiler, compileProject}, folder, runLimits);
  result.output = std::move(run.output);
  result.exitCode = run.exitCode;
  result.signal = run.signal;
  result.action = HelpOpenAction::CompileFailed;
  // Written: a file that was not there before, or one modified since, and not empty.
  const std::optional<FileIdentity> after = IdentityOf(compiling);
  bool written = after && after->size > 0 && (!before || before->modified != after->modified);
  const bool compiled = run.started && !run.cancelled && !run.timedOut && run.exitCode == 0 && written;
  if (compiling != result.chmPath) {
    if (compiled && ::rename(compiling.c_str(), result.chmPath.c_str()) != 0) written = false;
    ::unlink(compiling.c_str());
    ::unlink(compileProject.c_str());
  }
  result.missingPage = FirstMissingPage(result.output, projectFolder);
  if (!run.started) {
    result.failure = HelpCompileFailure::NotStarted;
    result.message = "The help compiler " + compiler + " could not be started.";
  } else if (run.cancelled) {
    result.failure = HelpCompileFailure::Cancelled;
    result.message = "The help compiler was stopped before it finished " + projectPath + ".";
  } else if (run.timedOut) {
    result.failure = HelpCompileFailure::TimedOut;
    result.message = "The help compiler did not finish " + projectPath + " within " +
                     std::to_string(result.timeout.count()) + " seconds and was stopped.";
  } else if (run.exitCode != 0) {
    result.failure = HelpCompileFailure::ExitCode;
    result.message = "The help compiler could not compile " + projectPath;
    if (!result.missingPage.empty()) result.message += ": the page " + result.missingPage + " is missing";
    result.message += run.signal != 0 ? " (killed by signal " + std::to_string(run.signal) + " (" +
                                            ::strsignal(run.signal) + "))."
                                      : " (exit code " + std::to_string(run.exitCode) + ").";
  } else if (!written) {
    result.failure = HelpCompileFailure::NothingWritten;
    result.message = "The help compiler wrote no compiled file for " + projectPath + ".";
  } else {
    result.action = HelpOpenAction::Compiled;
    result.ok = true;
  }
  return result;
}

}  // namespace qs
