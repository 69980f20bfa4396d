// The raster canvas: rectangles, lines without their end point, the shadow
// mask, and clipping to a band.
#include "core/chart/canvas.h"

#include <gtest/gtest.h>

namespace qs {
namespace {

constexpr COLORREF kWhite = 0xFFFFFF, kBlack = 0, kFill = 0x3366CC, kGrey = 0x808080;

TEST(Canvas, FillFrameAndLines) {
  Canvas c(40, 0, 30);
  c.Clear(kWhite);
  c.FillRect({5, 5, 15, 12}, kFill);
  c.FrameRect({5, 5, 15, 12}, kBlack);
  c.Line(20, 2, 20, 8, kBlack);  // down
  c.Line(30, 8, 30, 2, kBlack);  // up
  c.Line(22, 20, 28, 20, kBlack);
  struct Case {
    int x, y;
    COLORREF want;
  };
  const Case cases[] = {
      {5, 5, kBlack},   {14, 11, kBlack}, {14, 5, kBlack},  {5, 11, kBlack},  // frame corners inside the rect
      {6, 6, kFill},    {13, 10, kFill},  {15, 5, kWhite},  {5, 12, kWhite},  // right and bottom exclusive
      {20, 2, kBlack},  {20, 7, kBlack},  {20, 8, kWhite},                    // end point left out
      {30, 8, kBlack},  {30, 3, kBlack},  {30, 2, kWhite},                    // also drawn upwards
      {22, 20, kBlack}, {27, 20, kBlack}, {28, 20, kWhite},
  };
  for (const Case& k : cases) EXPECT_EQ(c.GetPixel(k.x, k.y), k.want) << k.x << "," << k.y;
  EXPECT_EQ(c.GetPixel(-1, 0), 0xFFFFFFFFu);
  EXPECT_EQ(c.GetPixel(0, 30), 0xFFFFFFFFu);
}

TEST(Canvas, ShadowMasksWithGreyChecker) {
  Canvas c(20, 0, 20);
  c.Clear(kWhite);
  c.FillRect({0, 0, 20, 2}, kFill);
  DrawShadow(c, {2, 0, 10, 6}, 3);      // masks x 5..12, y 3..8
  EXPECT_EQ(c.GetPixel(5, 3), kGrey);   // (5 + 3) even: grey
  EXPECT_EQ(c.GetPixel(6, 3), kWhite);  // odd: white stays
  EXPECT_EQ(c.GetPixel(12, 8), kGrey);
  EXPECT_EQ(c.GetPixel(11, 8), kWhite);
  EXPECT_EQ(c.GetPixel(4, 4), kWhite);  // outside: left, right, below
  EXPECT_EQ(c.GetPixel(13, 5), kWhite);
  EXPECT_EQ(c.GetPixel(6, 9), kWhite);
  EXPECT_EQ(c.GetPixel(4, 0), kFill);  // above: untouched
  // The mask is an AND: black stays black, colours are darkened.
  c.SetPixel(7, 5, kBlack);
  c.SetPixel(8, 6, kFill);
  DrawShadow(c, {2, 0, 10, 6}, 3);
  EXPECT_EQ(c.GetPixel(7, 5), kBlack);
  EXPECT_EQ(c.GetPixel(8, 6), kFill & kGrey);
}

TEST(Canvas, BandsPaintTheirShareOfTheImage) {
  auto paint = [](Canvas& c) {
    c.Clear(kWhite);
    c.FillRect({3, 4, 17, 15}, kFill);
    c.FrameRect({3, 4, 17, 15}, kBlack);
    DrawShadow(c, {3, 4, 17, 15}, 2);
    c.Line(1, 0, 1, 19, kBlack);
    c.Line(0, 9, 19, 9, kBlack);
  };
  Canvas whole(19, 0, 20);
  paint(whole);
  for (int top = 0; top < 20; top += 3) {
    Canvas band(19, top, 3);
    paint(band);
    for (int y = top; y < std::min(top + 3, 20); ++y)
      for (int x = 0; x < 19; ++x) ASSERT_EQ(band.GetPixel(x, y), whole.GetPixel(x, y)) << x << "," << y;
  }
}

}  // namespace
}  // namespace qs
