// Chart text: the Unifont glyph file, decoding of GBK bytes into the
// characters drawn, and text painting.
#include "core/chart/glyphs.h"

#include <gtest/gtest.h>

#include "core/model/workspace.h"

namespace qs {
namespace {

TEST(GlyphSet, ReadsUnifontGlyphs) {
  const GlyphSet& set = GlyphSet::Default();
  ASSERT_TRUE(set.Available()) << set.Path();
  Glyph a;
  ASSERT_TRUE(set.Find(U'A', a));
  EXPECT_EQ(a.width, 8);
  EXPECT_EQ(a.rows[4], 0x1800);  // the apex of the "A"
  EXPECT_EQ(a.rows[9], 0x7E00);  // its bar
  Glyph zhong;
  ASSERT_TRUE(set.Find(U'\u4E2D', zhong));
  EXPECT_EQ(zhong.width, 16);
  EXPECT_EQ(zhong.rows[0], 0x0100);
  EXPECT_FALSE(set.Find(0x10FFFF, a));
}

TEST(GlyphSet, MissingOrDamagedFileHasNoGlyphs) {
  GlyphSet missing("/nonexistent/unifont.hex");
  EXPECT_FALSE(missing.Available());
  Glyph g;
  EXPECT_FALSE(missing.Find(U'A', g));

  Canvas c(40, 0, 20);
  c.Clear(0xFFFFFF);
  DrawChartText(c, missing, "AB", 0, 0, {}, {0, 0, 40, 20}, 0);
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 40; ++x) ASSERT_EQ(c.GetPixel(x, y), 0xFFFFFFu);
}

TEST(ChartText, DecodesGbkIntoCells) {
  struct Case {
    std::string bytes;
    std::vector<std::pair<char32_t, int>> chars;
  };
  const Case cases[] = {
      {"Ab", {{U'A', 1}, {U'b', 1}}},
      {"\xD6\xD0X", {{0x4E2D, 2}, {U'X', 1}}},  // a double-byte character, then ASCII
      {"\xA1\xA4", {{0x00B7, 2}}},              // narrow glyph, still two cells
      {"a\xFF", {{U'a', 1}, {U'?', 1}}},        // a byte of no character
      {"\xD6", {{U'?', 1}}},                    // lead byte at the end
      {"\xD6"
       "0",
       {{U'?', 1}, {U'0', 1}}},  // lead byte without a trail byte
  };
  for (const Case& c : cases) {
    std::vector<ChartChar> chars;
    DecodeChartText(c.bytes, chars);
    std::vector<std::pair<char32_t, int>> got;
    int cells = 0;
    for (const ChartChar& ch : chars) {
      got.emplace_back(ch.cp, ch.cells);
      cells += ch.cells;
    }
    EXPECT_EQ(got, c.chars) << c.bytes;
    EXPECT_EQ(8 * cells, ChartTextWidth(c.bytes)) << c.bytes;
  }
}

TEST(ChartText, PaintsGlyphPixelsScaledAndClipped) {
  const GlyphSet& set = GlyphSet::Default();
  ASSERT_TRUE(set.Available());
  Canvas c(60, 0, 40);
  c.Clear(0xFFFFFF);
  DrawChartText(c, set, "A", 2, 3, {}, {0, 0, 60, 40}, 0);
  EXPECT_EQ(c.GetPixel(2 + 3, 3 + 4), 0u);  // apex
  EXPECT_EQ(c.GetPixel(2 + 2, 3 + 4), 0xFFFFFFu);
  EXPECT_EQ(c.GetPixel(2 + 1, 3 + 9), 0u);  // bar
  EXPECT_EQ(c.GetPixel(2 + 0, 3 + 9), 0xFFFFFFu);

  // Title style: twice the size, bold adds one pixel to the right.
  const GlyphStyle title = GlyphStyleFor(ChartFont{32, 700});
  EXPECT_EQ(title.scale, 2);
  EXPECT_TRUE(title.bold);
  EXPECT_EQ(GlyphStyleFor(ChartFont{11, 400}).scale, 1);
  c.Clear(0xFFFFFF);
  DrawChartText(c, set, "A", 20, 0, title, {0, 0, 60, 40}, 0);
  EXPECT_EQ(c.GetPixel(20 + 6, 8), 0u);   // apex column 3 at twice the size
  EXPECT_EQ(c.GetPixel(20 + 9, 9), 0u);   // column 4, second row of the pixel
  EXPECT_EQ(c.GetPixel(20 + 10, 8), 0u);  // bold spill
  EXPECT_EQ(c.GetPixel(20 + 5, 8), 0xFFFFFFu);

  // Clipped: nothing right of the clip edge.
  c.Clear(0xFFFFFF);
  DrawChartText(c, set, "AAAA", 0, 0, {}, {0, 0, 12, 40}, 0);
  for (int y = 0; y < 16; ++y)
    for (int x = 12; x < 60; ++x) ASSERT_EQ(c.GetPixel(x, y), 0xFFFFFFu);
}

}  // namespace
}  // namespace qs
