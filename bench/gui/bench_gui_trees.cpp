// Time to fill the four trees of the workspace window (class, hierarchy,
// file and output views) for a project whose headers are analysed and whose
// pages are generated: the refresh the desktop program makes after each
// re-analysis, without the analysis itself. Prints best-of-N seconds and the
// item counts. Never fails on time.
//
// usage: bench_gui_trees PROJECT.qsp [RUNS] [LANGUAGE]
#include <QApplication>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "common/app_fixture.h"
#include "common/fake_frame.h"
#include "core/model/workspace.h"
#include "core/project/project_session.h"
#include "workspace/class_view.h"
#include "workspace/class_view_struct.h"
#include "workspace/database_view.h"
#include "workspace/file_view.h"
#include "workspace/project_workspace_wnd.h"

using namespace qs;
using namespace qs::gui;

namespace {

int CountItems(QTreeWidget* tree) {
  int n = 0;
  for (QTreeWidgetItemIterator it(tree); *it; ++it) ++n;
  return n;
}

double Seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

int Bench(int argc, char** argv) {
  const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
  // The stand-in frame of the tests: it shows nothing.
  test::FakeFrame frame;
  ProjectSession& session = frame.Session();
  if (session.OpenProjectFile(argv[1]) != OpenOutcome::Opened) {
    std::fprintf(stderr, "cannot open %s\n", argv[1]);
    return 1;
  }
  if (argc > 3) session.WorkSpace().m_nLanguage = std::atoi(argv[3]);

  ProjectWorkspaceWnd wnd;
  wnd.resize(260, 900);
  wnd.show();
  QApplication::processEvents();

  double best = 1e9, bestPaint = 1e9;
  double parts[4] = {1e9, 1e9, 1e9, 1e9};
  for (int run = 0; run < runs; ++run) {
    // The refresh follows a re-analysis, as in the program.
    session.AnalyseProjectHeaders();
    const auto t0 = std::chrono::steady_clock::now();
    wnd.ClassesView()->Refresh();
    const auto t1 = std::chrono::steady_clock::now();
    wnd.HierarchyView()->Refresh();
    const auto t2 = std::chrono::steady_clock::now();
    wnd.FilesView()->Refresh();
    const auto t3 = std::chrono::steady_clock::now();
    wnd.OutputView()->Refresh();
    const auto t4 = std::chrono::steady_clock::now();
    // The visible tab lays itself out and paints.
    for (int tab = 0; tab < wnd.count(); ++tab) {
      wnd.setCurrentIndex(tab);
      QApplication::processEvents();
    }
    const auto t5 = std::chrono::steady_clock::now();
    best = std::min(best, Seconds(t4 - t0));
    bestPaint = std::min(bestPaint, Seconds(t5 - t0));
    parts[0] = std::min(parts[0], Seconds(t1 - t0));
    parts[1] = std::min(parts[1], Seconds(t2 - t1));
    parts[2] = std::min(parts[2], Seconds(t3 - t2));
    parts[3] = std::min(parts[3], Seconds(t4 - t3));
  }
  const CWorkSpaceObj& ws = session.WorkSpace();
  size_t members = 0;
  for (const auto& c : ws.m_listClasses) members += c->m_listFunctions.size() + c->m_listVariables.size();
  std::printf("classes %zu, members %zu\n", ws.m_listClasses.size(), members);
  std::printf("items: classes %d, hierarchy %d, files %d, output %d\n", CountItems(wnd.ClassesView()),
              CountItems(wnd.HierarchyView()), CountItems(wnd.FilesView()), CountItems(wnd.OutputView()));
  std::printf("best of %d: classes %.3f s, hierarchy %.3f s, files %.3f s, output %.3f s\n", runs, parts[0],
              parts[1], parts[2], parts[3]);
  std::printf("RESULT fill_s=%.3f fill_and_paint_s=%.3f goal=%s\n", best, bestPaint,
              best < 1.0 ? "ok" : "MISSED");
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s PROJECT.qsp [RUNS] [LANGUAGE]\n", argv[0]);
    return 2;
  }
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // Its settings stay out of the user's, as in the tests.
  return RunIsolatedTests(argc, argv, Bench);
}
