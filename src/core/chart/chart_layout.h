// Placement of the chart boxes: the per-class chain bitmaps and the
// hierarchy chart. Placement runs once and yields a drawing, a list of boxes,
// lines and the title in painting order with the bitmap size; measuring reads
// the drawing and rendering paints it, so the bitmap always holds every box.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "core/chart/canvas.h"
#include "core/model/workspace.h"

namespace qs {

// Fixed chart measures: box height, the smallest box width.
inline constexpr int kChartBoxHeight = 20;
inline constexpr int kChartMinBoxWidth = 180;
// A chart with more boxes could never fit into a BMP file: every box covers
// at least 180 x 20 pixels of 3 bytes and boxes do not overlap. Placement
// stops there instead of growing without bound (multiple inheritance draws a
// class once per path, which can multiply).
inline constexpr int64_t kMaxChartBoxes = 400000;

enum class ChartPrimKind : uint8_t {
  Box,    // shadow (if on), filled box with black frame, text inside
  Line,   // black line from (left, top) to (right, bottom), end excluded
  Title,  // title text vertically centred in the rectangle
};

struct ChartPrim {
  ChartPrimKind kind;
  COLORREF color;  // box fill
  int32_t left, top, right, bottom;
  std::string_view text;  // box name or title; empty for none
};

// Boxes view names held by the drawing, so a drawing is moved, never
// copied.
struct ChartDrawing {
  ChartDrawing() = default;
  ChartDrawing(ChartDrawing&&) = default;
  ChartDrawing& operator=(ChartDrawing&&) = default;
  ChartDrawing(const ChartDrawing&) = delete;
  ChartDrawing& operator=(const ChartDrawing&) = delete;

  int64_t width = 0;
  int64_t height = 0;
  COLORREF background = 0xFFFFFF;
  bool shadow = false;
  int shadowSize = 0;
  ChartFont boxFont;
  ChartFont titleFont;
  std::vector<ChartPrim> prims;
  // Names the drawing refers to that live nowhere else.
  std::deque<std::string> names;
  // Set when placement stopped early: the chart is too large for a bitmap.
  bool tooLarge = false;
  int64_t boxCount = 0;
};

// Width of a chart box that holds a name: 180, or the name's width in the
// box font plus 20 when that is larger. Boxes that hold several names take
// the widest.
int64_t ChartBoxWidthFor(const std::string& name);

// The chain bitmap of a class: its ancestor list as a staircase of boxes.
void LayoutClassChart(const CWorkSpaceObj& ws, const CFileObj& cls, ChartDrawing& drawing);

// The hierarchy chart. Calls BuildChartRoots (which reorders the class list),
// places every root's tree and records m_nChartBoxWidth, m_nChartBoxHeight,
// m_nChartWidth and m_nChartHeight in the project.
void LayoutHierarchyChart(CWorkSpaceObj& ws, ChartDrawing& drawing);

}  // namespace qs
