// RGB raster that chart drawings are painted into. A canvas holds a band of
// rows of an image (the whole image is the band that starts at row 0 and has
// every row); all drawing takes image coordinates and is clipped to the band,
// so a large chart can be painted band by band with the same calls.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace qs {

using COLORREF = uint32_t;  // 0x00BBGGRR

// Rectangle in image coordinates; right and bottom are exclusive.
struct ChartRect {
  int64_t left = 0, top = 0, right = 0, bottom = 0;
};

// Pixel of the shadow pattern at an image position (the pattern is laid from
// the image origin, so bands and whole images agree).
COLORREF ShadowPatternAt(int64_t x, int64_t y);

class Canvas {
 public:
  // Rows [top, top + rows) of an image `width` pixels wide.
  Canvas(int width, int64_t top, int rows);

  // Moves the band to start at another image row (the pixels stay as they
  // are until painted again).
  void MoveTo(int64_t top) { m_top = top; }

  int Width() const { return m_width; }
  int64_t Top() const { return m_top; }
  int Rows() const { return m_rows; }
  // Bytes of one row: 3 per pixel (blue, green, red), padded to 4 as a BMP
  // row is, so rows can be written out as they are.
  size_t Stride() const { return m_stride; }
  // Row i of the band (0 = its top row).
  const uint8_t* RowBytes(int i) const { return m_pixels.data() + static_cast<size_t>(i) * m_stride; }

  void Clear(COLORREF color);
  // Pixel at an image position; 0xFFFFFFFF outside the band.
  COLORREF GetPixel(int64_t x, int64_t y) const;
  void SetPixel(int64_t x, int64_t y, COLORREF color);
  void FillRect(const ChartRect& rect, COLORREF color);
  // One-pixel frame along the inside of the rectangle.
  void FrameRect(const ChartRect& rect, COLORREF color);
  // Horizontal or vertical line from (x1, y1) towards (x2, y2); the end point
  // itself is not painted. Slanted lines are not needed by any chart.
  void Line(int64_t x1, int64_t y1, int64_t x2, int64_t y2, COLORREF color);
  // Destination AND shadow pattern over the rectangle (the mask-pen mix).
  void MaskRect(const ChartRect& rect);

 private:
  // The rectangle clipped to the band, in band-relative rows; false if empty.
  bool Clip(const ChartRect& rect, int& x0, int& y0, int& x1, int& y1) const;
  uint8_t* At(int x, int row) {
    return m_pixels.data() + static_cast<size_t>(row) * m_stride + 3 * static_cast<size_t>(x);
  }

  int m_width;
  int64_t m_top;
  int m_rows;
  size_t m_stride;
  std::vector<uint8_t> m_pixels;
};

// Shadow of a chart box: the rectangle moved right and down by `offset`
// pixels, masked with the shadow pattern and without outline. A box painted
// afterwards over the unmoved rectangle leaves the shadow visible along its
// right and bottom edges. The settings preview paints its sample with this.
void DrawShadow(Canvas& canvas, const ChartRect& rect, int offset);

}  // namespace qs
