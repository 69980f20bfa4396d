#include "core/generator/generation_run.h"

#include <fcntl.h>
#include <pthread.h>
#include <sched.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <memory>
#include <new>
#include <system_error>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "core/chart/chart_layout.h"
#include "core/generator/chart_files.h"
#include "core/generator/class_page.h"
#include "core/generator/file_jobs.h"
#include "core/generator/index_page.h"
#include "core/generator/member_pages.h"
#include "core/generator/page_writer.h"
#include "core/generator/run_record.h"
#include "core/generator/space_estimate.h"
#include "core/model/workspace.h"
#include "core/platform/file_system.h"
#include "core/platform/progress.h"

namespace qs {

namespace {

std::string WithoutSlash(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

void EnsureFolder(GenContext& ctx, const std::string& folder) {
  if (IsFolder(folder)) return;
  KtExtFileSystem fs;
  if (!fs.CreateFolders(folder)) ctx.Fail(FolderFailure(folder, errno));
}

// Class folder and its two member folders, each made when missing, whatever
// the others are: a run stopped while a rebuild removed the tree can leave a
// class folder without its member folders. The output folder exists, so the
// folders are made directly; only a failure takes the long way, which also
// makes missing parents.
void MakeClassFolders(GenContext& ctx, const std::string& outputFolder, const CFileObj& cls) {
  if (cls.m_strClassName.empty()) return;
  const std::string folder = outputFolder + PathName(cls.m_strClassName) + "/";
  for (const std::string& path : {folder, folder + "Member Vars/", folder + "Member Functions/"}) {
    if (::mkdir(path.c_str(), 0777) == 0) continue;
    bool made = false;
    if (errno == EEXIST) {
      made = IsRealFolder(path);
      // A link in a folder's place is never entered, as the pages would land
      // wherever it leads: the writes of the pages below it report it.
      if (!made && errno == ELOOP) return;
      errno = EEXIST;  // something else is in the folder's place
    } else {
      made = KtExtFileSystem::CreateFolders(path);
    }
    if (made) continue;
    ctx.Fail(FolderFailure(path, errno));
    if (path == folder) return;
  }
}

void WriteSeeAlso(PageStream& out, const GenContext& ctx, const CFileObj& cls) {
  for (const RecStr& base : cls.m_listBaseClasses) {
    if (ctx.projectClasses.contains(base)) {
      const std::string target = HtmlEscape(LinkPath(PathName(base)));
      out << "<P><B><a href=\"../" << target << "/" << target << ".htm\">" << Html(base) << "</a></P></B>\n";
    } else {
      out << "<P><B>" << Html(base) << "</P></B>\n";
    }
  }
}

// Whether a class's chain bitmap would land on one of the run's own files
// (the index page, the chart page, the hierarchy chart), which a class never
// replaces: a class named "A_Hierarchy_Chart" would otherwise overwrite the
// chart. The clash is reported and the class's file skipped. (Class and
// member pages lie in the class's folder and cannot clash.)
bool ClashesWithRunFile(GenContext& ctx, const std::string& outputFolder, const CFileObj& cls,
                        const std::string& path) {
  for (const std::string& own : {std::string("Index.htm"), std::string("Hierarchy_Chart.htm"),
                                 "Image2/" + HierarchyChartName(ctx.imageFormat)}) {
    if (path != outputFolder + own) continue;
    ctx.Fail("class " + std::string(cls.m_strClassName) + " would replace " + path +
             "; its file is not written");
    return true;
  }
  return false;
}

// The size of the hierarchy chart (0 x 0 when it is too large to be written),
// from a layout made only to measure it. Laying the chart out reorders the
// class list, and the index page, written before the chart, lists the
// classes in their order from before: the order is put back.
void MeasureHierarchyChart(CWorkSpaceObj& ws, int64_t& width, int64_t& height) {
  std::unordered_map<const CFileObj*, size_t> position;
  for (size_t i = 0; i < ws.m_listClasses.size(); ++i) position.emplace(ws.m_listClasses[i].get(), i);
  ChartDrawing drawing;
  LayoutHierarchyChart(ws, drawing);
  width = drawing.tooLarge ? 0 : drawing.width;
  height = drawing.tooLarge ? 0 : drawing.height;
  std::sort(ws.m_listClasses.begin(), ws.m_listClasses.end(),
            [&](const auto& a, const auto& b) { return position.at(a.get()) < position.at(b.get()); });
  ws.ClassListChanged();
}

// Before anything is written: whether the run's files fit on the disk. When
// they do not, the run says so with both figures and writes nothing.
bool RunFitsOnDisk(GenContext& ctx, const std::string& outputFolder) {
  int64_t chartWidth = 0, chartHeight = 0;
  MeasureHierarchyChart(ctx.ws, chartWidth, chartHeight);
  // Every file counted in full, no file looked at, is an upper bound: when
  // even that fits, the files a re-run replaces need not be looked at.
  RunSpace space = EstimateRunSpace(ctx.ws, outputFolder, chartWidth, chartHeight, ctx.imageFormat,
                                    ExistingFiles::Ignored);
  if (space.Fits()) return true;
  space = EstimateRunSpace(ctx.ws, outputFolder, chartWidth, chartHeight, ctx.imageFormat);
  if (space.Fits()) return true;
  ctx.Fail("not enough disk space for " + outputFolder + ": the pages and charts need about " +
           ByteCount(space.needed) + ", " + ByteCount(space.available) + " are free; nothing was written");
  return false;
}

// Has the files a run puts in place counted on the run's progress display,
// on whichever thread puts them there, while it lives; the display starts
// once the run knows how many files there are (Begin) and always ends.
class FileCount {
 public:
  FileCount(OutputTally* tally, SerialStatus& status) : m_tally(tally), m_status(status) {
    if (m_tally) m_tally->counted = [&status](int64_t done) { status.FilesDone(done); };
  }
  ~FileCount() {
    if (m_tally) m_tally->counted = nullptr;
    m_status.EndFiles();
  }
  FileCount(const FileCount&) = delete;
  FileCount& operator=(const FileCount&) = delete;
  void Begin(int64_t files) {
    if (m_tally) m_status.BeginFiles(files, m_tally->Done());
  }

 private:
  OutputTally* m_tally;
  SerialStatus& m_status;
};

// Every file below folder (paths as found), for counting what a rebuild
// removed.
std::vector<std::string> FilesBelow(const std::string& folder) {
  std::vector<std::string> files;
  std::error_code ec;
  for (std::filesystem::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    if (it->is_regular_file(ec)) files.push_back(it->path().string());
  return files;
}

// Files that a later file of the run replaces: the class page and chain
// bitmap of a class whose folder a later class shares, and member pages
// whose path a later page takes (two classes of one folder, or names that
// are the same once made file names). Only the last one is written, as it is
// the one that stays, so an unchanged project writes no file twice.
struct SupersededFiles {
  std::unordered_set<const CFileObj*> classes;
  SupersededMembers members;
  // The files the run puts in place: the index page, the chart page, the
  // hierarchy chart, and per class folder its page, its chain bitmap and
  // its member pages, each path once.
  int64_t runFiles = 3;
};

SupersededFiles FindSupersededFiles(const CWorkSpaceObj& ws) {
  // Pages share a path only when their classes share a folder: the classes
  // are taken folder by folder, each folder's in list order.
  std::unordered_map<std::string, std::vector<const CFileObj*>> byFolder;
  std::vector<std::vector<const CFileObj*>*> folders;
  SupersededFiles superseded;
  for (const auto& record : ws.m_listClasses) {
    const CFileObj* cls = record.get();
    if (cls->m_strClassName.empty()) continue;
    auto [folder, added] = byFolder.try_emplace(FixPageFileName(PathName(cls->m_strClassName)));
    if (added) {
      folders.push_back(&folder->second);
      superseded.runFiles += 2;
    }
    if (!folder->second.empty()) superseded.classes.insert(folder->second.back());
    folder->second.push_back(cls);
  }
  std::unordered_map<std::string, const void*> lastOfPage[2];
  for (const std::vector<const CFileObj*>* classes : folders) {
    for (auto& pages : lastOfPage) pages.clear();
    for (const CFileObj* cls : *classes)
      ForEachMemberPageFile(ws, *cls, [&](MemberFolder folder, std::string_view file, const void* member) {
        auto [page, isNew] = lastOfPage[static_cast<int>(folder)].try_emplace(std::string(file), member);
        if (isNew) {
          ++superseded.runFiles;
          return;
        }
        superseded.members.insert(page->second);
        page->second = member;
      });
  }
  return superseded;
}

// n with a comma between groups of three digits.
std::string Grouped(int64_t n) {
  std::string digits = std::to_string(n < 0 ? -n : n);
  for (int pos = static_cast<int>(digits.size()) - 3; pos > 0; pos -= 3) digits.insert(pos, ",");
  return n < 0 ? "-" + digits : digits;
}

}  // namespace

std::string RunCountsText(const GenerationResult& r) {
  std::string text = Grouped(r.filesWritten + r.filesUnchanged) + " files: " + Grouped(r.filesWritten) +
                     " written, " + Grouped(r.filesUnchanged) + " unchanged";
  if (r.rebuilt) text += ", " + Grouped(r.filesRemoved) + " removed";
  return text;
}

std::string RunCountsTextChs(const GenerationResult& r) {
  std::string text = Grouped(r.filesWritten + r.filesUnchanged) + " 个文件：写入 " + Grouped(r.filesWritten) +
                     " 个，未变 " + Grouped(r.filesUnchanged) + " 个";
  if (r.rebuilt) text += "，删除 " + Grouped(r.filesRemoved) + " 个";
  return text;
}

void GeneratePages(GenContext& ctx, const std::string& outputFolder, ProgressSink* progress) {
  const bool english = ctx.Set() == PageLanguage::Eng;
  ctx.projectClasses.clear();
  ctx.projectClasses.reserve(ctx.ws.m_listClasses.size());
  for (const auto& record : ctx.ws.m_listClasses) ctx.projectClasses.insert(record->m_strClassName);
  ClearAncestorLists(ctx.ws);
  BuildAncestorLists(ctx);
  if (ctx.Cancelled() || !RunFitsOnDisk(ctx, outputFolder)) return;

  EnsureFolder(ctx, outputFolder);
  const std::string imageFolder = outputFolder + "Image2/";
  EnsureFolder(ctx, imageFolder);

  // The run goes on without the index page; the failure is recorded for the
  // command line.
  if (!WriteIndexPage(ctx, outputFolder)) ctx.Fail(WriteFailure(outputFolder + "Index.htm", errno));
  if (ctx.Cancelled()) return;

  // The bitmaps and the member pages are written on other threads while
  // this one goes on with the class pages; they only read the project, which
  // nothing changes from here on. Leaving this function waits for them.
  StatusText* const outerStatus = ctx.status;
  SerialStatus status(outerStatus, progress);
  ctx.status = &status;
  struct RestoreStatus {
    GenContext& ctx;
    StatusText* old;
    ~RestoreStatus() { ctx.status = old; }
  } restore{ctx, outerStatus};
  FileCount fileCount(ctx.output.tally, status);
  FileJobs jobs(ctx, FileJobThreads());

  if (english) ctx.Status("Creating class Hierarchy...");
  auto chart = std::make_shared<ChartDrawing>();
  PrepareHierarchyChart(ctx, *chart);
  const std::string chartPath = imageFolder + HierarchyChartName(ctx.imageFormat);
  jobs.Add(chartPath, [chart, chartPath](GenContext& c) { WriteChartDrawing(c, *chart, chartPath); });
  if (ctx.Cancelled()) return;
  if (english) ctx.Status("Creating chart html file...");
  WriteChartPage(ctx, outputFolder);

  // Laying the chart out has just reordered the class list
  // (BuildChartRoots); pages follow that order.
  // Shared with the jobs, which may outlive this loop when it ends early.
  const auto superseded = std::make_shared<const SupersededFiles>(FindSupersededFiles(ctx.ws));
  fileCount.Begin(superseded->runFiles);
  // Member pages of classes that share a folder are written in turn. Once
  // all pages of a class are in place, the record takes them as a group
  // named after its class page (leading, when written: none for a class
  // whose class page a later class of its folder writes).
  auto queueMemberPages = [&](const CFileObj& cls, const std::string& folder, const std::string& group,
                              const std::string& key, const std::string& leading, bool leadingWritten) {
    jobs.Add(folder, [&cls, &outputFolder, superseded, group, key, leading, leadingWritten](GenContext& c) {
      WriteVariablePages(c, cls, outputFolder, &superseded->members);
      WriteFunctionPages(c, cls, outputFolder, &superseded->members);
      if (!c.record || !leadingWritten || c.failures > 0 || c.Cancelled()) return;
      std::vector<std::string> files;
      if (!leading.empty()) files.push_back(leading);
      ForEachMemberPage(c.ws, cls, outputFolder, [&](const std::string& page, const void* member) {
        if (!superseded->members.contains(member)) files.push_back(page);
      });
      c.record->AddGroup(group, key, files);
    });
  };
  // The pages of a class are those of the last run when their inputs are;
  // the number of files kept, 0 when they must be written.
  auto keepPages = [&](const CFileObj& cls, const std::string& group, std::string& key) -> size_t {
    if (!ctx.record) return 0;
    key = ClassPagesKey(ctx.ws, ctx.projectClasses, PageLanguageIndex(ctx.Set()), cls, superseded->members);
    const size_t kept = ctx.record->KeepGroup(group, key);
    if (kept > 0 && ctx.output.tally) ctx.output.tally->AddUnchanged(static_cast<int64_t>(kept));
    return kept;
  };
  std::unordered_map<std::string, int> sharersOfFolder;
  for (const auto& record : ctx.ws.m_listClasses) {
    if (ctx.Cancelled()) return;
    const CFileObj& cls = *record;
    const std::string name = PathName(cls.m_strClassName);
    const std::string folder = outputFolder + FixPageFileName(name) + "/";
    if (superseded->classes.contains(&cls)) {
      // Named by its folder and its place among the classes there.
      const std::string group = folder + "#" + std::to_string(sharersOfFolder[folder]++);
      std::string pagesKey;
      if (keepPages(cls, group, pagesKey) == 0) {
        MakeClassFolders(ctx, outputFolder, cls);
        queueMemberPages(cls, folder, group, pagesKey, std::string(), true);
      }
      continue;
    }
    if (english) ctx.Status("Creating sub class chart...");
    const std::string chainPath = ClassChartPath(imageFolder, cls, ctx.imageFormat);
    // A bitmap the last run drew from the same inputs is kept here; only
    // drawing goes to the jobs.
    if (!ClashesWithRunFile(ctx, outputFolder, cls, chainPath) && !KeepClassChart(ctx, cls, chainPath))
      jobs.Add(chainPath, [&cls, &imageFolder](GenContext& c) { DrawClassChart(c, cls, imageFolder); });

    const std::string path = outputFolder + FixPageFileName(name + "/" + name + ".htm");
    std::string pagesKey;
    if (keepPages(cls, path, pagesKey) > 0) {
      ++ctx.classPages;
      continue;
    }
    // Only pages to be written need their folders made: a class whose pages
    // were kept has them.
    MakeClassFolders(ctx, outputFolder, cls);
    PageStream out;
    if (!out.Open(path, ctx.output)) {
      // A class page that cannot be created ends the class loop.
      ctx.Fail(WriteFailure(path, out.Error()));
      return;
    }
    WriteClassPage(out, ctx, cls);
    ctx.Status(cls.m_strClassName + ".htm");
    WriteSeeAlso(out, ctx, cls);
    if (ctx.Set() == PageLanguage::Chs)
      out << ctx.lit(
          "<P><a href=\"../Index.htm\">类列表</a> |&nbsp; <a "
          "href=\"../Hierarchy_Chart.htm\">类结构层次图</a></P>\n");
    WritePageEnd(out);
    const bool classPageWritten = out.Close();
    if (!classPageWritten) ctx.Fail(WriteFailure(path, out.Error()));
    ++ctx.classPages;
    queueMemberPages(cls, folder, path, pagesKey, path, classPageWritten);
  }
  jobs.Finish();
}

namespace {

std::string LanguageFolderOf(const std::string& outputFolder) {
  return KtExtFileSystem::FolderOf(WithoutSlash(outputFolder), true);
}

std::string RecordSettings(const CWorkSpaceObj& ws, const GenerationOptions& options) {
  return ChartSettingsKey(ws, std::string(ImageFormatName(options.imageFormat)));
}

// The record of a run with these options: with the run's settings when it
// keeps unchanged files, and reading the last one unless it rebuilds (the
// record lies in the language folder, the parent of "Htmls/").
std::shared_ptr<RunRecord> NewRunRecord(const CWorkSpaceObj& ws, const GenerationOptions& options) {
  const std::string outputFolder = options.projectDir + OutputFolderFor(options.language);
  auto record = std::make_shared<RunRecord>(outputFolder);
  if (!options.keepUnchanged) return record;
  record->SetSettings(RecordSettings(ws, options));
  if (!options.rebuild) record->LoadAndCheck(LanguageFolderOf(outputFolder) + kRunRecordName);
  return record;
}

// The mark of a run in progress in the language folder: made when the run
// starts, removed when it ends, left behind by a run that was killed.
class RunMark {
 public:
  explicit RunMark(const std::string& languageFolder) : m_path(languageFolder + kRunMarkName) {
    m_unfinished = PathExists(m_path) || !PathExists(languageFolder + kRunRecordName);
    // A first run makes no folder for it: a run killed before it saved its
    // record leaves no record, which has the next run look as well.
    if (!IsFolder(languageFolder)) return;
    // Never through a link, never waiting on a pipe in its place.
    const int fd = ::open(m_path.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd < 0) return;
    ::close(fd);
    m_made = true;
  }
  ~RunMark() {
    if (m_made) ::unlink(m_path.c_str());
  }
  RunMark(const RunMark&) = delete;
  RunMark& operator=(const RunMark&) = delete;
  bool Unfinished() const { return m_unfinished; }

 private:
  std::string m_path;
  bool m_unfinished = false;
  bool m_made = false;
};

// Whether the language folder, the page folder and the picture folder are no
// links: a link in their place would have the run make folders, write pages
// and, on a rebuild, remove files wherever it leads. A run that finds one
// writes and removes nothing.
bool OutputFoldersAreNoLinks(GenContext& ctx, const std::string& projectDir,
                             const std::string& outputFolder) {
  std::string path = projectDir;
  for (std::string_view rest = std::string_view(outputFolder).substr(projectDir.size());;) {
    const size_t slash = rest.find('/');
    if (slash == std::string_view::npos) break;
    path += rest.substr(0, slash + 1);
    rest.remove_prefix(slash + 1);
    if (IsRealFolder(path)) continue;
    // Something else in a folder's place is reported where the folder is
    // made (a rebuild removes it from the page folder).
    if (errno != ELOOP) return true;
    ctx.Fail("cannot write into " + path + ": it is a link, and pages are written only into real folders " +
             "of the project; remove the link (nothing was written)");
    return false;
  }
  return true;
}

}  // namespace

std::shared_ptr<RunRecord> StartRunRecord(const CWorkSpaceObj& ws, const GenerationOptions& options) {
  if (!options.keepUnchanged || options.rebuild) return nullptr;
  return NewRunRecord(ws, options);
}

GenerationResult RunGeneration(CWorkSpaceObj& ws, const GenerationOptions& options, StatusText* status,
                               const std::atomic<bool>* cancel, ProgressSink* progress) {
  GenContext ctx(ws, PageLanguageOf(options.language));
  ctx.status = status;
  ctx.cancel = cancel;
  ctx.imageFormat = options.imageFormat;
  // Nothing the run writes leaves the project folder through a link.
  ctx.output.root = options.projectDir;

  GenerationResult result;
  result.outputFolder = options.projectDir + OutputFolderFor(options.language);
  std::vector<std::string> oldFiles;
  if (!OutputFoldersAreNoLinks(ctx, options.projectDir, result.outputFolder + "Image2/")) {
    result.failures = ctx.failures;
    result.firstFailure = ctx.firstFailure;
    return result;
  }
  if (options.rebuild) {
    oldFiles = FilesBelow(result.outputFolder);
    // A stop while the old tree goes ends the run there: nothing more is
    // removed and nothing is written.
    KtExtFileSystem::DeleteFolderTree(WithoutSlash(result.outputFolder), status, true, cancel);
    if (!ctx.Cancelled() && !IsFolder(result.outputFolder) &&
        !KtExtFileSystem::CreateFolders(result.outputFolder))
      ctx.Fail(FolderFailure(result.outputFolder, errno));
  }
  const std::string languageFolder = LanguageFolderOf(result.outputFolder);
  // Half-written files of a run that was killed are of no use to anyone.
  // A run marks the language folder while it writes; a mark found at the
  // start (a run was killed, or another one is writing) or a folder without
  // a record (a first run, a record removed) has them looked for, beside the
  // run, which never makes one of them: files of running processes are left
  // alone. A run after one that ended normally need not walk the tree.
  RunMark mark(languageFolder);
  std::jthread sweep;
  if (!ctx.Cancelled() && mark.Unfinished()) {
    try {
      sweep = std::jthread([&] { RemoveLeftoverTemporaries(languageFolder, ctx.output.root); });
    } catch (const std::system_error&) {
      RemoveLeftoverTemporaries(languageFolder, ctx.output.root);
    }
  }
  OutputTally tally;
  ctx.output.keepEqual = options.keepUnchanged && !options.rebuild;
  ctx.output.tally = &tally;
  // The record read while the headers were analysed serves when it was made
  // for this run; otherwise it is read now, while the run starts on the
  // index page and the chart. A rebuild never uses the last one.
  std::shared_ptr<RunRecord> record = options.lastRun;
  if (!record || !options.keepUnchanged || options.rebuild ||
      record->Settings() != RecordSettings(ws, options))
    record = NewRunRecord(ws, options);
  if (options.keepUnchanged) ctx.record = record.get();
  try {
    if (!ctx.Cancelled()) GeneratePages(ctx, result.outputFolder, progress);
  } catch (const std::bad_alloc&) {
    // Pages written so far stay whole, as when the run is stopped.
    ctx.Fail("not enough memory to finish the run");
  }
  record->StopChecking();
  if (IsFolder(languageFolder)) record->Save(languageFolder + kRunRecordName, ctx.output.root);

  result.filesWritten = tally.written;
  result.filesCreated = tally.created;
  result.filesUnchanged = tally.unchanged;
  result.rebuilt = options.rebuild;
  for (const std::string& file : oldFiles)
    if (::access(file.c_str(), F_OK) != 0) ++result.filesRemoved;
  result.cancelled = ctx.Cancelled();
  result.classPages = ctx.classPages;
  result.failures = ctx.failures;
  result.firstFailure = ctx.firstFailure;
  return result;
}

GenerationWorker::~GenerationWorker() {
  Cancel();
  if (m_thread.joinable()) m_thread.join();
}

bool GenerationWorker::Start(CWorkSpaceObj& ws, const GenerationOptions& options, StatusText* status,
                             DoneCallback done, ProgressSink* progress) {
  if (m_running.load()) return false;
  // A run that has ended but was not joined yet leaves its thread to collect.
  if (m_thread.joinable()) m_thread.join();
  m_cancel.store(false);
  m_running.store(true);
  try {
    m_thread = std::thread([this, &ws, options, status, progress, done = std::move(done)] {
      // Idle priority keeps the desktop responsive while pages are written.
      sched_param param{};
      pthread_setschedparam(pthread_self(), SCHED_IDLE, &param);
      m_result = RunGeneration(ws, options, status, &m_cancel, progress);
      m_running.store(false);
      if (done) done(m_result);
    });
  } catch (const std::system_error&) {
    m_running.store(false);
    return false;
  }
  return true;
}

GenerationResult GenerationWorker::Join() {
  if (m_thread.joinable()) m_thread.join();
  return m_result;
}

}  // namespace qs
