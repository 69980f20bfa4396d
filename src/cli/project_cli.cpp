/*
 * Reports the project session's messages and file outcomes on standard error through Fail and
 * Warn, and answers its yes/no questions from the overwrite policy or the terminal. CliProjectHost
 * counts each add outcome, and Summary prints those counts. CliProject ties the host to a session
 * on the data folder and to the user settings store. It reads the recent-projects list when built
 * and keeps a copy, so that Finish writes the list back only when the command changed it. Commands
 * call Open or OpenForAdding first and end with Finish or FinishAdding.
 */
#include "cli/project_cli.h"

#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <iostream>

#include "cli/cli_output.h"
#include "cli/project_path.h"
#include "core/platform/datafolder.h"
#include "core/project/project_files.h"
#include "core/project/project_text.h"

namespace qs::cli {

void CliProjectHost::ShowMessage(const std::string& text) {
  if (m_subject.empty())
    Fail("", text);
  else
    Fail(m_subject, text);
}

bool CliProjectHost::AskYesNo(const std::string& text) {
  // A policy set by an option answers without asking: Yes gives true, No gives false.
  if (m_policy != OverwritePolicy::Ask) return m_policy == OverwritePolicy::Yes;
  // With no terminal on standard input nobody can answer, so the file is kept.
  if (!::isatty(0)) return false;
  std::cerr << text << " [y/N] " << std::flush;
  std::string answer;
  // End of input or a read error counts as no.
  if (!std::getline(std::cin, answer)) return false;
  // Only these four spellings mean yes; an empty line or anything else keeps the file.
  return answer == "y" || answer == "Y" || answer == "yes" || answer == "Yes";
}

void CliProjectHost::FileAdded(const AddFileResult& r) {
  switch (r.outcome) {
    case AddOutcome::Copied:
      ++copied;
      break;
    case AddOutcome::Overwritten:
      ++replaced;
      break;
    case AddOutcome::Kept:
      ++kept;
      // Only a keep that was never asked about (Ask policy, no terminal) is warned about; --keep
      // and an answered "no" stay silent.
      if (m_policy == OverwritePolicy::Ask && !::isatty(0))
        Warn(r.destination, "already in the project; kept (--overwrite replaces it)");
      break;
    case AddOutcome::NotProjectType:
      ++skipped;
      break;
    case AddOutcome::BadName:
      ++skipped;
      Warn(r.name, "skipped: " + r.error);
      break;
    case AddOutcome::SourceMissing:
      // A missing source is skipped here rather than failed, so it does not raise FinishAdding's
      // status to 1.
      if (m_missingIsWarning) {
        ++skipped;
        Warn(r.source, "skipped: " + r.error);
      } else {
        ++failed;
        Fail(r.source, "cannot be read: " + r.error);
      }
      break;
    case AddOutcome::Failed:
      ++failed;
      // The destination is named when known, otherwise the source.
      Fail(r.destination.empty() ? r.source : r.destination,
           "not copied: " + r.error + (r.existed ? "; the file in the project is left as it was" : ""));
      break;
  }
}

std::string CliProjectHost::Summary() const {
  return "copied " + std::to_string(copied) + ", replaced " + std::to_string(replaced) + ", kept " +
         std::to_string(kept) + ", skipped " + std::to_string(skipped) + ", failed " + std::to_string(failed);
}

CliProject::CliProject()
    : m_session(DataFolder()),
      m_store(IniSettingsStore::UserFile(kSettingsOrganization, kSettingsApplication)) {
  // With SIGXFSZ ignored, a write past the file-size limit fails with an error instead of ending
  // the process.
  std::signal(SIGXFSZ, SIG_IGN);
  m_session.SetHost(&m_host);
  m_session.LoadRecentProjects(m_store);
  // This copy lets Finish tell whether the command changed the list.
  m_loadedRecent = m_session.m_listRecentProjects;
}

int CliProject::Open(const std::string& path) {
  m_host.SetSubject(path);
  if (auto problem = ProjectFileProblem(path)) {
    // One that is not there leaves the recent list, as the session does.
    struct stat st {};
    // The session's outcome is ignored here; the problem text is what gets reported.
    if (::stat(path.c_str(), &st) != 0) m_session.OpenProjectFile(path);
    return Fail(problem->subject, problem->message);
  }
  switch (m_session.OpenProjectFile(path)) {
    case OpenOutcome::Opened:
      return 0;
    case OpenOutcome::Missing:
      return Fail(path, "no such project file");
    case OpenOutcome::Invalid:
      return 1;  // message 156 is out already
    case OpenOutcome::Cancelled:
      return 1;  // the command line saves no documents and never cancels
  }
  // Reached only for a value outside the four enumerators.
  return 1;
}

int CliProject::Finish(int status) {
  // The list is written only when it differs from what was loaded; a failed write is a warning,
  // and the status still passes through.
  if (m_session.m_listRecentProjects != m_loadedRecent && !m_session.SaveRecentProjects(m_store))
    Warn(m_store.Path(), "cannot store the recent-projects list");
  return status;
}

int CliProject::OpenForAdding(std::string_view command, const CommandArgs& args) {
  auto policy = OverwritePolicyOf(command, args);
  if (!policy) return 1;
  m_host.SetOverwritePolicy(*policy);
  // Expects at least one positional argument, the project file.
  return Open(args.positional[0]);
}

int CliProject::FinishAdding() {
  // Even when the summary cannot be printed, Finish still runs, so the recent-projects list is
  // saved.
  if (!WriteStdout(m_host.Summary() + "\n")) return Finish(Fail("standard output", "cannot write"));
  // Kept and skipped files never fail the command; for example failed 2 gives 1, and kept 3 with
  // failed 0 gives 0.
  return Finish(m_host.failed ? 1 : 0);
}

std::optional<OverwritePolicy> OverwritePolicyOf(std::string_view command, const CommandArgs& args) {
  const bool yes = args.Has(kOverwriteOption.name);
  const bool no = args.Has(kKeepOption.name);
  if (yes && no) {
    UsageError(command, "--overwrite and --keep exclude each other");
    return std::nullopt;
  }
  // Neither option given leaves the question to AskYesNo.
  return yes ? OverwritePolicy::Yes : no ? OverwritePolicy::No : OverwritePolicy::Ask;
}

std::optional<std::string> ProjectText(std::string_view what, const std::string& utf8) {
  std::string text;
  if (Utf8ToProjectText(utf8, text)) return text;
  Fail(what, "holds characters the project's code page (GBK) cannot hold, or is not UTF-8");
  return std::nullopt;
}

}  // namespace qs::cli
