// How many bytes a run will write, told before it writes anything, so that a
// run which cannot fit on the disk says so instead of filling it: the chain
// bitmaps grow with the cube of a chain's depth, and one very long class name
// makes a hierarchy chart of hundreds of megabytes.
#pragma once

#include <cstdint>
#include <string>

#include "core/chart/image_format.h"

namespace qs {

class CWorkSpaceObj;

// "850 bytes", "1.5 KB", "5.0 GB" (powers of 1000).
std::string ByteCount(uint64_t bytes);

// Bytes of one chart image of that size as the run writes it: an
// uncompressed 24-bit BMP, or 0 when it is too large for one (such a chart
// is skipped).
uint64_t BmpImageBytes(int64_t width, int64_t height);

// An upper estimate of one PNG chart image of that size: charts are mostly
// flat colour, which even the fastest compression shrinks far more than the
// tenth of the raw pixel bytes counted here.
uint64_t PngImageBytes(int64_t width, int64_t height);

struct RunSpace {
  uint64_t needed = 0;     // bytes the run adds to the disk
  uint64_t available = 0;  // free bytes where the output folder lies
  bool known = false;      // false when the free space could not be read
  bool Fits() const { return !known || needed <= available; }
};

// The bytes of the run's files (every page roughly, the hierarchy chart of
// chartWidth x chartHeight and every class's chain bitmap from the sizes its
// ancestor list gave), each rounded up to the file system's block, less the
// bytes of files already at those paths (per class for its pages), which the
// run replaces or keeps (unless
// existing says to ignore them: nothing is looked at, every file counts in
// full); and the free space of the file system of outputFolder (or of its
// nearest existing parent).
enum class ExistingFiles { Credited, Ignored };
RunSpace EstimateRunSpace(const CWorkSpaceObj& ws, const std::string& outputFolder, int64_t chartWidth,
                          int64_t chartHeight, ImageFormat format = ImageFormat::Bmp,
                          ExistingFiles existing = ExistingFiles::Credited);

}  // namespace qs
