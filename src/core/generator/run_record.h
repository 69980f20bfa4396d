// The record of the last output run, kept in the language folder beside
// "Htmls/": for every chart bitmap the inputs it was drawn from and the
// identity of the file it became. A bitmap whose inputs are the same as in
// the last run and whose file is still the one that run left is not drawn
// again. The record is only ever a shortcut: a missing, damaged or foreign
// record, or a file changed since, means the bitmap is drawn.
#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>

namespace qs {

class CWorkSpaceObj;
class CFileObj;
struct ChartDrawing;

// File name of the record in the language folder.
inline constexpr const char* kRunRecordName = ".quillstack-run";

// What identifies one state of a file on disk: replaced or modified, it
// changes.
struct FileIdentity {
  uint64_t device = 0, inode = 0, size = 0;
  int64_t modified = 0, changed = 0;  // nanoseconds
  bool operator==(const FileIdentity&) const = default;
};

// Every input a chart bitmap's bytes depend on besides its own boxes: the
// image format, the chart colours, fonts and shadow, the glyph file and the
// program that draws.
std::string ChartSettingsKey(const CWorkSpaceObj& ws, const std::string& imageFormat = "bmp");
// The inputs of a class's chain bitmap: its ancestor list.
std::string ChainChartKey(const CFileObj& cls);
// The inputs of the hierarchy chart: a digest of its whole laid-out drawing.
std::string HierarchyChartKey(const ChartDrawing& drawing);

class RunRecord {
 public:
  // Reads the record; false, leaving it empty, when the file is missing,
  // damaged or not a record.
  bool Load(const std::string& path);
  // Writes the files recorded by this run (Keep and Add).
  bool Save(const std::string& path) const;

  // The settings of this run; recorded bitmaps of other settings are never
  // kept.
  void SetSettings(std::string settings);

  // True when the bitmap at path was drawn from key by the last run (with
  // the same settings) and the file is still the one it left; it is then
  // recorded for this run as it is. Safe from several threads.
  bool Keep(const std::string& path, const std::string& key);
  // Records the bitmap just put at path, drawn from key.
  void Add(const std::string& path, const std::string& key);

  size_t LastRunFiles() const { return m_last.size(); }

 private:
  struct Entry {
    std::string key;
    FileIdentity identity;
  };
  std::string m_lastSettings;
  std::string m_settings;
  std::unordered_map<std::string, Entry> m_last;
  std::unordered_map<std::string, Entry> m_this;
  mutable std::mutex m_lock;  // guards m_this
};

}  // namespace qs
