// Writer of PNG files, row by row, so that a bitmap never has to be held
// whole in memory: 24-bit, or with a palette when the caller knows every
// colour the image holds. Rows are handed over top row first, in the byte
// order of a canvas row (blue, green, red; padding after the last pixel is
// ignored). Like the BMP writer, the file goes through an OutputFile, so a
// failed or abandoned write never leaves a damaged bitmap behind.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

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
// the fastest level already packs 150 times smaller than the BMP in 24-bit
// rows; filters and run-length matching made the wx headers' chart up to 3
// times smaller still but cost a quarter to a half more time, and level 6
// four times the time (bench/bench_chart_png.cpp). Charts are written with
// their palette (a handful of colours, 4 bits a pixel), which makes the wx
// headers' chart 830 times smaller than the BMP and as quick to write.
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
  // (see PngSizeFits) or the file cannot be created. palette: when not
  // empty, every colour the image holds (0x00BBGGRR, at most 256, no
  // repeats); the file then stores an index per pixel, 1 to 8 bits wide,
  // which leaves the pixels as they are and packs and compresses a third to
  // a twenty-fourth of the bytes. A row holding another colour fails.
  bool Open(const std::string& path, int64_t width, int64_t height, const OutputOptions& options = {},
            std::span<const uint32_t> palette = {});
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

  // The palette index of the blue-green-red pixel at p; false when the
  // palette holds no such colour.
  bool IndexOf(const uint8_t* p, uint8_t& index);

  PngSettings m_settings;
  std::vector<uint32_t> m_palette;  // sorted; empty: 24-bit rows
  std::vector<uint8_t> m_indexRow;
  uint32_t m_lastColour = 0;
  uint8_t m_lastIndex = 0;
  OutputFile m_file;
  std::unique_ptr<Codec> m_codec;
  int64_t m_rowsLeft = 0;
  bool m_failed = false;
};

}  // namespace qs
