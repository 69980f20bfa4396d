// Writer of 24-bit PNG files, row by row, so that a bitmap never has to be
// held whole in memory. Rows are handed over top row first, in the byte
// order of a canvas row (blue, green, red; padding after the last pixel is
// ignored). Like the BMP writer, the file goes through an OutputFile, so a
// failed or abandoned write never leaves a damaged bitmap behind.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/platform/output_file.h"

namespace qs {

// How the image data is compressed: zlib's level and strategy and the PNG
// row filters tried (PNG_FILTER_* bits).
struct PngSettings {
  int level;
  int strategy;
  int filters;
};

// The settings charts are written with, chosen for speed: zlib's fastest
// level and no row filter. A chart is mostly long runs of one colour, which
// the fastest level already packs 150 times smaller than the BMP; filters
// and run-length matching made the wx headers' chart up to 3 times smaller
// still but cost a quarter to a half more time, and level 6 four times the
// time (bench/bench_chart_png.cpp).
extern const PngSettings kChartPngSettings;

// True when a PNG of that size can be written: width and height from 1 to
// 2^31 - 1, the largest the format allows.
bool PngSizeFits(int64_t width, int64_t height);

class PngWriter {
 public:
  explicit PngWriter(const PngSettings& settings = kChartPngSettings);
  ~PngWriter();
  PngWriter(const PngWriter&) = delete;
  PngWriter& operator=(const PngWriter&) = delete;

  // Starts the file and writes its header; false when the size does not fit
  // (see PngSizeFits) or the file cannot be created.
  bool Open(const std::string& path, int64_t width, int64_t height, const OutputOptions& options = {});
  // Appends the next row (3 bytes per pixel, blue-green-red), top row first.
  bool WriteRow(const uint8_t* row);
  // Finishes the file and puts it in place; false when a write failed or not
  // every row was written, in which case nothing is left behind.
  bool Commit();
  // Drops an unfinished file.
  void Discard();
  // The system's error number of the first failure of the file (0 when the
  // file did not fail: none failed, the size did not fit, or the library
  // failed of itself).
  int Error() const { return m_file.Error(); }

 private:
  struct Codec;  // the library's write and info structures

  PngSettings m_settings;
  OutputFile m_file;
  std::unique_ptr<Codec> m_codec;
  int64_t m_rowsLeft = 0;
  bool m_failed = false;
};

}  // namespace qs
