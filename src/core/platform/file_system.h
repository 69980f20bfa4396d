// File and folder utilities: listing with wildcard patterns and attribute
// filters, deleting and creating folder trees, copying files and folder trees.
// Paths use "/"; every listing comes in the listing order of dirlist.h.
#pragma once

#include <atomic>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

namespace qs {

class StatusText;

// Attribute bits of a listed entry, as Linux maps them.
enum : int {
  kAttrReadOnly = 0x01,   // the owner may not write it
  kAttrHidden = 0x02,     // name starts with "."
  kAttrSystem = 0x04,     // never set on Linux
  kAttrVolume = 0x08,     // never set on Linux
  kAttrDirectory = 0x10,  // a folder (after following a link)
  kAttrArchive = 0x20,    // every regular file
  kAttrDevice = 0x40,     // neither regular file nor folder: fifo, socket, device, dangling link
  kAttrLink = 0x400,      // a symbolic link
};

// Attribute filters: every entry; plain entries (visible regular files). Any
// other value accepts entries having at least one of its bits.
enum : int {
  kFilterAll = -1,
  kFilterPlain = 128,
};

// Whether an entry with the given attribute bits passes a filter. 0 and 128
// both mean plain: none of hidden, system, volume, directory, device.
bool AcceptsAttributes(int filter, int attributes);

// Wildcard match of a name: "*" any run of bytes, "?" one byte, ASCII letters
// compared without case; "*.*" matches every name, with or without a dot.
bool MatchWildcard(std::string_view pattern, std::string_view name);

// Existence checks. PathExists: something of any kind is at path, a link
// itself counts (even one leading nowhere). IsExistingFile: path leads to
// something after following links. IsFolder: path leads to a folder (a link
// to a folder counts).
bool PathExists(const std::string& path);
bool IsExistingFile(const std::string& path);
bool IsFolder(const std::string& path);
// Whether path is itself a folder, not a link to one; when not, errno tells
// why: ELOOP for a link, ENOTDIR for something else, or the lookup's error.
bool IsRealFolder(const std::string& path);

// What DeleteFolderTree shows before the name of each folder it removes.
inline constexpr char kRemovingStatus[] = "Removing -";

class KtExtFileSystem {
 public:
  // Part after the last "/", or the whole path when it has none.
  static std::string FileNameOf(std::string_view path);
  // Everything up to and including the last "/" ("" when there is none).
  // Without keepDrive a leading drive ("C:") of an imported Windows path is
  // dropped as well.
  static std::string FolderOf(std::string_view path, bool keepDrive);
  // folder + "/" + name; no "/" is added when the folder is empty or ends in one.
  static std::string JoinPath(std::string_view folder, std::string_view name);

  // Next entry matching pattern (a folder part and a wildcard name part) and
  // filter. A non-empty pattern starts a new search, an empty one continues the
  // current search; none when the search is over (the search is then closed).
  // "." and ".." are never returned.
  std::optional<std::string> FindEntry(const std::string& pattern, int filter);

  // Full paths (folder of the pattern + name) of the entries matching pattern
  // and filter. Does not disturb a search of FindEntry.
  static std::vector<std::string> ListMatches(const std::string& pattern, int filter);
  // Subfolders of a folder as folder + "/" + name (no trailing "/") or bare
  // names. Only real folders: a link to a folder is not a subfolder.
  static std::vector<std::string> ListSubfolders(const std::string& folder, bool fullPaths);
  // ListMatches(pattern, filter) appended to list; when recursive, followed by
  // the same for the pattern's name part in every subfolder, depth first.
  // Links to folders are not followed.
  static void ListFiles(const std::string& pattern, int filter, bool recursive,
                        std::vector<std::string>& list);
  static std::vector<std::string> ListFiles(const std::string& pattern, int filter, bool recursive);

  // Removes a file (or a link, never its target); false when that fails.
  static bool DeleteOneFile(const std::string& path);
  // Removes every match of pattern and filter in its folder (not recursive);
  // true only when every removal worked.
  static bool DeleteFiles(const std::string& pattern, int filter);
  // Removes a folder; when recursive, first its subfolders (bottom-up) and
  // files. Shows kRemovingStatus + the folder's name on status (may be null).
  // A link is removed itself, never what it points to. True when the folder
  // itself is gone. Once stop is set (may be null), nothing more is removed:
  // the call ends before the next file or folder and gives false.
  static bool DeleteFolderTree(const std::string& folder, StatusText* status, bool recursive,
                               const std::atomic<bool>* stop = nullptr);

  // Creates every missing folder along path. A path starting with "//" keeps
  // its first two components as one unit that is never created. False at the
  // first level that is not a folder and cannot be made one.
  static bool CreateFolders(const std::string& path);
  // CreateFolders for each prefix of path that ends at a "/" (and does not end
  // in ":"); the result of the last one. False for an empty path.
  static bool CreateFolderPath(const std::string& path);

  // Copies source to target through a buffer of bufferSize bytes, showing the
  // source's file name on status (may be null). Never replaces an existing
  // target. Copies at most the source's length at the start and ends early
  // when a read gives nothing. On a failure no part of the target is left.
  static bool CopyOneFile(StatusText* status, const std::string& source, const std::string& target,
                          int bufferSize);
  // Copies each match of pattern and filter into targetFolder (not recursive).
  // False when any copy failed (an existing target counts as failed); a failure
  // ends the loop unless goOnAfterFailure. A stop request ends it between files.
  static bool CopyFiles(StatusText* status, const std::string& pattern, const std::string& targetFolder,
                        bool goOnAfterFailure, int filter, std::stop_token stop = {});
  // Copies the folders and plain files of the tree source into target. Files
  // already present in the target are kept and the copy goes on. Links are
  // skipped: neither linked files nor linked folders are copied. False when a
  // folder could not be made, a file could not be copied or a stop request
  // ended it (files copied until then stay).
  static bool CopyFolderTree(StatusText* status, const std::string& source, const std::string& target,
                             std::stop_token stop = {});

  static constexpr int kCopyBufferSize = 10240;

 private:
  // Search state of FindEntry: the snapshot of the folder, the position in it.
  std::vector<std::string> m_searchNames;
  std::string m_searchFolder;
  std::string m_searchPattern;
  size_t m_searchPos = 0;
  bool m_searchOpen = false;
};

}  // namespace qs
