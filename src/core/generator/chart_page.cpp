// The hierarchy chart page: the chart bitmap at its natural size.
#include "core/generator/chart_files.h"
#include "core/model/workspace.h"

namespace qs {

// Fails and records the system's reason when the page cannot be opened or cannot be closed at the
// end.
bool WriteChartPage(GenContext& ctx, const std::string& outputFolder) {
  const std::string path = outputFolder + FixPageFileName("Hierarchy_Chart.htm");
  PageStream out;
  if (!out.Open(path, ctx.output)) {
    ctx.Fail(WriteFailure(path, out.Error()));
    return false;
  }
  const CWorkSpaceObj& ws = ctx.ws;
  WritePageHead(out, ctx.lit, ws.m_strTitle);
  // The link names the bitmap in the run's image format, and takes its size from the workspace's
  // chart size.
  out << ctx.lit("<p><img border=\"0\" src=\"Image2/") << HierarchyChartName(ctx.imageFormat)
      << ctx.lit("\" width=\"") << ws.m_nChartWidth << ctx.lit("\" height=\"") << ws.m_nChartHeight
      << ctx.lit("\"></p>\n");
  WritePageEnd(out);
  if (!out.Close()) {
    ctx.Fail(WriteFailure(path, out.Error()));
    return false;
  }
  return true;
}

}  // namespace qs
