/*
 * Open writes the 54-byte header of a 24-bit bitmap, then WriteRow appends rows and counts them
 * down from the height. Commit puts the file in place only once that count has reached zero. A row
 * written after the last one, or a Commit with rows still missing, discards the whole file.
 */
#include "core/chart/bmp_writer.h"

#include <limits>

namespace qs {

namespace {
void Put16(unsigned char*& p, uint32_t v) {
  *p++ = static_cast<unsigned char>(v);
  *p++ = static_cast<unsigned char>(v >> 8);
}
// Low half first, so all 32 bits go out in little-endian byte order, as the BMP header fields are
// stored.
void Put32(unsigned char*& p, uint32_t v) {
  Put16(p, v & 0xFFFF);
  Put16(p, v >> 16);
}
// 96 dots per inch, the resolution of a screen-compatible bitmap.
constexpr uint32_t kPixelsPerMeter = 3780;
}  // namespace

uint64_t BmpRowSize(int64_t width) {
  if (width <= 0) return 0;
  // Adding 3 and clearing the low two bits rounds up to a multiple of 4: width 5 gives 15 bytes,
  // padded to 16.
  return (3 * static_cast<uint64_t>(width) + 3) & ~static_cast<uint64_t>(3);
}

bool BmpSizeFits(int64_t width, int64_t height) {
  constexpr int64_t kMaxSide = std::numeric_limits<int32_t>::max();
  if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide) return false;
  const uint64_t row = BmpRowSize(width);
  const uint64_t maxImage = 0xFFFFFFFFull - kBmpHeaderSize;
  // The row size is compared with a quotient so that row * height is never computed while it could
  // still overflow. What passes, plus the header, stays within the 32-bit size field.
  return row <= maxImage / static_cast<uint64_t>(height);
}

bool BmpWriter::Open(const std::string& path, int64_t width, int64_t height, const OutputOptions& options) {
  Discard();
  if (!BmpSizeFits(width, height)) return false;
  if (!m_file.Open(path, options)) return false;
  m_rowSize = BmpRowSize(width);
  m_rowsLeft = height;

  // This fits in 32 bits because BmpSizeFits has already bounded row * height.
  const auto imageSize = static_cast<uint32_t>(m_rowSize * static_cast<uint64_t>(height));
  unsigned char header[kBmpHeaderSize];
  unsigned char* p = header;
  // BITMAPFILEHEADER
  *p++ = 'B';
  *p++ = 'M';
  Put32(p, kBmpHeaderSize + imageSize);
  Put32(p, 0);
  Put32(p, kBmpHeaderSize);
  // BITMAPINFOHEADER: positive height, so rows run bottom-up
  Put32(p, 40);
  Put32(p, static_cast<uint32_t>(width));
  Put32(p, static_cast<uint32_t>(height));
  Put16(p, 1);
  Put16(p, 24);
  Put32(p, 0);  // no compression
  Put32(p, imageSize);
  Put32(p, kPixelsPerMeter);
  Put32(p, kPixelsPerMeter);
  Put32(p, 0);
  Put32(p, 0);
  m_file.Write(header, sizeof header);
  return true;
}

bool BmpWriter::WriteRow(const uint8_t* row) {
  // A row past the last one, or on a closed file, drops the file, so a bitmap with extra rows is
  // never committed.
  if (!m_file.IsOpen() || m_rowsLeft <= 0) {
    Discard();
    return false;
  }
  --m_rowsLeft;
  return m_file.Write(row, m_rowSize);
}

bool BmpWriter::Commit() {
  if (!m_file.IsOpen() || m_rowsLeft != 0) {
    Discard();
    return false;
  }
  return m_file.Commit();
}

void BmpWriter::Discard() { m_file.Discard(); }

}  // namespace qs
