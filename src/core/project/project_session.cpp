/*
 * Keeps the open project (its model, folder and name), the recent-projects list and a host that
 * does all user-facing work, and runs the project commands through them. Every command calls host
 * hooks for waiting, saving documents, questions and titles, and ends by refreshing the views,
 * whose default re-analyses the project's headers. Opening follows a set order: probe the file,
 * save modified documents, save the old project, clear the model and documents, load, make the
 * project current, refresh, then reopen stored documents. Adding files copies each through
 * AddFile, which reports every outcome to the host.
 */
#include "core/project/project_session.h"

#include "core/generator/page_writer.h"
#include "core/model/workspace.h"
#include "core/platform/cstr.h"
#include "core/platform/file_system.h"
#include "core/platform/progress.h"
#include "core/project/project_analysis.h"
#include "core/project/project_files.h"
#include "core/project/project_messages.h"
#include "core/vcimport/project_import.h"

namespace qs {

namespace {

// One shared host with the do-nothing defaults, used whenever no host is set, so m_pHost is never
// null.
ProjectHost& DefaultHost() {
  static ProjectHost host;
  return host;
}

// Shows the host's wait cursor for the life of the object.
class WaitCursor {
 public:
  // Begun here and ended in the destructor, so every return path of a command ends the wait
  // cursor.
  explicit WaitCursor(ProjectHost& host) : m_host(host) { m_host.BeginWaitCursor(); }
  ~WaitCursor() { m_host.EndWaitCursor(); }
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;

 private:
  ProjectHost& m_host;
};

// Reports progress over a known number of steps to the host's display.
class ProgressScope {
 public:
  // The range is 0 to steps, cast to int; with a null sink nothing is shown and Step does nothing.
  ProgressScope(ProgressSink* sink, const std::string& message, size_t steps) : m_sink(sink) {
    if (m_sink) m_sink->BeginProgress(message, 0, static_cast<int>(steps));
  }
  ~ProgressScope() {
    if (m_sink) m_sink->EndProgress();
  }
  ProgressScope(const ProgressScope&) = delete;
  ProgressScope& operator=(const ProgressScope&) = delete;
  // The position counts 1, 2, ..., so after the last of n steps it stands at n.
  void Step() {
    if (m_sink) m_sink->SetProgressPos(++m_pos);
  }

 private:
  ProgressSink* m_sink;
  int m_pos = 0;
};

// The file name without everything from its last "." on (the whole name
// when it has no ".").
std::string NameWithoutExtension(const std::string& path) {
  // Example: "dir/a.b.h" gives "a.b"; "README" gives "README".
  std::string name = KtExtFileSystem::FileNameOf(path);
  int dot = cs::ReverseFind(name, '.');
  return dot < 0 ? name : cs::Left(name, dot);
}

// An empty name means no project: the plain title; "Demo" gives "Demo - Visual Pagelorn".
std::string MainWindowTitle(const std::string& projectName) {
  return projectName.empty() ? std::string(kMainTitleNoProject) : projectName + std::string(kMainTitleSuffix);
}

// Empties the help settings so the next load or new project does not inherit the previous
// project's values.
void ClearHelpSettings(CWorkSpaceObj& ws) {
  for (std::string* s : {&ws.m_strHelpContentsFile, &ws.m_strHelpIndexFile, &ws.m_strHelpCompiledFile,
                         &ws.m_strHelpProjectFile, &ws.m_strHelpTitle, &ws.m_strHelpDefaultTopic})
    s->clear();
}

}  // namespace

// ---- host defaults -----------------------------------------------------------

void ProjectHost::ShowMessage(const std::string&) {}
// Answering no means AddFile keeps an existing file when the host asks nothing.
bool ProjectHost::AskYesNo(const std::string&) { return false; }
void ProjectHost::CollectOpenWindowTitles(CStringList&) {}
// Reports success without opening anything.
bool ProjectHost::OpenDocumentFile(const std::string&) { return true; }
void ProjectHost::ReopenDocuments(ProjectSession& session) {
  for (const std::string& title : session.ReopenTitles()) {
    const std::string path = session.ReopenFilePath(title);
    // A title no file answers to is reported as a missing file.
    if (path.empty())
      session.OpenProjectDiagramFile(title);
    else
      OpenDocumentFile(path);
  }
}
// The default refresh rebuilds the class model from the open project's headers.
void ProjectHost::RefreshProjectViews(ProjectSession& session) { session.AnalyseProjectHeaders(); }
void ProjectHost::ShowWorkspaceWindow(bool) {}
void ProjectHost::SetMainWindowTitle(const std::string&) {}
void ProjectHost::ProjectFolderChanged(const std::string&) {}
void ProjectHost::FileAdded(const AddFileResult&) {}

// ---- folder file types -------------------------------------------------------

const std::vector<FolderFileType>& FolderFileTypes() {
  // Each entry holds its display text, an id and the lower-case extensions it takes; "*" stands
  // for every extension, as ParseExtensionList makes of "*" or "*.*".
  static const std::vector<FolderFileType> types = {
      {".h;.hpp;.tlh;.inl;.rc;.c;.cpp;.cxx;.tli",
       100,
       {"c", "cpp", "cxx", "tli", "h", "hpp", "tlh", "inl", "rc"}},
      {".c;.cpp;.cxx;.tli", 101, {"c", "cpp", "cxx", "tli"}},
      {".h;.hpp;.hxx;.inl;.tlh", 102, {"h", "hpp", "hxx", "inl", "tlh"}},
      {".h;.inl", 104, {"h", "inl"}},
      {".c;.cpp", 105, {"c", "cpp"}},
      {".h", 106, {"h"}},
      {".cpp", 107, {"cpp"}},
      {".h;.cpp", 108, {"h", "cpp"}},
      {".h;.inl;.cpp", 109, {"h", "cpp", "inl"}},
      {"*.*", 103, {"*"}},
  };
  return types;
}

// Splits on ';', ',', space and tab; each item is trimmed, loses a leading "*" and then a leading
// ".", and is lowered; empty items are dropped. Example: "*.H; .cpp,,txt" gives {"h", "cpp",
// "txt"}.
std::vector<std::string> ParseExtensionList(const std::string& text) {
  std::vector<std::string> list;
  bool everything = false;
  std::string item;
  auto take = [&] {
    std::string e = cs::Trimmed(item);
    item.clear();
    if (e == "*" || e == "*.*") everything = true;
    if (cs::StartsWith(e, "*")) e.erase(0, 1);
    if (cs::StartsWith(e, ".")) e.erase(0, 1);
    if (!e.empty()) list.push_back(cs::MakeLower(e));
  };
  for (char c : text) {
    if (c == ';' || c == ',' || c == ' ' || c == '\t')
      take();
    else
      item += c;
  }
  // Takes the last item, since the text need not end in a separator.
  take();
  // A wildcard anywhere replaces the whole list: "h;*.*" gives {"*"}.
  if (everything) list.assign(1, "*");
  return list;
}

// ---- session -----------------------------------------------------------------

ProjectSession::ProjectSession(std::string dataFolder)
    : m_pWorkSpace(std::make_unique<CWorkSpaceObj>()),
      m_strDataFolder(std::move(dataFolder)),
      m_pHost(&DefaultHost()) {
  // Loaded once here; every later open or new project reads its component catalogue through this
  // registry.
  m_registry.Load(m_strDataFolder);
}

ProjectSession::~ProjectSession() = default;

// Null restores the default host, keeping m_pHost non-null.
void ProjectSession::SetHost(ProjectHost* host) { m_pHost = host ? host : &DefaultHost(); }

// Example: folder "/p/Demo/" and name "Demo" give "/p/Demo/Demo.qsp"; "" when no project is open.
std::string ProjectSession::ProjectFilePath() const {
  if (!IsProjectOpen()) return {};
  return m_strProjectDir + m_strProjectName + std::string(kProjectFileExtension);
}

// ---- recent projects ----

void ProjectSession::LoadRecentProjects(SettingsStore& store) {
  qs::LoadRecentProjects(store, m_listRecentProjects);
  // The list as loaded is kept apart from the working list, for SaveRecentProjects to hand over
  // with it.
  m_listLoadedRecent = m_listRecentProjects;
}

bool ProjectSession::SaveRecentProjects(SettingsStore& store) {
  // On failure the working list stays as it was.
  if (!qs::SaveRecentProjects(store, m_listRecentProjects, m_listLoadedRecent)) return false;
  // What other programs added meanwhile is on the list too.
  m_listRecentProjects = m_listLoadedRecent;
  return true;
}

void ProjectSession::MoveRecentProjectToFront(const std::string& path) {
  qs::MoveRecentProjectToFront(m_listRecentProjects, path);
}

std::vector<RecentMenuItem> ProjectSession::RecentProjectMenu() const {
  return BuildRecentProjectMenu(m_listRecentProjects);
}

// An index past the end does nothing. The entry is copied because opening may remove it from the
// list; only entries ending in ".qsp" in any case, naming another project, are opened.
void ProjectSession::OpenRecentProject(size_t index) {
  if (index >= m_listRecentProjects.size()) return;
  const std::string entry = m_listRecentProjects[index];
  if (cs::MakeUpper(cs::Right(entry, 4)) == ".QSP" && IsOtherProject(entry)) OpenProjectFile(entry);
}

// ---- opening, saving, closing ----

bool ProjectSession::IsOtherProject(const std::string& path) const {
  // With no project open every path counts as another. Folder and name are compared trimmed and
  // lower-cased, the extension not at all: "/P/Demo/DEMO.qsp" matches folder "/p/demo/" with name
  // "demo".
  if (!IsProjectOpen()) return true;
  const std::string full = FullPath(path);
  auto normal = [](std::string text) {
    cs::Trim(text);
    return cs::MakeLower(text);
  };
  return normal(KtExtFileSystem::FolderOf(full, true)) != normal(m_strProjectDir) ||
         normal(NameWithoutExtension(full)) != normal(m_strProjectName);
}

bool ProjectSession::OpenProjectCommand(const std::string& path) {
  // Returns false without opening for the open project or a non-QSP extension; true means an open
  // was tried, whatever its outcome.
  std::string ext = ExtensionOf(KtExtFileSystem::FileNameOf(path));
  cs::Trim(ext);
  if (!IsOtherProject(path) || cs::MakeUpper(ext) != "QSP") return false;
  OpenProjectFile(path);
  return true;
}

OpenOutcome ProjectSession::OpenProjectFile(const std::string& file) {
  const std::string path = FullPath(file);
  // A missing file is only dropped from the recent list.
  if (!IsExistingFile(path)) {
    RemoveRecentProject(m_listRecentProjects, path);
    return OpenOutcome::Missing;
  }
  // A file that does not read as a project changes nothing: the open
  // project, its documents and its views stay as they were.
  if (CWorkSpaceObj probe; !probe.LoadFromFile(path)) return RefuseProjectFile(path);
  WaitCursor wait(*m_pHost);
  // Cancelling here leaves the old project fully open, since nothing has been cleared yet.
  if (!m_pHost->SaveModifiedDocuments()) return OpenOutcome::Cancelled;
  // Saved under its own path before the session's folder and name change.
  if (IsProjectOpen()) SaveOpenProject();

  CWorkSpaceObj& ws = *m_pWorkSpace;
  ws.RemoveAllClasses();
  ClearHelpSettings(ws);
  // Loading appends the stored titles: the old project's must not be
  // reopened from the new project's folder.
  ws.m_listOpenWindows.clear();
  m_pHost->CloseAllDocuments();

  if (!ws.LoadFromFile(path)) return RefuseProjectFile(path);
  ws.LoadComponentCatalogue(m_registry, m_strDataFolder);
  SetCurrentProject(path);
  MoveRecentProjectToFront(path);
  // After SetCurrentProject, because the default refresh analyses the headers of the current
  // folder.
  RefreshProjectViews();
  m_pHost->ShowWorkspaceWindow(true);
  m_pHost->SetMainWindowTitle(MainWindowTitle(m_strProjectName));
  // Last, because ReopenFilePath looks under the new project's folder and output language.
  m_pHost->ReopenDocuments(*this);
  return OpenOutcome::Opened;
}

// The path leaves the recent list and the host warns about it.
OpenOutcome ProjectSession::RefuseProjectFile(const std::string& path) {
  RemoveRecentProject(m_listRecentProjects, path);
  m_pHost->ShowFileWarning(path, std::string(kMsgInvalidProjectFile));
  return OpenOutcome::Invalid;
}

void ProjectSession::SetCurrentProject(const std::string& path) {
  m_strProjectDir = KtExtFileSystem::FolderOf(path, true);
  m_strProjectName = NameWithoutExtension(path);
  m_pHost->ProjectFolderChanged(m_strProjectDir);
}

// Keeps only titles ending in .h, .cpp, .txt or .htm, in stored order: "Main.CPP" stays
// "Main.CPP", "notes.doc" is dropped.
std::vector<std::string> ProjectSession::ReopenTitles() const {
  std::vector<std::string> titles;
  for (const auto& stored : m_pWorkSpace->m_listOpenWindows) {
    const std::string title(stored);
    // The test ignores case; the file is looked up under the stored name.
    const std::string lower = cs::MakeLower(title);
    for (const char* ext : {".h", ".cpp", ".txt", ".htm"}) {
      if (cs::EndsWith(lower, ext)) {
        titles.push_back(title);
        break;
      }
    }
  }
  return titles;
}

// A title that is not a plain name gives "". Otherwise the first existing candidate wins: header,
// source and diagram folders, the language's output folder, then a subfolder named after the
// title's stem, so "index.htm" is also tried as "index/index.htm".
std::string ProjectSession::ReopenFilePath(const std::string& title) const {
  if (!IsProjectOpen() || !IsPlainFileName(title)) return {};
  const std::string pages = m_strProjectDir + OutputFolderFor(m_pWorkSpace->m_nLanguage);
  const std::string candidates[] = {
      m_strProjectDir + std::string(kHeaderFolder) + title,
      m_strProjectDir + std::string(kSourceFolder) + title,
      m_strProjectDir + std::string(kDiagramFolder) + title,
      pages + title,
      pages + NameWithoutExtension(title) + "/" + title,
  };
  for (const std::string& path : candidates)
    if (IsExistingFile(path)) return path;
  return {};
}

// Used when switching projects: the save result is not kept, m_nSaveError is not set and the
// recent list is not touched.
void ProjectSession::SaveOpenProject() {
  m_pHost->CollectOpenWindowTitles(m_pWorkSpace->m_listOpenWindows);
  m_pWorkSpace->SaveToFile(ProjectFilePath());
}

// Window titles are gathered first so the file lists the documents open now; the path moves to the
// front of the recent list even when saving fails.
bool ProjectSession::SaveAndMoveToFront() {
  m_pHost->CollectOpenWindowTitles(m_pWorkSpace->m_listOpenWindows);
  const std::string path = ProjectFilePath();
  const bool ok = m_pWorkSpace->SaveToFile(path, &m_nSaveError);
  MoveRecentProjectToFront(path);
  return ok;
}

bool ProjectSession::SaveProject() {
  if (!IsProjectOpen()) return false;
  WaitCursor wait(*m_pHost);
  return SaveAndMoveToFront();
}

// A refusal while saving documents leaves the project file unsaved.
bool ProjectSession::SaveAll() {
  if (!m_pHost->SaveModifiedDocuments()) return false;
  return SaveProject();
}

// Returns the save result; the model, documents, folder and name are cleared whether or not the
// save worked.
bool ProjectSession::CloseProject() {
  if (!IsProjectOpen()) return false;
  const bool ok = SaveAndMoveToFront();
  m_pWorkSpace->RemoveAllClasses();
  m_pHost->CloseAllDocuments();
  m_strProjectName.clear();
  m_strProjectDir.clear();
  RefreshProjectViews();
  m_pHost->SetMainWindowTitle(MainWindowTitle(m_strProjectName));
  return ok;
}

// Unlike CloseProject the main window title is left alone; NewProject sets it once the new project
// counts as open.
void ProjectSession::CloseProjectForNew() {
  if (IsProjectOpen()) SaveAndMoveToFront();
  CWorkSpaceObj& ws = *m_pWorkSpace;
  ClearHelpSettings(ws);
  ws.RemoveAllClasses();
  // All documents close: a new project starts without window titles.
  ws.m_listOpenWindows.clear();
  m_pHost->CloseAllDocuments();
  m_strProjectName.clear();
  m_strProjectDir.clear();
  RefreshProjectViews();
}

// Creates the project folder, then each subfolder in kProjectSubfolders order; failures are not
// checked.
void ProjectSession::CreateProjectFolders() {
  KtExtFileSystem::CreateFolders(m_strProjectDir);
  for (std::string_view sub : kProjectSubfolders)
    KtExtFileSystem::CreateFolders(m_strProjectDir + std::string(sub));
}

// Closes the old project, sets folder, name and settings, creates the folders, adds each requested
// file through AddFile (so each may ask about overwriting), then saves. Returns whether that save
// worked, false when no project counts as open.
bool ProjectSession::NewProject(const NewProjectRequest& request) {
  WaitCursor wait(*m_pHost);
  CloseProjectForNew();

  m_strProjectDir = FullPath(request.location);
  // "work" becomes "/cwd/work/", the form ProjectFilePath and the tree paths join onto.
  if (!cs::EndsWith(m_strProjectDir, "/")) m_strProjectDir += '/';
  m_strProjectName = request.name;
  m_nProjectType = request.type;
  CWorkSpaceObj& ws = *m_pWorkSpace;
  ws.m_nLanguage = request.language;
  ws.m_strTitle = request.title;
  ws.m_nComponentLibrary = request.component;
  ws.m_strDescription = request.description;
  ws.m_strAuthor = request.author;
  ws.m_strDepartment = request.department;
  ws.m_strEmail = request.email;
  ws.m_strHomePage = request.url;
  ws.m_strCompany = request.company;
  ws.m_strCopyright = request.copyright;

  CreateProjectFolders();
  for (const std::string& file : request.files) AddFile(file);

  bool saved = false;
  // Reset so a skipped save leaves no earlier error behind.
  m_nSaveError = 0;
  if (IsProjectOpen()) {
    m_pHost->CollectOpenWindowTitles(ws.m_listOpenWindows);
    saved = ws.SaveToFile(ProjectFilePath(), &m_nSaveError);
    ws.LoadComponentCatalogue(m_registry, m_strDataFolder);
    m_pHost->SetMainWindowTitle(MainWindowTitle(m_strProjectName));
    MoveRecentProjectToFront(ProjectFilePath());
  }
  RefreshProjectViews();
  return saved;
}

// ---- files of the project tree ----

bool ProjectSession::OpenTreeFile(std::string_view folder, const std::string& name) {
  const std::string path = m_strProjectDir + std::string(folder) + name;
  // Names with "/" or "..", a closed project and absent files all get the same missing-file
  // message.
  if (!IsProjectOpen() || !IsPlainFileName(name) || !IsExistingFile(path)) {
    m_pHost->ShowMessage(std::string(kMsgProjectFileMissing));
    return false;
  }
  m_pHost->OpenDocumentFile(path);
  return true;
}

bool ProjectSession::OpenProjectHeaderFile(const std::string& name) {
  return OpenTreeFile(kHeaderFolder, name);
}
bool ProjectSession::OpenProjectSourceFile(const std::string& name) {
  return OpenTreeFile(kSourceFolder, name);
}
bool ProjectSession::OpenProjectDiagramFile(const std::string& name) {
  return OpenTreeFile(kDiagramFolder, name);
}

// ---- adding files ----

AddFileResult ProjectSession::AddFile(const std::string& path, const std::string& name) {
  // Checks run in order: a plain name, a subfolder for the extension, an open project, a readable
  // source, then consent to overwrite; the host hears every outcome. Example: "/x/a.CPP" goes to
  // "Source Code/a.CPP".
  WaitCursor wait(*m_pHost);
  AddFileResult r;
  r.source = path;
  r.name = name.empty() ? KtExtFileSystem::FileNameOf(path) : name;
  const std::string_view subfolder = SubfolderForExtension(ExtensionOf(r.name));
  if (!IsPlainFileName(r.name)) {
    r.outcome = AddOutcome::BadName;
    r.error = "the name would lead out of the project's folder";
  } else if (subfolder.empty()) {
    r.outcome = AddOutcome::NotProjectType;
  } else if (!IsProjectOpen()) {
    r.error = "no project is open";
  } else {
    r.destination = m_strProjectDir + std::string(subfolder) + r.name;
    // Taken before the copy, so the outcome tells an overwrite from a new copy.
    r.existed = PathExists(r.destination);
    if (!IsReadableFile(path, r.error)) {
      r.outcome = AddOutcome::SourceMissing;
    } else if (r.existed && !m_pHost->AskYesNo(OverwriteQuestion(r.name))) {
      r.outcome = AddOutcome::Kept;
    } else {
      // Never into wherever a link in the subfolder's place leads.
      CopyResult copy = CopyFileReplacing(path, r.destination, m_strProjectDir);
      r.error = copy.error;
      if (copy.Ok())
        r.outcome = r.existed ? AddOutcome::Overwritten : AddOutcome::Copied;
      else
        r.outcome =
            copy.status == CopyStatus::SourceUnreadable ? AddOutcome::SourceMissing : AddOutcome::Failed;
    }
  }
  m_pHost->FileAdded(r);
  return r;
}

bool ProjectSession::AddFileToProject(const std::string& path) { return AddFile(path).Result(); }

void ProjectSession::AddFiles(const std::vector<std::string>& paths) {
  {
    // The inner block ends the progress display before the views are refreshed, once for all
    // paths.
    ProgressScope progress(m_pHost->Progress(), {}, paths.size());
    for (const std::string& path : paths) {
      AddFile(path);
      progress.Step();
    }
  }
  RefreshProjectViews();
}

void ProjectSession::AddFolder(const std::string& folder, const std::vector<std::string>& extensions,
                               bool recurse) {
  // The filter is kept in the session for AddFolderFiles; the wait cursor covers only the refresh,
  // AddFile having its own.
  m_listFolderFilter = extensions;
  AddFolderFiles(folder, recurse);
  WaitCursor wait(*m_pHost);
  RefreshProjectViews();
}

void ProjectSession::AddFolderFiles(const std::string& folder, bool recurse) {
  bool everything = false;
  for (const std::string& e : m_listFolderFilter)
    if (e == "*") everything = true;
  // Files of the folder first, then each subfolder's, depth first, every
  // folder in listing order.
  const std::vector<std::string> files =
      KtExtFileSystem::ListFiles(KtExtFileSystem::JoinPath(folder, "*.*"), kFilterPlain, recurse);
  ProgressScope progress(m_pHost->Progress(), folder, files.size());
  for (const std::string& file : files) {
    std::string ext = ExtensionOf(KtExtFileSystem::FileNameOf(file));
    cs::Trim(ext);
    ext = cs::MakeLower(ext);
    bool wanted = everything;
    // Extensions match lower-cased and trimmed; "*" takes every file, leaving AddFile to reject
    // those without a project subfolder.
    for (size_t i = 0; !wanted && i < m_listFolderFilter.size(); ++i) wanted = m_listFolderFilter[i] == ext;
    if (wanted) AddFile(file);
    progress.Step();
  }
}

bool ProjectSession::ImportBuildFile(const std::string& path) {
  // Importer messages go to the host; their second argument is ignored. An unopenable build file
  // changes nothing.
  CProjectObj importer([this](const std::string& text, const std::string&) { m_pHost->ShowMessage(text); });
  if (!importer.OpenBuildFile(path)) return false;
  {
    WaitCursor wait(*m_pHost);
    // The progress range is the number of items flagged as source files.
    size_t listed = 0;
    for (const auto& item : importer.GetProject()->m_listItems)
      if (item->m_nFlags & kItemSourceFile) ++listed;
    ProgressScope progress(m_pHost->Progress(), path, listed);
    importer.AddFilesToProject([&](const std::string& file, const std::string& name) {
      AddFile(file, name);
      progress.Step();
    });
  }
  RefreshProjectViews();
  return true;
}

// Does nothing with no project open; no unreadable list or cache is passed, so single unreadable
// headers go unreported here.
void ProjectSession::AnalyseProjectHeaders() {
  if (!IsProjectOpen()) return;
  AnalyseProject(*m_pWorkSpace, m_strProjectDir + std::string(kHeaderFolder), m_pHost->Progress());
}

void ProjectSession::RefreshProjectViews() { m_pHost->RefreshProjectViews(*this); }

// True only for a file directly inside the header folder: ".../Header Files/a.h" yes, ".../Header
// Files/sub/a.h" and the folder itself no.
bool ProjectSession::IsProjectHeaderFile(const std::string& path) const {
  if (!IsProjectOpen() || path.empty()) return false;
  const std::string full = FullPath(path);
  const std::string folder = FullPath(m_strProjectDir + std::string(kHeaderFolder));
  return full.size() > folder.size() && full.starts_with(folder) &&
         full.find('/', folder.size()) == std::string::npos;
}

}  // namespace qs
