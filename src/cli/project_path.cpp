#include "cli/project_path.h"

#include <sys/stat.h>

#include <vector>

#include "core/platform/cstr.h"
#include "core/platform/dirlist.h"
#include "core/platform/file_system.h"

namespace qs::cli {

namespace {

constexpr const char* kHeaderFolderName = "Header Files";

bool Exists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0;
}

// The folder part of a file path with its "/", "" for a bare file name.
std::string FolderOf(const std::string& path) {
  int slash = cs::ReverseFind(path, '/');
  return cs::Left(path, slash + 1);
}

std::string WithSlash(std::string folder) {
  if (!folder.ends_with('/')) folder += '/';
  return folder;
}

}  // namespace

std::optional<PathError> ResolveHeaderSource(const std::string& path, CWorkSpaceObj& ws,
                                             HeaderSource& source) {
  source = HeaderSource{};
  if (path.empty() || !Exists(path)) return PathError{path, "no such file or folder"};

  if (IsFolder(path)) {
    std::string sub = JoinFolder(path, kHeaderFolderName);
    source.headerFolder = WithSlash(IsFolder(sub) ? sub : path);
  } else {
    if (!cs::EndsWith(cs::MakeLower(path), ".qsp"))
      return PathError{path, "not a project file (.qsp) or a folder"};
    if (!ws.LoadFromFile(path)) return PathError{path, "not a valid project file"};
    source.projectFile = path;
    source.headerFolder = FolderOf(path) + kHeaderFolderName + "/";
    // A project whose header folder is gone simply has no classes, as when the
    // desktop program opens it.
    if (!Exists(source.headerFolder)) {
      source.headerFolderMissing = true;
      return std::nullopt;
    }
  }

  std::vector<DirEntry> entries;
  if (!ListDirectory(source.headerFolder, entries))
    return PathError{source.headerFolder, "cannot read folder"};
  return std::nullopt;
}

}  // namespace qs::cli
