// The run's charts: ancestor lists and chain-bitmap sizes, the hierarchy
// chart and the per-class chain bitmaps drawn in the run's image format, and
// the chart page. The drawing itself (layout, raster, image files) is
// core/chart, which knows nothing of the run.
#pragma once

#include <string>

#include "core/generator/page_writer.h"
#include "core/model/records.h"

namespace qs {

class CWorkSpaceObj;

// Empties every class record's ancestor list.
void ClearAncestorLists(CWorkSpaceObj& ws);
// Fills every class record's ancestor list and chain-bitmap size; shows
// "Loading - " + class name for every class that has a base.
void BuildAncestorLists(GenContext& ctx);
// The charts are written in the run's image format (ctx.imageFormat).
// Draws imageFolder + HierarchyChartName (calls BuildChartRoots, which
// reorders the class list) and records the chart size in the project. A
// chart too large for its file format is reported in the status line and
// skipped; a missing chart font is reported and the boxes are drawn without
// text.
bool DrawHierarchyChart(GenContext& ctx, const std::string& imageFolder);
// DrawHierarchyChart in two steps, so that a run can write the bitmap while it
// goes on with the pages: PrepareHierarchyChart lays the chart out (calls
// BuildChartRoots, records the chart size, reports a missing chart font);
// WriteChartDrawing then writes any laid-out drawing to path, reporting a
// chart too large or a file that cannot be written.
struct ChartDrawing;
void PrepareHierarchyChart(GenContext& ctx, ChartDrawing& drawing);
bool WriteChartDrawing(GenContext& ctx, const ChartDrawing& drawing, const std::string& path);
// True, counting the file as unchanged, when the run record shows that the
// class's chain bitmap at path was drawn from the same inputs and is still
// the file drawn then: it need not be drawn.
bool KeepClassChart(GenContext& ctx, const CFileObj& cls, const std::string& path);
// Draws the class's chain bitmap, ClassChartPath(imageFolder, cls, format).
bool DrawClassChart(GenContext& ctx, const CFileObj& cls, const std::string& imageFolder);
// "A_Hierarchy_Chart.bmp" or "A_Hierarchy_Chart.png".
std::string HierarchyChartName(ImageFormat format);
// imageFolder + PathName(class name) + ".bmp" or ".png" (with
// FixPageFileName applied to the file name).
std::string ClassChartPath(const std::string& imageFolder, const CFileObj& cls, ImageFormat format);
// Writes outputFolder + "Hierarchy_Chart.htm".
bool WriteChartPage(GenContext& ctx, const std::string& outputFolder);

}  // namespace qs
