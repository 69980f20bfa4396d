// The BMP writer: header fields, row order and padding, size limits, and no
// damaged file on an unfinished write.
#include "core/chart/bmp_writer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <vector>

#include "chart_test_util.h"

namespace qs {
namespace {

using charttest::Le16;
using charttest::Le32;
using charttest::ReadFile;
using charttest::TempFolder;

TEST(BmpWriter, HeaderRowsAndPadding) {
  TempFolder dir;
  const std::string path = dir / "five.bmp";
  BmpWriter w;
  ASSERT_TRUE(w.Open(path, 5, 2));  // 15 bytes of pixels, padded to 16
  std::vector<uint8_t> bottom(16, 0x11), top(16, 0x22);
  bottom[15] = top[15] = 0;
  ASSERT_TRUE(w.WriteRow(bottom.data()));
  ASSERT_TRUE(w.WriteRow(top.data()));
  ASSERT_TRUE(w.Commit());

  const std::string b = ReadFile(path);
  ASSERT_EQ(b.size(), 54u + 32u);
  EXPECT_EQ(b.substr(0, 2), "BM");
  struct Field {
    size_t at;
    int bytes;
    uint32_t want;
    const char* name;
  };
  const Field fields[] = {
      {2, 4, 86, "file size"},   {6, 4, 0, "reserved"},      {10, 4, 54, "pixel offset"},
      {14, 4, 40, "info size"},  {18, 4, 5, "width"},        {22, 4, 2, "height (bottom-up)"},
      {26, 2, 1, "planes"},      {28, 2, 24, "bit count"},   {30, 4, 0, "compression"},
      {34, 4, 32, "image size"}, {46, 4, 0, "colours used"},
  };
  for (const Field& f : fields) EXPECT_EQ(f.bytes == 4 ? Le32(b, f.at) : Le16(b, f.at), f.want) << f.name;
  EXPECT_EQ(static_cast<unsigned char>(b[54]), 0x11);  // first row in the file is the bottom row
  EXPECT_EQ(static_cast<unsigned char>(b[54 + 16]), 0x22);
  EXPECT_EQ(b[54 + 15], '\0');
  EXPECT_FALSE(std::filesystem::exists(path + ".part"));
}

TEST(BmpWriter, SizeLimits) {
  constexpr int64_t kMax = std::numeric_limits<int32_t>::max();
  struct Case {
    int64_t w, h;
    bool fits;
  };
  const Case cases[] = {
      {1, 1, true},           {0, 10, false},        {10, 0, false}, {kMax + 1, 1, false},
      {1, kMax + 1, false},   {1, 1073741810, true},  // 4 bytes a row: just within 4 GiB with the header
      {1, 1073741811, false},                         // one row more passes the 32-bit file size
      {357913941, 4, false},                          // 1 GiB rows
      {20000, 71582, true},                           // 60000 bytes a row
      {20000, 71583, false},
  };
  for (const Case& c : cases) EXPECT_EQ(BmpSizeFits(c.w, c.h), c.fits) << c.w << " x " << c.h;
  EXPECT_EQ(BmpRowSize(1), 4u);
  EXPECT_EQ(BmpRowSize(4), 12u);
  EXPECT_EQ(BmpRowSize(5), 16u);
}

TEST(BmpWriter, UnfinishedWriteLeavesNoFile) {
  TempFolder dir;
  const std::string path = dir / "part.bmp";
  test::WriteFile(path, "old");
  std::vector<uint8_t> row(4, 0);
  {
    BmpWriter w;
    ASSERT_TRUE(w.Open(path, 1, 3));
    ASSERT_TRUE(w.WriteRow(row.data()));
    EXPECT_FALSE(w.Commit());  // two rows missing
  }
  {
    BmpWriter w;
    ASSERT_TRUE(w.Open(path, 1, 3));
    ASSERT_TRUE(w.WriteRow(row.data()));
  }  // abandoned
  EXPECT_EQ(ReadFile(path), "old");
  EXPECT_FALSE(std::filesystem::exists(path + ".part"));

  BmpWriter w;
  EXPECT_FALSE(w.Open(dir / "no/such/folder.bmp", 1, 1));
  EXPECT_FALSE(w.Open(path, 0, 1));
}

}  // namespace
}  // namespace qs
