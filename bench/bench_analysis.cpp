// Times the header analysis of a "Header Files" folder and the hierarchy
// queries the chart layout makes on its result. Reports figures only.
//
// usage: bench_analysis FOLDER [RUNS]
// The last output line is "RESULT key=value ..." for scripts.
#include <sys/stat.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "bench_clock.h"
#include "core/model/workspace.h"
#include "core/platform/dirlist.h"

namespace {

using namespace qs::bench;

struct QueryTimes {
  Span roots;
  Span derived;
  Span total;
  size_t links = 0;
};

// What the chart layout does: the roots, then for every class its derived
// classes ordered by descendant count.
QueryTimes RunQueries(qs::CWorkSpaceObj& ws) {
  QueryTimes t;
  // The workspace's class index is rebuilt on every call, but before the start stamp, so the roots
  // and derived spans do not include it.
  ws.ClassListChanged();  // include building the index
  Stamp start;
  ws.BuildChartRoots();
  // The roots are ordered in place, and that sort is counted in the roots span together with
  // BuildChartRoots.
  ws.SortNamesByDescendants(ws.m_listChartRoots);
  t.roots = Since(start);
  Stamp derivedStart;
  std::vector<qs::CFileObj*> list;
  // The derived span covers one lookup and one sort per class; the total span starts at the
  // earlier stamp, so it holds both phases.
  for (const auto& record : ws.m_listClasses) {
    // The list is reused across classes and cleared first, so each class adds only its own derived
    // classes to t.links.
    list.clear();
    ws.GetDerivedClasses(list, record->m_strClassName);
    ws.SortClassesByDescendants(list);
    // If A has derived classes B and C, and B has D, links comes to 3.
    t.links += list.size();
  }
  t.derived = Since(derivedStart);
  t.total = Since(start);
  return t;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s FOLDER [RUNS]\n", argv[0]);
    return 2;
  }
  std::string folder = argv[1];
  // The slash is added only when it is missing, so "inc" and "inc/" give the same folder.
  if (folder.back() != '/') folder += '/';
  // A non-numeric or zero RUNS makes atoi give 0 or less, which max raises to 1; with no argument
  // there are 3 runs.
  const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;

  const std::vector<std::string> files = qs::ListPlainFiles(folder);
  long long bytes = 0;
  for (const auto& f : files) {
    struct stat st {};
    // Files that stat cannot read add nothing, so bytes counts only the files it could measure.
    if (::stat(f.c_str(), &st) == 0) bytes += st.st_size;
  }
  const double mb = static_cast<double>(bytes) / 1e6;
  // This is the process's high-water mark before any analysis, the base the later figures are set
  // against.
  const long baseKb = PeakRssKb();

  Span analysis;
  qs::CWorkSpaceObj ws;
  for (int run = 0; run < runs; ++run) {
    // Each run parses into an emptied workspace, and the queries below use the model left by the
    // last run.
    ws.RemoveAllClasses();
    Stamp start;
    ws.ParseHeaders(folder);
    // On run 0 the zeroed span is overwritten; after that only a smaller figure replaces it.
    KeepBest(analysis, Since(start), run == 0);
  }
  const long analysisPeakKb = PeakRssKb();
  size_t functions = 0, variables = 0;
  for (const auto& r : ws.m_listClasses) {
    functions += r->m_listFunctions.size();
    variables += r->m_listVariables.size();
  }

  QueryTimes q;
  for (int run = 0; run < runs; ++run) {
    QueryTimes t = RunQueries(ws);
    KeepBest(q.roots, t.roots, run == 0);
    KeepBest(q.derived, t.derived, run == 0);
    KeepBest(q.total, t.total, run == 0);
    // Every run counts the same links on the same model, so the last count is kept.
    q.links = t.links;
  }
  const long peakKb = PeakRssKb();

  // A zero time gives a rate of 0 instead of a division by zero; for example 12 MB in 0.5 s gives
  // 24 MB/s.
  auto rate = [&](double s) { return s > 0 ? mb / s : 0.0; };
  std::printf("folder      %s\n", folder.c_str());
  std::printf("input       %zu files, %.2f MB\n", files.size(), mb);
  std::printf("model       %zu classes, %zu functions, %zu variables, %zu roots\n", ws.m_listClasses.size(),
              functions, variables, ws.m_listChartRoots.size());
  std::printf("analysis    wall %.3f s (%.1f MB/s), cpu %.3f s (%.1f MB/s), best of %d\n", analysis.wall,
              rate(analysis.wall), analysis.cpu, rate(analysis.cpu), runs);
  std::printf("queries     wall %.3f s, cpu %.3f s: roots %.3f s cpu, derived+order %.3f s cpu (%zu links)\n",
              q.total.wall, q.total.cpu, q.roots.cpu, q.derived.cpu, q.links);
  // The kB figures are divided by 1024, while the input size above is divided by 1e6.
  std::printf("peak RSS    %.1f MB (start %.1f MB, after analysis %.1f MB)\n", peakKb / 1024.0,
              baseKb / 1024.0, analysisPeakKb / 1024.0);
  std::printf(
      "RESULT files=%zu bytes=%lld classes=%zu analysis_s=%.6f analysis_cpu_s=%.6f queries_s=%.6f "
      "queries_cpu_s=%.6f peak_kb=%ld\n",
      files.size(), bytes, ws.m_listClasses.size(), analysis.wall, analysis.cpu, q.total.wall, q.total.cpu,
      peakKb);
  return 0;
}
