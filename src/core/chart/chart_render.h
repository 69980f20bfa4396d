// Painting a chart drawing and writing it as a BMP file. Large charts are
// painted in horizontal bands from the bottom of the image up, each band
// streamed to the file before the next is painted, so memory stays bounded
// whatever the size of the chart.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>

#include "core/chart/canvas.h"
#include "core/chart/chart_layout.h"
#include "core/chart/glyphs.h"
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
  // How the file is written (see OutputFile).
  OutputOptions output;
};

inline constexpr uint64_t kChartBandBytes = 8u << 20;

// Writes the drawing to a 24-bit BMP file. TooLarge when the drawing was cut
// short or its size passes the limits of the BMP format; nothing is written
// then.
ChartWriteResult WriteChartBmp(const ChartDrawing& drawing, const GlyphSet& glyphs, const std::string& path,
                               const ChartWriteOptions& options = {});

}  // namespace qs
