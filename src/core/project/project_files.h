// The project's folder tree and the copying of files into it: which
// subfolder takes a file, which names may be used there, and the copy that
// replaces a destination only once the new contents are complete.
#pragma once

#include <string>
#include <string_view>

#include "core/platform/file_system.h"  // PathExists, IsFolder

namespace qs {

// Subfolders of a project folder (each ends in "/").
inline constexpr std::string_view kHeaderFolder = "Header Files/";
inline constexpr std::string_view kSourceFolder = "Source Code/";
inline constexpr std::string_view kDiagramFolder = "Diagrams/";
// The folders a new project gets below its own folder, in creation order.
inline constexpr std::string_view kProjectSubfolders[] = {"Header Files", "Source Code", "Output_Chs",
                                                          "Output_GB5", "Output_Eng"};
inline constexpr std::string_view kProjectFileExtension = ".qsp";

// Copies read and write through a buffer of this size.
inline constexpr int kAddFileBufferSize = 10240;

// The extension of a file name without its dot ("" when the name has no
// dot), bytes as held.
std::string ExtensionOf(std::string_view fileName);

// The subfolder that takes a file of that extension (compared without regard
// to ASCII case): "Source Code/" for c, cc, cpp, cxx, def, rc and rc2,
// "Header Files/" for h, hpp, hxx, inl and hm, "" for any other.
std::string_view SubfolderForExtension(std::string_view extension);

// A name that stays inside the folder it is joined to: not empty, not "."
// or "..", without "/" and without NUL.
bool IsPlainFileName(std::string_view name);

// An absolute, lexically normal form of a path ("a/./b" -> "/cwd/a/b");
// links are not resolved. An empty path stays empty.
std::string FullPath(const std::string& path);

enum class CopyStatus {
  Copied,               // copied or written
  SourceUnreadable,     // missing, not a regular file, or cannot be opened
  DestinationReadOnly,  // an existing destination this user may not write
  Failed,               // reading, writing or replacing failed
};

struct CopyResult {
  CopyStatus status = CopyStatus::Failed;
  std::string error;  // what went wrong, "" when copied
  bool Ok() const { return status == CopyStatus::Copied; }
};

// Whether path names a regular file this process can open for reading;
// otherwise error says why.
bool IsReadableFile(const std::string& path, std::string& error);

// Copies source to destination through a buffer of kAddFileBufferSize bytes.
// The data go to a new hidden file in the destination's folder, which then
// takes the destination's place (an existing file keeps its permissions; a
// link at the destination is itself replaced, never written through). On
// any failure the temporary file is removed and an existing destination is
// left exactly as it was.
// With a root (a folder path ending in "/"), every folder between it and
// the destination must be a real folder, not a link.
CopyResult CopyFileReplacing(const std::string& source, const std::string& destination,
                             std::string_view root = {});

// Writes bytes in the place of destination the same way: nothing of a
// failed write ever reaches the destination.
CopyResult WriteFileReplacing(const std::string& destination, std::string_view bytes);

}  // namespace qs
