/*
 * Keeps pixels in BMP byte order: blue, green and red for each pixel, with every row padded to
 * Stride bytes, so band rows can go to a BMP writer as they are. Every call takes image
 * coordinates and subtracts m_top to find the band row. Clipping happens in Clip, or in the bounds
 * test of GetPixel and SetPixel. FrameRect, Line and DrawShadow are built on FillRect or MaskRect.
 */
#include "core/chart/canvas.h"

#include <algorithm>
#include <cstring>

namespace qs {

namespace {
// COLORREF holds red in the low byte and blue in bits 16 to 23; these helpers pick the channels
// apart for the stored byte order.
uint8_t Blue(COLORREF c) { return static_cast<uint8_t>(c >> 16); }
uint8_t Green(COLORREF c) { return static_cast<uint8_t>(c >> 8); }
uint8_t Red(COLORREF c) { return static_cast<uint8_t>(c); }
}  // namespace

COLORREF ShadowPatternAt(int64_t x, int64_t y) {
  // A fine checkerboard of mid grey and white: masking with it darkens every
  // other pixel, a dithered half shadow whatever colour lies below.
  return ((x + y) & 1) == 0 ? 0x808080u : 0xFFFFFFu;
}

// Negative sizes become an empty canvas. The stride rounds 3 bytes per pixel up to a multiple of
// 4, so width 5 gives 16 bytes per row.
Canvas::Canvas(int width, int64_t top, int rows)
    : m_width(std::max(width, 0)),
      m_top(top),
      m_rows(std::max(rows, 0)),
      m_stride((3 * static_cast<size_t>(m_width) + 3) & ~static_cast<size_t>(3)),
      m_pixels(m_stride * static_cast<size_t>(m_rows), 0) {}

void Canvas::Clear(COLORREF color) {
  if (m_rows == 0) return;
  // One row pixel by pixel, the others copied from it: a band of a large
  // chart is cleared at memory speed.
  uint8_t* first = At(0, 0);
  for (int x = 0; x < m_width; ++x) {
    first[3 * x] = Blue(color);
    first[3 * x + 1] = Green(color);
    first[3 * x + 2] = Red(color);
  }
  for (int row = 1; row < m_rows; ++row) std::memcpy(At(0, row), first, m_stride);
}

COLORREF Canvas::GetPixel(int64_t x, int64_t y) const {
  // No stored pixel can produce 0xFFFFFFFF, because the colours rebuilt below always have a zero
  // top byte.
  if (x < 0 || x >= m_width || y < m_top || y >= m_top + m_rows) return 0xFFFFFFFFu;
  const uint8_t* p = m_pixels.data() + static_cast<size_t>(y - m_top) * m_stride + 3 * static_cast<size_t>(x);
  return static_cast<COLORREF>(p[0]) << 16 | static_cast<COLORREF>(p[1]) << 8 | p[2];
}

void Canvas::SetPixel(int64_t x, int64_t y, COLORREF color) {
  if (x < 0 || x >= m_width || y < m_top || y >= m_top + m_rows) return;
  uint8_t* p = At(static_cast<int>(x), static_cast<int>(y - m_top));
  p[0] = Blue(color);
  p[1] = Green(color);
  p[2] = Red(color);
}

bool Canvas::Clip(const ChartRect& rect, int& x0, int& y0, int& x1, int& y1) const {
  // The bounds are computed in 64 bits before any narrowing; after clipping they lie within the
  // width and the row count, which are int.
  const int64_t left = std::max<int64_t>(rect.left, 0);
  const int64_t right = std::min<int64_t>(rect.right, m_width);
  const int64_t top = std::max<int64_t>(rect.top, m_top);
  const int64_t bottom = std::min<int64_t>(rect.bottom, m_top + m_rows);
  if (left >= right || top >= bottom) return false;
  x0 = static_cast<int>(left);
  x1 = static_cast<int>(right);
  y0 = static_cast<int>(top - m_top);
  y1 = static_cast<int>(bottom - m_top);
  return true;
}

void Canvas::FillRect(const ChartRect& rect, COLORREF color) {
  int x0, y0, x1, y1;
  if (!Clip(rect, x0, y0, x1, y1)) return;
  for (int row = y0; row < y1; ++row) {
    uint8_t* p = At(x0, row);
    for (int x = x0; x < x1; ++x, p += 3) {
      p[0] = Blue(color);
      p[1] = Green(color);
      p[2] = Red(color);
    }
  }
}

void Canvas::FrameRect(const ChartRect& rect, COLORREF color) {
  if (rect.left >= rect.right || rect.top >= rect.bottom) return;
  // The four edges are one-pixel strips along the inside of the rectangle, so the frame never
  // paints outside it.
  FillRect({rect.left, rect.top, rect.right, rect.top + 1}, color);
  FillRect({rect.left, rect.bottom - 1, rect.right, rect.bottom}, color);
  FillRect({rect.left, rect.top, rect.left + 1, rect.bottom}, color);
  FillRect({rect.right - 1, rect.top, rect.right, rect.bottom}, color);
}

void Canvas::Line(int64_t x1, int64_t y1, int64_t x2, int64_t y2, COLORREF color) {
  // Example: from x1 = 5 to x2 = 2 the filled span is x 3 to 5, so only the end point 2 is
  // skipped. A slanted line paints nothing.
  if (y1 == y2) {
    // The end point is left out, whichever way the line runs.
    if (x1 <= x2)
      FillRect({x1, y1, x2, y1 + 1}, color);
    else
      FillRect({x2 + 1, y1, x1 + 1, y1 + 1}, color);
  } else if (x1 == x2) {
    if (y1 <= y2)
      FillRect({x1, y1, x1 + 1, y2}, color);
    else
      FillRect({x1, y2 + 1, x1 + 1, y1 + 1}, color);
  }
}

void Canvas::MaskRect(const ChartRect& rect) {
  int x0, y0, x1, y1;
  if (!Clip(rect, x0, y0, x1, y1)) return;
  for (int row = y0; row < y1; ++row) {
    uint8_t* p = At(x0, row);
    for (int x = x0; x < x1; ++x, p += 3) {
      // A white source pixel at an even x + y ANDs down to mid grey 0x808080. At odd positions the
      // pattern is white, so the pixel keeps its colour.
      const COLORREF pattern = ShadowPatternAt(x, m_top + row);
      p[0] &= Blue(pattern);
      p[1] &= Green(pattern);
      p[2] &= Red(pattern);
    }
  }
}

// The shadow is the rectangle moved by offset in both directions, masked only, with no fill or
// frame of its own.
void DrawShadow(Canvas& canvas, const ChartRect& rect, int offset) {
  canvas.MaskRect({rect.left + offset, rect.top + offset, rect.right + offset, rect.bottom + offset});
}

}  // namespace qs
