// Times writing the hierarchy chart of a "Header Files" folder as a BMP file
// and as PNG files with several compression settings, so the settings the
// charts are written with can be chosen by figures. Reports figures only.
//
// usage: bench_chart_png FOLDER OUTDIR [RUNS]
// One line per format: file size, best wall and processor time of RUNS.
#include <png.h>
#include <sys/stat.h>
#include <time.h>
#include <zlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/chart/chart_layout.h"
#include "core/chart/chart_render.h"
#include "core/chart/png_writer.h"
#include "core/model/workspace.h"

namespace {

using Clock = std::chrono::steady_clock;

// Processor time of the whole process in seconds, taken from the per-process clock, so time spent
// by every thread counts.
double CpuNow() {
  timespec ts{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// A failed stat gives -1, and the size ratio printed below then shows 0.
long long FileSize(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 ? static_cast<long long>(st.st_size) : -1;
}

// The BMP row leaves png value-initialised; only PNG rows compare their settings against the
// charts' own.
struct Candidate {
  const char* name;
  qs::ImageFormat format;
  qs::PngSettings png;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s FOLDER OUTDIR [RUNS]\n", argv[0]);
    return 2;
  }
  std::string folder = argv[1];
  if (folder.back() != '/') folder += '/';
  // A slash is added even if OUTDIR already ends in one; the doubled slash still names the same
  // folder.
  const std::string out = std::string(argv[2]) + "/";
  const int runs = argc > 3 ? std::max(1, std::atoi(argv[3])) : 3;

  qs::CWorkSpaceObj ws;
  ws.m_strTitle = "Benchmark";
  // Analysis and layout happen once, outside any timing, so each row times only the writing of the
  // same drawing.
  ws.ParseHeaders(folder);
  ws.BuildChartRoots();
  qs::ChartDrawing d;
  qs::LayoutHierarchyChart(ws, d);
  // The raw size assumes 3 bytes per pixel: 1000 x 2000 pixels gives 6.0 MB.
  std::printf("chart       %lld x %lld pixels, %lld boxes, %zu classes, raw %.1f MB\n",
              static_cast<long long>(d.width), static_cast<long long>(d.height),
              static_cast<long long>(d.boxCount), ws.m_listClasses.size(), 3.0 * d.width * d.height / 1e6);

  // BMP is listed first so bmpBytes is known before any PNG row works out its size ratio.
  const Candidate candidates[] = {
      {"bmp", qs::ImageFormat::Bmp, {}},
      {"png level 1, no filter", qs::ImageFormat::Png, {1, Z_DEFAULT_STRATEGY, PNG_FILTER_NONE}},
      {"png level 1, up", qs::ImageFormat::Png, {1, Z_DEFAULT_STRATEGY, PNG_FILTER_UP}},
      {"png rle, up", qs::ImageFormat::Png, {1, Z_RLE, PNG_FILTER_UP}},
      {"png rle, sub", qs::ImageFormat::Png, {1, Z_RLE, PNG_FILTER_SUB}},
      {"png level 6, all filters", qs::ImageFormat::Png, {6, Z_DEFAULT_STRATEGY, PNG_ALL_FILTERS}},
  };
  long long bmpBytes = 0;
  for (const Candidate& c : candidates) {
    const std::string path = out + "chart" + std::string(qs::ImageExtension(c.format));
    qs::ChartWriteOptions options;
    options.format = c.format;
    // The pointer aims into the candidates array, which outlives every write in this loop.
    options.pngSettings = &c.png;
    double wall = 0, cpu = 0;
    qs::ChartWriteResult result = qs::ChartWriteResult::Written;
    // Runs stop at the first result other than Written, and that result decides the report below.
    for (int run = 0; run < runs && result == qs::ChartWriteResult::Written; ++run) {
      const auto w0 = Clock::now();
      const double c0 = CpuNow();
      result = qs::WriteChartImage(d, qs::GlyphSet::Default(), path, options);
      const double w = std::chrono::duration<double>(Clock::now() - w0).count(), p = CpuNow() - c0;
      if (run == 0 || w < wall) wall = w;
      if (run == 0 || p < cpu) cpu = p;
    }
    // If the BMP write fails, bmpBytes stays 0 and every PNG row prints a ratio of 0.
    if (result != qs::ChartWriteResult::Written) {
      std::printf("%-26s not written (%s)\n", c.name,
                  result == qs::ChartWriteResult::TooLarge ? "too large for the format" : "failed");
      continue;
    }
    const long long bytes = FileSize(path);
    if (c.format == qs::ImageFormat::Bmp) bmpBytes = bytes;
    const qs::PngSettings& k = qs::kChartPngSettings;
    // A row is marked only when level, strategy and filters all equal kChartPngSettings.
    const bool chosen = c.format == qs::ImageFormat::Png && c.png.level == k.level &&
                        c.png.strategy == k.strategy && c.png.filters == k.filters;
    // For example, a 6,000,054-byte BMP and a 400,000-byte PNG give 15.0x smaller.
    std::printf("%-26s %12lld bytes %8.1fx smaller  wall %6.3f s  cpu %6.3f s%s\n", c.name, bytes,
                bmpBytes > 0 && bytes > 0 ? static_cast<double>(bmpBytes) / static_cast<double>(bytes) : 0.0,
                wall, cpu, chosen ? "  (the charts' setting)" : "");
    // Each chart is deleted after it is measured, so OUTDIR holds none of the benchmark's charts.
    std::remove(path.c_str());
  }
  return 0;
}
