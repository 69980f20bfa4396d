/*
 * Maps a format to its extension, any format but Png giving ".bmp", and to its name, which is the
 * extension without its dot. ImageFormatNamed lowercases the name and compares it with each
 * format's name.
 */
#include "core/chart/image_format.h"

#include "core/platform/cstr.h"

namespace qs {

std::string_view ImageExtension(ImageFormat format) { return format == ImageFormat::Png ? ".png" : ".bmp"; }

std::string_view ImageFormatName(ImageFormat format) { return ImageExtension(format).substr(1); }

std::optional<ImageFormat> ImageFormatNamed(std::string_view name) {
  for (ImageFormat format : {ImageFormat::Bmp, ImageFormat::Png})
    if (cs::MakeLower(std::string(name)) == ImageFormatName(format)) return format;
  return std::nullopt;
}

}  // namespace qs
