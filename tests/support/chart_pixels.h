// The pixels of a chart file, read back for comparison: a 24-bit BMP as the
// charts are written, or any PNG (decoded with libpng). Both give rows top
// first, 3 bytes a pixel in red-green-blue order.
#pragma once

#include <png.h>

#include <cstdint>
#include <string>
#include <vector>

namespace qs::test {

struct ChartPixels {
  bool ok = false;
  std::string error;
  uint32_t width = 0;
  uint32_t height = 0;
  std::vector<uint8_t> rgb;

  // Any failed read makes the comparison false, even when a failed result is compared with itself.
  bool operator==(const ChartPixels& o) const {
    return ok && o.ok && width == o.width && height == o.height && rgb == o.rgb;
  }
};

inline ChartPixels PngPixels(const std::string& bytes) {
  ChartPixels px;
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
    px.error = image.message;
    return px;
  }
  // The format is set after the header is read, so libpng converts any PNG colour type to packed
  // RGB, and PNG_IMAGE_SIZE then gives the buffer size.
  image.format = PNG_FORMAT_RGB;
  px.width = image.width;
  px.height = image.height;
  px.rgb.resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, px.rgb.data(), 0, nullptr)) {
    px.error = image.message;
    return px;
  }
  px.ok = true;
  return px;
}

inline ChartPixels BmpPixels(const std::string& b) {
  ChartPixels px;
  // Reads four bytes little-endian from position at.
  auto le32 = [&](size_t at) {
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<unsigned char>(b[at + static_cast<size_t>(i)]);
    return v;
  };
  // Byte 28 is the low byte of the bits-per-pixel field.
  if (b.size() < 54 || b.compare(0, 2, "BM") != 0 || b[28] != 24) {
    px.error = "not a 24-bit BMP";
    return px;
  }
  px.width = le32(18);
  px.height = le32(22);
  // Rows are padded to a multiple of 4 bytes: a width of 5 gives 15 bytes, rounded to 16.
  const size_t offset = le32(10), row = (3 * size_t{px.width} + 3) / 4 * 4;
  if (b.size() < offset + row * px.height) {
    px.error = "BMP shorter than its header says";
    return px;
  }
  px.rgb.reserve(size_t{3} * px.width * px.height);
  for (uint32_t y = 0; y < px.height; ++y) {
    // Rows are stored bottom first, so y = 0 reads the last stored row; c counts down to turn the
    // stored blue-green-red order into red-green-blue.
    const size_t start = offset + (px.height - 1 - y) * row;
    for (uint32_t x = 0; x < px.width; ++x)
      for (int c = 2; c >= 0; --c)
        px.rgb.push_back(static_cast<uint8_t>(b[start + 3 * x + static_cast<size_t>(c)]));
  }
  px.ok = true;
  return px;
}

}  // namespace qs::test
