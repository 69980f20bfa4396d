// Chart text: glyphs of the GNU Unifont ".hex" file, and the decoding of the
// project's bytes (GBK) into the characters whose glyphs are drawn. Every
// byte of a name is one half-width cell of 8 pixels: a single-byte character
// takes one cell, a double-byte character two; glyphs are 16 pixels tall.
#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "core/chart/canvas.h"

namespace qs {

struct ChartFont;

inline constexpr const char* kUnifontPath = "/usr/share/unifont/unifont.hex";

// One glyph: 8 or 16 pixels wide, 16 rows; bit 15 of a row is its leftmost
// pixel.
struct Glyph {
  int width = 0;
  uint16_t rows[16] = {};
};

// The glyphs of one ".hex" file. The file is read on first use, once; only
// an index of its lines is built, and a glyph is decoded when it is asked for.
// Safe to use from several threads.
class GlyphSet {
 public:
  explicit GlyphSet(std::string path);
  GlyphSet(const GlyphSet&) = delete;
  GlyphSet& operator=(const GlyphSet&) = delete;

  // The process-wide set read from kUnifontPath.
  static const GlyphSet& Default();

  const std::string& Path() const { return m_path; }
  // False when the file is missing or holds no glyph.
  bool Available() const;
  // False when the set has no glyph for the character.
  bool Find(char32_t cp, Glyph& glyph) const;

 private:
  struct Entry {
    char32_t cp;
    uint32_t offset;  // of the hex digits of the glyph's bitmap
    uint8_t width;
  };
  void Load() const;

  std::string m_path;
  mutable std::once_flag m_once;
  mutable std::string m_text;
  mutable std::vector<Entry> m_index;
};

// A character of chart text and the number of 8-pixel cells it takes.
struct ChartChar {
  char32_t cp;
  int cells;
};

// Decodes bytes of the chart code page (GBK): bytes below 0x80 are ASCII, a
// valid double-byte sequence is one full-width character, any other byte is
// a half-width "?".
void DecodeChartText(std::string_view bytes, std::vector<ChartChar>& chars);

// Width of text in the box font: 8 pixels per byte.
int64_t ChartTextWidth(std::string_view bytes);

// Pixel size of a chart font: the glyphs scaled by a whole factor (font
// height 11 draws them at their own size, 32 at twice it), bold drawn by
// painting each glyph a second time one pixel to the right.
struct GlyphStyle {
  int scale = 1;
  bool bold = false;
  int Height() const { return 16 * scale; }
};
GlyphStyle GlyphStyleFor(const ChartFont& font);

// Draws text with its top-left corner at (x, y), clipped to `clip`. Draws
// nothing when the glyph set is not available.
void DrawChartText(Canvas& canvas, const GlyphSet& glyphs, std::string_view text, int64_t x, int64_t y,
                   GlyphStyle style, const ChartRect& clip, COLORREF color);

}  // namespace qs
