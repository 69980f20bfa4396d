/*
 * Streams a PNG through libpng into an OutputFile, one row at a time. Open checks the size and
 * palette, creates the library structures in a Codec and writes the header. WriteRow maps each
 * blue-green-red row to palette indices when there is a palette, then hands the row to the
 * library. Commit writes the end and puts the file in place. A failure sets m_failed, so later
 * rows and Commit fail, and Commit or Discard drops the file. Library errors come back as a
 * longjmp to the setjmp of whichever Codec step was running.
 */
#include "core/chart/png_writer.h"

#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <limits>

namespace qs {

const PngSettings kChartPngSettings{1, Z_DEFAULT_STRATEGY, PNG_FILTER_NONE};

namespace {

// 96 dots per inch, as the BMP files say.
constexpr png_uint_32 kPixelsPerMeter = 3780;

// The library reports errors by jumping back to the setjmp of the call that
// failed; warnings are of no use to anyone here.
void OnError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void OnWarning(png_structp, png_const_charp) {}

// Sends the library's output to the OutputFile; a failed write becomes a library error, so the
// Codec step that is running returns false.
void WriteData(png_structp png, png_bytep data, size_t length) {
  auto* file = static_cast<OutputFile*>(png_get_io_ptr(png));
  if (!file->Write(data, length)) png_error(png, "write failed");
}
void FlushData(png_structp) {}

}  // namespace

struct PngWriter::Codec {
  png_structp png = nullptr;
  png_infop info = nullptr;

  // Each step that can fail in the library has a setjmp of its own and
  // holds nothing that needs cleaning up.
  bool Start(OutputFile* file, png_uint_32 width, png_uint_32 height, const PngSettings& s,
             const std::vector<uint32_t>& palette) {
    // Execution comes back here through OnError's longjmp when any library call below fails.
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_write_fn(png, file, WriteData, FlushData);
    // Lifts the library's own width and height limits to the format's largest, so every size that
    // PngSizeFits accepts can be written.
    png_set_user_limits(png, PNG_UINT_31_MAX, PNG_UINT_31_MAX);
    if (palette.empty()) {
      png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                   PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    } else {
      // The fewest bits that number every colour.
      const int depth = palette.size() <= 2 ? 1 : palette.size() <= 4 ? 2 : palette.size() <= 16 ? 4 : 8;
      png_set_IHDR(png, info, width, height, depth, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
                   PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
      std::vector<png_color> entries;
      // Entries follow the sorted palette, so a colour's index in the file is its position in
      // m_palette. Each 0x00BBGGRR value is split into red, green and blue.
      for (uint32_t c : palette)
        entries.push_back({static_cast<png_byte>(c & 0xFF), static_cast<png_byte>((c >> 8) & 0xFF),
                           static_cast<png_byte>((c >> 16) & 0xFF)});
      png_set_PLTE(png, info, entries.data(), static_cast<int>(entries.size()));
    }
    png_set_pHYs(png, info, kPixelsPerMeter, kPixelsPerMeter, PNG_RESOLUTION_METER);
    png_set_compression_level(png, s.level);
    png_set_compression_strategy(png, s.strategy);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, s.filters);
    png_set_compression_buffer_size(png, 1 << 16);
    png_write_info(png, info);
    // These transforms are set after the header is written. 24-bit rows arrive blue first and are
    // swapped to the file's red-green-blue order; palette rows are packed to the header's bit
    // depth.
    if (palette.empty())
      png_set_bgr(png);
    else
      png_set_packing(png);  // rows hold one index a byte
    return true;
  }
  bool Row(const uint8_t* row) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_write_row(png, row);
    return true;
  }
  bool End() {
    if (setjmp(png_jmpbuf(png))) return false;
    png_write_end(png, nullptr);
    return true;
  }
  ~Codec() { png_destroy_write_struct(&png, &info); }
};

bool PngSizeFits(int64_t width, int64_t height) {
  constexpr int64_t kMaxSide = std::numeric_limits<int32_t>::max();
  return width >= 1 && height >= 1 && width <= kMaxSide && height <= kMaxSide;
}

PngWriter::PngWriter(const PngSettings& settings) : m_settings(settings) {}

PngWriter::~PngWriter() { Discard(); }

bool PngWriter::Open(const std::string& path, int64_t width, int64_t height, const OutputOptions& options,
                     std::span<const uint32_t> palette) {
  Discard();
  // More than 256 colours cannot be numbered in 8 bits.
  if (!PngSizeFits(width, height) || palette.size() > 256) return false;
  m_palette.assign(palette.begin(), palette.end());
  // Sorting lets IndexOf binary-search the palette. A repeated colour sits next to its twin once
  // sorted, and it fails the open.
  std::sort(m_palette.begin(), m_palette.end());
  if (std::adjacent_find(m_palette.begin(), m_palette.end()) != m_palette.end()) return false;
  m_indexRow.assign(m_palette.empty() ? 0 : static_cast<size_t>(width), 0);
  if (!m_palette.empty()) {
    // Seeds the one-colour cache with a real entry, so the cache is valid from the first pixel.
    m_lastColour = m_palette[0];
    m_lastIndex = 0;
  }
  if (!m_file.Open(path, options)) return false;
  m_codec = std::make_unique<Codec>();
  m_codec->png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, OnError, OnWarning);
  if (m_codec->png) m_codec->info = png_create_info_struct(m_codec->png);
  if (!m_codec->info || !m_codec->Start(&m_file, static_cast<png_uint_32>(width),
                                        static_cast<png_uint_32>(height), m_settings, m_palette)) {
    Discard();
    return false;
  }
  m_rowsLeft = height;
  m_failed = false;
  return true;
}

bool PngWriter::IndexOf(const uint8_t* p, uint8_t& index) {
  // Packs the pixel the way the palette stores it: bytes 0x10, 0x20, 0x30 (blue, green, red) give
  // 0x00102030.
  const uint32_t colour = uint32_t{p[2]} | uint32_t{p[1]} << 8 | uint32_t{p[0]} << 16;
  // Charts are long runs of one colour.
  if (colour != m_lastColour) {
    auto at = std::lower_bound(m_palette.begin(), m_palette.end(), colour);
    if (at == m_palette.end() || *at != colour) return false;
    m_lastColour = colour;
    m_lastIndex = static_cast<uint8_t>(at - m_palette.begin());
  }
  index = m_lastIndex;
  return true;
}

bool PngWriter::WriteRow(const uint8_t* row) {
  // A row written before Open, after a failure or past the last row fails, and the failure sticks
  // for every later row and for Commit.
  bool ok = m_codec && !m_failed && m_rowsLeft > 0;
  if (ok && !m_palette.empty()) {
    // Stops at the first pixel whose colour the palette lacks, which fails the whole row.
    for (size_t x = 0; ok && x < m_indexRow.size(); ++x) ok = IndexOf(row + 3 * x, m_indexRow[x]);
    row = m_indexRow.data();
  }
  if (!ok || !m_codec->Row(row)) {
    m_failed = true;
    return false;
  }
  --m_rowsLeft;
  return true;
}

bool PngWriter::Commit() {
  // A missing row or an earlier failure drops the file, so a short image is never put in place.
  if (!m_codec || m_failed || m_rowsLeft != 0 || !m_codec->End()) {
    Discard();
    return false;
  }
  // End has already written the last bytes, so the library structures are freed before the file is
  // committed.
  m_codec.reset();
  return m_file.Commit();
}

void PngWriter::Discard() {
  m_codec.reset();
  m_file.Discard();
}

}  // namespace qs
