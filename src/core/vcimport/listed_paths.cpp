/*
 * Turns paths listed in Windows build files into paths on disk. Resolve first joins the listed
 * components to base as written and returns that when it names a regular file. Otherwise it walks
 * the components from base, asking IndexOf for each folder's listing and matching names exactly,
 * then by upper-cased name. IndexOf fills m_folders on the first request for a folder and reuses
 * that listing afterward, so every Resolve call on one resolver shares the listings.
 */
#include "core/vcimport/listed_paths.h"

#include <sys/stat.h>

#include <vector>

#include "core/platform/cstr.h"
#include "core/platform/dirlist.h"

namespace qs {

namespace {

bool IsListedSeparator(char c) { return c == '\\' || c == '/'; }

// Scans from the end and gives -1 when there is no separator, so the callers' +1 yields 0: for
// "a.cpp" ListedFolderOf gives "" and ListedFileNameOf the whole name.
int LastListedSeparator(std::string_view listed) {
  for (size_t i = listed.size(); i > 0; --i)
    if (IsListedSeparator(listed[i - 1])) return static_cast<int>(i - 1);
  return -1;
}

// The components of a listed path, without "." and empty ones.
std::vector<std::string_view> ListedComponents(std::string_view listed) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  // Runs one past the end so the last component is flushed; for src\.\a.cpp the parts are "src"
  // and "a.cpp".
  for (size_t i = 0; i <= listed.size(); ++i) {
    if (i < listed.size() && !IsListedSeparator(listed[i])) continue;
    std::string_view part = listed.substr(start, i - start);
    if (!part.empty() && part != ".") parts.push_back(part);
    start = i + 1;
  }
  return parts;
}

}  // namespace

bool HasDrive(std::string_view listed) { return listed.size() >= 2 && listed[1] == ':'; }

std::string ListedFolderOf(std::string_view listed) {
  return cs::Left(listed, LastListedSeparator(listed) + 1);
}

std::string ListedFileNameOf(std::string_view listed) {
  return cs::Mid(listed, LastListedSeparator(listed) + 1);
}

bool IsRegularFile(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string ListedPathResolver::Resolve(std::string_view base, std::string_view listedFolder,
                                        std::string_view listedName) {
  if (HasDrive(listedName)) return std::string(listedName);

  std::string listed;
  listed.reserve(listedFolder.size() + listedName.size());
  listed.append(listedFolder).append(listedName);
  const std::vector<std::string_view> parts = ListedComponents(listed);

  std::string asWritten(base);
  for (std::string_view part : parts) asWritten = JoinFolder(asWritten, part);
  // With no components, base itself is the answer; a path that exists as written needs no folder
  // listing at all.
  if (parts.empty() || IsRegularFile(asWritten)) return asWritten;

  std::string resolved(base);
  for (size_t i = 0; i < parts.size(); ++i) {
    const std::string name(parts[i]);
    // ".." is joined without a lookup, so it moves up from whatever was matched so far.
    if (name == "..") {
      resolved = JoinFolder(resolved, name);
      continue;
    }
    const bool last = i + 1 == parts.size();
    const FolderIndex& index = IndexOf(resolved);
    // Inner components are matched only against folders and the last only against files, so a
    // folder named like the file is never taken for it.
    const auto& exact = last ? index.files : index.folders;
    if (exact.count(name)) {
      resolved = JoinFolder(resolved, name);
      continue;
    }
    const auto& byUpper = last ? index.fileByUpper : index.folderByUpper;
    auto found = byUpper.find(cs::MakeUpper(name));
    // A single miss drops the partly case-matched path and falls back to the joined path as
    // written.
    if (found == byUpper.end()) return asWritten;
    resolved = JoinFolder(resolved, found->second);
  }
  return resolved;
}

const ListedPathResolver::FolderIndex& ListedPathResolver::IndexOf(const std::string& folder) {
  // A folder already seen returns its stored listing, even an empty one; references into an
  // unordered_map survive later insertions, so the index Resolve holds stays valid while other
  // folders are added.
  auto [it, added] = m_folders.try_emplace(folder);
  if (!added) return it->second;
  FolderIndex& index = it->second;
  std::vector<DirEntry> entries;
  ListDirectory(folder, entries);
  for (const DirEntry& e : entries) {
    // Entries come in listing order, so try_emplace keeps the first match.
    if (e.isFile) {
      index.files.insert(e.name);
      index.fileByUpper.try_emplace(cs::MakeUpper(e.name), e.name);
    } else if (e.isFolder) {
      index.folders.insert(e.name);
      index.folderByUpper.try_emplace(cs::MakeUpper(e.name), e.name);
    }
  }
  return index;
}

}  // namespace qs
