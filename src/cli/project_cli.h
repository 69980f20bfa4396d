// What the project commands of the command line share: a project session
// with a host that prints the program's messages on standard error and
// answers the overwrite question from the command line or the terminal, the
// user's recent-projects list in the settings file the desktop program
// uses, and the conversion of typed texts into the project code page.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "cli/commands.h"
#include "core/project/ini_settings.h"
#include "core/project/project_session.h"

namespace qs::cli {

// How the overwrite question (message 159) is answered.
enum class OverwritePolicy {
  Ask,  // on a terminal: ask there; otherwise keep the file
  Yes,  // --overwrite
  No,   // --keep
};

// The two options that choose the policy, for commands that add files.
inline constexpr OptionSpec kOverwriteOption{"--overwrite", "", "replace files already in the project"};
inline constexpr OptionSpec kKeepOption{"--keep", "",
                                        "keep files already in the project (the default without a terminal)"};

class CliProjectHost : public ProjectHost {
 public:
  // The file or folder the program's messages concern.
  void SetSubject(std::string subject) { m_subject = std::move(subject); }
  void SetOverwritePolicy(OverwritePolicy policy) { m_policy = policy; }
  // Listed files that are missing are warned about, not counted as failures.
  void SetMissingIsWarning(bool warning) { m_missingIsWarning = warning; }

  void ShowMessage(const std::string& text) override;
  bool AskYesNo(const std::string& text) override;
  // The command line has no views and no document windows.
  void RefreshProjectViews(ProjectSession&) override {}
  void ReopenDocuments(ProjectSession&) override {}
  void FileAdded(const AddFileResult& result) override;

  // Counts of the files handled so far.
  int copied = 0, replaced = 0, kept = 0, skipped = 0, failed = 0;
  // "copied 3, replaced 0, kept 1, skipped 2, failed 0".
  std::string Summary() const;

 private:
  std::string m_subject;
  OverwritePolicy m_policy = OverwritePolicy::Ask;
  bool m_missingIsWarning = false;
};

// A session on the user's settings: the recent-projects list is read when it
// is made and written back by Finish, as the desktop program does at its
// start and exit. Writes that fail for a full disk or a file-size limit are
// reported as failures instead of ending the program.
class CliProject {
 public:
  CliProject();
  ProjectSession& Session() { return m_session; }
  CliProjectHost& Host() { return m_host; }
  // The user settings file shared with the desktop program.
  SettingsStore& Settings() { return m_store; }

  // Opens a project file; a missing or invalid file is reported (message
  // 156 for a file that does not load) and gives the exit status 1.
  int Open(const std::string& path);
  // Writes the recent-projects list back when the command changed it;
  // returns status unchanged (a list that cannot be written is only warned
  // about).
  int Finish(int status);

  // For the commands that add files: takes the overwrite policy of the
  // options and opens PROJECT.qsp (the first argument); 0, or the exit
  // status of a failure already reported.
  int OpenForAdding(std::string_view command, const CommandArgs& args);
  // Prints the summary of the files added and finishes: status 1 when any
  // file failed.
  int FinishAdding();

 private:
  CliProjectHost m_host;
  ProjectSession m_session;
  IniSettingsStore m_store;
  RecentProjectList m_loadedRecent;
};

// The overwrite policy of --overwrite and --keep; none after a usage error
// (both given), already reported.
std::optional<OverwritePolicy> OverwritePolicyOf(std::string_view command, const CommandArgs& args);

// A typed (UTF-8) text in the project code page; none after reporting
// that it cannot be held there.
std::optional<std::string> ProjectText(std::string_view what, const std::string& utf8);

}  // namespace qs::cli
