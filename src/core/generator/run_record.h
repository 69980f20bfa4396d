// The record of the last output run, kept in the language folder beside
// "Htmls/": for every chart bitmap, and for the pages of every class, the
// inputs they were made from and the identity of the files they became.
// Files whose inputs are the same as in the last run and which are still the
// ones that run left are not made again. The record is only ever a shortcut:
// a missing, damaged or foreign record, or a file changed since, means the
// files are made (and compared with the ones on disk).
#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "core/platform/file_identity.h"
#include "core/platform/record_codec.h"

namespace qs {

class CWorkSpaceObj;
class CFileObj;
struct ChartDrawing;

// File name of the record in the language folder.
inline constexpr const char* kRunRecordName = ".quillstack-run";
// Beside it while a run writes; left behind by a run that was killed.
inline constexpr const char* kRunMarkName = ".quillstack-running";

// Every input a chart bitmap's bytes depend on besides its own boxes: the
// image format, the chart colours, fonts and shadow, the glyph file and the
// program that draws.
std::string ChartSettingsKey(const CWorkSpaceObj& ws, const std::string& imageFormat = "bmp");
// The inputs of a class's chain bitmap: its ancestor list.
std::string ChainChartKey(const CFileObj& cls);
// The inputs of the hierarchy chart: a digest of its whole laid-out drawing.
std::string HierarchyChartKey(const ChartDrawing& drawing);
// The inputs of a class's page and member pages: a digest of the page set,
// the access filters, the whole class record, which of its bases are
// project classes (named in projectClasses) and which of its members' pages
// a later page replaces.
std::string ClassPagesKey(const CWorkSpaceObj& ws, const std::unordered_set<std::string_view>& projectClasses,
                          int pageSet, const CFileObj& cls,
                          const std::unordered_set<const void*>& supersededMembers);

class RunRecord {
 public:
  // base: the folder below which the files lie (ends in "/"); the record
  // names them relative to it.
  explicit RunRecord(std::string base = {}) : m_base(std::move(base)) {}
  ~RunRecord();
  RunRecord(const RunRecord&) = delete;
  RunRecord& operator=(const RunRecord&) = delete;

  // Reads the record; false, leaving it empty, when the file is missing,
  // damaged or not a record.
  bool Load(const std::string& path);
  // Writes the files recorded by this run (Keep and Add). A run that kept
  // every file of the last one and added none leaves the record as it is.
  // root: the folder it stays inside (see OutputOptions), or "".
  bool Save(const std::string& path, std::string_view root = {}) const;

  // The settings of this run; recorded bitmaps of other settings are never
  // kept.
  void SetSettings(std::string settings);
  const std::string& Settings() const { return m_settings; }

  // Reads the record at path and looks at the recorded files on a thread of
  // its own, so that the run goes on meanwhile and Keep and KeepGroup mostly
  // find the answer ready (they wait for the reading, never for the looking).
  // Call after SetSettings; StopChecking (or the destructor) ends the thread.
  void LoadAndCheck(const std::string& path);
  void StopChecking();

  // True when the bitmap at path was drawn from key by the last run (with
  // the same settings) and the file is still the one it left; it is then
  // recorded for this run as it is. Safe from several threads.
  bool Keep(const std::string& path, const std::string& key);
  // Records the bitmap just put at path, drawn from key.
  void Add(const std::string& path, const std::string& key);

  // The same for a group of files made together under one name (the pages
  // of a class): Keep gives the number of files kept, 0 when they must be
  // made; AddGroup records the files just put in place (none when one of
  // them is missing).
  size_t KeepGroup(const std::string& name, const std::string& key);
  void AddGroup(const std::string& name, const std::string& key, const std::vector<std::string>& paths);

 private:
  // A group this run made.
  struct Entry {
    std::string key;
    std::vector<std::pair<std::string, FileIdentity>> files;
  };
  // A file of the last run: its path, a view into the record's bytes, which
  // hold its identity right after it (read when it is compared).
  struct LastFile {
    std::string_view path;
    FileIdentity Identity() const { return ReadIdentity(path.data() + path.size() + 1); }
  };
  // An entry of the last run, unchanged once read (its texts are views into
  // the record's bytes), with what a look at its files found and whether
  // this run kept it.
  struct LastEntry {
    std::string_view name, key;
    size_t first = 0, count = 0;  // its files in m_lastFiles
    enum : int { kUnknown, kLooking, kSame, kChanged };
    mutable std::atomic<int> verdict{kUnknown};
    std::atomic<bool> kept{false};
  };
  // Look-ups by name with a view or a string alike.
  struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
  };
  // True when every file of e is still the one the last run left.
  bool FilesUnchanged(const LastEntry& e) const;
  bool StillUnchanged(const LastEntry& e) const;
  // Waits until LoadAndCheck has read the record.
  void AwaitLoad() const;
  // Looks at the recorded files, from the end or from the start, until done
  // or stopped.
  void CheckFiles(const std::stop_token& stop, bool fromStart) const;
  // Records of this many entries or more get a second checker.
  static constexpr size_t kEntriesForTwoCheckers = 256;
  // Names and paths are held relative to the base when they lie below it,
  // as the record file holds them.
  std::string Relative(const std::string& path) const;
  // The identity of a recorded file now (looked up from the base folder,
  // which is opened once when the record is read).
  std::optional<FileIdentity> IdentityNow(std::string_view recorded) const;
  void ClearLast();
  std::string m_base;
  int m_baseFolder = -1;  // the base folder, opened by Load; -1: none
  bool m_loaded = false;
  bool m_added = false;  // AddGroup was called
  std::string m_lastSettings;
  std::string m_settings;
  // The last run, read by several threads without the lock: filled by Load
  // only (the kept flags and verdicts are atomic).
  std::string m_lastText;  // the record's bytes
  std::deque<LastEntry> m_last;
  std::vector<LastFile> m_lastFiles;
  std::unordered_map<std::string_view, LastEntry*> m_lastByName;
  std::atomic<size_t> m_keptCount{0};
  std::unordered_map<std::string, Entry, NameHash, std::equal_to<>> m_this;  // groups this run made
  mutable std::mutex m_lock;                                                 // guards m_this and m_added
  std::atomic<bool> m_loading{false};  // LoadAndCheck is reading the record
  std::jthread m_checker;
  std::jthread m_helper;  // the second checker, started by the first
};

}  // namespace qs
