#include "cli/project_path.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>
#include <vector>

#include "cli/cli_output.h"
#include "core/platform/cstr.h"
#include "core/platform/dirlist.h"
#include "core/platform/error_text.h"
#include "core/platform/file_system.h"
#include "core/platform/textfile.h"
#include "core/project/project_messages.h"

namespace qs::cli {

namespace {

constexpr const char* kHeaderFolderName = "Header Files";

bool Exists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0;
}

// Why a path that stat cannot follow is not there: "no such ..." when it is
// missing, the system's reason otherwise (a loop of links, a folder that may
// not be searched).
PathError Unreachable(const std::string& path, std::string_view missing) {
  if (errno == ENOENT || errno == ENOTDIR || path.empty()) return {path, std::string(missing)};
  return {path, "cannot read: " + ErrorText(errno)};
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

void WarnUnreadable(const std::vector<CWorkSpaceObj::UnreadableHeader>& unreadable) {
  for (const auto& header : unreadable) Warn(header.path, "cannot read: " + ErrorText(header.error));
}

std::optional<PathError> ProjectFileProblem(const std::string& path) {
  const int fd = path.empty() ? -1 : OpenRegularFile(path);
  if (fd >= 0) {
    ::close(fd);
    return std::nullopt;
  }
  if (errno == EISDIR) return PathError{path, "not a project file (.qsp) but a folder"};
  if (errno == kNotRegularFile) return PathError{path, ErrorText(errno)};
  return Unreachable(path, "no such project file");
}

std::optional<PathError> ResolveHeaderSource(const std::string& path, CWorkSpaceObj& ws,
                                             HeaderSource& source) {
  source = HeaderSource{};
  if (path.empty() || !Exists(path))
    return Unreachable(
        path, cs::EndsWith(cs::MakeLower(path), ".qsp") ? "no such project file" : "no such file or folder");

  if (IsFolder(path)) {
    std::string sub = JoinFolder(path, kHeaderFolderName);
    source.headerFolder = WithSlash(IsFolder(sub) ? sub : path);
  } else {
    if (!cs::EndsWith(cs::MakeLower(path), ".qsp"))
      return PathError{path, "not a project file (.qsp) or a folder"};
    if (auto problem = ProjectFileProblem(path)) return problem;
    if (!ws.LoadFromFile(path)) return PathError{path, std::string(kMsgInvalidProjectFile)};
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
    return PathError{source.headerFolder, "cannot read folder: " + ErrorText(errno)};
  return std::nullopt;
}

}  // namespace qs::cli
