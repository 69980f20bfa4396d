// Painting a chart drawing and writing it as a BMP or PNG file. Large charts
// are painted in horizontal bands, each band streamed to the file before the
// next is painted (from the bottom of the image up for a BMP, whose rows run
// bottom-up, from the top down for a PNG), so memory stays bounded whatever
// the size of the chart.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "core/chart/canvas.h"
#include "core/chart/chart_layout.h"
#include "core/chart/glyphs.h"
#include "core/chart/image_format.h"
#include "core/chart/png_writer.h"
#include "core/platform/output_file.h"

namespace qs {

// Paints the part of the drawing that falls into the canvas's rows.
void RenderChartBand(const ChartDrawing& drawing, const GlyphSet& glyphs, Canvas& band);

enum class ChartWriteResult { Written, TooLarge, Failed, Cancelled };

struct ChartWriteOptions {
  // Rows per band; 0 chooses bands of about kChartBandBytes.
  int bandRows = 0;
  // Checked between bands; a cancelled write leaves no file.
  const std::atomic<bool>* cancel = nullptr;
  ImageFormat format = ImageFormat::Bmp;
  // Compression of a PNG file; null: kChartPngSettings.
  const PngSettings* pngSettings = nullptr;
  // How the file is written (see OutputFile).
  OutputOptions output;
};

inline constexpr uint64_t kChartBandBytes = 8u << 20;

// Writes the drawing to a 24-bit file of options.format. TooLarge when the
// drawing was cut short or its size passes the limits of the format; nothing
// is written then. When the file fails, error (if given) receives the
// system's error number of the failure, 0 when the system gave none.
// Every colour a drawing's pixels can take (0x00BBGGRR, sorted, no
// repeats): the background, black (frames, lines, text), the box colours and,
// with a shadow, each of those masked by the shadow's grey. The PNG files
// are written with it as their palette when it has at most 256 colours.
std::vector<uint32_t> ChartColours(const ChartDrawing& drawing);

ChartWriteResult WriteChartImage(const ChartDrawing& drawing, const GlyphSet& glyphs, const std::string& path,
                                 const ChartWriteOptions& options = {}, int* error = nullptr);

}  // namespace qs
