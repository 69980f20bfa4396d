// Paths listed in Visual C++ build files, made into paths on disk. The files
// come from Windows: names use "\" (or "/") as separator and ignore letter
// case, so a listed path that does not exist as written is looked up one
// component at a time without regard to ASCII case.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace qs {

// A listed name that is absolute with a drive: its second character is ":".
bool HasDrive(std::string_view listed);

// Everything up to and including the last "\" or "/" of a listed name, or ""
// when it has none.
std::string ListedFolderOf(std::string_view listed);

// The part of a listed name after its last "\" or "/".
std::string ListedFileNameOf(std::string_view listed);

// Whether path names a regular file (after following a link).
bool IsRegularFile(const std::string& path);

// Forms paths on disk from listed paths. Folder listings used for the
// case-insensitive lookup are read once per folder and kept for the life of
// the object, so resolving many files of one folder stays linear.
class ListedPathResolver {
 public:
  // The path on disk of listedFolder + listedName, relative to base (a folder
  // on disk taken as it is; "" for the current folder):
  // - a listed name with a drive is returned exactly as written;
  // - otherwise the listed components are joined to base with "/" ("." and
  //   empty components dropped, ".." kept);
  // - when that is not a regular file, each component is matched without
  //   regard to ASCII case: an entry of exactly that name first, else the
  //   first case-insensitive match in listing order (folders for the inner
  //   components, a file for the last one). When some component has no match
  //   the joined path is returned unchanged.
  std::string Resolve(std::string_view base, std::string_view listedFolder, std::string_view listedName);

 private:
  // Names of one folder: the exact names and, by upper-cased name, the first
  // entry in listing order.
  struct FolderIndex {
    std::unordered_set<std::string> files;
    std::unordered_set<std::string> folders;
    std::unordered_map<std::string, std::string> fileByUpper;
    std::unordered_map<std::string, std::string> folderByUpper;
  };
  const FolderIndex& IndexOf(const std::string& folder);

  std::unordered_map<std::string, FolderIndex> m_folders;
};

}  // namespace qs
