// The SVG form of the charts: the bitmaps' layout, names as text, boxes as
// links.
#include "core/chart/svg_writer.h"

#include <gtest/gtest.h>

#include <regex>

#include "chart_test_util.h"

namespace qs {
namespace {

using charttest::AddClass;
using charttest::BuildLists;

// Overlapping matches are counted, because each search resumes one character after the previous
// hit: "aa" is found twice in "aaa".
size_t Count(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// CObject is not added as a project class, so its href answer is empty. That makes it the one box
// expected without a link, while the escaping of the CList name is checked in both the text and
// the href.
TEST(ChartSvg, HierarchyChartKeepsTheLayoutAndLinksEveryProjectClass) {
  CWorkSpaceObj ws;
  AddClass(ws, "CShape", {"CObject"});
  AddClass(ws, "CCircle", {"CShape"});
  AddClass(ws, "CList<T&, \"x\">", {"CShape"});
  BuildLists(ws);
  ChartDrawing drawing;
  LayoutHierarchyChart(ws, drawing);
  SvgChartOptions options;
  // An empty string from href means the box gets no link. The test checks this through the link
  // count of boxes - 1 and through a bare "<g><rect" for CObject.
  options.href = [](std::string_view name) {
    return name == "CObject" ? std::string() : "classes/" + std::string(name) + ".html";
  };
  options.label = "Class hierarchy";
  const std::string svg = ChartSvg(drawing, options);

  EXPECT_EQ(svg.rfind("<svg xmlns=\"http://www.w3.org/2000/svg\"", 0), 0u);
  EXPECT_NE(svg.find("viewBox=\"0 0 " + std::to_string(drawing.width) + " " + std::to_string(drawing.height)),
            std::string::npos);
  EXPECT_NE(svg.find("<title>Class hierarchy</title>"), std::string::npos);
  // Each box where the bitmap has it, its name as text, escaped; a box of a
  // class outside the project links nowhere.
  size_t boxes = 0;
  for (const ChartPrim& p : drawing.prims) {
    if (p.kind != ChartPrimKind::Box) continue;
    ++boxes;
    // The expected rect is built from the bitmap's box. x and y are left and top plus .5, and the
    // width is right - left - 1. For example, left 10, top 4 and right 90 give x="10.5" y="4.5"
    // width="79".
    const std::string rect = "x=\"" + std::to_string(p.left) + ".5\" y=\"" + std::to_string(p.top) +
                             ".5\" width=\"" + std::to_string(p.right - p.left - 1) + "\"";
    EXPECT_NE(svg.find(rect), std::string::npos) << p.text;
  }
  EXPECT_EQ(Count(svg, "<rect class=\"chart-box\""), boxes);
  EXPECT_EQ(Count(svg, "<a href="), boxes - 1);
  EXPECT_NE(svg.find(">CList&lt;T&amp;, &quot;x&quot;&gt;</text>"), std::string::npos) << svg;
  EXPECT_NE(svg.find("<a href=\"classes/CList&lt;T&amp;, &quot;x&quot;&gt;.html\">"), std::string::npos);
  EXPECT_NE(svg.find("<g><rect class=\"chart-box\""), std::string::npos);  // CObject
  EXPECT_TRUE(svg.ends_with("</svg>\n"));
}

TEST(ChartSvg, NamesAreGivenAsTextAndNothingIsWrittenForAChartTooLarge) {
  CWorkSpaceObj ws;
  AddClass(ws, "CView", {"CWnd"});
  BuildLists(ws);
  ChartDrawing drawing;
  LayoutClassChart(ws, *ws.m_listClasses[0], drawing);
  SvgChartOptions options;
  // options.text decides the text shown for each name. The brackets prove that both the class and
  // its base pass through it, and with no href set, no link is written.
  options.text = [](std::string_view name) { return "[" + std::string(name) + "]"; };
  const std::string svg = ChartSvg(drawing, options);
  EXPECT_NE(svg.find(">[CView]</text>"), std::string::npos) << svg;
  EXPECT_NE(svg.find(">[CWnd]</text>"), std::string::npos) << svg;
  EXPECT_EQ(Count(svg, "<a "), 0u);
  // The lines of the staircase as one path.
  EXPECT_EQ(Count(svg, "<path "), 1u);
  // The single path must begin with a move to half-pixel coordinates, followed directly by a line
  // command.
  EXPECT_TRUE(std::regex_search(svg, std::regex("d=\"M[0-9]+\\.5 [0-9]+\\.5L")));

  // A drawing marked too large gives an empty string even with default options.
  drawing.tooLarge = true;
  EXPECT_EQ(ChartSvg(drawing), "");
}

}  // namespace
}  // namespace qs
