// Writer of uncompressed 24-bit Windows BMP files, row by row, so that a
// bitmap never has to be held whole in memory. Rows are handed over bottom
// row first, as the file stores them. The file goes through an OutputFile, so
// a failed or abandoned write never leaves a damaged bitmap behind.
#pragma once

#include <cstdint>
#include <string>

#include "core/platform/output_file.h"

namespace qs {

inline constexpr uint32_t kBmpHeaderSize = 14 + 40;

// Bytes of one 24-bit row: 3 per pixel, padded to a multiple of 4.
uint64_t BmpRowSize(int64_t width);
// True when a 24-bit BMP of that size can be written: width and height from 1
// to the largest 32-bit signed value, and the whole file within 4 GiB (its
// size field is 32 bits wide).
bool BmpSizeFits(int64_t width, int64_t height);

class BmpWriter {
 public:
  BmpWriter() = default;
  BmpWriter(const BmpWriter&) = delete;
  BmpWriter& operator=(const BmpWriter&) = delete;

  // Starts the file and writes its header; false when the size does not fit
  // (see BmpSizeFits) or the file cannot be created.
  bool Open(const std::string& path, int64_t width, int64_t height, const OutputOptions& options = {});
  // Appends the next row (BmpRowSize bytes, blue-green-red pixels, padding
  // included), bottom row first.
  bool WriteRow(const uint8_t* row);
  // Finishes the file and puts it in place; false when a write failed or not
  // every row was written, in which case nothing is left behind.
  bool Commit();
  // Drops an unfinished file.
  void Discard();
  // The system's error number of the first failure of the file (0 when the
  // file did not fail: none failed, or the size did not fit).
  int Error() const { return m_file.Error(); }

 private:
  OutputFile m_file;
  uint64_t m_rowSize = 0;
  int64_t m_rowsLeft = 0;
};

}  // namespace qs
