#include "core/generator/generation_run.h"

#include <pthread.h>
#include <sched.h>
#include <sys/stat.h>

#include <system_error>

#include "core/chart/chart.h"
#include "core/generator/class_page.h"
#include "core/generator/index_page.h"
#include "core/generator/member_pages.h"
#include "core/generator/page_writer.h"
#include "core/model/workspace.h"
#include "core/platform/file_system.h"

namespace qs {

namespace {

bool IsFolder(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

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
// as it is, even when a member folder is missing.
void MakeClassFolders(GenContext& ctx, const std::string& outputFolder, const CFileObj& cls) {
  if (cls.m_strClassName.empty()) return;
  std::string folder = outputFolder + PathName(cls.m_strClassName) + "/";
  if (IsFolder(folder)) return;
  KtExtFileSystem fs;
  if (!fs.CreateFolders(folder)) {
    ctx.Fail("cannot create folder " + folder);
    return;
  }
  for (const char* sub : {"Member Vars/", "Member Functions/"})
    if (!IsFolder(folder + sub) && !fs.CreateFolders(folder + sub)) ctx.Fail("cannot create folder " + folder + sub);
}

void WriteSeeAlso(PageStream& out, const CWorkSpaceObj& ws, const CFileObj& cls) {
  for (const std::string& base : cls.m_listBaseClasses) {
    if (ws.IsProjectClass(base)) {
      std::string target = PathName(base);
      out << "<P><B><a href=\"../" << target << "/" << target << ".htm\">" << base << "</a></P></B>\n";
    } else {
      out << "<P><B>" << base << "</P></B>\n";
    }
  }
}

}  // namespace

void GeneratePages(GenContext& ctx, const std::string& outputFolder) {
  const bool english = ctx.Set() == PageSet::Eng;
  EnsureFolder(ctx, outputFolder);
  const std::string imageFolder = outputFolder + "Image2/";
  EnsureFolder(ctx, imageFolder);

  ClearAncestorLists(ctx.ws);
  BuildAncestorLists(ctx);
  if (ctx.Cancelled()) return;

  WriteIndexPage(ctx, outputFolder);
  if (ctx.Cancelled()) return;
  if (english) ctx.Status("Creating class Hierarchy...");
  DrawHierarchyChart(ctx, imageFolder);
  if (ctx.Cancelled()) return;
  if (english) ctx.Status("Creating chart html file...");
  WriteChartPage(ctx, outputFolder);

  // The chart drawing has just reordered the class list (BuildChartRoots);
  // pages follow that order.
  for (const auto& record : ctx.ws.m_listClasses) {
    if (ctx.Cancelled()) return;
    const CFileObj& cls = *record;
    MakeClassFolders(ctx, outputFolder, cls);
    if (english) ctx.Status("Creating sub class chart...");
    DrawClassChart(ctx, cls, imageFolder);

    const std::string name = PathName(cls.m_strClassName);
    const std::string path = outputFolder + FixPageFileName(name + "/" + name + ".htm");
    PageStream out;
    if (!out.Open(path)) {
      // A class page that cannot be created ends the class loop.
      ctx.Fail("cannot write " + path);
      return;
    }
    WriteClassPage(out, ctx, cls);
    ctx.Status(cls.m_strClassName + ".htm");
    WriteSeeAlso(out, ctx.ws, cls);
    if (ctx.Set() == PageSet::Chs)
      out << ctx.lit(
          "<P><a href=\"../Index.htm\">类列表</a> |&nbsp; <a href=\"../Hierarchy_Chart.htm\">类结构层次图</a></P>\n");
    WritePageEnd(out);
    if (!out.Close()) ctx.Fail("cannot write " + path);
    ++ctx.classPages;

    WriteVariablePages(ctx, cls, outputFolder);
    WriteFunctionPages(ctx, cls, outputFolder);
  }
}

GenerationResult RunGeneration(CWorkSpaceObj& ws, const GenerationOptions& options, StatusText* status,
                               const std::atomic<bool>* cancel) {
  GenContext ctx(ws, PageSetFor(options.language));
  ctx.status = status;
  ctx.cancel = cancel;

  GenerationResult result;
  result.outputFolder = options.projectDir + OutputFolderFor(options.language);
  if (options.rebuild) {
    KtExtFileSystem fs;
    fs.DeleteFolderTree(WithoutSlash(result.outputFolder), status, true);
    if (!IsFolder(result.outputFolder) && !fs.CreateFolders(result.outputFolder))
      ctx.Fail("cannot create folder " + result.outputFolder);
  }
  GeneratePages(ctx, result.outputFolder);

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
  if (m_running.load() || m_thread.joinable()) return false;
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
