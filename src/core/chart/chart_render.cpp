#include "core/chart/chart_render.h"

#include <algorithm>

#include "core/chart/bmp_writer.h"

namespace qs {

namespace {

constexpr COLORREF kBlack = 0;

// Rows [y0, y1) a primitive may paint.
void PrimRows(const ChartDrawing& d, const ChartPrim& p, int64_t& y0, int64_t& y1) {
  switch (p.kind) {
    case ChartPrimKind::Box:
      y0 = p.top;
      y1 = p.bottom;
      if (d.shadow) {
        y0 = std::min<int64_t>(y0, int64_t{p.top} + d.shadowSize);
        y1 = std::max<int64_t>(y1, int64_t{p.bottom} + d.shadowSize);
      }
      break;
    case ChartPrimKind::Line:
      y0 = std::min(p.top, p.bottom);
      y1 = int64_t{std::max(p.top, p.bottom)} + 1;
      break;
    case ChartPrimKind::Title:
      y0 = p.top;
      y1 = p.bottom;
      break;
  }
}

// Text of a box or the title: left-aligned at x, vertically centred in the
// rectangle, clipped to clip.
void DrawCentredText(Canvas& canvas, const GlyphSet& glyphs, const ChartPrim& p, const ChartFont& font,
                     int64_t x, const ChartRect& clip) {
  if (p.text.empty()) return;
  const GlyphStyle style = GlyphStyleFor(font);
  const int64_t y = p.top + (int64_t{p.bottom} - p.top - style.Height()) / 2;
  DrawChartText(canvas, glyphs, p.text, x, y, style, clip, kBlack);
}

void Paint(const ChartDrawing& d, const GlyphSet& glyphs, Canvas& canvas, const ChartPrim& p) {
  switch (p.kind) {
    case ChartPrimKind::Box: {
      const ChartRect rect{p.left, p.top, p.right, p.bottom};
      if (d.shadow) DrawShadow(canvas, rect, d.shadowSize);
      canvas.FillRect(rect, p.color);
      canvas.FrameRect(rect, kBlack);
      // The name starts 10 pixels into the box and stays inside its frame.
      DrawCentredText(
          canvas, glyphs, p, d.boxFont, int64_t{p.left} + 10,
          {int64_t{p.left} + 10, int64_t{p.top} + 1, int64_t{p.right} - 1, int64_t{p.bottom} - 1});
      break;
    }
    case ChartPrimKind::Line:
      canvas.Line(p.left, p.top, p.right, p.bottom, kBlack);
      break;
    case ChartPrimKind::Title:
      DrawCentredText(canvas, glyphs, p, d.titleFont, p.left, {p.left, p.top, p.right, p.bottom});
      break;
  }
}

}  // namespace

void RenderChartBand(const ChartDrawing& d, const GlyphSet& glyphs, Canvas& band) {
  band.Clear(d.background);
  const int64_t top = band.Top(), bottom = band.Top() + band.Rows();
  for (const ChartPrim& p : d.prims) {
    int64_t y0, y1;
    PrimRows(d, p, y0, y1);
    if (y0 < bottom && y1 > top) Paint(d, glyphs, band, p);
  }
}

namespace {

// Paints the drawing band by band into an open writer, in the writer's row
// order; every pixel is the same whichever order or band size is used.
template <class Writer>
ChartWriteResult StreamBands(const ChartDrawing& d, const GlyphSet& glyphs, Writer& writer, bool bottomUp,
                             const ChartWriteOptions& options) {
  const auto width = static_cast<int>(d.width);
  const int64_t height = d.height;
  int bandRows = options.bandRows;
  if (bandRows <= 0)
    bandRows = static_cast<int>(std::clamp<uint64_t>(kChartBandBytes / BmpRowSize(width), 1, height));
  bandRows = static_cast<int>(std::min<int64_t>(bandRows, height));

  // The last band (topmost for a BMP, lowest for a PNG) may be shorter and
  // gets a buffer of its own.
  Canvas band(width, 0, bandRows);
  for (int64_t done = 0; done < height; done += bandRows) {
    if (options.cancel && options.cancel->load(std::memory_order_relaxed)) return ChartWriteResult::Cancelled;
    const int64_t bandTop = bottomUp ? std::max<int64_t>(0, height - done - bandRows) : done;
    const int64_t bandBottom = bottomUp ? height - done : std::min<int64_t>(height, done + bandRows);
    if (bandBottom - bandTop < band.Rows())
      band = Canvas(width, bandTop, static_cast<int>(bandBottom - bandTop));
    else
      band.MoveTo(bandTop);
    RenderChartBand(d, glyphs, band);
    for (int i = 0; i < band.Rows(); ++i)
      if (!writer.WriteRow(band.RowBytes(bottomUp ? band.Rows() - 1 - i : i)))
        return ChartWriteResult::Failed;
  }
  return writer.Commit() ? ChartWriteResult::Written : ChartWriteResult::Failed;
}

// Streams the bands into the writer once open succeeded, handing on the
// system's reason of a failed file.
template <class Writer>
ChartWriteResult WriteWith(Writer& writer, bool opened, const ChartDrawing& d, const GlyphSet& glyphs,
                           bool bottomUp, const ChartWriteOptions& options, int* error) {
  ChartWriteResult result = ChartWriteResult::Failed;
  if (opened) result = StreamBands(d, glyphs, writer, bottomUp, options);
  if (result == ChartWriteResult::Failed && error) *error = writer.Error();
  return result;
}

}  // namespace

ChartWriteResult WriteChartImage(const ChartDrawing& d, const GlyphSet& glyphs, const std::string& path,
                                 const ChartWriteOptions& options, int* error) {
  if (error) *error = 0;
  if (options.format == ImageFormat::Png) {
    if (d.tooLarge || !PngSizeFits(d.width, d.height)) return ChartWriteResult::TooLarge;
    PngWriter writer(options.pngSettings ? *options.pngSettings : kChartPngSettings);
    std::vector<uint32_t> palette = ChartColours(d);
    if (palette.size() > 256) palette.clear();
    const bool opened = writer.Open(path, d.width, d.height, options.output, palette);
    return WriteWith(writer, opened, d, glyphs, false, options, error);
  }
  if (d.tooLarge || !BmpSizeFits(d.width, d.height)) return ChartWriteResult::TooLarge;
  BmpWriter writer;
  const bool opened = writer.Open(path, d.width, d.height, options.output);
  return WriteWith(writer, opened, d, glyphs, true, options, error);
}

std::vector<uint32_t> ChartColours(const ChartDrawing& d) {
  std::vector<uint32_t> colours{d.background, kBlack};
  for (const ChartPrim& p : d.prims) colours.push_back(p.color);
  std::sort(colours.begin(), colours.end());
  colours.erase(std::unique(colours.begin(), colours.end()), colours.end());
  if (d.shadow) {
    // The shadow masks whatever lies below with the grey of its pattern
    // (white leaves a pixel as it is); masking twice changes nothing more.
    const uint32_t grey = ShadowPatternAt(0, 0) & ShadowPatternAt(1, 0);
    const size_t plain = colours.size();
    for (size_t i = 0; i < plain; ++i) colours.push_back(colours[i] & grey);
    std::sort(colours.begin(), colours.end());
    colours.erase(std::unique(colours.begin(), colours.end()), colours.end());
  }
  return colours;
}

}  // namespace qs
