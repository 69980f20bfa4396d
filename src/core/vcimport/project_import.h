// Import of the source files listed in a Visual C++ workspace, project or
// makefile: opens the build file with the reader its extension names, then
// hands every listed source file, in file order, to the project's add-file
// rule. The desktop program and the command line supply the add-file rule and
// the way messages are shown.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "core/vcimport/project_readers.h"

namespace qs {

// Messages of the import (shown with an OK button).
inline constexpr std::string_view kMsgProjectMissing = "Project does not exist.";
inline constexpr std::string_view kMsgProjectUnknownType = "Unknown project type.";
inline constexpr std::string_view kMsgProjectUnreadable = "Project cannot be opened.";

// File filter of the dialog that chooses the build file.
inline constexpr std::string_view kBuildFileFilter =
    "Supported Projects (.dsw;.dsp;.mak)|*.dsw;*.dsp;*.mak|MSVC Workspaces (.dsw)|*.dsw|"
    "MSVC Projects (.dsp)|*.dsp|MSVC Makefiles (.mak)|*.mak|All Files (*.*)|*.*||";

// Shows a message about a build file: the text and the path of the file.
using ImportMessageFn = std::function<void(const std::string& text, const std::string& file)>;

// The add-file rule: path is the source file on disk (listed separators made
// "/", letter case matched to the files present), name the file name as the
// build file writes it, which the copy keeps. A listed file that is missing is
// still handed over (with the path as listed) and left to the rule.
using AddListedFileFn = std::function<void(const std::string& path, const std::string& name)>;

// The reader for a build file's extension ("dsw", "dsp", "mak", any case), or
// none for any other extension.
std::unique_ptr<RvProjectBaseObj> CreateBuildFileReader(const std::string& path);

// Hands every source file of a read build file to addFile, in file order,
// depth first, each exactly once. Listed paths are resolved against the
// folder of the build file; folder listings are read once per call.
void AddListedFiles(const RvProjectBaseObj& project, const AddListedFileFn& addFile);

// The import driver of one command: holds the build file read last.
class CProjectObj {
 public:
  explicit CProjectObj(ImportMessageFn message = {}) : m_message(std::move(message)) {}

  // Reads the build file at path. On success it becomes the current imported
  // project (replacing an earlier one) and the result is true. Otherwise one
  // message is shown: kMsgProjectMissing, kMsgProjectUnknownType or
  // kMsgProjectUnreadable, and the result is false.
  bool OpenBuildFile(const std::string& path);

  // AddListedFiles on the current imported project; false only when nothing
  // has been opened.
  bool AddFilesToProject(const AddListedFileFn& addFile) const;

  // The current imported project, or none.
  const RvProjectBaseObj* GetProject() const { return m_pProject.get(); }

 private:
  void Message(std::string_view text, const std::string& file) const;

  ImportMessageFn m_message;
  std::unique_ptr<RvProjectBaseObj> m_pProject;
};

}  // namespace qs
