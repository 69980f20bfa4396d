// Feeds arbitrary bytes to the project file reader, then writes the object
// back. A file that loads completely must write back to a file that loads
// to the same bytes again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/model/workspace.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  qs::CWorkSpaceObj ws;
  const bool loaded = ws.LoadFrom(bytes);
  std::string stored;
  ws.StoreTo(stored);
  if (loaded) {
    qs::CWorkSpaceObj again;
    std::string restored;
    if (!again.LoadFrom(stored)) std::abort();
    again.StoreTo(restored);
    if (restored != stored) std::abort();
  }
  return 0;
}
