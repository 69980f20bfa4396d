// The file format of a run's chart bitmaps: uncompressed 24-bit BMP (the
// default, byte for byte as always) or PNG, much smaller and of any size.
// A plain value of the run's options, so whatever needs to know the format
// of the bitmaps a run writes (their names, their sizes) can ask it.
#pragma once

#include <optional>
#include <string_view>

namespace qs {

enum class ImageFormat { Bmp, Png };

// ".bmp" or ".png": the extension of the chart files and of the links to
// them.
std::string_view ImageExtension(ImageFormat format);
// "bmp" or "png" (the names the command line and the settings use).
std::string_view ImageFormatName(ImageFormat format);
// The format of a name ("bmp", "png", in any case); none for another name.
std::optional<ImageFormat> ImageFormatNamed(std::string_view name);

}  // namespace qs
