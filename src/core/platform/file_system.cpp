/*
 * Lists, filters, deletes, creates and copies files and folders through POSIX calls. Listing reads
 * a folder with ListDirectory, keeps the names MatchWildcard accepts, and classifies each entry
 * with lstat and stat into attribute bits that AcceptsAttributes tests against a filter. FindEntry
 * keeps a snapshot of one folder's names in the object, so calls with an empty pattern step
 * through it one match at a time. Every copy goes through CopyFileContents, which writes through
 * OutputFile so that a target is never replaced and a failed copy leaves no partial file.
 * CopyFolderTree drives CopyMatches folder by folder from one recursive listing.
 */
#include "core/platform/file_system.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <unordered_set>

#include "core/platform/cstr.h"
#include "core/platform/dirlist.h"
#include "core/platform/output_file.h"
#include "core/platform/progress.h"
#include "core/platform/textfile.h"

namespace qs {

namespace {

// Only a to z are folded, so bytes outside ASCII letters, such as those of UTF-8 names, must be
// equal to match.
char UpperAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// Drops trailing "/" but keeps a lone "/" (the root).
std::string StripTrailingSlashes(std::string_view path) {
  while (path.size() > 1 && path.back() == '/') path.remove_suffix(1);
  // For example "/a/b//" gives "/a/b" and "//" gives "/".
  return std::string(path);
}

bool IsLink(const std::string& path) {
  struct stat st {};
  // lstat examines the link itself rather than what it points to.
  return ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

// Attribute bits of the entry at path (whose name is name); none when the
// entry is gone.
std::optional<int> AttributesOf(const std::string& path, std::string_view name) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) return std::nullopt;
  // Hidden is judged from the entry's own name, so a dot in an earlier folder of the path does not
  // count.
  int attrs = (!name.empty() && name.front() == '.') ? kAttrHidden : 0;
  if (S_ISLNK(st.st_mode)) {
    attrs |= kAttrLink;
    // The second stat follows the link, so a link to a folder gets kAttrLink and kAttrDirectory,
    // and the read-only test below looks at the target.
    if (::stat(path.c_str(), &st) != 0) return attrs | kAttrDevice;  // dangling
  }
  if (S_ISDIR(st.st_mode))
    attrs |= kAttrDirectory;
  else if (S_ISREG(st.st_mode))
    attrs |= kAttrArchive;
  else
    attrs |= kAttrDevice;
  // Only the owner's write bit is tested, not whether this process may write the entry.
  if (!(st.st_mode & S_IWUSR)) attrs |= kAttrReadOnly;
  return attrs;
}

struct Match {
  std::string path;  // folder of the pattern + name
  int attributes = 0;
};

// Entries of the pattern's folder that match its name part and the filter.
std::vector<Match> MatchEntries(const std::string& pattern, int filter) {
  // The drive is kept so that the folder part can still be listed.
  std::string folder = KtExtFileSystem::FolderOf(pattern, true);
  std::string namePattern = KtExtFileSystem::FileNameOf(pattern);
  std::vector<Match> out;
  std::vector<DirEntry> entries;
  // An unreadable folder gives an empty result.
  if (!ListDirectory(folder, entries)) return out;
  for (const DirEntry& e : entries) {
    if (!MatchWildcard(namePattern, e.name)) continue;
    std::string path = KtExtFileSystem::JoinPath(folder, e.name);
    // An entry removed between the listing and the lstat gives no attributes and is skipped.
    std::optional<int> attrs = AttributesOf(path, e.name);
    if (attrs && AcceptsAttributes(filter, *attrs)) out.push_back({std::move(path), *attrs});
  }
  return out;
}

// Owns a file descriptor.
class Fd {
 public:
  explicit Fd(int fd) : m_fd(fd) {}
  ~Fd() { Close(); }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return m_fd; }
  bool ok() const { return m_fd >= 0; }
  // Closes now; false when closing reported an error (data may be lost).
  bool Close() {
    // Makes Close idempotent, so the destructor does nothing after an explicit Close.
    if (m_fd < 0) return true;
    int rc = ::close(m_fd);
    // The descriptor is forgotten even when close fails, since Linux releases it either way and a
    // second close could hit a reused number.
    m_fd = -1;
    return rc == 0;
  }

 private:
  int m_fd;
};

// kTargetExists is kept apart from kFailed so that tree copies can pass over files already
// present.
enum class CopyOutcome { kCopied, kTargetExists, kFailed };

CopyOutcome CopyFileContents(StatusText* status, const std::string& source, const std::string& target,
                             int bufferSize) {
  // The name is shown before any check, so it appears even for a copy that then fails.
  if (status) status->SetText(KtExtFileSystem::FileNameOf(source));
  struct stat st {};
  // lstat finds a link in the target's place, even a dangling one. Only a regular file counts as
  // existing; a folder, link or device there makes the copy fail.
  if (::lstat(target.c_str(), &st) == 0)
    return S_ISREG(st.st_mode) ? CopyOutcome::kTargetExists : CopyOutcome::kFailed;

  Fd src(OpenRegularFile(source));
  // fstat on the open descriptor gives the size of the file actually opened.
  if (!src.ok() || ::fstat(src.get(), &st) != 0) return CopyOutcome::kFailed;
  // Never replaces: an existing target (or a link in its place) is kept.
  OutputFile dst;
  OutputOptions keep;
  // OutputFile checks again at Open and at Commit, so a target that appears after the lstat above
  // is reported as existing, not overwritten.
  keep.replace = false;
  if (!dst.Open(target, keep))
    return dst.Result() == OutputResult::Exists ? CopyOutcome::kTargetExists : CopyOutcome::kFailed;

  std::vector<char> buffer(
      static_cast<size_t>(bufferSize > 0 ? bufferSize : KtExtFileSystem::kCopyBufferSize));
  // The length is fixed here: bytes a growing source gains later are not copied.
  off_t remaining = st.st_size;
  while (remaining > 0) {
    // With 25000 bytes and a 10240-byte buffer the reads ask for 10240, 10240 and 4520.
    size_t want = static_cast<size_t>(std::min<off_t>(remaining, static_cast<off_t>(buffer.size())));
    ssize_t n = ::read(src.get(), buffer.data(), want);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return CopyOutcome::kFailed;  // the temporary file goes with dst
    if (n == 0) break;                       // the source became shorter: what it held is copied
    if (!dst.Write(buffer.data(), static_cast<size_t>(n))) return CopyOutcome::kFailed;
    remaining -= n;
  }
  // Commit renames the finished file into place; Exists means the name was taken meanwhile.
  if (!dst.Commit())
    return dst.Result() == OutputResult::Exists ? CopyOutcome::kTargetExists : CopyOutcome::kFailed;
  return CopyOutcome::kCopied;
}

// The defaults are those of CopyFiles: plain files, stop at the first failure, links copied, an
// existing target counted as a failure.
struct CopyRules {
  int filter = kFilterPlain;
  bool goOnAfterFailure = false;
  bool skipLinks = false;     // tree copies never take a link
  bool keepExisting = false;  // an existing target is no failure
};

bool CopyMatches(StatusText* status, const std::string& pattern, const std::string& targetFolder,
                 const CopyRules& rules, const std::stop_token& stop) {
  bool ok = true;
  // The listing is taken once, so files appearing during the copy are not copied.
  for (const Match& m : MatchEntries(pattern, rules.filter)) {
    // The stop request is seen only between files, never inside one copy.
    if (stop.stop_requested()) return false;
    if (rules.skipLinks && (m.attributes & kAttrLink)) continue;
    std::string target = KtExtFileSystem::JoinPath(targetFolder, KtExtFileSystem::FileNameOf(m.path));
    CopyOutcome outcome = CopyFileContents(status, m.path, target, KtExtFileSystem::kCopyBufferSize);
    if (outcome == CopyOutcome::kCopied) continue;
    if (outcome == CopyOutcome::kTargetExists && rules.keepExisting) continue;
    ok = false;
    if (!rules.goOnAfterFailure) break;
  }
  return ok;
}

// Makes path a folder unless it is one already (a link to a folder counts).
bool MakeFolder(const std::string& path) {
  if (IsFolder(path)) return true;
  // The 0777 mode is narrowed by the process umask.
  if (::mkdir(path.c_str(), 0777) == 0) return true;
  // EEXIST also comes when another process made the folder meanwhile; it is accepted only if a
  // folder is there now, so an existing file gives false.
  return errno == EEXIST && IsFolder(path);
}

}  // namespace

bool PathExists(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0;
}

bool IsExistingFile(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0;
}

bool IsFolder(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool IsRealFolder(const std::string& path) {
  struct stat st {};
  // A trailing "/" would have the look-up follow a link.
  if (::lstat(StripTrailingSlashes(path).c_str(), &st) != 0) return false;
  if (S_ISDIR(st.st_mode)) return true;
  // Callers can report why; OutputErrorText has its own text for ELOOP.
  errno = S_ISLNK(st.st_mode) ? ELOOP : ENOTDIR;
  return false;
}

bool AcceptsAttributes(int filter, int attributes) {
  if (filter == kFilterAll) return true;
  // 0 and kFilterPlain both reject every entry carrying any of these five bits.
  if (filter == 0 || filter == kFilterPlain)
    return (attributes & (kAttrHidden | kAttrSystem | kAttrVolume | kAttrDirectory | kAttrDevice)) == 0;
  // For example filter 0x12 accepts an entry that is hidden or a folder, including a link to a
  // folder.
  return (attributes & filter) != 0;
}

bool MatchWildcard(std::string_view pattern, std::string_view name) {
  // Without this case the general matcher would require a dot, and names like "Makefile" would not
  // match.
  if (pattern == "*.*") return true;
  size_t p = 0, n = 0;
  // Greedy matching with backtracking: only the most recent "*" is retried, taking one more byte
  // each time a later pattern byte fails. Tracing "a*c" against "abcbc", the star first takes "b",
  // then the match fails at the second "b", the star retakes "bcb", and the final "c" matches.
  size_t starP = std::string_view::npos, starN = 0;
  while (n < name.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      starP = p++;
      starN = n;
    } else if (p < pattern.size() && (pattern[p] == '?' || UpperAscii(pattern[p]) == UpperAscii(name[n]))) {
      ++p;
      ++n;
    } else if (starP != std::string_view::npos) {
      p = starP + 1;  // let the last "*" take one more byte
      n = ++starN;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

std::string KtExtFileSystem::FileNameOf(std::string_view path) {
  // A path ending in "/" gives an empty name.
  return cs::Mid(path, cs::ReverseFind(path, '/') + 1);
}

std::string KtExtFileSystem::FolderOf(std::string_view path, bool keepDrive) {
  std::string folder = cs::Left(path, cs::ReverseFind(path, '/') + 1);
  // Only a letter and ":" at the very start count as a drive. "C:/x/y" without keepDrive gives
  // "/x/", while "C:name" has no "/" and gives "".
  bool hasDrive = folder.size() >= 2 && folder[1] == ':' &&
                  ((folder[0] >= 'A' && folder[0] <= 'Z') || (folder[0] >= 'a' && folder[0] <= 'z'));
  if (!keepDrive && hasDrive) folder = cs::Mid(folder, 2);
  return folder;
}

std::string KtExtFileSystem::JoinPath(std::string_view folder, std::string_view name) {
  return JoinFolder(folder, name);
}

std::optional<std::string> KtExtFileSystem::FindEntry(const std::string& pattern, int filter) {
  // A non-empty pattern drops the previous snapshot and position; an empty one resumes where the
  // last call stopped.
  if (!pattern.empty()) {
    m_searchFolder = FolderOf(pattern, true);
    m_searchPattern = FileNameOf(pattern);
    m_searchNames.clear();
    m_searchPos = 0;
    std::vector<DirEntry> entries;
    // When the folder cannot be listed, the search is closed at once and the call gives none.
    m_searchOpen = ListDirectory(m_searchFolder, entries);
    for (DirEntry& e : entries) m_searchNames.push_back(std::move(e.name));
  }
  while (m_searchOpen && m_searchPos < m_searchNames.size()) {
    // The position moves before the tests, so the next call resumes after this name, whether it
    // matched or not.
    const std::string& name = m_searchNames[m_searchPos++];
    if (!MatchWildcard(m_searchPattern, name)) continue;
    // Attributes are read at return time, so an entry removed since the snapshot is skipped.
    std::optional<int> attrs = AttributesOf(JoinPath(m_searchFolder, name), name);
    if (attrs && AcceptsAttributes(filter, *attrs)) return name;
  }
  // Once the search is over, further empty-pattern calls keep giving none until a new pattern
  // starts a search.
  m_searchOpen = false;
  m_searchNames.clear();
  return std::nullopt;
}

std::vector<std::string> KtExtFileSystem::ListMatches(const std::string& pattern, int filter) {
  std::vector<std::string> out;
  for (Match& m : MatchEntries(pattern, filter)) out.push_back(std::move(m.path));
  return out;
}

std::vector<std::string> KtExtFileSystem::ListSubfolders(const std::string& folder, bool fullPaths) {
  std::vector<std::string> out;
  std::vector<DirEntry> entries;
  // The listing's result is not checked: an unreadable folder gives an empty list.
  ListDirectory(folder, entries);
  for (const DirEntry& e : entries) {
    std::string path = JoinPath(folder, e.name);
    // IsRealFolder uses lstat, so links to folders are left out and recursion cannot loop through
    // them.
    if (IsRealFolder(path)) out.push_back(fullPaths ? std::move(path) : e.name);
  }
  return out;
}

void KtExtFileSystem::ListFiles(const std::string& pattern, int filter, bool recursive,
                                std::vector<std::string>& list) {
  std::vector<std::string> matches = ListMatches(pattern, filter);
  list.insert(list.end(), std::make_move_iterator(matches.begin()), std::make_move_iterator(matches.end()));
  if (!recursive) return;
  std::string namePattern = FileNameOf(pattern);
  for (const std::string& sub : ListSubfolders(FolderOf(pattern, true), true))
    ListFiles(JoinPath(sub, namePattern), filter, true, list);
}

std::vector<std::string> KtExtFileSystem::ListFiles(const std::string& pattern, int filter, bool recursive) {
  std::vector<std::string> list;
  ListFiles(pattern, filter, recursive, list);
  return list;
}

// unlink removes a link, not its target, and fails on a folder.
bool KtExtFileSystem::DeleteOneFile(const std::string& path) { return ::unlink(path.c_str()) == 0; }

bool KtExtFileSystem::DeleteFiles(const std::string& pattern, int filter) {
  bool ok = true;
  for (const std::string& path : ListMatches(pattern, filter))
    if (!DeleteOneFile(path)) ok = false;
  return ok;
}

bool KtExtFileSystem::DeleteFolderTree(const std::string& folder, StatusText* status, bool recursive,
                                       const std::atomic<bool>* stop) {
  // Only the flag's value matters here, so a relaxed load is enough.
  auto stopped = [stop] { return stop && stop->load(std::memory_order_relaxed); };
  // Without this, "link/" would resolve through the link, and the link test below would see the
  // target.
  std::string dir = StripTrailingSlashes(folder);
  bool isLink = IsLink(dir);
  if (recursive && !isLink) {
    for (const std::string& sub : ListSubfolders(dir, true)) {
      if (stopped()) return false;
      // A nested failure is not checked; whatever is left inside makes the rmdir of dir fail
      // below.
      DeleteFolderTree(sub, status, true, stop);
    }
    // Files and links; what is left keeps dir alive.
    for (const std::string& path : ListMatches(JoinPath(dir, "*.*"), kFilterAll)) {
      if (stopped()) return false;
      // Subfolders still present are listed as well; unlink fails on them and they stay.
      DeleteOneFile(path);
    }
  }
  if (stopped()) return false;
  if (status) status->SetText(kRemovingStatus + FileNameOf(dir));
  // rmdir works only on an empty folder, so a non-recursive call on a folder with contents gives
  // false.
  return (isLink ? ::unlink(dir.c_str()) : ::rmdir(dir.c_str())) == 0;
}

bool KtExtFileSystem::CreateFolders(const std::string& path) {
  size_t from = 0;
  if (cs::StartsWith(path, "//")) {
    // "//server/share" is one unit: it must exist and is never made here.
    int serverEnd = cs::Find(path, '/', 2);
    // For "//srv/share/a/b" the server ends at 5 and the share at 11, so creation starts at 12 and
    // makes "//srv/share/a", then the whole path.
    int shareEnd = serverEnd < 0 ? -1 : cs::Find(path, '/', serverEnd + 1);
    if (shareEnd < 0) return IsFolder(path);
    from = static_cast<size_t>(shareEnd) + 1;
  }
  for (size_t i = from; i < path.size(); ++i) {
    // Skipping index 0 keeps the leading "/" of an absolute path from giving an empty prefix.
    // "/a/b" makes "/a", then "/a/b".
    if (path[i] != '/' || i == 0) continue;
    if (!MakeFolder(path.substr(0, i))) return false;
  }
  return MakeFolder(path);
}

bool KtExtFileSystem::CreateFolderPath(const std::string& path) {
  if (path.empty()) return false;
  std::string full = path;
  // The added "/" makes the last component a prefix too: "a/b" calls CreateFolders for "a" and
  // then "a/b".
  if (full.back() != '/') full += '/';
  bool result = true;
  for (size_t i = 1; i < full.size(); ++i) {
    // Prefixes ending at a drive's ":" are skipped, so "C:" itself is never made. Each later call
    // overwrites the result, so only the last call counts.
    if (full[i] != '/' || full[i - 1] == ':') continue;
    result = CreateFolders(full.substr(0, i));
  }
  return result;
}

bool KtExtFileSystem::CopyOneFile(StatusText* status, const std::string& source, const std::string& target,
                                  int bufferSize) {
  // An existing target comes back as false here.
  return CopyFileContents(status, source, target, bufferSize) == CopyOutcome::kCopied;
}

bool KtExtFileSystem::CopyFiles(StatusText* status, const std::string& pattern,
                                const std::string& targetFolder, bool goOnAfterFailure, int filter,
                                std::stop_token stop) {
  CopyRules rules;
  rules.filter = filter;
  rules.goOnAfterFailure = goOnAfterFailure;
  return CopyMatches(status, pattern, targetFolder, rules, stop);
}

bool KtExtFileSystem::CopyFolderTree(StatusText* status, const std::string& source, const std::string& target,
                                     std::stop_token stop) {
  const std::string base = StripTrailingSlashes(source);
  // Plain files only, go on after failures, skip links, and keep files already present.
  const CopyRules rules{kFilterPlain, true, true, true};
  // target is made even when source holds nothing.
  bool ok = CreateFolderPath(target);
  std::unordered_set<std::string> copied;  // folders whose files are copied already
  // The recursive listing of every entry serves only to visit each folder and subfolder; the
  // copying itself filters to plain files.
  for (const std::string& entry : ListFiles(JoinPath(source, "*.*"), kFilterAll, true)) {
    if (stop.stop_requested()) return false;
    std::string folder = StripTrailingSlashes(FolderOf(entry, true));
    // The source's length is cut off: with source "/s", entry "/s/a/f" has folder "/s/a" and rel
    // "a", so it goes to target/a. Entries directly in "/s" give an empty rel and go to target.
    std::string rel = cs::Mid(folder, static_cast<int>(base.size()));
    if (cs::StartsWith(rel, "/")) rel.erase(0, 1);
    std::string targetFolder = rel.empty() ? target : JoinPath(target, rel);
    // A folder's files are copied by its first entry.
    if (copied.insert(folder).second) {
      if (!CreateFolderPath(targetFolder) ||
          !CopyMatches(status, JoinPath(folder, "*.*"), targetFolder, rules, stop))
        ok = false;
    }
    // Folders are made even when they hold nothing to copy.
    if (IsRealFolder(entry) && !CreateFolderPath(JoinPath(targetFolder, FileNameOf(entry)))) ok = false;
  }
  // A stop request that comes after the last entry still gives false.
  return ok && !stop.stop_requested();
}

}  // namespace qs
