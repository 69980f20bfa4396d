// What a PATH argument names: a project file or a folder of headers. Shared
// by the commands that read a project's headers.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/model/workspace.h"

namespace qs::cli {

struct HeaderSource {
  std::string headerFolder;          // the folder to analyse, ending in "/"
  std::string projectFile;           // the project file loaded, "" when a folder was named
  bool headerFolderMissing = false;  // a project without its "Header Files/" folder
};

// A failure to report: the file or folder it concerns and what went wrong.
struct PathError {
  std::string subject;
  std::string message;
};

// A warning for each header the analysis could not read ("cannot read:
// REASON"); such a header counts as none of the project's files.
void WarnUnreadable(const std::vector<CWorkSpaceObj::UnreadableHeader>& unreadable);

// Why a project file cannot be read, in the words every command uses: "no
// such project file", the system's reason ("cannot read: Permission
// denied", a loop of links), a folder in its place, or "not a regular file"
// for a fifo, socket or device (never waited on); nullopt when it can be
// read. (A file that can be read but holds no project gets
// the program's message for an invalid project file.)
std::optional<PathError> ProjectFileProblem(const std::string& path);

// Resolves PATH:
// - a project file (extension ".qsp", any case) is loaded into ws and its
//   folder's "Header Files/" is the header folder;
// - a folder with a "Header Files" subfolder (a project folder) gives that
//   subfolder;
// - any other folder is itself the header folder.
// Returns the error to report when PATH is missing, is some other file, is
// not a valid project file, or the header folder cannot be read.
std::optional<PathError> ResolveHeaderSource(const std::string& path, CWorkSpaceObj& ws,
                                             HeaderSource& source);

}  // namespace qs::cli
