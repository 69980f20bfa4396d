// What identifies one state of a file on disk, for the program's records of
// earlier runs: a file replaced or modified since has another identity.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace qs {

struct FileIdentity {
  uint64_t device = 0, inode = 0, size = 0;
  int64_t modified = 0, changed = 0;  // nanoseconds
  bool operator==(const FileIdentity&) const = default;
};

// The identity of the plain file at path (relative paths from the folder
// descriptor, or AT_FDCWD); none for a missing file or one that is not plain.
std::optional<FileIdentity> IdentityAt(int folder, const std::string& path);
std::optional<FileIdentity> IdentityOf(const std::string& path);

// The file's size and modification time, or "none".
std::string FileStamp(const std::string& path);

// The running program's path and stamp: a newer build may read headers or
// draw charts differently, so records of another build are not trusted.
const std::string& ProgramStamp();

}  // namespace qs
