// Times a project whose classes form one long inheritance chain: the header
// analysis, the chart roots a headless build orders first, and the ancestor
// lists of every class with their chain-bitmap sizes. Reports figures only.
//
// usage: bench_chain [DEPTH]      (default 100000)
// The header "class C1 : public C0 ... class CN : public CN-1" is written to
// a temporary folder and removed afterwards. The last output line is
// "RESULT key=value ..." for scripts.
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench_clock.h"
#include "core/generator/chart_files.h"
#include "core/generator/page_writer.h"
#include "core/model/workspace.h"

using namespace qs::bench;

int main(int argc, char** argv) {
  const long depth = argc > 1 ? std::max(1L, std::atol(argv[1])) : 100000;
  std::string tmpl = (std::filesystem::temp_directory_path() / "qs_chain_XXXXXX").string();
  if (!mkdtemp(tmpl.data())) {
    std::perror("mkdtemp");
    return 1;
  }
  const std::string folder = tmpl + "/Header Files/";
  std::filesystem::create_directories(folder);
  {
    std::ofstream header(folder + "Chain.h", std::ios::binary);
    header << "class C0\n{\npublic:\n\tint m_n;\n};\n";
    for (long i = 1; i <= depth; ++i)
      header << "class C" << i << " : public C" << i - 1 << "\n{\npublic:\n\tvoid Step();\n};\n";
  }
  const auto bytes = std::filesystem::file_size(folder + "Chain.h");
  const long startKb = PeakRssKb();

  qs::CWorkSpaceObj ws;
  Stamp start;
  ws.ParseHeaders(folder);
  const Span analysis = Since(start);

  start = Stamp();
  ws.BuildChartRoots();
  const Span roots = Since(start);

  start = Stamp();
  qs::GenContext ctx(ws, qs::PageLanguage::Eng);
  qs::ClearAncestorLists(ws);
  qs::BuildAncestorLists(ctx);
  const Span ancestors = Since(start);
  const long peakKb = PeakRssKb();

  size_t longest = 0;
  long long names = 0;
  for (const auto& cls : ws.m_listClasses) {
    longest = std::max(longest, cls->m_listAncestors.size());
    names += static_cast<long long>(cls->m_listAncestors.size());
  }
  std::filesystem::remove_all(tmpl);

  const double totalWall = analysis.wall + roots.wall + ancestors.wall;
  const double totalCpu = analysis.cpu + roots.cpu + ancestors.cpu;
  std::printf("chain       %ld classes deep, header %.2f MB\n", depth, static_cast<double>(bytes) / 1e6);
  std::printf("model       %zu classes, longest ancestor list %zu names, %lld names in all lists\n",
              ws.m_listClasses.size(), longest, names);
  std::printf("analysis    wall %.3f s, cpu %.3f s\n", analysis.wall, analysis.cpu);
  std::printf("chart roots wall %.3f s, cpu %.3f s\n", roots.wall, roots.cpu);
  std::printf("ancestors   wall %.3f s, cpu %.3f s\n", ancestors.wall, ancestors.cpu);
  std::printf("total       wall %.3f s, cpu %.3f s (goal: under 2 s)\n", totalWall, totalCpu);
  std::printf("peak RSS    %.1f MB (goal: under 200 MB; start %.1f MB)\n", peakKb / 1024.0, startKb / 1024.0);
  std::printf(
      "RESULT depth=%ld classes=%zu analysis_s=%.6f roots_s=%.6f ancestors_s=%.6f total_s=%.6f "
      "total_cpu_s=%.6f peak_kb=%ld\n",
      depth, ws.m_listClasses.size(), analysis.wall, roots.wall, ancestors.wall, totalWall, totalCpu, peakKb);
  return 0;
}
