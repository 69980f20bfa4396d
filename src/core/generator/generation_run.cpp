#include "core/generator/generation_run.h"

#include <pthread.h>
#include <sched.h>
#include <sys/stat.h>

#include <cerrno>
#include <memory>
#include <system_error>

#include "core/chart/chart.h"
#include "core/chart/chart_layout.h"
#include "core/generator/class_page.h"
#include "core/generator/file_jobs.h"
#include "core/generator/index_page.h"
#include "core/generator/member_pages.h"
#include "core/generator/page_writer.h"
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
  if (!fs.CreateFolders(folder)) ctx.Fail("cannot create folder " + folder);
}

// Class folder and its two member folders; an existing class folder is left
// as it is, even when a member folder is missing. The output folder exists,
// so the folders are made directly; only a failure takes the long way, which
// also makes missing parents.
void MakeClassFolders(GenContext& ctx, const std::string& outputFolder, const CFileObj& cls) {
  if (cls.m_strClassName.empty()) return;
  std::string folder = outputFolder + PathName(cls.m_strClassName) + "/";
  auto make = [](const std::string& path) {
    if (::mkdir(path.c_str(), 0777) == 0) return true;
    if (errno == EEXIST) return IsFolder(path);
    return KtExtFileSystem::CreateFolders(path);
  };
  if (IsFolder(folder)) return;
  if (!make(folder)) {
    ctx.Fail("cannot create folder " + folder);
    return;
  }
  for (const char* sub : {"Member Vars/", "Member Functions/"})
    if (!make(folder + sub)) ctx.Fail("cannot create folder " + folder + sub);
}

void WriteSeeAlso(PageStream& out, const CWorkSpaceObj& ws, const CFileObj& cls) {
  for (const RecStr& base : cls.m_listBaseClasses) {
    if (ws.IsProjectClass(base)) {
      std::string target = PathName(base);
      out << "<P><B><a href=\"../" << target << "/" << target << ".htm\">" << base << "</a></P></B>\n";
    } else {
      out << "<P><B>" << base << "</P></B>\n";
    }
  }
}

// Reports the class loop to a progress sink and always ends the report, also
// when the loop stops early.
class ClassProgress {
 public:
  ClassProgress(ProgressSink* sink, int classes) : m_sink(sink) {
    if (m_sink) m_sink->BeginProgress("Writing pages", 0, classes);
  }
  ~ClassProgress() {
    if (m_sink) m_sink->EndProgress();
  }
  ClassProgress(const ClassProgress&) = delete;
  ClassProgress& operator=(const ClassProgress&) = delete;
  void Done(int classes) {
    if (m_sink) m_sink->SetProgressPos(classes);
  }

 private:
  ProgressSink* m_sink;
};

}  // namespace

void GeneratePages(GenContext& ctx, const std::string& outputFolder, ProgressSink* progress) {
  const bool english = ctx.Set() == PageSet::Eng;
  EnsureFolder(ctx, outputFolder);
  const std::string imageFolder = outputFolder + "Image2/";
  EnsureFolder(ctx, imageFolder);

  ClearAncestorLists(ctx.ws);
  BuildAncestorLists(ctx);
  if (ctx.Cancelled()) return;

  // The run goes on without the index page; the failure is recorded for the
  // command line.
  if (!WriteIndexPage(ctx, outputFolder)) ctx.Fail("cannot write " + outputFolder + "Index.htm");
  if (ctx.Cancelled()) return;

  // The bitmaps and the member pages are written on other threads while
  // this one goes on with the class pages; they only read the project, which
  // nothing changes from here on. Leaving this function waits for them.
  StatusText* const outerStatus = ctx.status;
  SerialStatus status(outerStatus);
  ctx.status = &status;
  struct RestoreStatus {
    GenContext& ctx;
    StatusText* old;
    ~RestoreStatus() { ctx.status = old; }
  } restore{ctx, outerStatus};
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
  ClassProgress classProgress(progress, static_cast<int>(ctx.ws.m_listClasses.size()));
  int done = 0;
  for (const auto& record : ctx.ws.m_listClasses) {
    if (ctx.Cancelled()) return;
    const CFileObj& cls = *record;
    MakeClassFolders(ctx, outputFolder, cls);
    if (english) ctx.Status("Creating sub class chart...");
    jobs.Add(ClassChartPath(imageFolder, cls, ctx.imageFormat),
             [&cls, &imageFolder](GenContext& c) { DrawClassChart(c, cls, imageFolder); });

    const std::string name = PathName(cls.m_strClassName);
    const std::string path = outputFolder + FixPageFileName(name + "/" + name + ".htm");
    PageStream out;
    if (!out.Open(path, ctx.output)) {
      // A class page that cannot be created ends the class loop.
      ctx.Fail("cannot write " + path);
      return;
    }
    WriteClassPage(out, ctx, cls);
    ctx.Status(cls.m_strClassName + ".htm");
    WriteSeeAlso(out, ctx.ws, cls);
    if (ctx.Set() == PageSet::Chs)
      out << ctx.lit(
          "<P><a href=\"../Index.htm\">类列表</a> |&nbsp; <a "
          "href=\"../Hierarchy_Chart.htm\">类结构层次图</a></P>\n");
    WritePageEnd(out);
    if (!out.Close()) ctx.Fail("cannot write " + path);
    ++ctx.classPages;

    // Member pages of classes that share a folder are written in turn.
    jobs.Add(outputFolder + FixPageFileName(name) + "/", [&cls, &outputFolder](GenContext& c) {
      WriteVariablePages(c, cls, outputFolder);
      WriteFunctionPages(c, cls, outputFolder);
    });
    classProgress.Done(++done);
  }
  jobs.Finish();
}

GenerationResult RunGeneration(CWorkSpaceObj& ws, const GenerationOptions& options, StatusText* status,
                               const std::atomic<bool>* cancel, ProgressSink* progress) {
  GenContext ctx(ws, PageSetFor(options.language));
  ctx.status = status;
  ctx.cancel = cancel;
  ctx.imageFormat = options.imageFormat;
  // Nothing the run writes leaves the project folder through a link.
  ctx.output.root = options.projectDir;

  GenerationResult result;
  result.outputFolder = options.projectDir + OutputFolderFor(options.language);
  if (options.rebuild) {
    KtExtFileSystem fs;
    fs.DeleteFolderTree(WithoutSlash(result.outputFolder), status, true);
    if (!IsFolder(result.outputFolder) && !fs.CreateFolders(result.outputFolder))
      ctx.Fail("cannot create folder " + result.outputFolder);
  }
  GeneratePages(ctx, result.outputFolder, progress);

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
                             DoneCallback done) {
  if (m_running.load()) return false;
  // A run that has ended but was not joined yet leaves its thread to collect.
  if (m_thread.joinable()) m_thread.join();
  m_cancel.store(false);
  m_running.store(true);
  try {
    m_thread = std::thread([this, &ws, options, status, done = std::move(done)] {
      // Idle priority keeps the desktop responsive while pages are written.
      sched_param param{};
      pthread_setschedparam(pthread_self(), SCHED_IDLE, &param);
      m_result = RunGeneration(ws, options, status, &m_cancel);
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
