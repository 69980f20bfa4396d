// A chart drawing as SVG for the browser site: the boxes, lines and title of
// the one layout the bitmaps are painted from, at the same coordinates, with
// the names as real text (selectable, found by the browser's find) and every
// box that names a class a link to its page.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "core/chart/chart_layout.h"

namespace qs {

struct SvgChartOptions {
  // The link of a box's name ("" for a box that links nowhere); none: no
  // box is a link.
  std::function<std::string(std::string_view name)> href;
  // A name as UTF-8 text (the drawing holds the names as read); none: the
  // bytes as they are.
  std::function<std::string(std::string_view name)> text;
  // What the chart shows, for readers that cannot see it (the SVG's title).
  std::string label;
};

// The SVG document of the drawing (UTF-8, no XML declaration). Empty when
// the drawing was cut short as too large.
std::string ChartSvg(const ChartDrawing& drawing, const SvgChartOptions& options = {});

}  // namespace qs
