// Speed of opening a project in the desktop program: a project holding a
// folder of headers (by default the wxWidgets headers) is opened through the
// open-project command of a running program, on the offscreen platform,
// which analyses the headers and rebuilds every workspace view; then the
// views are refreshed once more on their own. Prints the best and median
// wall times of several runs; never fails on time.
//
// usage: bench_gui_open [HEADER_FOLDER] [RUNS]
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "app/main_frame.h"
#include "app/project_commands.h"
#include "app/quillstack_app.h"
#include "base/gui_text.h"
#include "common/app_fixture.h"
#include "core/model/workspace.h"
#include "core/project/project_session.h"

using namespace qs::gui;

namespace {

struct Figures {
  double best = 0, median = 0;
};

Figures Summarise(std::vector<double> times) {
  std::sort(times.begin(), times.end());
  return {times.front(), times[times.size() / 2]};
}

// Lets the program lay out and paint what the command changed.
void Settle() {
  for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}

int Bench(int, char**) {
  const QStringList args = QCoreApplication::arguments();
  const QString headers = args.size() > 1 ? args[1] : QStringLiteral("/usr/include/wx-3.2/wx");
  const int runs = std::max(1, args.size() > 2 ? args[2].toInt() : 5);
  if (!QDir(headers).exists()) {
    std::fprintf(stderr, "no header folder %s\n", qPrintable(headers));
    return 1;
  }

  // The program as it starts, its message boxes answered.
  FrameFixture f;
  CQuillstackApp& app = f.app;
  CMainFrame& frame = f.frame;

  // The project: every header of the folder and its subfolders, flat (a name
  // met twice keeps the first file).
  std::string projectFile;
  {
    qs::ProjectSession maker(app.Session().DataFolder());
    maker.NewProject(ProjectRequest(ToPath(f.Location("WxBench")), "WxBench"));
    maker.AddFolder(ToPath(headers), {"h"}, true);
    projectFile = maker.ProjectFilePath();
    maker.CloseProject();
  }
  const int files = int(QDir(f.Location("WxBench/Header Files")).entryList(QDir::Files).size());
  Settle();

  std::vector<double> openTimes, refreshTimes;
  size_t classes = 0;
  for (int run = 0; run < runs; ++run) {
    if (app.Session().IsProjectOpen()) app.Session().CloseProject();
    Settle();
    QElapsedTimer timer;
    timer.start();
    frame.ProjectCommands().OpenProject(FromPath(projectFile));
    Settle();
    openTimes.push_back(double(timer.nsecsElapsed()) / 1e9);
    classes = app.Session().WorkSpace().m_listClasses.size();

    timer.restart();
    frame.RefreshProjectViews();
    Settle();
    refreshTimes.push_back(double(timer.nsecsElapsed()) / 1e9);
  }
  const Figures open = Summarise(openTimes), refresh = Summarise(refreshTimes);
  std::printf("project of %d headers from %s, %zu classes, %d runs (offscreen)\n", files, qPrintable(headers),
              classes, runs);
  std::printf("open project + refresh every view   best %.3f s   median %.3f s   %s\n", open.best,
              open.median, open.median < 1.0 ? "goal (< 1 s) ok" : "goal (< 1 s) MISSED");
  std::printf("refresh every view                  best %.3f s   median %.3f s\n", refresh.best,
              refresh.median);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // The settings and desktop files of this run stay out of the user's, as
  // in the tests.
  return RunIsolatedTests(argc, argv, Bench);
}
