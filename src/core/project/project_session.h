// The project commands: the state of the one open project (folder, name,
// recent list) and the algorithms that open, create, save and close it and
// copy files into it. The desktop program's application object owns one
// session and answers its questions through a ProjectHost; the command line
// runs the same session with a host of its own, so both write the same files.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/analysis/component_registry.h"
#include "core/model/records.h"
#include "core/project/new_project.h"
#include "core/project/recent_projects.h"

namespace qs {

class CWorkSpaceObj;
class ProgressSink;
class ProjectSession;

// What happened to one file handed to AddFileToProject.
enum class AddOutcome {
  Copied,          // copied into the project (a new file there)
  Overwritten,     // an existing file was replaced after the question said yes
  Kept,            // an existing file was kept: the question said no
  NotProjectType,  // an extension the project does not take: nothing done, nothing asked
  BadName,         // a name that would leave its subfolder: refused
  SourceMissing,   // the file to add is missing or unreadable: nothing asked
  Failed,          // the copy failed; an existing file in the project is intact
};

struct AddFileResult {
  AddOutcome outcome = AddOutcome::Failed;
  std::string source;       // the file to add
  std::string name;         // the name it has in the project
  std::string destination;  // full path in the project ("" when none)
  std::string error;        // why a copy failed
  // The add-file rule's own result: false when the file was already in the
  // project (whatever the answer), true otherwise.
  bool Result() const { return !existed; }
  bool existed = false;  // the project held a file of that name before
};

// The front end's side of the project commands. Every member has a default
// fit for a front end without document windows or views.
class ProjectHost {
 public:
  virtual ~ProjectHost() = default;

  // A message box with an information icon and an OK button.
  virtual void ShowMessage(const std::string& text);
  // A warning about a file: a box that names the file, with a warning icon.
  // The default shows the text as ShowMessage does (the command line names
  // the file it works on with every message).
  virtual void ShowFileWarning(const std::string& path, const std::string& text) {
    (void)path;
    ShowMessage(text);
  }
  // A question with Yes and No buttons and an information icon; true for
  // Yes. The default answers No.
  virtual bool AskYesNo(const std::string& text);

  // Saves every modified document under its own path, without asking; a
  // document without one (a new document) gets its save question first.
  // False when the user cancelled: the command stops before any document
  // is closed, so no typed text is dropped without an answer.
  virtual bool SaveModifiedDocuments() { return true; }
  // Fills titles with the texts of the open document windows, bottom of the
  // stacking order first, the active one last. The default leaves the list
  // as it is, so the titles stored with the project are kept.
  virtual void CollectOpenWindowTitles(CStringList& titles);
  // Closes every document without saving or asking.
  virtual void CloseAllDocuments() {}
  // Opens a file through the application's document opening; false when
  // it could not be opened.
  virtual bool OpenDocumentFile(const std::string& path);
  // Reopens the documents stored with a project just opened: the default
  // hands each title of session.ReopenTitles() to OpenProjectDiagramFile.
  virtual void ReopenDocuments(ProjectSession& session);

  // Brings the views up to date with the project on disk. The default
  // re-analyses the headers of the open project (what the views are built
  // from); a front end without views may leave it out.
  virtual void RefreshProjectViews(ProjectSession& session);
  virtual void ShowWorkspaceWindow(bool show);
  virtual void SetMainWindowTitle(const std::string& title);
  // The project folder became the current one. The desktop program may
  // make it the process's working folder (its file dialogs start there);
  // nothing in the core depends on the working folder.
  virtual void ProjectFolderChanged(const std::string& folder);

  // A wait cursor shown while a command works.
  virtual void BeginWaitCursor() {}
  virtual void EndWaitCursor() {}
  // Progress of adding many files (null: none shown).
  virtual ProgressSink* Progress() { return nullptr; }
  // Called for every file an add command handled, in order.
  virtual void FileAdded(const AddFileResult& result);
};

// The extensions an add-from-folder file type stands for (the folder dialog's
// list); "*" matches every file.
struct FolderFileType {
  const char* text;  // as the dialog lists it
  int id;            // item data
  std::vector<std::string> extensions;
};
const std::vector<FolderFileType>& FolderFileTypes();

// The extension filter of a typed list such as ".h;.cpp", "h cpp" or "*.*":
// entries separated by ";", "," or blanks, each trimmed, without "*." or
// ".", lower-cased; "*" and "*.*" give the single entry "*".
std::vector<std::string> ParseExtensionList(const std::string& text);

// How opening a project file ended.
enum class OpenOutcome { Opened, Missing, Invalid, Cancelled };

class ProjectSession {
 public:
  // dataFolder: the program's data folder (component registry and
  // catalogues), ending in "/".
  explicit ProjectSession(std::string dataFolder);
  ~ProjectSession();
  ProjectSession(const ProjectSession&) = delete;
  ProjectSession& operator=(const ProjectSession&) = delete;

  // The host answering questions; null restores the default host.
  void SetHost(ProjectHost* host);
  ProjectHost& Host() const { return *m_pHost; }

  CWorkSpaceObj& WorkSpace() { return *m_pWorkSpace; }
  const CWorkSpaceObj& WorkSpace() const { return *m_pWorkSpace; }
  const ComponentRegistry& Registry() const { return m_registry; }
  const std::string& DataFolder() const { return m_strDataFolder; }

  // A project is open exactly when its name is not empty.
  bool IsProjectOpen() const { return !m_strProjectName.empty(); }
  // m_strProjectDir + m_strProjectName + ".qsp" ("" with no project open).
  std::string ProjectFilePath() const;

  // ---- recent projects ----
  void LoadRecentProjects(SettingsStore& store);
  bool SaveRecentProjects(SettingsStore& store);
  void MoveRecentProjectToFront(const std::string& path);
  std::vector<RecentMenuItem> RecentProjectMenu() const;
  // Opens entry index (0-based) when it names another project file; an
  // index outside the list does nothing.
  void OpenRecentProject(size_t index);

  // ---- opening, saving, closing ----
  // Whether path names a project other than the open one (folder and name
  // compared trimmed and without regard to ASCII case).
  bool IsOtherProject(const std::string& path) const;
  // The open-project command's choice: opens path when it is another
  // project and its extension is ".qsp"; false when nothing was opened.
  bool OpenProjectCommand(const std::string& path);
  // Opens a project file (the open command, the recent menu, the command
  // line): saves the open project, loads the file, makes it current and
  // reopens its documents. A missing file only leaves the recent list; a
  // file that does not load shows message 156 and leaves the recent list.
  OpenOutcome OpenProjectFile(const std::string& path);
  // The saved window titles worth reopening (".h", ".cpp", ".txt", ".htm",
  // any case), in stored order.
  std::vector<std::string> ReopenTitles() const;
  // The file a saved window title names: the first existing one of
  // "Header Files/", "Source Code/" and "Diagrams/" + title, then, in the
  // page folder of the project's language, title and (for a class page)
  // its class folder's title. "" when none exists.
  std::string ReopenFilePath(const std::string& title) const;
  // Save project: the window titles and the project file, then the recent
  // list. False when no project is open or the file could not be written.
  bool SaveProject();
  // Save all: the modified documents, then SaveProject.
  bool SaveAll();
  // Close project: saves it, then forgets it. False when the save failed (or
  // no project was open); the project is closed in every case.
  bool CloseProject();
  // New project: saves and closes the open one, makes the folders, copies
  // the files, saves the new project file. False when it could not be saved.
  bool NewProject(const NewProjectRequest& request);
  // The system's error number of the last save of the project file that
  // failed (no space left, a read-only file system), 0 after one that worked.
  int SaveError() const { return m_nSaveError; }

  // ---- files of the project tree ----
  // Opens "Header Files/", "Source Code/" or "Diagrams/" + name through the
  // host; a missing file (or a name that would leave the folder) shows
  // message 157 or 158 and gives false.
  bool OpenProjectHeaderFile(const std::string& name);
  bool OpenProjectSourceFile(const std::string& name);
  bool OpenProjectDiagramFile(const std::string& name);

  // ---- adding files ----
  // Copies path into "Header Files/" or "Source Code/" by its extension,
  // under name (default: the file name of path). An existing file is only
  // replaced when the host answers message 159 with yes.
  AddFileResult AddFile(const std::string& path, const std::string& name = {});
  // The add-file rule with its BOOL result (see AddFileResult::Result).
  bool AddFileToProject(const std::string& path);
  // Add files: every path in order, then the views are refreshed.
  void AddFiles(const std::vector<std::string>& paths);
  // Add from a folder: the filter becomes m_listFolderFilter, the matching
  // files of the folder (and with recurse of every subfolder, depth first in
  // listing order) are added flat, then the views are refreshed.
  void AddFolder(const std::string& folder, const std::vector<std::string>& extensions, bool recurse);
  void AddFolderFiles(const std::string& folder, bool recurse);
  // Import from a Visual C++ workspace, project or makefile: every listed
  // source file is added under its listed name. False, after the reader's
  // message, when the file is missing, of an unknown type or unreadable.
  bool ImportBuildFile(const std::string& path);

  // The analysis the project views are built from (AnalyseProject): the
  // class list emptied, rebuilt from "Header Files/" and ranked (nothing
  // with no project open).
  void AnalyseProjectHeaders();
  void RefreshProjectViews();
  // Whether path names a file the analysis reads: one directly inside the
  // open project's "Header Files/" folder.
  bool IsProjectHeaderFile(const std::string& path) const;

  // ---- application state ----
  std::string m_strProjectDir;   // ends in "/"; "" with no project open
  std::string m_strProjectName;  // "" with no project open
  int m_nProjectType = kProjectTypeDefault;
  RecentProjectList m_listRecentProjects;
  // The list as last loaded or saved, which tells what this session removed.
  RecentProjectList m_listLoadedRecent;
  std::vector<std::string> m_listFolderFilter;

 private:
  void SaveOpenProject();  // titles + file, no recent-list change
  bool SaveAndMoveToFront();
  void CloseProjectForNew();
  void SetCurrentProject(const std::string& path);
  // A file that is no project: off the recent list, the warning naming it.
  OpenOutcome RefuseProjectFile(const std::string& path);
  void CreateProjectFolders();
  bool OpenTreeFile(std::string_view folder, const std::string& name);

  std::unique_ptr<CWorkSpaceObj> m_pWorkSpace;
  std::string m_strDataFolder;
  ComponentRegistry m_registry;
  ProjectHost* m_pHost;
  int m_nSaveError = 0;
};

}  // namespace qs
