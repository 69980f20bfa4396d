// The classes each header gave in the last analysis, kept beside the run
// record: a header that is still the file it was then is not read again,
// its classes are made from the cache. The cache is only ever a shortcut:
// when it is missing, damaged, of another build of the program or of
// another header file, the header is read.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/analysis/class_parser.h"
#include "core/platform/file_identity.h"

namespace qs {

// File name of the cache in the language folder.
inline constexpr const char* kHeaderCacheName = ".quillstack-headers";

class HeaderCache {
 public:
  // Reads the cache; false, leaving it empty, when the file is missing,
  // damaged or not a cache of this program.
  bool Load(const std::string& path);
  // Writes the headers of the last analysis, unless the file already holds
  // just them (a cache read by Load and left as it was).
  // root: the folder it stays inside (see OutputOptions), or "".
  bool Save(const std::string& path, std::string_view root = {});

  // The classes of the header at path, made in the current arena, when the
  // cache holds them for the file of identity id. Safe from several threads
  // while nothing else changes the cache.
  bool Take(const std::string& path, const FileIdentity& id, analysis::ClassList& classes) const;
  // The cache's form of a header's classes, for Settle, and back: Decode
  // appends the classes, false when the bytes are not such a form.
  static std::string Encode(const analysis::ClassList& classes);
  static bool Decode(std::string_view bytes, analysis::ClassList& classes);

  // Ends an analysis: the cache holds, for each header of the folder, what
  // Take gave (encoded empty) or the encoded classes it read.
  struct Header {
    const std::string* path;
    FileIdentity id;
    bool taken;
    std::string encoded;
  };
  void Settle(std::vector<Header>& headers);
  // How many headers of the last analysis came from the cache.
  size_t Taken() const { return m_taken; }

 private:
  // Load without the clean-up of a failed read.
  bool Read(const std::string& path);
  // A header's classes in the cache's form: a view into the file's bytes,
  // or its own bytes for a header read afresh.
  struct Entry {
    FileIdentity id;
    std::string_view stored;
    std::string own;
    std::string_view Bytes() const { return own.empty() ? stored : std::string_view(own); }
  };
  std::unordered_map<std::string, Entry> m_entries;
  std::string m_text;     // the file's bytes, which stored entries view
  bool m_changed = true;  // the file on disk does not hold m_entries
  size_t m_taken = 0;
};

}  // namespace qs
