// Painting chart drawings and writing them as BMP and PNG files: pixels of
// boxes, connectors, shadows and names; banded against whole-image painting;
// the PNG files against the BMP files; charts too large for the format.
#include "core/chart/chart_render.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>

#include "chart_pixels.h"
#include "chart_test_util.h"
#include "core/generator/chart_files.h"

namespace qs {
namespace {

using charttest::AddClass;
using charttest::Bmp;
using charttest::BuildLists;
using charttest::ReadFile;
using charttest::TempFolder;

// Colours in COLORREF order, red in the low byte, which is how Bmp::Pixel rebuilds them from the
// file's blue-green-red bytes.
constexpr COLORREF kWhite = 0xFFFFFF, kBlack = 0, kButtonFace = 0xC0C0C0, kGrey = 0x808080;

// Lays out the chain bitmap of `cls`, writes it as a BMP and reads the bytes back while the
// temporary folder is still in scope; BuildLists must have run first so the class has its ancestor
// list and image size.
Bmp WriteClassChart(CWorkSpaceObj& ws, const CFileObj& cls) {
  TempFolder dir;
  ChartDrawing d;
  LayoutClassChart(ws, cls, d);
  const std::string path = dir / "c.bmp";
  // EXPECT rather than ASSERT, since gtest's ASSERT macros only work in functions returning void;
  // on failure the returned Bmp is checked by the caller's Valid().
  EXPECT_EQ(WriteChartImage(d, GlyphSet::Default(), path), ChartWriteResult::Written);
  return Bmp(ReadFile(path));
}

// Chain C3, C2, A: three boxes give 180 + 2 * 20 + 20 = 240 wide and 20 + 3 * 30 = 110 high,
// matching the staircase layout test.
TEST(ChartRender, ChainBitmapPixels) {
  CWorkSpaceObj ws;
  AddClass(ws, "A");
  AddClass(ws, "C2", {"A"});
  CFileObj& c3 = AddClass(ws, "C3", {"C2"});
  BuildLists(ws);
  const Bmp bmp = WriteClassChart(ws, c3);
  ASSERT_TRUE(bmp.Valid());
  EXPECT_EQ(bmp.width, 240);
  EXPECT_EQ(bmp.height, 110);
  struct Case {
    int x, y;
    COLORREF want;
    const char* what;
  };
  // Coordinates follow the staircase: box 0 at (0,0)-(180,20), connector down x = 10 from y 20 to
  // 40 then right to x = 20, box 1 at (20,30), box 2 at (40,60).
  const Case cases[] = {
      {0, 0, kBlack, "first box frame, top left"},
      {179, 19, kBlack, "first box frame, bottom right"},
      {1, 1, kButtonFace, "first box fill: base-class colour"},
      {180, 5, kWhite, "background right of the box"},
      {10, 20, kBlack, "connector, top"},
      {10, 39, kBlack, "connector, vertical"},
      {15, 40, kBlack, "connector, horizontal"},
      {9, 30, kWhite, "background left of the connector"},
      {21, 31, kWhite, "second box fill: derived colour"},
      {20, 31, kBlack, "second box frame"},
      // The third box holds "A": glyph row 9 (0x7E) starts 10 px in, 2 px down.
      {40 + 10 + 1, 60 + 2 + 9, kBlack, "glyph A, bar"},
      {40 + 10 + 0, 60 + 2 + 9, kWhite, "glyph A, left of the bar"},
      {40 + 10 + 3, 60 + 2 + 4, kBlack, "glyph A, apex"},
  };
  for (const Case& c : cases) EXPECT_EQ(bmp.Pixel(c.x, c.y), c.want) << c.what;
}

// With the setting off the area next to the box stays background; with a 3 px shadow the pixels
// just right of and below the box alternate grey and background.
TEST(ChartRender, ShadowFollowsTheSetting) {
  CWorkSpaceObj ws;
  CFileObj& a = AddClass(ws, "CA");
  BuildLists(ws);
  const Bmp plain = WriteClassChart(ws, a);
  ws.m_bShowShadow = 1;
  ws.m_nShadowSize = 3;
  const Bmp shaded = WriteClassChart(ws, a);
  // Right of the box (x 180..182) and below it (y 20..22), checkered.
  for (auto [x, y] : {std::pair{181, 5}, std::pair{182, 6}, std::pair{5, 21}, std::pair{100, 22}}) {
    EXPECT_EQ(plain.Pixel(x, y), kWhite);
    // Every sampled point has an even x + y, so each must be grey in the shaded image.
    EXPECT_EQ(shaded.Pixel(x, y), ((x + y) % 2 == 0 ? kGrey : kWhite)) << x << "," << y;
  }
  EXPECT_EQ(shaded.Pixel(180, 2), kWhite);  // the shadow starts 3 px down
  EXPECT_EQ(shaded.Pixel(183, 5), kWhite);  // and ends 3 px right
}

// A model of a few hundred classes with long and Chinese names, wide roots,
// narrow roots and single roots.
void AddMediumModel(CWorkSpaceObj& ws) {
  // Twelve roots under one outside base, each with leaves spread by i % 12, so these fall in the
  // wide-root group.
  for (int i = 0; i < 12; ++i) AddClass(ws, "CWide" + std::to_string(i), {"CWnd"});
  for (int i = 0; i < 40; ++i) AddClass(ws, "CLeaf" + std::to_string(i), {"CWide" + std::to_string(i % 12)});
  // CDeep i derives from CDeep i / 2, a binary tree under CObject; CDeep1 derives from CDeep0.
  for (int i = 0; i < 60; ++i)
    AddClass(ws, "CDeep" + std::to_string(i),
             {i == 0 ? std::string("CObject") : "CDeep" + std::to_string(i / 2)});
  for (int i = 0; i < 9; ++i) AddClass(ws, "CSingle\xD6\xD0" + std::to_string(i));
  // The long name sets the width used for every box.
  AddClass(ws, "CAVeryLongClassNameThatWidensEveryBox", {"CLeaf3"});
  ws.m_strTitle = "Medium \xD6\xD0\xCE\xC4 library";
  ws.m_bShowShadow = 1;
  ws.m_nShadowSize = 4;
}

// A band as tall as the drawing paints it in one pass; bands of 3 and 64 rows and the default (0)
// must give byte-identical files.
TEST(ChartRender, BandsGiveTheSameBytesAsOneImage) {
  CWorkSpaceObj ws;
  AddMediumModel(ws);
  ChartDrawing d;
  LayoutHierarchyChart(ws, d);
  ASSERT_GT(d.height, 300);
  TempFolder dir;
  const std::string whole = dir / "whole.bmp";
  ChartWriteOptions oneBand;
  oneBand.bandRows = static_cast<int>(d.height);
  ASSERT_EQ(WriteChartImage(d, GlyphSet::Default(), whole, oneBand), ChartWriteResult::Written);
  const std::string expected = ReadFile(whole);
  for (int rows : {3, 64, 0}) {
    ChartWriteOptions banded;
    banded.bandRows = rows;
    const std::string path = dir / ("band" + std::to_string(rows) + ".bmp");
    ASSERT_EQ(WriteChartImage(d, GlyphSet::Default(), path, banded), ChartWriteResult::Written);
    EXPECT_TRUE(ReadFile(path) == expected) << "band rows " << rows;
  }
  // The one-band image agrees with painting the whole image into a canvas.
  Canvas canvas(static_cast<int>(d.width), 0, static_cast<int>(d.height));
  RenderChartBand(d, GlyphSet::Default(), canvas);
  const Bmp bmp(expected);
  for (int y = 0; y < bmp.height; y += 37)
    for (int x = 0; x < bmp.width; x += 11)
      ASSERT_EQ(bmp.Pixel(x, y), canvas.GetPixel(x, y)) << x << "," << y;
}

// Decodes each PNG and compares its pixels with those of the BMP written from the same drawing.
TEST(ChartRender, PngHoldsTheBmpPixelsInEveryBandSize) {
  CWorkSpaceObj ws;
  AddMediumModel(ws);
  ws.m_clrDerivedClass = 0x3366CC;  // shadows over a colour of every channel
  ChartDrawing d;
  LayoutHierarchyChart(ws, d);
  ASSERT_GT(d.height, 300);
  TempFolder dir;
  ASSERT_EQ(WriteChartImage(d, GlyphSet::Default(), dir / "chart.bmp"), ChartWriteResult::Written);
  const test::ChartPixels bmp = test::BmpPixels(ReadFile(dir / "chart.bmp"));
  ASSERT_TRUE(bmp.ok) << bmp.error;
  // Bands of 3 and 64 rows: the chart is many bands tall; 0: the default.
  for (int rows : {3, 64, 0}) {
    ChartWriteOptions png;
    png.format = ImageFormat::Png;
    png.bandRows = rows;
    const std::string path = dir / ("band" + std::to_string(rows) + ".png");
    ASSERT_EQ(WriteChartImage(d, GlyphSet::Default(), path, png), ChartWriteResult::Written);
    const test::ChartPixels decoded = test::PngPixels(ReadFile(path));
    ASSERT_TRUE(decoded.ok) << decoded.error;
    EXPECT_TRUE(decoded == bmp) << "band rows " << rows;
    // Byte 25 is the IHDR colour type (8-byte signature, length, type, width, height, bit depth),
    // and 3 means palette-indexed.
    EXPECT_EQ(static_cast<int>(ReadFile(path)[25]), 3) << "indexed colour";
  }
  // Every pixel of the drawing takes one of the colours the palette is made of.
  const std::vector<uint32_t> colours = ChartColours(d);
  std::set<uint32_t> seen;
  // Bytes are taken three at a time and packed red-low like COLORREF; the i + 2 bound keeps a
  // short tail from being read.
  for (size_t i = 0; i + 2 < bmp.rgb.size(); i += 3)
    seen.insert(uint32_t{bmp.rgb[i]} | uint32_t{bmp.rgb[i + 1]} << 8 | uint32_t{bmp.rgb[i + 2]} << 16);
  for (uint32_t c : seen) EXPECT_TRUE(std::binary_search(colours.begin(), colours.end(), c)) << std::hex << c;
  EXPECT_GT(seen.size(), 4u);  // background, black, box colours and their shadows
}

// Runs the whole generation twice into separate folders, BMP then PNG for the same model, and
// compares the files name by name.
TEST(ChartRender, TwoRunsWriteIdenticalBytes) {
  auto run = [](const std::string& folder) {
    CWorkSpaceObj ws;
    AddMediumModel(ws);
    GenContext ctx(ws, PageLanguage::Eng);
    // Both formats side by side: the PNG files must not vary either.
    EXPECT_TRUE(DrawHierarchyChart(ctx, folder));
    for (const auto& cls : ws.m_listClasses) EXPECT_TRUE(DrawClassChart(ctx, *cls, folder));
    ctx.imageFormat = ImageFormat::Png;
    BuildAncestorLists(ctx);
    EXPECT_TRUE(DrawHierarchyChart(ctx, folder));
    for (const auto& cls : ws.m_listClasses) EXPECT_TRUE(DrawClassChart(ctx, *cls, folder));
  };
  TempFolder one, two;
  run(one.path() + "/");
  run(two.path() + "/");
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(one.path())) {
    ++files;
    const std::string name = entry.path().filename().string();
    EXPECT_TRUE(ReadFile(one / name) == ReadFile(two / name)) << name;
  }
  // 122 classes (12 + 40 + 60 + 9 + 1) each get a chain bitmap, plus one hierarchy chart, in two
  // formats.
  EXPECT_EQ(files, 2 * 123);
}

// Without glyphs the box frame and fill are still drawn and no text pixels break the fill.
TEST(ChartRender, MissingFontDrawsBoxesWithoutText) {
  CWorkSpaceObj ws;
  CFileObj& cls = AddClass(ws, "AAAA");
  BuildLists(ws);
  ChartDrawing d;
  LayoutClassChart(ws, cls, d);
  GlyphSet missing("/nonexistent/unifont.hex");
  Canvas canvas(static_cast<int>(d.width), 0, static_cast<int>(d.height));
  RenderChartBand(d, missing, canvas);
  EXPECT_EQ(canvas.GetPixel(0, 0), kBlack);
  for (int y = 1; y < 19; ++y)
    for (int x = 1; x < 179; ++x) ASSERT_EQ(canvas.GetPixel(x, y), kButtonFace) << x << "," << y;
}

// Both cases must report the failure through the status text and leave no file.
TEST(ChartRender, TooLargeChartIsReportedAndNotWritten) {
  charttest::StatusRecorder status;
  TempFolder dir;
  const std::string folder = dir.path() + "/";

  // A chain bitmap whose size passes the 4 GiB file limit.
  CWorkSpaceObj ws;
  CFileObj& cls = AddClass(ws, "CHuge");
  cls.m_listAncestors = {"CHuge"};
  // 40000 × 3 bytes per row × 40000 rows is 4.8e9 bytes, above the 4 GiB (about 4.29e9) a BMP size
  // field can hold.
  cls.m_nImageWidth = 40000;
  cls.m_nImageHeight = 40000;
  GenContext ctx(ws, PageLanguage::Eng);
  ctx.status = &status;
  EXPECT_FALSE(DrawClassChart(ctx, cls, folder));
  EXPECT_FALSE(std::filesystem::exists(folder + "CHuge.bmp"));
  EXPECT_NE(status.texts.back().find("too large"), std::string::npos);
  // The refusal counts as one failure in the context.
  EXPECT_EQ(ctx.failures, 1);

  // A hierarchy whose paths multiply past the box limit.
  CWorkSpaceObj lattice;
  AddClass(lattice, "L0a");
  AddClass(lattice, "L0b");
  for (int layer = 1; layer < 22; ++layer) {
    const std::string up = "L" + std::to_string(layer - 1);
    for (const char* side : {"a", "b"})
      AddClass(lattice, "L" + std::to_string(layer) + side, {up + "a", up + "b"});
  }
  GenContext ctx2(lattice, PageLanguage::Eng);
  ctx2.status = &status;
  EXPECT_FALSE(DrawHierarchyChart(ctx2, folder));
  EXPECT_FALSE(std::filesystem::exists(folder + "A_Hierarchy_Chart.bmp"));
  EXPECT_NE(status.texts.back().find("A_Hierarchy_Chart.bmp"), std::string::npos);
}

// The stop is requested before writing starts, so each format must return Cancelled; the folder is
// checked after each one because both use the same path.
TEST(ChartRender, CancelledWriteLeavesNoFile) {
  CWorkSpaceObj ws;
  AddMediumModel(ws);
  ChartDrawing d;
  LayoutHierarchyChart(ws, d);
  TempFolder dir;
  std::atomic<bool> cancel{true};
  for (ImageFormat format : {ImageFormat::Bmp, ImageFormat::Png}) {
    ChartWriteOptions options;
    options.cancel = &cancel;
    options.format = format;
    EXPECT_EQ(WriteChartImage(d, GlyphSet::Default(), dir / "x", options), ChartWriteResult::Cancelled);
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
  }
}

}  // namespace
}  // namespace qs
