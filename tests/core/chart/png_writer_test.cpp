// The PNG writer: rows in, the same pixels out (decoded with libpng), the
// size limits of the format, and no file after an unfinished write.
#include "core/chart/png_writer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "../platform/temp_folder.h"
#include "chart_pixels.h"

namespace qs {
namespace {

using test::ReadFile;
using test::TempFolder;

int FilesIn(const std::string& folder) {
  int n = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder)) ++n;
  return n;
}

uint32_t Be32(const std::string& b, size_t at) {
  uint32_t v = 0;
  for (size_t i = 0; i < 4; ++i) v = v << 8 | static_cast<unsigned char>(b[at + i]);
  return v;
}

TEST(PngWriter, RowsComeBackAsWritten) {
  TempFolder dir;
  const std::string path = dir / "rows.png";
  // Canvas rows: blue, green, red per pixel, padded to 4 bytes (ignored).
  const std::vector<std::vector<uint8_t>> rows = {
      {0x01, 0x02, 0x03, 0xFF, 0xFE, 0xFD, 0x00, 0x00, 0x00, 0xEE, 0xEE, 0xEE},
      {0x10, 0x20, 0x30, 0x10, 0x20, 0x30, 0x11, 0x22, 0x33, 0xEE, 0xEE, 0xEE},
  };
  PngWriter w;
  ASSERT_TRUE(w.Open(path, 3, 2));
  for (const auto& row : rows) ASSERT_TRUE(w.WriteRow(row.data()));
  ASSERT_TRUE(w.Commit());
  const test::ChartPixels px = test::PngPixels(ReadFile(path));
  ASSERT_TRUE(px.ok) << px.error;
  EXPECT_EQ(px.width, 3u);
  EXPECT_EQ(px.height, 2u);
  const std::vector<uint8_t> rgb = {0x03, 0x02, 0x01, 0xFD, 0xFE, 0xFF, 0x00, 0x00, 0x00,
                                    0x30, 0x20, 0x10, 0x30, 0x20, 0x10, 0x33, 0x22, 0x11};
  EXPECT_EQ(px.rgb, rgb);
  EXPECT_EQ(FilesIn(dir.path()), 1);  // no temporary file left beside it
}

// With the image's colours as palette the file holds an index per pixel, as
// few bits wide as the palette allows, and decodes to the same pixels.
TEST(PngWriter, APaletteKeepsThePixelsInFewerBits) {
  struct Case {
    size_t colours;
    int depth;
  };
  for (const Case c :
       {Case{1, 1}, Case{2, 1}, Case{3, 2}, Case{4, 2}, Case{16, 4}, Case{17, 8}, Case{256, 8}}) {
    TempFolder dir;
    const std::string path = dir / "palette.png";
    std::vector<uint32_t> palette;
    for (uint32_t i = 0; i < c.colours; ++i) palette.push_back(0x00FFFFFF - i * 0x010203);
    // Two rows of 300 pixels walking through the colours, padded to 4 bytes.
    const int width = 300;
    std::vector<std::vector<uint8_t>> rows(2, std::vector<uint8_t>(width * 3 + 4, 0xEE));
    std::vector<uint8_t> rgb;
    for (size_t r = 0; r < rows.size(); ++r)
      for (int x = 0; x < width; ++x) {
        const uint32_t colour = palette[(x / 7 + r) % palette.size()];
        rows[r][3 * x] = static_cast<uint8_t>(colour >> 16);  // blue
        rows[r][3 * x + 1] = static_cast<uint8_t>(colour >> 8);
        rows[r][3 * x + 2] = static_cast<uint8_t>(colour);
        rgb.insert(rgb.end(), {static_cast<uint8_t>(colour), static_cast<uint8_t>(colour >> 8),
                               static_cast<uint8_t>(colour >> 16)});
      }
    PngWriter w;
    ASSERT_TRUE(w.Open(path, width, 2, {}, palette)) << c.colours;
    for (const auto& row : rows) ASSERT_TRUE(w.WriteRow(row.data()));
    ASSERT_TRUE(w.Commit());
    const std::string bytes = ReadFile(path);
    EXPECT_EQ(static_cast<int>(bytes[24]), c.depth) << c.colours;  // IHDR bit depth
    EXPECT_EQ(static_cast<int>(bytes[25]), 3) << c.colours;        // indexed colour
    const test::ChartPixels px = test::PngPixels(bytes);
    ASSERT_TRUE(px.ok) << px.error;
    EXPECT_EQ(px.rgb, rgb) << c.colours;
  }
}

TEST(PngWriter, AColourOutsideThePaletteFailsTheWrite) {
  TempFolder dir;
  const std::string path = dir / "odd.png";
  const std::vector<uint32_t> palette = {0x000000, 0xFFFFFF};
  PngWriter w;
  ASSERT_TRUE(w.Open(path, 2, 1, {}, palette));
  const std::vector<uint8_t> row = {0x00, 0x00, 0x00, 0x00, 0x00, 0x80};  // black, then dark red
  EXPECT_FALSE(w.WriteRow(row.data()));
  EXPECT_FALSE(w.Commit());
  EXPECT_EQ(FilesIn(dir.path()), 0);
  // A palette with a colour twice or more than 256 colours is refused.
  EXPECT_FALSE(w.Open(path, 2, 1, {}, std::vector<uint32_t>{1, 2, 1}));
  EXPECT_FALSE(w.Open(path, 2, 1, {}, std::vector<uint32_t>(257, 0)));
  EXPECT_EQ(FilesIn(dir.path()), 0);
}

TEST(PngWriter, SizeLimitsOfTheFormat) {
  const struct {
    int64_t width, height;
    bool fits;
  } cases[] = {
      {1, 1, true},           {0, 1, false},
      {1, -1, false},         {2147483647, 2147483647, true},  // far past the 4 GiB of a BMP
      {2147483648, 1, false}, {1, 2147483648, false},
  };
  for (const auto& c : cases) EXPECT_EQ(PngSizeFits(c.width, c.height), c.fits) << c.width << "x" << c.height;

  // Wider than the million pixels the library accepts unless told otherwise.
  TempFolder dir;
  const std::string path = dir / "wide.png";
  const int64_t width = 1000001;
  std::vector<uint8_t> row(3 * width, 0xFF);
  PngWriter w;
  ASSERT_TRUE(w.Open(path, width, 2));
  ASSERT_TRUE(w.WriteRow(row.data()));
  ASSERT_TRUE(w.WriteRow(row.data()));
  ASSERT_TRUE(w.Commit());
  const std::string bytes = ReadFile(path);
  ASSERT_GT(bytes.size(), 24u);
  EXPECT_EQ(bytes.substr(12, 4), "IHDR");
  EXPECT_EQ(Be32(bytes, 16), width);
  EXPECT_EQ(Be32(bytes, 20), 2u);
  EXPECT_LT(bytes.size(), 60000u);  // two white rows of 3 MB compress a hundredfold
}

TEST(PngWriter, UnfinishedWriteLeavesNoFile) {
  TempFolder dir;
  const std::string path = dir / "part.png";
  test::WriteFile(path, "old");
  std::vector<uint8_t> row(4, 0);
  {
    PngWriter w;
    ASSERT_TRUE(w.Open(path, 1, 3));
    ASSERT_TRUE(w.WriteRow(row.data()));
    EXPECT_FALSE(w.Commit());  // two rows missing
  }
  {
    PngWriter w;
    ASSERT_TRUE(w.Open(path, 1, 3));
    ASSERT_TRUE(w.WriteRow(row.data()));
  }  // abandoned
  {
    PngWriter w;
    ASSERT_TRUE(w.Open(path, 1, 1));
    ASSERT_TRUE(w.WriteRow(row.data()));
    EXPECT_FALSE(w.WriteRow(row.data()));  // one row too many
    EXPECT_FALSE(w.Commit());
  }
  EXPECT_EQ(ReadFile(path), "old");
  EXPECT_EQ(FilesIn(dir.path()), 1);  // no temporary file left beside it

  PngWriter w;
  EXPECT_FALSE(w.Open(dir / "no/such/folder.png", 1, 1));
  EXPECT_FALSE(w.Open(path, 0, 1));
  EXPECT_FALSE(w.Commit());
}

}  // namespace
}  // namespace qs
