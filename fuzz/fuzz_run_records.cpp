// Feeds arbitrary bytes to the readers of the program's own records of
// earlier runs: as a header's classes in the header cache's form (whatever
// decodes must encode and decode to the same bytes), and as the entries of
// a run record and of a header cache behind a right first line and check
// sum, so that the readers behind the check see them.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/analysis/header_cache.h"
#include "core/generator/run_record.h"
#include "core/model/rec_str.h"
#include "core/platform/record_codec.h"

namespace {

// A record file of the kind magic names, holding head and then bytes.
std::string WriteRecord(std::string_view magic, const std::string& head, std::string_view bytes) {
  const std::string path = "/tmp/qs-fuzz-records-" + std::to_string(::getpid());
  qs::RecordWriter out;
  if (!out.Open(path, magic)) std::abort();
  out.Text() += head;
  out.Text() += bytes;
  if (!out.Commit()) std::abort();
  return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  qs::StringArena arena;
  qs::ArenaScope scope(arena);

  qs::analysis::ClassList classes;
  if (qs::HeaderCache::Decode(bytes, classes)) {
    const std::string encoded = qs::HeaderCache::Encode(classes);
    qs::analysis::ClassList again;
    if (!qs::HeaderCache::Decode(encoded, again) || qs::HeaderCache::Encode(again) != encoded) std::abort();
  }

  std::string stamp;
  qs::PutField(stamp, qs::ProgramStamp());
  stamp += '\n';
  const std::string cachePath = WriteRecord("quillstack header cache 2\n", stamp, bytes);
  qs::HeaderCache cache;
  cache.Load(cachePath);
  ::unlink(cachePath.c_str());

  const std::string recordPath = WriteRecord("quillstack run record 3\n", std::string(), bytes);
  qs::RunRecord record("/tmp/");
  record.Load(recordPath);
  record.KeepGroup("/tmp/a", "key");
  ::unlink(recordPath.c_str());
  return 0;
}
