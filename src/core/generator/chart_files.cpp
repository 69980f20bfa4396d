#include "core/generator/chart_files.h"

#include <algorithm>
#include <limits>

#include "core/chart/ancestor_walk.h"
#include "core/chart/chart_layout.h"
#include "core/chart/chart_render.h"
#include "core/generator/run_record.h"
#include "core/model/workspace.h"
#include "core/platform/cstr.h"

namespace qs {

namespace {

// A chart size as the records hold it.
int ClampChartInt(int64_t v) {
  return static_cast<int>(std::clamp<int64_t>(v, 0, std::numeric_limits<int>::max()));
}

// Writes a drawing in the run's format; a chart too large for the format is
// reported and skipped, a file that cannot be written is recorded as a
// failure with the system's reason, as a page that cannot be written is.
bool WriteChart(GenContext& ctx, const ChartDrawing& d, const std::string& path) {
  ChartWriteOptions options;
  options.cancel = ctx.cancel;
  options.format = ctx.imageFormat;
  options.output = ctx.output;
  int error = 0;
  switch (WriteChartImage(d, GlyphSet::Default(), path, options, &error)) {
    case ChartWriteResult::Written:
      return true;
    case ChartWriteResult::TooLarge: {
      const std::string text = "Chart too large for a " +
                               cs::MakeUpper(std::string(ImageFormatName(ctx.imageFormat))) +
                               " file, not written: " + path;
      ctx.Status(text);
      ctx.Fail(text);
      return false;
    }
    case ChartWriteResult::Failed:
      ctx.Fail(error != 0 ? WriteFailure(path, error) : "cannot write " + path);
      return false;
    case ChartWriteResult::Cancelled:
      break;
  }
  return false;
}

// Writes the bitmap at path drawn from key, unless the last run's record
// shows the file there was drawn from the same inputs.
template <typename Draw>
bool WriteRecorded(GenContext& ctx, const std::string& path, const std::string& key, Draw draw) {
  if (ctx.record && ctx.record->Keep(path, key)) {
    if (ctx.output.tally) ctx.output.tally->AddUnchanged();
    return true;
  }
  if (!draw()) return false;
  if (ctx.record) ctx.record->Add(path, key);
  return true;
}

void ReportMissingFont(GenContext& ctx) {
  const GlyphSet& glyphs = GlyphSet::Default();
  if (glyphs.Available()) return;
  const std::string text = "Chart font " + glyphs.Path() + " not found: charts are drawn without text";
  ctx.Status(text);
  ctx.Fail(text);
}

}  // namespace

void ClearAncestorLists(CWorkSpaceObj& ws) {
  for (auto& cls : ws.m_listClasses) cls->m_listAncestors.clear();
}

void BuildAncestorLists(GenContext& ctx) {
  CWorkSpaceObj& ws = ctx.ws;
  std::vector<AncestorWalk> walks =
      WalkAncestors(ws.m_listClasses, ChartBoxWidthFor, [&ctx] { return ctx.Cancelled(); });
  if (walks.size() != ws.m_listClasses.size()) return;  // cancelled
  for (size_t i = 0; i < walks.size(); ++i) {
    if (ctx.Cancelled()) return;
    CFileObj& cls = *ws.m_listClasses[i];
    if (!cls.m_listBaseClasses.empty()) ctx.Status("Loading - " + cls.m_strClassName);
    cls.m_listAncestors = std::move(walks[i].list);
    const auto n = static_cast<int64_t>(cls.m_listAncestors.size());
    cls.m_nBoxWidth = ClampChartInt(walks[i].boxWidth);
    cls.m_nBoxHeight = kChartBoxHeight;
    cls.m_nImageWidth = ClampChartInt(walks[i].boxWidth + 20 * n);
    cls.m_nImageHeight = ClampChartInt(20 + 30 * n);
  }
}

void PrepareHierarchyChart(GenContext& ctx, ChartDrawing& drawing) {
  // With a run record the font is looked at when the chart is drawn: a run
  // that draws nothing need not read it (the record holds the font file's
  // stamp, so a font gone since the last run redraws the chart).
  if (!ctx.record) ReportMissingFont(ctx);
  LayoutHierarchyChart(ctx.ws, drawing);
}

bool WriteChartDrawing(GenContext& ctx, const ChartDrawing& drawing, const std::string& path) {
  const std::string key = ctx.record ? HierarchyChartKey(drawing) : std::string();
  return WriteRecorded(ctx, path, key, [&] {
    if (ctx.record) ReportMissingFont(ctx);
    return WriteChart(ctx, drawing, path);
  });
}

bool DrawHierarchyChart(GenContext& ctx, const std::string& imageFolder) {
  ChartDrawing d;
  PrepareHierarchyChart(ctx, d);
  return WriteChartDrawing(ctx, d, imageFolder + HierarchyChartName(ctx.imageFormat));
}

bool KeepClassChart(GenContext& ctx, const CFileObj& cls, const std::string& path) {
  if (!ctx.record || !ctx.record->Keep(path, ChainChartKey(cls))) return false;
  if (ctx.output.tally) ctx.output.tally->AddUnchanged();
  return true;
}

bool DrawClassChart(GenContext& ctx, const CFileObj& cls, const std::string& imageFolder) {
  const std::string path = ClassChartPath(imageFolder, cls, ctx.imageFormat);
  const std::string key = ctx.record ? ChainChartKey(cls) : std::string();
  return WriteRecorded(ctx, path, key, [&] {
    ChartDrawing d;
    LayoutClassChart(ctx.ws, cls, d);
    return WriteChart(ctx, d, path);
  });
}

std::string HierarchyChartName(ImageFormat format) {
  return "A_Hierarchy_Chart" + std::string(ImageExtension(format));
}

std::string ClassChartPath(const std::string& imageFolder, const CFileObj& cls, ImageFormat format) {
  return imageFolder + FixPageFileName(PathName(cls.m_strClassName) + std::string(ImageExtension(format)));
}

}  // namespace qs
